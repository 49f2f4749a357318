#pragma once

#include "store/csv_format.h"
#include "store/media_record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

// Which rows of a CSV file become titles of the catalogue, and why the others do not.
namespace TitleImport {

using Captions = std::array<QString, MediaRecord::FieldCount>;

// A column of the file that feeds no field.
inline constexpr int Ignored = -1;
// For each column of the file, the MediaField (as int) it fills, or Ignored. When two
// columns name the same field, the later one wins.
using Mapping = QList<int>;

// The field a header names: one of the captions given (the current language's), the
// built-in Czech captions or their English names, compared without case, accents or the
// blanks and colon around them. Fields in `taken` are skipped, so a second "ID" or
// "Kontakt" column goes to the reservation. Ignored when none matches.
int fieldForHeader(QStringView header, const Captions& captions, const QSet<int>& taken = {});
// Maps every column by its header.
Mapping mapByHeaders(const QStringList& headers, const Captions& captions);
// True when some cell of the row names a field: the row is then a header row.
bool looksLikeHeader(const QStringList& row, const Captions& captions);
// The built-in Czech column captions.
const Captions& czechCaptions();

// What the catalogue holds now.
struct Catalogue
{
    int titleCount = 0;   // rows; at most MediaRecord::MaxTitles
    int titleCounter = 0; // the status bar's counter: the last number given out
    QSet<int> numbersInUse;
    // A row whose number a title has already updates that title instead of being refused.
    bool updateExisting = false;
};
// A number as the catalogue writes it (leading zeros allowed), or 0 when the text is none
// from 1 to MaxTitles.
int numberValue(QStringView text);
// The numbers of the titles, those that are numbers at all.
QSet<int> numbersInUse(qsizetype count,
                       const std::function<const TextRecord&(qsizetype)>& recordAt);

enum class Refusal
{
    EmptyRow,       // no mapped cell holds anything
    BadNumber,      // the number is not a whole number from 1 to MaxTitles
    NumberInUse,    // a title of the catalogue has it (and titles are not updated)
    NumberRepeated, // an earlier row of the file has it
    CatalogueFull,  // the catalogue would pass MaxTitles titles
};

struct Refused
{
    int line = 0; // the file's line on which the row begins
    Refusal reason = Refusal::EmptyRow;
    QString number; // the number cell as it stands, for the number refusals
};

// A row that replaces the mapped fields of the title with its number.
struct Update
{
    int line = 0;
    int number = 0;
    MediaRecord fields; // the row's texts, cleaned, in the mapped fields
};

struct Plan
{
    std::vector<MediaRecord> titles; // to be added, in file order
    std::vector<int> lines;          // the file line of each title
    std::vector<Update> updates;     // titles to update, in file order
    QList<MediaField> updatedFields; // the mapped fields but the number: what an update replaces
    std::vector<Refused> refused;    // in file order
    // The highest number of the titles added, 0 when none.
    int highestNumber = 0;
};

// The rows hold data only (no header row). Every text is cleaned (a double quote becomes
// an apostrophe); a number loses its blanks and leading zeros. Rows without a number get
// the next free ones, counting on from the highest of the counter, the catalogue's numbers
// and the file's. The lending and reservation fields come in as they are. With
// updateExisting, a row whose number is in use becomes an update of that title.
Plan plan(std::span<const CsvFormat::Row> rows, const Mapping& mapping, const Catalogue& catalogue);

} // namespace TitleImport
