#include "store/clients_file.h"

#include "store/record_file.h"

#include <utility>

namespace ClientsFile {

Contents load(const QString& path)
{
    RecordFormat::ReadResult read =
        RecordFile::load(path, ClientRecord::FieldCount, ClientRecord::MaxClients);
    Contents contents;
    contents.damaged = read.damaged;
    contents.records.reserve(read.records.size());
    for (TextRecord& record : read.records)
        contents.records.emplace_back(std::move(record));
    contents.counter = static_cast<int>(contents.records.size());
    return contents;
}

FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    if (count > ClientRecord::MaxClients) {
        return FileResult::failure(
            path,
            QStringLiteral("The client book holds %1 clients, but its file can hold at most %2.")
                .arg(count)
                .arg(ClientRecord::MaxClients));
    }
    return RecordFile::save(path, ClientRecord::FieldCount, qMax<qsizetype>(count, 0), recordAt);
}

} // namespace ClientsFile
