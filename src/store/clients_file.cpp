/*
 * Binds the clients file to RecordFile with the client record's field count and at most MaxClients
 * records. load copies RecordFile's result into Contents, and save refuses a larger book with
 * TooManyClients.
 */
#include "store/clients_file.h"

#include <utility>

namespace ClientsFile {

namespace {

// Only what a writer of this file could have written: its first field is the id.
const RecordFormat::ReadRules WrittenRecords{true, 0};

} // namespace

Contents load(const QString& path)
{
    RecordFile::Loaded<ClientRecord> read = RecordFile::loadAs<ClientRecord>(
        path, ClientRecord::FieldCount, ClientRecord::MaxClients, WrittenRecords);
    Contents contents;
    contents.records = std::move(read.records);
    // Starting from the records read, ClientList's next id, counter + 1, lies beyond the count of
    // rows loaded.
    contents.counter = static_cast<int>(contents.records.size());
    contents.damaged = read.damaged;
    contents.report = std::move(read.report);
    contents.state = read.state;
    return contents;
}

FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt,
                const SaveOptions& options)
{
    return RecordFile::saveAtMost(path, ClientRecord::FieldCount, ClientRecord::MaxClients,
                                  FileError::Kind::TooManyClients, count, recordAt, options);
}

} // namespace ClientsFile
