/*
 * Turns the rows of a CSV file into an import plan for the catalogue. Headers are matched to
 * fields by comparing folded text with the current captions, then the built-in Czech ones, then
 * OtherNames. mapByHeaders passes the fields already claimed, so a repeated header goes to the
 * next field of that name. plan() walks the data rows once, using flag arrays for the numbers held
 * by the catalogue, by titles added and by titles updated. It refuses each row, turns it into an
 * update or adds it, and numbers the unnumbered additions only after the whole file is known.
 */
#include "store/title_import.h"

#include "store/title_field_table.h"

#include <algorithm>
#include <vector>

namespace TitleImport {
namespace {

// The English names, and the field names as the program's own code and documents spell
// them, so a file made elsewhere maps without help.
constexpr std::array<std::array<const char16_t*, 2>, MediaRecord::FieldCount> OtherNames = {{
    {u"Number", u"number"},
    {u"Medium", u"medium"},
    {u"Format", u"format"},
    {u"Title", u"title"},
    {u"Genre", u"genre"},
    {u"Album", u"album"},
    {u"Media count", u"mediaCount"},
    {u"Year", u"year"},
    {u"Language", u"language"},
    {u"Length", u"length"},
    {u"Subtitles", u"subtitles"},
    {u"Quality", u"quality"},
    {u"Lent on", u"lentDate"},
    {u"Lent until", u"lentUntil"},
    {u"ID", u"lentClientId"},
    {u"Lent to", u"lentTo"},
    {u"Contact", u"lentContact"},
    {u"Reserved on", u"reservedDate"},
    {u"ID", u"reservedClientId"},
    {u"Reserved for", u"reservedFor"},
    {u"Contact", u"reservedContact"},
    {u"Note", u"note"},
}};

// Lower case, without accents, blanks or a colon at the ends: "Číslo:" and "cislo" meet.
QString folded(QStringView text)
{
    // Trims before chopping so a colon after blanks is found; the loop drops any run of colons, as
    // in "ID::".
    QString plain = text.trimmed().toString();
    while (plain.endsWith(u':'))
        plain.chop(1);
    // Trimmed again for "Rok :", then NFD splits letters such as "č" into a base letter and a
    // combining mark. Example: "  Číslo: " becomes "číslo" and then "cislo".
    plain = plain.trimmed().toCaseFolded().normalized(QString::NormalizationForm_D);
    // Removing the non-spacing marks leaves the base letters, so "Délka" folds to "delka".
    plain.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return plain;
}

} // namespace

// Nine digits at most keeps value * 10 inside int. Any other character, a sign or a blank
// included, gives 0, so callers trim first. Example: "00042" gives 42, while " 42" and "4.2" give
// 0.
int numberValue(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return 0;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= MediaRecord::MaxTitles ? value : 0;
}

const Captions& czechCaptions()
{
    return TitleFieldTable::builtInCaptions();
}

int fieldForHeader(QStringView header, const Captions& captions, const QSet<int>& taken)
{
    const QString wanted = folded(header);
    // A header of only blanks or colons names nothing.
    if (wanted.isEmpty())
        return Ignored;
    const auto matches = [&wanted](QStringView name) { return folded(name) == wanted; };
    // The current captions first: a language file may give a caption another field's
    // built-in name.
    for (const auto* names : {&captions, &czechCaptions()}) {
        for (int field = 0; field < MediaRecord::FieldCount; ++field) {
            if (!taken.contains(field) && matches((*names)[static_cast<size_t>(field)]))
                return field;
        }
    }
    // English and code names are tried field by field, so when two fields share a name the earlier
    // free one in record order wins. Example: with lentClientId taken, "ID" reaches
    // reservedClientId.
    for (int field = 0; field < MediaRecord::FieldCount; ++field) {
        if (taken.contains(field))
            continue;
        for (const char16_t* name : OtherNames[static_cast<size_t>(field)]) {
            if (matches(name))
                return field;
        }
    }
    return Ignored;
}

Mapping mapByHeaders(const QStringList& headers, const Captions& captions)
{
    // One entry per header, in column order; an Ignored column claims no field.
    Mapping mapping;
    QSet<int> taken;
    for (const QString& header : headers) {
        const int field = fieldForHeader(header, captions, taken);
        mapping.append(field);
        if (field != Ignored)
            taken.insert(field);
    }
    return mapping;
}

bool looksLikeHeader(const QStringList& row, const Captions& captions)
{
    // Passes no taken set, so any cell that equals a caption or another name makes the row a
    // header, whatever the other cells hold.
    return std::any_of(row.cbegin(), row.cend(), [&captions](const QString& cell) {
        return fieldForHeader(cell, captions) != Ignored;
    });
}

QSet<int> numbersInUse(qsizetype count, const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    QSet<int> numbers;
    numbers.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // Cells that are not numbers are skipped, and repeated numbers count once in the set.
        const int number =
            numberValue(recordAt(i).field(static_cast<int>(MediaField::number)).trimmed());
        if (number > 0)
            numbers.insert(number);
    }
    return numbers;
}

