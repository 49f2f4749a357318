/*
 * Keeps the catalogue's titles on RecordList, with each row's marks derived from its title status
 * and a lent counter that follows the rows marked Lent. Every editing operation builds a whole new
 * record from the current one and passes it to store(). store() finds the differing fields,
 * replaces the record and marks, adjusts the counter and sets the modified flag. Loading goes
 * through readRows, and m_fileState remembers the file as last read or saved so save and
 * confirmFile can check it for outside changes. importTitles applies a plan made by TitleImport.
 */
#include "store/title_list.h"

#include "store/bounded_read.h"

#include <algorithm>
#include <utility>

namespace {

// The fields the add and edit dialogs supply; the number, lending and reservation fields are left
// out.
constexpr MediaField DescriptiveFields[] = {
    MediaField::medium, MediaField::format,     MediaField::title,   MediaField::genre,
    MediaField::album,  MediaField::mediaCount, MediaField::year,    MediaField::language,
    MediaField::length, MediaField::subtitles,  MediaField::quality, MediaField::note,
};
// Order matters: storeTyped pairs these fields with lend()'s texts by position.
constexpr MediaField LendingFields[] = {MediaField::lentDate, MediaField::lentUntil,
                                        MediaField::lentClientId, MediaField::lentTo,
                                        MediaField::lentContact};
// Paired by position with reserve()'s four texts; there is no until field.
constexpr MediaField ReservationFields[] = {MediaField::reservedDate, MediaField::reservedClientId,
                                            MediaField::reservedFor, MediaField::reservedContact};

bool isLent(const RowMarks& marks)
{
    // Only marks exactly equal to Lent's count toward the lent counter.
    return marks == marksFor(TitleStatus::Lent);
}

} // namespace

TitleList::TitleList(QObject* parent) : RecordList(MediaRecord::FieldCount, parent) {}

CatalogueFile::Contents TitleList::load(const QString& path)
{
    CatalogueFile::Contents contents = readRows(path);
    // Later saves compare the disk file against this state.
    m_fileState = contents.state;
    return contents;
}

CatalogueFile::Contents TitleList::restore(const QString& copyPath)
{
    CatalogueFile::Contents contents = readRows(copyPath);
    setModified(true);
    return contents;
}

CatalogueFile::Contents TitleList::readRows(const QString& path)
{
    std::vector<Row> rows;
    CatalogueFile::Contents contents = CatalogueFile::loadRows(path, rows);
    for (Row& row : rows)
        row.marks = marksFor(titleStatus(row.record));
    const int lent = contents.lentCount;
    replaceRows(std::move(rows));
    // The counter comes from the file report's count, not from a recount of the marks.
    m_lentCount = lent;
    emit countersChanged();
    return contents;
}

FileResult TitleList::save(const QString& path, bool overwriteChanged)
{
    CatalogueFile::SaveOptions options;
    options.basis = m_fileState;
    options.overwriteChanged = overwriteChanged;
    FileResult result = CatalogueFile::save(
        path, count(), [this](qsizetype i) -> const TextRecord& { return record(int(i)); },
        options);
    // On failure the state and the modified flag are kept, so a retry compares against the same
    // basis.
    if (result.ok()) {
        m_fileState = result.state();
        setModified(false);
    }
    return result;
}

int TitleList::msUntilFileConfirmable() const
{
    const qint64 ns = untilConfirmable(m_fileState.identity);
    // A file time far ahead of the clock (another computer's, on a shared folder) is no
    // reason to wait for long: the confirmation then fails, and saves read the file.
    return ns > 0 ? int(std::min<qint64>(ns / 1000000 + 1, 60000)) : 0;
}

void TitleList::confirmFile(const QString& path)
{
    // With no confirmed identity, the stored state stays as it was.
    if (const std::optional<FileIdentity> confirmed =
            confirmedVersion(m_fileState.identity, path, BoundedRead::RecordFileCap))
        m_fileState.identity = *confirmed;
}

