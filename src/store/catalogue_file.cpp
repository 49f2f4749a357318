#include "store/catalogue_file.h"

#include "store/record_file.h"

#include <utility>

namespace CatalogueFile {

Contents load(const QString& path)
{
    RecordFormat::ReadResult read =
        RecordFile::load(path, MediaRecord::FieldCount, MediaRecord::MaxTitles);
    Contents contents;
    contents.damaged = read.damaged;
    contents.records.reserve(read.records.size());
    for (TextRecord& record : read.records) {
        if (titleStatus(record) == TitleStatus::Lent)
            ++contents.lentCount;
        contents.records.emplace_back(std::move(record));
    }
    return contents;
}

FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    if (count > MediaRecord::MaxTitles) {
        return FileResult::failure(
            path, QStringLiteral("The catalogue holds %1 titles, but its file can hold at most %2.")
                      .arg(count)
                      .arg(MediaRecord::MaxTitles));
    }
    return RecordFile::save(path, MediaRecord::FieldCount, qMax<qsizetype>(count, 0), recordAt);
}

} // namespace CatalogueFile
