#pragma once

#include "store/catalogue_file.h"
#include "store/file_result.h"
#include "store/media_record.h"
#include "store/record_list.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <span>

// What an operation on a title changed: the row it is shown in, the fields whose text
// changed and whether its marks changed. A default one (row -1) means nothing changed.
struct TitleChange
{
    int row = -1;
    QList<MediaField> fields;
    bool marksChanged = false;

    explicit operator bool() const { return row >= 0; }
};

// The texts of a lending or a reservation as the user typed them; a reservation has no
// length, so `until` is unused there.
struct LendingEntry
{
    QString date;
    QString until;
    QString clientId;
    QString name;
    QString contact;
};

// The catalogue: every title in the order the title list shows it, with its marks, the
// title and lent counters and the modified flag, and the operations that change titles.
// Typed text is cleaned here (double quote to apostrophe) and marks follow the status rule,
// so a row always shows what its record holds; the lent counter counts the rows shown lent.
class TitleList final : public RecordList
{
    Q_OBJECT

public:
    explicit TitleList(QObject* parent = nullptr);

    // Replaces every title with the catalogue file's, sets marks and both counters. The
    // modified flag is left alone. The report says whether the whole file was read.
    CatalogueFile::Contents load(const QString& path);
    // Writes every title in shown order; clears the modified flag when it succeeded. A file
    // changed on disk since it was read or saved is not replaced (changedOnDisk()) unless
    // overwriteChanged; one not read whole is first kept beside it.
    FileResult save(const QString& path, bool overwriteChanged = false);

    // The number of the last title added, or the titles read: the next title gets one more.
    int titleCounter() const { return m_titleCounter; }
    int nextNumber() const { return m_titleCounter + 1; }
    int lentCount() const { return m_lentCount; }
    // The file counts its records in 16 bits: no title beyond that could be saved.
    bool isFull() const { return count() >= MediaRecord::MaxTitles; }

    MediaRecord title(int row) const { return MediaRecord(record(row)); }

    // A new free title of that number from the typed descriptive fields (2 to 12 and 22),
    // cleaned; its other fields empty. What Add stores.
    static MediaRecord newTitle(int number, const MediaRecord& typed);
    // The title with its descriptive fields replaced by the typed ones, cleaned; the number,
    // the lending and the reservation fields kept. What Edit stores.
    static MediaRecord editedTitle(const MediaRecord& title, const MediaRecord& typed);

    // Add: a new free title numbered nextNumber(), from the typed descriptive fields (2 to
    // 12 and 22; the others are ignored), at its sorted place. Nothing when full.
    std::optional<int> add(const MediaRecord& typed);
    // Edit: the typed descriptive fields (2 to 12 and 22) replace the title's.
    TitleChange edit(int row, const MediaRecord& typed);
    // Change: fields 2 to 22 from the detail panel; the number stays.
    TitleChange change(int row, const MediaRecord& panel);
    // Clear: fields 2 to 22 emptied; the row and its number stay.
    TitleChange clear(int row);
    TitleChange lend(int row, const LendingEntry& typed);
    TitleChange returnTitle(int row);
    TitleChange reserve(int row, const LendingEntry& typed);
    TitleChange cancelReservation(int row);

    // Import: the titles, numbered already, at their sorted places with the marks of what
    // they hold. The title counter goes on from the higher of its own value and
    // highestNumber. Titles beyond the limit are not added; the number added is returned.
    int importTitles(std::vector<MediaRecord> titles, int highestNumber);

signals:
    void countersChanged();

protected:
    // The title counter and the lent counter.
    std::vector<int> counters() const override;
    void restoreCounters(const std::vector<int>& counters) override;

private:
    // Stores the record, gives the row the marks of the status rule and sets the modified
    // flag; the change lists the fields that differ.
    TitleChange store(int row, const MediaRecord& record);
    // The typed texts, cleaned, into the fields; fields without a text are emptied.
    TitleChange storeTyped(int row, std::span<const MediaField> fields,
                           std::span<const QString* const> typed);
    void setTitleCounter(int counter);

    int m_titleCounter = 0;
    int m_lentCount = 0;
    FileState m_fileState; // the file as last read or saved
};