MediaRecord TitleList::newTitle(int number, const MediaRecord& typed)
{
    MediaRecord title;
    title.set(MediaField::number, QString::number(number));
    return editedTitle(title, typed);
}

MediaRecord TitleList::editedTitle(const MediaRecord& title, const MediaRecord& typed)
{
    MediaRecord edited = title;
    // Only descriptive fields are replaced, each cleaned; all others come from title unchanged.
    for (const MediaField field : DescriptiveFields)
        edited.set(field, cleanText(typed.value(field)));
    return edited;
}

int TitleList::nextNumber() const
{
    // Indexed directly by title number.
    std::vector<bool> used(MediaRecord::MaxTitles + 2, false);
    const QSet<int> numbers = TitleImport::numbersInUse(
        count(), [this](qsizetype row) -> const TextRecord& { return record(int(row)); });
    for (const int number : numbers)
        used[static_cast<size_t>(number)] = true;
    // Example: five titles numbered 1 to 4 and 9 give 6; if 6 were taken, 7.
    const int preferred = count() + 1;
    for (int number = preferred; number <= MediaRecord::MaxTitles; ++number) {
        if (!used[static_cast<size_t>(number)])
            return number;
    }
    // Only numbers the file format can hold: below the preferred one, as there is room.
    for (int number = 1; number < preferred && number <= MediaRecord::MaxTitles; ++number) {
        if (!used[static_cast<size_t>(number)])
            return number;
    }
    return preferred;
}

std::optional<int> TitleList::add(const MediaRecord& typed)
{
    if (isFull())
        return std::nullopt;
    // A new title has no lending data, so it is Free and the lent counter is unchanged; the signal
    // reports the title count.
    const int row = insertSorted({newTitle(nextNumber(), typed), marksFor(TitleStatus::Free)});
    setModified(true);
    emit countersChanged();
    return row;
}

TitleChange TitleList::edit(int row, const MediaRecord& typed)
{
    // An invalid row gives a default TitleChange, which tests false.
    if (!isValidRow(row))
        return {};
    return store(row, editedTitle(title(row), typed));
}

TitleChange TitleList::change(int row, const MediaRecord& panel)
{
    if (!isValidRow(row))
        return {};
    MediaRecord record = title(row);
    // Field 0, the number, is kept; every other field takes the panel's cleaned text.
    for (int field = 1; field < MediaRecord::FieldCount; ++field)
        record.setField(field, cleanText(panel.field(field)));
    return store(row, record);
}

TitleChange TitleList::clear(int row)
{
    if (!isValidRow(row))
        return {};
    MediaRecord record = title(row);
    for (int field = 1; field < MediaRecord::FieldCount; ++field)
        record.setField(field, QStringView());
    return store(row, record);
}

TitleChange TitleList::lend(int row, const LendingEntry& typed)
{
    const QString* texts[] = {&typed.date, &typed.until, &typed.clientId, &typed.name,
                              &typed.contact};
    return storeTyped(row, LendingFields, texts);
}

TitleChange TitleList::returnTitle(int row)
{
    // An empty text list makes storeTyped empty every lending field.
    return storeTyped(row, LendingFields, {});
}

TitleChange TitleList::reserve(int row, const LendingEntry& typed)
{
    const QString* texts[] = {&typed.date, &typed.clientId, &typed.name, &typed.contact};
    return storeTyped(row, ReservationFields, texts);
}

TitleChange TitleList::cancelReservation(int row)
{
    return storeTyped(row, ReservationFields, {});
}

