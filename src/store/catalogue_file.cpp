/*
 * Loads and saves the catalogue file by passing its field count and title limit to RecordFile,
 * with one template that reads records either into media records or straight into list rows. After
 * a load it counts the lent records and carries the damage flag, report and file state into
 * Contents.
 */
#include "store/catalogue_file.h"

#include <utility>

namespace CatalogueFile {

namespace {

// Only what a writer of this file could have written: its first field is the number.
const RecordFormat::ReadRules WrittenRecords{true, 0};

// These two overloads let read() reach the text of a plain record and of a row's record with the
// same code.
const TextRecord& textOf(const MediaRecord& record)
{
    return record;
}

const TextRecord& textOf(const RecordList::Row& row)
{
    return row.record;
}

template <typename Record> Contents read(const QString& path, std::vector<Record>& records)
{
    RecordFile::Loaded<Record> read = RecordFile::loadAs<Record>(
        path, MediaRecord::FieldCount, MediaRecord::MaxTitles, WrittenRecords);
    Contents contents;
    records = std::move(read.records);
    for (const Record& record : records) {
        // Counted over the caller's vector, not read.records, which the move above has emptied.
        if (titleStatus(textOf(record)) == TitleStatus::Lent)
            ++contents.lentCount;
    }
    contents.damaged = read.damaged;
    contents.report = std::move(read.report);
    contents.state = read.state;
    return contents;
}

} // namespace

Contents load(const QString& path)
{
    std::vector<MediaRecord> records;
    Contents contents = read(path, records);
    contents.records = std::move(records);
    return contents;
}

Contents loadRows(const QString& path, std::vector<RecordList::Row>& rows)
{
    return read(path, rows);
}

FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt,
                const SaveOptions& options)
{
    return RecordFile::saveAtMost(path, MediaRecord::FieldCount, MediaRecord::MaxTitles,
                                  FileError::Kind::TooManyTitles, count, recordAt, options);
}

} // namespace CatalogueFile
