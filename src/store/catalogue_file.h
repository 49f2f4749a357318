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
    int lentCount = 0;
    bool damaged = false;
};

Contents load(const QString& path);
FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt);

} // namespace CatalogueFile