Plan plan(std::span<const CsvFormat::Row> rows, const Mapping& mapping, const Catalogue& catalogue)
{
    constexpr int Number = static_cast<int>(MediaField::number);
    // The column each field comes from; the later column wins.
    std::array<int, MediaRecord::FieldCount> sourceOf;
    sourceOf.fill(-1);
    // Later columns overwrite earlier ones, and mapped values outside the field range are dropped.
    for (int column = 0; column < mapping.size(); ++column) {
        const int field = mapping[column];
        if (field >= 0 && field < MediaRecord::FieldCount)
            sourceOf[static_cast<size_t>(field)] = column;
    }

    Plan result;
    // Starts at 1 because the number is field 0: an update finds its title by number and never
    // rewrites it.
    for (int field = 1; field < MediaRecord::FieldCount; ++field) {
        if (sourceOf[static_cast<size_t>(field)] >= 0)
            result.updatedFields.append(static_cast<MediaField>(field));
    }
    // Free places left; clamped at 0 when the catalogue already holds more than the limit.
    const int room = std::max(0, MediaRecord::MaxTitles - catalogue.titleCount);
    // Numbers run from 1 to MaxTitles: a flag for each is cheaper than a set to ask.
    std::vector<char> inUse(size_t(MediaRecord::MaxTitles) + 1, 0);
    std::vector<char> fileNumbers(inUse.size(), 0);    // of the titles added
    std::vector<char> updatedNumbers(inUse.size(), 0); // of the titles updated
    // Catalogue numbers raise the starting point even when they exceed the counter.
    int highest = catalogue.titleCounter;
    for (const int number : catalogue.numbersInUse) {
        highest = std::max(highest, number);
        if (number > 0 && number <= MediaRecord::MaxTitles)
            inUse[size_t(number)] = 1;
    }
    result.titles.reserve(rows.size());
    result.lines.reserve(rows.size());
    std::vector<size_t> needNumber; // titles still without a number

    std::array<QStringView, MediaRecord::FieldCount> cells;
    for (const CsvFormat::Row& row : rows) {
        bool empty = true;
        for (size_t field = 0; field < cells.size(); ++field) {
            const int column = sourceOf[field];
            cells[field] = column >= 0 && column < row.cells.size() ? QStringView(row.cells[column])
                                                                    : QStringView();
            // Unmapped fields get null views, so only mapped cells can make the row non-empty.
            if (empty && !cells[field].isEmpty() && !cells[field].trimmed().isEmpty())
                empty = false;
        }
        if (empty) {
            result.refused.push_back({row.line, Refusal::EmptyRow, QString()});
            continue;
        }

        const QStringView numberCell = cells[Number].trimmed();
        int number = 0;
        if (!numberCell.isEmpty()) {
            number = numberValue(numberCell);
            // EmptyRow stands for no refusal here, since an empty row never gets this far. The
            // checks run in order: a bad number, then one in use without updating, then one
            // already seen in this file.
            Refusal reason = Refusal::EmptyRow;
            // Safe to index before the zero check, because numberValue never returns more than
            // MaxTitles.
            const bool used = inUse[size_t(number)] != 0;
            if (number == 0)
                reason = Refusal::BadNumber;
            else if (used && !catalogue.updateExisting)
                reason = Refusal::NumberInUse;
            else if (fileNumbers[size_t(number)] || updatedNumbers[size_t(number)])
                reason = Refusal::NumberRepeated;
            if (reason != Refusal::EmptyRow) {
                result.refused.push_back({row.line, reason, numberCell.toString()});
                continue;
            }
            // A catalogue number with updateExisting becomes an update. Example: two rows both
            // holding catalogue number 7 give one update; the second row is refused as
            // NumberRepeated.
            if (used) {
                updatedNumbers[size_t(number)] = 1;
                MediaRecord fields;
                for (const MediaField field : std::as_const(result.updatedFields))
                    fields.set(field, cleanText(cells[static_cast<size_t>(field)]));
                result.updates.push_back({row.line, number, std::move(fields)});
                continue;
            }
        }
        // Updates are handled before this point and never count against room; only added titles
        // do.
        if (result.titles.size() >= static_cast<size_t>(room)) {
            result.refused.push_back({row.line, Refusal::CatalogueFull, numberCell.toString()});
            continue;
        }

        // The number as the program writes it, without blanks and leading zeros.
        char16_t digits[8];
        qsizetype digitCount = 0;
        // Digits come out lowest first and are reversed. Example: 42 gives "24", then "42". For 0
        // no digit is written, and the cell stays empty until numbering.
        for (int rest = number; rest > 0; rest /= 10)
            digits[digitCount++] = char16_t(u'0' + rest % 10);
        std::reverse(digits, digits + digitCount);
        // The view points at the local buffer; fromViews copies it into the record's own string on
        // the next lines.
        cells[Number] = QStringView(digits, digitCount);
        if (number > 0) {
            fileNumbers[size_t(number)] = 1;
            highest = std::max(highest, number);
        } else {
            // Numbering waits until every explicit number in the file is known. Example: with
            // counter 10 and rows blank, 15, blank, the blank rows get 16 and 17.
            needNumber.push_back(result.titles.size());
        }
        result.titles.emplace_back(TextRecord::fromViews(cells));
        result.lines.push_back(row.line);
        // Only texts with a double quote need cleaning: one look at the whole record.
        MediaRecord& added = result.titles.back();
        if (added.TextRecord::text().contains(u'"')) {
            for (int field = 0; field < MediaRecord::FieldCount; ++field) {
                if (added.field(field).contains(u'"'))
                    added.setField(field, cleanText(added.field(field)));
            }
        }
    }

    // Free numbers count on from the highest; past the limit they fill the gaps below it.
    // There is always one: the titles never pass MaxTitles.
    int next = highest;
    int gap = 0;
    const auto used = [&](int n) { return inUse[size_t(n)] || fileNumbers[size_t(n)]; };
    // Updated numbers are already flagged in inUse, so the used check needs only the two arrays.
    for (const size_t index : needNumber) {
        int number = 0;
        if (next < MediaRecord::MaxTitles) {
            number = ++next;
        } else {
            do
                ++gap;
            while (used(gap));
            number = gap;
        }
        // Flagged so the highest-number scan below counts assigned numbers too.
        fileNumbers[size_t(number)] = 1;
        // Written with QString::number, so it has no leading zeros, like the explicit ones.
        result.titles[index].set(MediaField::number, QString::number(number));
    }
    // Scans down over added titles only; numbers of updated titles do not count, and the result
    // stays 0 when nothing was added.
    for (int number = MediaRecord::MaxTitles; number > 0; --number) {
        if (fileNumbers[size_t(number)]) {
            result.highestNumber = number;
            break;
        }
    }
    return result;
}

} // namespace TitleImport
