#include "store/catalogue_file.h"

#include <utility>

namespace CatalogueFile {

Contents load(const QString& path)
{
    RecordFile::Loaded<MediaRecord> read =
        RecordFile::loadAs<MediaRecord>(path, MediaRecord::FieldCount, MediaRecord::MaxTitles);
    Contents contents;
    contents.records = std::move(read.records);
    for (const MediaRecord& record : contents.records) {
        if (titleStatus(record) == TitleStatus::Lent)
            ++contents.lentCount;
    }
    contents.damaged = read.damaged;
    contents.report = std::move(read.report);
    contents.state = read.state;
    return contents;
}

FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt,
                const SaveOptions& options)
{
    return RecordFile::saveAtMost(path, MediaRecord::FieldCount, MediaRecord::MaxTitles,
                                  FileError::Kind::TooManyTitles, count, recordAt, options);
}

} // namespace CatalogueFile
