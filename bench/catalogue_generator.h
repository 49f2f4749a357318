#pragma once

#include "store/media_record.h"

#include <QString>
#include <vector>

// A realistic catalogue for the benchmarks: Czech titles, albums, notes and a share of lent
// and reserved titles, the same for the same seed. 32767 titles make about 10 MB on disk.
namespace BenchCatalogue {

std::vector<MediaRecord> generate(int count = MediaRecord::MaxTitles, unsigned seed = 1);

// Writes the catalogue to <programFolder>/data/medias.tvd, creating data/; false on failure.
bool write(const QString& programFolder, const std::vector<MediaRecord>& records);

} // namespace BenchCatalogue
