/*
 * Turns a title's lending-field texts into dates: when it was lent, when it is due, and how many
 * days it has been out or overdue. dueDate reads a loan phrase in Czech or English through a
 * Cursor that steps over digits, words and separators. It goes to fromNumber when the phrase
 * starts with a number and to fromDayName otherwise. LentDateReader reads the lent date in the
 * number order of the locale's short format, or in its named-month format. loanDates measures both
 * against the reader's today, and overdueCount does so for each record.
 */
#include "lending/due_date.h"

#include "store/media_record.h"

#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace DueDates {
namespace {

// Longer texts are no phrase this reads; they are not looked at past this.
constexpr qsizetype LongestPhrase = 64;
// Periods beyond a hundred years are typing errors, not loans.
constexpr qint64 MostDays = 36525;
// 5217, the whole weeks in MostDays.
constexpr qint64 MostWeeks = MostDays / 7;
constexpr qint64 MostMonths = 1200;
// Up to nine digits fit an int with room to spare.
constexpr qsizetype MostDigits = 9;

// Units are kept as int in Word so that one table type serves both UnitWords and DayWords.
// fromNumber casts the value back.
enum class Unit
{
    Day,
    Week,
    Month
};

struct Word
{
    std::u16string_view text;
    int value;
};

// Czech in its cases, with and without diacritics as they get typed, and English.
constexpr std::array UnitWords{
    Word{u"d", int(Unit::Day)},        Word{u"den", int(Unit::Day)},
    Word{u"dny", int(Unit::Day)},      Word{u"dní", int(Unit::Day)},
    Word{u"dni", int(Unit::Day)},      Word{u"dnů", int(Unit::Day)},
    Word{u"dnu", int(Unit::Day)},      Word{u"day", int(Unit::Day)},
    Word{u"days", int(Unit::Day)},     Word{u"t", int(Unit::Week)},
    Word{u"týd", int(Unit::Week)},     Word{u"tyd", int(Unit::Week)},
    Word{u"týden", int(Unit::Week)},   Word{u"tyden", int(Unit::Week)},
    Word{u"týdny", int(Unit::Week)},   Word{u"tydny", int(Unit::Week)},
    Word{u"týdnů", int(Unit::Week)},   Word{u"tydnu", int(Unit::Week)},
    Word{u"týdne", int(Unit::Week)},   Word{u"tydne", int(Unit::Week)},
    Word{u"week", int(Unit::Week)},    Word{u"weeks", int(Unit::Week)},
    Word{u"měs", int(Unit::Month)},    Word{u"mes", int(Unit::Month)},
    Word{u"měsíc", int(Unit::Month)},  Word{u"mesic", int(Unit::Month)},
    Word{u"měsíce", int(Unit::Month)}, Word{u"mesice", int(Unit::Month)},
    Word{u"měsíců", int(Unit::Month)}, Word{u"mesicu", int(Unit::Month)},
    Word{u"month", int(Unit::Month)},  Word{u"months", int(Unit::Month)},
};

// Weekdays as Qt numbers them (Monday 1); 8 and 9 are tomorrow and the day after, 0 today.
constexpr int Tomorrow = 8;
constexpr int DayAfterTomorrow = 9;
constexpr int Today = 0;
// Matching is against the lowercased whole word, so every spelling must be listed, the unaccented
// ones included. A form that is not here reads as no date.
constexpr std::array DayWords{
    Word{u"pondělí", 1},
    Word{u"pondeli", 1},
    Word{u"monday", 1},
    Word{u"úterý", 2},
    Word{u"utery", 2},
    Word{u"tuesday", 2},
    Word{u"středa", 3},
    Word{u"středy", 3},
    Word{u"středu", 3},
    Word{u"streda", 3},
    Word{u"stredy", 3},
    Word{u"stredu", 3},
    Word{u"wednesday", 3},
    Word{u"čtvrtek", 4},
    Word{u"čtvrtka", 4},
    Word{u"ctvrtek", 4},
    Word{u"ctvrtka", 4},
    Word{u"thursday", 4},
    Word{u"pátek", 5},
    Word{u"pátku", 5},
    Word{u"patek", 5},
    Word{u"patku", 5},
    Word{u"friday", 5},
    Word{u"sobota", 6},
    Word{u"soboty", 6},
    Word{u"sobotu", 6},
    Word{u"saturday", 6},
    Word{u"neděle", 7},
    Word{u"neděli", 7},
    Word{u"nedele", 7},
    Word{u"nedeli", 7},
    Word{u"sunday", 7},
    Word{u"zítra", Tomorrow},
    Word{u"zitra", Tomorrow},
    Word{u"zítřka", Tomorrow},
    Word{u"zitrka", Tomorrow},
    Word{u"tomorrow", Tomorrow},
    Word{u"pozítří", DayAfterTomorrow},
    Word{u"pozitri", DayAfterTomorrow},
    Word{u"pozítřka", DayAfterTomorrow},
    Word{u"pozitrka", DayAfterTomorrow},
    Word{u"dnes", Today},
    Word{u"dneška", Today},
    Word{u"today", Today},
};

// Words before the phrase that change nothing: "do pátku", "na 7 dní", "until friday".
constexpr std::array<const char16_t*, 6> LeadWords{u"do", u"na", u"until", u"till", u"by", u"for"};

// Exact whole-word match, and the first hit wins, so "dn" or "pátekk" match nothing.
template <size_t N> std::optional<int> lookUp(const std::array<Word, N>& words, QStringView text)
{
    for (const Word& word : words) {
        if (text.size() == qsizetype(word.text.size()) && text == QStringView(word.text))
            return word.value;
    }
    return std::nullopt;
}

// Reads a text left to right; every step either takes what it wants or takes nothing.
class Cursor
{
public:
    // Only views the text. dueDate keeps its lowercased copy alive for as long as the cursor is
    // used.
    explicit Cursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    // At the end this gives a null QChar, which is no digit, letter, space or separator, so the
    // loops and tests below stop without a separate atEnd check.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_at]; }