TitleList::ImportChange TitleList::importTitles(TitleImport::Plan plan)
{
    ImportChange change;
    if (plan.titles.empty() && plan.updates.empty())
        return change;

    // The first line of the file that changed the catalogue, and the number it holds now.
    int firstLine = -1;
    int firstNumber = 0;
    const auto noteFirst = [&](int line, int number) {
        if (firstLine < 0 || line < firstLine) {
            firstLine = line;
            firstNumber = number;
        }
    };

    for (const TitleImport::Update& update : plan.updates) {
        const int row = rowOfNumber(update.number);
        // An update whose number no longer has a row is skipped; previous then holds only the
        // updates applied.
        if (row < 0)
            continue;
        MediaRecord record = title(row);
        change.previous.push_back(record);
        for (const MediaField field : std::as_const(plan.updatedFields))
            record.set(field, update.fields.value(field));
        store(row, record);
        ++change.updated;
        noteFirst(update.line, update.number);
    }

    // Room is recomputed from the current count; plan titles past it are dropped.
    const size_t room = static_cast<size_t>(qMax(0, MediaRecord::MaxTitles - count()));
    std::vector<Row> added;
    added.reserve(qMin(room, plan.titles.size()));
    for (size_t i = 0; i < plan.titles.size() && added.size() < room; ++i) {
        MediaRecord& title = plan.titles[i];
        if (i < plan.lines.size())
            noteFirst(plan.lines[i], TitleImport::numberValue(title.value(MediaField::number)));
        // Marks follow what the imported title holds, so titles arriving with lending data count
        // as lent.
        const RowMarks marks = marksFor(titleStatus(title));
        m_lentCount += isLent(marks) ? 1 : 0;
        added.push_back({std::move(title), marks});
    }
    change.added = static_cast<int>(added.size());
    // With nothing applied, the modified flag stays as it was.
    if (change.added == 0 && change.updated == 0)
        return change;
    if (!added.empty())
        insertManySorted(std::move(added));
    // Looked up after insertManySorted, because sorted insertion moves rows.
    change.firstRow = rowOfNumber(firstNumber);
    setModified(true);
    emit countersChanged();
    return change;
}

std::vector<int> TitleList::counters() const
{
    // Only the lent counter: the title count is the row count.
    return {m_lentCount};
}

void TitleList::restoreCounters(const std::vector<int>& counters)
{
    // A list of the wrong size or an unchanged value emits nothing.
    if (counters.size() != 1 || counters[0] == m_lentCount)
        return;
    m_lentCount = counters[0];
    emit countersChanged();
}

int TitleList::rowOfNumber(int number) const
{
    if (number <= 0)
        return -1;
    for (int row = 0; row < count(); ++row) {
        // Trimmed and parsed, so " 007" matches 7; the first matching row wins.
        if (TitleImport::numberValue(record(row).field(int(MediaField::number)).trimmed()) ==
            number)
            return row;
    }
    return -1;
}

TitleChange TitleList::storeTyped(int row, std::span<const MediaField> fields,
                                  std::span<const QString* const> typed)
{
    if (!isValidRow(row))
        return {};
    MediaRecord record = title(row);
    for (size_t i = 0; i < fields.size(); ++i)
        record.set(fields[i], i < typed.size() ? cleanText(*typed[i]) : QString());
    return store(row, record);
}

TitleChange TitleList::store(int row, const MediaRecord& record)
{
    TitleChange change;
    change.row = row;
    // The old record is read before replaceRecord runs, so the comparison sees the previous texts.
    const TextRecord& before = RecordList::record(row);
    for (int field = 0; field < MediaRecord::FieldCount; ++field) {
        if (before.field(field) != record.field(field))
            change.fields.append(static_cast<MediaField>(field));
    }
    const RowMarks marks = marksFor(titleStatus(record));
    const RowMarks old = RecordList::marks(row);
    change.marksChanged = marks != old;
    if (!change.fields.isEmpty())
        replaceRecord(row, record);
    if (change.marksChanged) {
        replaceMarks(row, marks);
        const int lentBefore = m_lentCount;
        // Moves by the difference. Example: a Lent row that becomes Free gives 0 - 1 = -1, while
        // Lent to Lent gives no change.
        m_lentCount += (isLent(marks) ? 1 : 0) - (isLent(old) ? 1 : 0);
        if (m_lentCount != lentBefore)
            emit countersChanged();
    }
    // Every operation counts as a change to save, even one that rewrote the same texts.
    setModified(true);
    return change;
}
