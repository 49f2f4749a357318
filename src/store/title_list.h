#pragma once

#include "store/catalogue_file.h"
#include "store/file_result.h"
#include "store/media_record.h"
#include "store/record_list.h"
#include "store/title_import.h"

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
    // Replaces every title with those of a recovery copy, as unsaved changes: the next save
    // still checks the catalogue file against the one last read.
    CatalogueFile::Contents restore(const QString& copyPath);
    // Writes every title in shown order; clears the modified flag when it succeeded. A file
    // changed on disk since it was read or saved is not replaced (changedOnDisk()) unless
    // overwriteChanged; one not read whole is first kept beside it.
    FileResult save(const QString& path, bool overwriteChanged = false);
    // A file read or written moments ago can be told from a changed one only by its bytes,
    // until its time is old enough: confirmFile() reads it once then, so that the next save
    // need not. Milliseconds until it can (0: nothing to confirm), and the confirmation,
    // which leaves the file's state as it was when the file is not the same or it is too
    // early.
    int msUntilFileConfirmable() const;
    void confirmFile(const QString& path);

    // The titles in the catalogue: what the status bar counts.
    int titleCounter() const { return count(); }
    // The number the next title added gets: one more than the titles when no title has it
    // (always so in a file the program numbered itself), else the smallest free number
    // above that, else (near the limit) the smallest free one below.
    int nextNumber() const;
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

    // Import: the plan's updates replace the mapped fields of the titles with their numbers;
    // its titles, numbered already, go to their sorted places with the marks of what they
    // hold. Titles beyond the limit are not added.
    struct ImportChange
    {
        int added = 0;
        int updated = 0;
        // The titles updated as they were before, in the order of the plan's updates.
        std::vector<MediaRecord> previous;
        // Where the first title of the file that was added or updated is now; -1 for none.
        int firstRow = -1;
    };
    ImportChange importTitles(TitleImport::Plan plan);

signals:
    void countersChanged();

protected:
    // The lent counter: the title counter is the number of rows.
    std::vector<int> counters() const override;
    void restoreCounters(const std::vector<int>& counters) override;

private:
    CatalogueFile::Contents readRows(const QString& path);
    // Stores the record, gives the row the marks of the status rule and sets the modified
    // flag; the change lists the fields that differ.
    TitleChange store(int row, const MediaRecord& record);
    // The typed texts, cleaned, into the fields; fields without a text are emptied.
    TitleChange storeTyped(int row, std::span<const MediaField> fields,
                           std::span<const QString* const> typed);
    // The row of the title with that number, -1 for none.
    int rowOfNumber(int number) const;

    int m_lentCount = 0;
    FileState m_fileState; // the file as last read or saved
};
