#pragma once

#include "store/file_identity.h"
#include "store/file_result.h"
#include "store/load_report.h"
#include "store/media_record.h"
#include "store/record_file.h"
#include "store/record_list.h"

#include <QString>
#include <functional>
#include <vector>

// data/medias.tvd: the catalogue, 22 fields a record, at most 32767 records.
namespace CatalogueFile {

struct Contents
{
    std::vector<MediaRecord> records; // in file order
    int lentCount = 0;                // records whose status is lent
    // Not all of the file could be read (a record cut short, more titles than the limit,
    // stray text, or no access at all): report says what and how many records were read.
    bool damaged = false;
    LoadReport report;
    // Keep it and hand it to the next save (SaveOptions::basis).
    FileState state;
};

using SaveOptions = RecordFile::SaveOptions;

// A file that cannot be opened reads as an empty catalogue; report says why.
Contents load(const QString& path);
// The same with each record read straight into a row of a list, leaving Contents::records
// empty: no second copy of the catalogue is made on the way (the rows' marks are left to
// the caller).
Contents loadRows(const QString& path, std::vector<RecordList::Row>& rows);
// Refuses more than MaxTitles records, so a save never leaves a file the next load cuts.
// With options.basis it refuses to overwrite a file changed on disk since (changedOnDisk())
// unless options.overwriteChanged, and first keeps a file that was not read whole as
// medias.tvd.damaged; every save keeps the previous version as medias.tvd~.
FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt,
                const SaveOptions& options = {});

} // namespace CatalogueFile
