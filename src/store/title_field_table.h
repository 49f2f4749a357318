#pragma once

#include "store/media_record.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <span>

// What the program knows of each of a title's 22 fields, in record order: the language key
// and built-in Czech text of its caption (the title list's column header, which the reports,
// the CSV files and the column list share), its column's width, the kind of value it holds
// and where it shows. Every view of the fields derives from this one table.
namespace TitleFieldTable {

enum class Kind
{
    Text,
    Digits,
    PickList, // typed, or picked from one of the data folder's lists
    Date,     // typed, or picked from the calendar
    CheckBox,
};

// Where a field shows; a field shows in the places its bits name.
enum Place : unsigned
{
    Column = 1U << 0U,       // a column of the title list
    DetailPanel = 1U << 1U,  // a row of the catalogue window's detail panel
    TitleDialogs = 1U << 2U, // a row of the add and edit dialogs
    Reports = 1U << 3U,      // the printed and exported reports
    Csv = 1U << 4U,          // a column of the CSV export and a target of the CSV import
};

struct Field
{
    MediaField field;
    qint16 captionKey;
    const char16_t* caption;
    int widthTwips;
    Kind kind;
    unsigned places;

    bool showsIn(Place place) const { return (places & place) != 0; }
};

std::span<const Field, MediaRecord::FieldCount> fields();
const Field& field(MediaField field);

// The built-in captions in record order, as the title list shows them without a language
// file.
const std::array<QString, MediaRecord::FieldCount>& builtInCaptions();

} // namespace TitleFieldTable
