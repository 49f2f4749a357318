#include "store/clients_file.h"

#include <utility>

namespace ClientsFile {

Contents load(const QString& path)
{
    RecordFile::Loaded<ClientRecord> read =
        RecordFile::loadAs<ClientRecord>(path, ClientRecord::FieldCount, ClientRecord::MaxClients);
    Contents contents;
    contents.records = std::move(read.records);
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
    if (count > ClientRecord::MaxClients) {
        FileError error = FileError::of(FileError::Kind::TooManyClients);
        error.amount = count;
        error.limit = ClientRecord::MaxClients;
        return FileResult::failure(path, std::move(error));
    }
    return RecordFile::save(path, ClientRecord::FieldCount, qMax<qsizetype>(count, 0), recordAt,
                            options);
}

} // namespace ClientsFile