    void skipSpaces()
    {
        while (!atEnd() && peek().isSpace())
            ++m_at;
    }
    bool take(QChar c)
    {
        if (peek() != c || atEnd())
            return false;
        ++m_at;
        return true;
    }
    // A run of digits as a number with its digit count; nothing when there are no digits or
    // too many to be a day, month, year or period.
    std::optional<std::pair<int, qsizetype>> number()
    {
        // The digit count is returned alongside the value so callers can tell "26" from "2026" and
        // reject three-digit days. For example, "0115" gives {115, 4}.
        const qsizetype start = m_at;
        qint64 value = 0;
        while (!atEnd() && peek() >= u'0' && peek() <= u'9') {
            // A tenth digit ends the read. Nine digits stay below 1,000,000,000, which an int
            // holds, so the cast below cannot overflow.
            if (m_at - start >= MostDigits)
                return std::nullopt;
            value = value * 10 + (peek().unicode() - u'0');
            ++m_at;
        }
        if (m_at == start)
            return std::nullopt;
        return std::pair{static_cast<int>(value), m_at - start};
    }
    QStringView word()
    {
        const qsizetype start = m_at;
        // Letters only, so "dní." stops before the dot.
        while (!atEnd() && peek().isLetter())
            ++m_at;
        return m_text.sliced(start, m_at - start);
    }
    // Whether only spaces are left.
    bool endsHere()
    {
        // Consumes trailing spaces as it tests.
        skipSpaces();
        return atEnd();
    }
    QStringView rest() const { return m_text.sliced(std::min(m_at, m_text.size())); }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

std::optional<QDate> validDate(int year, int month, int day)
{
    // Out-of-range parts such as 31.4. make an invalid QDate, which becomes nothing here.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<int> yearOf(std::pair<int, qsizetype> number, QDate reference)
{
    // Four digits are the year as written and two are placed near reference by fullYear. Any other
    // count, such as "026", is no year.
    if (number.second == 4)
        return number.first;
    if (number.second == 2)
        return fullYear(number.first, reference);
    return std::nullopt;
}

// The day and month without a year: the first such day on or after lentOn (29 February
// waits for the next leap year).
std::optional<QDate> nextDayAndMonth(QDate lentOn, int day, int month)
{
    // Eight years reach the next 29 February even across a century year without a leap day. Lent 1
    // March 2025, "29.2." gives 29 February 2028, and lent 21 December 2025, "20.12." gives 20
    // December 2026.
    for (int year = lentOn.year(); year <= lentOn.year() + 8; ++year) {
        const QDate date(year, month, day);
        if (date.isValid() && date >= lentOn)
            return date;
    }
    return std::nullopt;
}

std::optional<QDate> afterPeriod(QDate lentOn, qint64 amount, Unit unit)
{
    switch (unit) {
    case Unit::Day:
        return amount <= MostDays ? std::optional(lentOn.addDays(amount)) : std::nullopt;
    case Unit::Week:
        // amount is at most 5217 here, so 7 * amount stays small.
        return amount <= MostWeeks ? std::optional(lentOn.addDays(7 * amount)) : std::nullopt;
    case Unit::Month:
        // Qt keeps a month end a month end: 31 January and a month is the last of February.
        return amount <= MostMonths ? std::optional(lentOn.addMonths(int(amount))) : std::nullopt;
    }
    return std::nullopt;
}

// After the first number: a date ("20.12.2026", "20. 12. 26", "20.12.", "2026-12-20"),
// a period ("7 dní", "2 t.") or a bare number of days.
std::optional<QDate> fromNumber(QDate lentOn, std::pair<int, qsizetype> first, Cursor& cursor)
{
    cursor.skipSpaces();
    // The first number is already taken. The next non-space character decides between a date and a
    // period.
    const QChar separator = cursor.peek();
    if (separator == u'.' || separator == u'-' || separator == u'/') {
        cursor.take(separator);
        cursor.skipSpaces();
        const auto second = cursor.number();
        if (!second) {
            // "7. dní" reads as "7 dní"; a lone "20." is nothing.
            if (separator != u'.' || !cursor.peek().isLetter())
                return std::nullopt;
        } else {
            cursor.skipSpaces();
            // Without a second separator, only a day and month followed by nothing is accepted, so
            // "20.12" is read but "20.12 2026" is refused.
            const bool more = cursor.take(separator);
            cursor.skipSpaces();
            if (cursor.atEnd()) {
                // A dash asks for the ISO form, which needs a year, so "12-20" is nothing.
                if (separator == u'-')
                    return std::nullopt;
                return nextDayAndMonth(lentOn, first.first, second->first);
            }
            if (!more)
                return std::nullopt;
            const auto third = cursor.number();
            if (!third || !cursor.endsHere())
                return std::nullopt;
            if (separator == u'-') {
                // "2026-12-20" gives 20 December 2026, while "26-12-20" is refused for its
                // two-digit year.
                if (first.second != 4 || second->second > 2 || third->second > 2)
                    return std::nullopt;
                return validDate(first.first, second->first, third->first);
            }
            // Dot and slash forms are always day, month, year here, whatever the locale. Lent in
            // 2025, "20.12.26" gives 20 December 2026.
            if (first.second > 2 || second->second > 2)
                return std::nullopt;
            const std::optional<int> year = yearOf(*third, lentOn);
            if (!year)
                return std::nullopt;
            return validDate(*year, second->first, first.first);
        }
    }
    // A bare number counts days: "14" lent on 1 March gives 15 March.
    if (cursor.endsHere())
        return afterPeriod(lentOn, first.first, Unit::Day);
    const std::optional<int> unit = lookUp(UnitWords, cursor.word());
    if (!unit)
        return std::nullopt;
    // One abbreviation dot may follow the unit, as in "2 t.", and after it only spaces.
    cursor.take(u'.');
    if (!cursor.endsHere())
        return std::nullopt;
    return afterPeriod(lentOn, first.first, static_cast<Unit>(*unit));
}

std::optional<QDate> fromDayName(QDate lentOn, Cursor& cursor)
{
    const std::optional<int> day = lookUp(DayWords, cursor.word());
    // The dot is taken even for an unknown word, which is refused just after.
    cursor.take(u'.');
    if (!day || !cursor.endsHere())
        return std::nullopt;
    if (*day == Today)
        return lentOn;
    if (*day == Tomorrow)
        return lentOn.addDays(1);
    if (*day == DayAfterTomorrow)
        return lentOn.addDays(2);
    // This is the distance to the next such weekday. Lent on Wednesday (3), "pátek" (5) gives (5 -
    // 3 + 7) % 7 = 2 days, and the lent weekday itself gives a week.
    const int ahead = (*day - lentOn.dayOfWeek() + 7) % 7;
    return lentOn.addDays(ahead == 0 ? 7 : ahead);
}

} // namespace

int fullYear(int twoDigitYear, QDate reference)
{
    // With reference 2025, 26 gives 2026. 60 gives 2060, which is more than 20 years ahead, so it
    // becomes 1960.
    int year = reference.year() / 100 * 100 + twoDigitYear % 100;
    if (year > reference.year() + 20)
        year -= 100;
    return year;
}

std::optional<QDate> dueDate(QDate lentOn, QStringView howLong)
{
    howLong = howLong.trimmed();
    // An invalid lent date or an empty or overlong phrase gives no due date.
    if (!lentOn.isValid() || howLong.isEmpty() || howLong.size() > LongestPhrase)
        return std::nullopt;
    // Lowercased so the tables need only lowercase entries. Cursor views this copy, so it must
    // stay in scope while parsing.
    const QString lowered = howLong.toString().toLower();
    Cursor cursor(lowered);
    {
        // The lead word is tried on a copy, so a phrase that is only "na", or starts with other
        // letters, is read from its beginning.
        Cursor ahead = cursor;
        const QStringView lead = ahead.word();
        const bool isLead =
            std::any_of(LeadWords.cbegin(), LeadWords.cend(),
                        [lead](std::u16string_view w) { return lead == QStringView(w); });
        // A space must follow: "do pátku" skips "do ".
        if (isLead && !ahead.atEnd() && ahead.peek().isSpace()) {
            ahead.skipSpaces();
            cursor = ahead;
        }
    }
    if (const auto first = cursor.number())
        return fromNumber(lentOn, *first, cursor);
    return fromDayName(lentOn, cursor);
}

LentDateReader::LentDateReader(QDate today, const QLocale& locale)
    : m_today(today), m_locale(locale)
{
    // For "M/d/yy", month comes before day, giving MonthDayYear. For "yyyy-MM-dd", the year comes
    // first, giving YearMonthDay. When neither test holds, m_order keeps the value it starts with.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format.contains(u"MMM"))
        m_namedMonthFormat = format;
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    const qsizetype year = format.indexOf(u'y');
    if (year >= 0 && year < day && year < month)
        m_order = Order::YearMonthDay;
    else if (month >= 0 && day >= 0 && month < day)
        m_order = Order::MonthDayYear;
}

std::optional<QDate> LentDateReader::read(QStringView text) const
{
    text = text.trimmed();
    if (text.isEmpty() || text.size() > LongestPhrase)
        return std::nullopt;
    if (const std::optional<QDate> date = readNumbers(text))
        return date;
    // Named-month forms are tried only when the text begins with a digit, as a day would.
    if (m_namedMonthFormat.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    // The format is tried as given and then with a two-digit year. Only a match on the second is
    // re-centred around today with fullYear.
    for (const QString& format :
         {m_namedMonthFormat, QString(m_namedMonthFormat).replace(u"yyyy"_s, u"yy"_s)}) {
        const QDate date = m_locale.toDate(text.toString(), format);
        if (!date.isValid())
            continue;
        if (!format.contains(u"yyyy"))
            return QDate(fullYear(date.year() % 100, m_today), date.month(), date.day());
        return date;
    }
    return std::nullopt;
}

std::optional<QDate> LentDateReader::readNumbers(QStringView text) const
{
    Cursor cursor(text);
    // Exactly three numbers with one repeated separator are needed, and one trailing dot is
    // allowed, as in "20.12.2026.".
    std::array<std::pair<int, qsizetype>, 3> parts;
    QChar firstSeparator;
    for (size_t i = 0; i < parts.size(); ++i) {
        cursor.skipSpaces();
        const auto part = cursor.number();
        if (!part)
            return std::nullopt;
        parts[i] = *part;
        cursor.skipSpaces();
        if (i == 2)
            break;
        const QChar separator = cursor.peek();
        if (separator != u'.' && separator != u'/' && separator != u'-')
            return std::nullopt;
        if (i == 0)
            firstSeparator = separator;
        else if (separator != firstSeparator)
            return std::nullopt;
        cursor.take(separator);
    }
    cursor.take(u'.');
    if (!cursor.endsHere())
        return std::nullopt;

    const auto dayMonthYear = [this](std::pair<int, qsizetype> day, std::pair<int, qsizetype> month,
                                     std::pair<int, qsizetype> year) -> std::optional<QDate> {
        if (day.second > 2 || month.second > 2)
            return std::nullopt;
        const std::optional<int> fullYear = yearOf(year, m_today);
        if (!fullYear)
            return std::nullopt;
        return validDate(*fullYear, month.first, day.first);
    };
    // A four-digit first part is read as year-month-day: "2026/12/20" gives 20 December 2026 even
    // under a month-first locale.
    if (parts[0].second == 4) // ISO, whatever the locale
        return dayMonthYear(parts[2], parts[1], parts[0]);
    switch (m_order) {
    case Order::DayMonthYear:
        return dayMonthYear(parts[0], parts[1], parts[2]);
    case Order::MonthDayYear:
        return dayMonthYear(parts[1], parts[0], parts[2]);
    case Order::YearMonthDay:
        return dayMonthYear(parts[2], parts[1], parts[0]);
    }
    return std::nullopt;
}

LoanDates loanDates(const LentDateReader& reader, QStringView lentOn, QStringView howLong)
{
    LoanDates dates;
    dates.lentOn = reader.read(lentOn);
    if (!dates.lentOn)
        return dates;
    // A lent date after today leaves daysLent empty.
    const qint64 lentDays = dates.lentOn->daysTo(reader.today());
    if (lentDays >= 0)
        dates.daysLent = lentDays;
    dates.due = dueDate(*dates.lentOn, howLong);
    if (dates.due) {
        const qint64 late = dates.due->daysTo(reader.today());
        // A title due today is not overdue. Due 10 March with today 12 March gives 2.
        if (late > 0)
            dates.daysOverdue = late;
    }
    return dates;
}

LoanDates loanDates(const LentDateReader& reader, const TextRecord& title)
{
    // A record without lending fields gives empty LoanDates.
    if (!hasLendingFields(title))
        return {};
    return loanDates(reader, title.field(static_cast<int>(MediaField::lentDate)),
                     title.field(static_cast<int>(MediaField::lentUntil)));
}

qsizetype overdueCount(qsizetype count, const std::function<const TextRecord&(qsizetype)>& recordAt,
                       const LentDateReader& reader)
{
    qsizetype overdue = 0;
    // Counts the records with any overdue days. A record whose dates cannot be read counts as not
    // overdue.
    for (qsizetype i = 0; i < count; ++i) {
        if (loanDates(reader, recordAt(i)).daysOverdue)
            ++overdue;
    }
    return overdue;
}

} // namespace DueDates
