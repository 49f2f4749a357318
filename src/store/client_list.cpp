/*
 * Keeps the client rows in a RecordList, with the id counter beside them. load and restore both go
 * through readRows, which wraps each record with blank marks, replaces the rows and sets the
 * counter. Only load records the file's state. save hands that state back as its basis and takes
 * the new state when it succeeds. add numbers a new client counter + 1 and then raises the
 * counter, while confirm keeps the row's id.
 */
#include "store/client_list.h"

#include "store/media_record.h"

#include <utility>

namespace {

// A client row has no status: the window's own text colour and no icon.
RowMarks clientMarks()
{
    RowMarks marks;
    marks.foreground = 0x000000;
    marks.iconKey.clear();
    return marks;
}

} // namespace

ClientList::ClientList(QObject* parent) : RecordList(ClientRecord::FieldCount, parent) {}

ClientsFile::Contents ClientList::load(const QString& path)
{
    ClientsFile::Contents contents = readRows(path);
    m_fileState = contents.state;
    return contents;
}

ClientsFile::Contents ClientList::restore(const QString& copyPath)
{
    ClientsFile::Contents contents = readRows(copyPath);
    setModified(true);
    return contents;
}

ClientsFile::Contents ClientList::readRows(const QString& path)
{
    ClientsFile::Contents contents = ClientsFile::load(path);
    std::vector<Row> rows;
    rows.reserve(contents.records.size());
    for (ClientRecord& record : contents.records)
        rows.push_back({std::move(record), clientMarks()});
    // The records were moved into rows, so the returned contents carry only the counter, damage
    // flag, report and state.
    contents.records.clear();
    const int read = static_cast<int>(rows.size());
    replaceRows(std::move(rows));
    // The counter is never left below the rows read: a counter of 3 with 5 rows read gives 5, so
    // add's next id is 6.
    m_counter = qMax(contents.counter, read);
    emit counterChanged(m_counter);
    return contents;
}

FileResult ClientList::save(const QString& path, bool overwriteChanged)
{
    ClientsFile::SaveOptions options;
    options.basis = m_fileState;
    options.overwriteChanged = overwriteChanged;
    FileResult result = ClientsFile::save(
        path, count(), [this](qsizetype i) -> const TextRecord& { return record(int(i)); },
        options);
    if (result.ok()) {
        m_fileState = result.state();
        setModified(false);
    }
    return result;
}

bool ClientList::isFull() const
{
    // Either bound makes the book full: once the counter reaches 32767, add refuses even when rows
    // were removed below that count.
    return count() >= ClientRecord::MaxClients || m_counter >= ClientRecord::MaxClients;
}

std::optional<int> ClientList::add(const ClientRecord& typed)
{
    if (isFull())
        return std::nullopt;
    ClientRecord record;
    record.set(ClientField::id, QString::number(m_counter + 1));
    const int row = insertSorted({withTypedFields(record, typed), clientMarks()});
    ++m_counter;
    emit counterChanged(m_counter);
    setModified(true);
    return row;
}

bool ClientList::confirm(int row, const ClientRecord& typed)
{
    if (!isValidRow(row))
        return false;
    replaceRecord(row, withTypedFields(client(row), typed));
    setModified(true);
    return true;
}

ClientRecord ClientList::withTypedFields(ClientRecord record, const ClientRecord& typed) const
{
    // Starting at surname leaves field 0, the id, as record holds it, whatever typed carries
    // there.
    for (int field = static_cast<int>(ClientField::surname); field < ClientRecord::FieldCount;
         ++field)
        record.setField(field, cleanText(typed.field(field)));
    return record;
}

void ClientList::restoreCounters(const std::vector<int>& counters)
{
    if (counters.size() != 1 || counters[0] == m_counter)
        return;
    m_counter = counters[0];
    emit counterChanged(m_counter);
}
