/*
 * Holds one constant table describing every title field: caption key, built-in caption, column
 * width in twips, kind of value and the places it shows in. A compile-time check keeps the rows in
 * record order, so field() indexes the table directly by the enum's value. builtInCaptions() turns
 * the UTF-16 literals into QStrings once, on its first call, and hands back that same array after.
 */
#include "store/title_field_table.h"

namespace TitleFieldTable {
namespace {

// All five place bits: list column, detail panel, add and edit dialogs, reports and CSV.
constexpr unsigned Everywhere = Column | DetailPanel | TitleDialogs | Reports | Csv;
// Lending and reservation are set by their own commands, never typed in the dialogs.
constexpr unsigned Lending = Column | DetailPanel | Reports | Csv;

// Rows must stay in MediaField order; inRecordOrder() below rejects any other order at compile
// time.
constexpr std::array<Field, MediaRecord::FieldCount> Table = {{
    // The number is the program's to give: no form shows it.
    {MediaField::number, 22, u"Číslo", 960, Kind::Digits, Column | Reports | Csv},
    {MediaField::medium, 23, u"Medium", 1020, Kind::PickList, Everywhere},
    {MediaField::format, 24, u"Formát", 960, Kind::PickList, Everywhere},
    {MediaField::title, 25, u"Název", 2400, Kind::Text, Everywhere},
    {MediaField::genre, 26, u"Žánr", 1200, Kind::PickList, Everywhere},
    {MediaField::album, 27, u"Album", 2400, Kind::Text, Everywhere},
    {MediaField::mediaCount, 28, u"Počet medii", 960, Kind::Digits, Everywhere},
    {MediaField::year, 29, u"Rok", 960, Kind::Digits, Everywhere},
    {MediaField::language, 30, u"Jazyk", 1200, Kind::PickList, Everywhere},
    {MediaField::length, 31, u"Délka", 960, Kind::Digits, Everywhere},
    {MediaField::subtitles, 32, u"Titulky", 960, Kind::CheckBox, Everywhere},
    {MediaField::quality, 33, u"Kvalita", 1200, Kind::PickList, Everywhere},
    {MediaField::lentDate, 34, u"Půjčeno", 960, Kind::Date, Lending},
    {MediaField::lentUntil, 35, u"Do kdy", 960, Kind::Text, Lending},
    {MediaField::lentClientId, 36, u"ID", 960, Kind::Digits, Lending},
    {MediaField::lentTo, 37, u"Komu", 2400, Kind::Text, Lending},
    {MediaField::lentContact, 38, u"Kontakt", 1200, Kind::Text, Lending},
    {MediaField::reservedDate, 39, u"Rezervováno", 960, Kind::Date, Lending},
    // The two client numbers and the two contacts share their column's caption and key.
    {MediaField::reservedClientId, 36, u"ID", 960, Kind::Digits, Lending},
    {MediaField::reservedFor, 40, u"Pro koho", 2400, Kind::Text, Lending},
    {MediaField::reservedContact, 38, u"Kontakt", 1200, Kind::Text, Lending},
    {MediaField::note, 41, u"Poznámka", 3600, Kind::Text, Everywhere},
}};

// Compares each row's field with its position, so a swapped or missing row stops the build instead
// of making field() return the wrong row.
constexpr bool inRecordOrder()
{
    for (size_t i = 0; i < Table.size(); ++i) {
        if (static_cast<size_t>(Table[i].field) != i)
            return false;
    }
    return true;
}
static_assert(inRecordOrder(), "the field table must list the fields in record order");

} // namespace

std::span<const Field, MediaRecord::FieldCount> fields()
{
    return Table;
}

const Field& field(MediaField field)
{
    // Valid without a search only because of the record-order check above.
    return Table[static_cast<size_t>(field)];
}

const std::array<QString, MediaRecord::FieldCount>& builtInCaptions()
{
    // A function-local static, built once on first call and shared by every later caller.
    static const std::array<QString, MediaRecord::FieldCount> captions = [] {
        std::array<QString, MediaRecord::FieldCount> all;
        for (size_t i = 0; i < Table.size(); ++i)
            all[i] = QString::fromUtf16(Table[i].caption);
        return all;
    }();
    return captions;
}

} // namespace TitleFieldTable
