/*
 * Builds and edits the column-to-field mapping of a title import. remap chooses between the
 * current mapping, one made from the header captions and one in field order. assign keeps each
 * field on at most one column.
 */
#include "store/import_mapping.h"

#include <algorithm>

namespace ImportMapping {

TitleImport::Mapping remap(const TitleImport::Mapping& current, int columns,
                           const std::optional<QStringList>& header,
                           const TitleImport::Captions& captions, bool fromHeader)
{
    const bool unmapped = std::all_of(current.cbegin(), current.cend(),
                                      [](int field) { return field == TitleImport::Ignored; });
    const bool kept = current.size() == columns && !unmapped;
    if (!fromHeader && kept)
        return current;
    TitleImport::Mapping byHeader;
    if (header)
        byHeader = TitleImport::mapByHeaders(*header, captions);
    const bool named = std::any_of(byHeader.cbegin(), byHeader.cend(),
                                   [](int field) { return field != TitleImport::Ignored; });
    TitleImport::Mapping mapping;
    if (named) {
        mapping = byHeader;
    } else if (kept) {
        return current;
    } else {
        // Column n takes field n; columns at or past FieldCount are Ignored.
        for (int column = 0; column < columns; ++column)
            mapping.append(column < MediaRecord::FieldCount ? column : TitleImport::Ignored);
    }
    // Pads a header mapping shorter than the file's columns with Ignored, and cuts one that is
    // longer.
    mapping.resize(columns, TitleImport::Ignored);
    return mapping;
}

void assign(TitleImport::Mapping& mapping, int column, int field)
{
    if (column < 0 || column >= mapping.size())
        return;
    mapping[column] = field;
    // Ignored may stand on many columns, so only a real field clears the other columns that held
    // it.
    if (field == TitleImport::Ignored)
        return;
    for (int other = 0; other < mapping.size(); ++other) {
        if (other != column && mapping[other] == field)
            mapping[other] = TitleImport::Ignored;
    }
}

} // namespace ImportMapping
