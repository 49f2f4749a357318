#pragma once

#include "store/file_result.h"
#include "store/media_record.h"

#include <QString>
#include <functional>
#include <vector>

// data/medias.tvd: the catalogue, 22 fields a record, at most 32767 records.
namespace CatalogueFile {

struct Contents
{
    std::vector<MediaRecord> records; // in file order
    int lentCount = 0;                // records whose status is lent
    // A record cut short was dropped, or the file held more titles than the limit.
    bool damaged = false;
};

// A file that cannot be opened reads as an empty catalogue.
Contents load(const QString& path);
// Refuses more than MaxTitles records, so a save never leaves a file the next load cuts.
FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt);

} // namespace CatalogueFile
