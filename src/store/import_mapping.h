#pragma once

#include "store/title_import.h"

#include <QStringList>
#include <optional>

// How the columns of a CSV file being imported map onto the title's fields while the user
// changes the reading of the file and the choices of the columns.
namespace ImportMapping {

// The mapping for a file of columns columns (current: the one made so far). header: the
// first row, when it is a header row. fromHeader: the header row was just switched on, so
// its captions win over a mapping the user made; otherwise a mapping of the right size
// with at least one mapped column stays. A header row that names no field keeps such a
// mapping too; without one the columns are taken in the title's own field order, as the
// catalogue file and a header-less export hold them.
TitleImport::Mapping remap(const TitleImport::Mapping& current, int columns,
                           const std::optional<QStringList>& header,
                           const TitleImport::Captions& captions, bool fromHeader);

// Gives the column to field (or ignores it); a field takes one column, so the column that
// had it before lets it go. A column outside the mapping changes nothing.
void assign(TitleImport::Mapping& mapping, int column, int field);

} // namespace ImportMapping
