#pragma once

#include "store/text_record.h"

#include <QDate>
#include <QLocale>
#include <QStringView>
#include <functional>
#include <optional>

// The catalogue keeps when a title was lent and, as free text, for how long; these rules
// read the two texts as dates so that overdue titles can be found. Nothing is written back:
// the texts stay what the user typed.
namespace DueDates {

// A two-digit year falls in the century that puts it at most 20 years after the reference
// date (today for a lent date, the lent date for a due date).
int fullYear(int twoDigitYear, QDate reference);

// The due date the "how long" text gives for a title lent on lentOn: a period after it
// ("7 dní", "na 2 týdny", "1 měs.", "3 weeks", a bare number of days), a date ("do
// 20.12.2026", "20. 12. 26", "20.12." for the next such day on or after lentOn, ISO
// "2026-12-20"), a weekday strictly after lentOn ("do pátku", "neděle", "friday"), "zítra"
// or "pozítří". Anything else, a period over a hundred years included, gives nothing.
std::optional<QDate> dueDate(QDate lentOn, QStringView howLong);

// Reads the lent-on texts of a whole catalogue: the locale's short date form (day and
// month with or without leading zeros, two- or four-digit year), d.M.yyyy and d.M.yy as
// older files hold them, and ISO yyyy-MM-dd; a form with the month's name through Qt. The
// locale's form is worked out once, so a reader serves many records cheaply.
class LentDateReader final
{
public:
    explicit LentDateReader(QDate today, const QLocale& locale = QLocale());

    std::optional<QDate> read(QStringView text) const;
    QDate today() const { return m_today; }

private:
    enum class Order
    {
        DayMonthYear,
        MonthDayYear,
        YearMonthDay
    };
    std::optional<QDate> readNumbers(QStringView text) const;

    QDate m_today;
    Order m_order = Order::DayMonthYear;
    QLocale m_locale;
    // The locale's form when it names the month ("d MMM yyyy"): read by Qt, more slowly.
    QString m_namedMonthFormat;
};

// One title's lending as dates.
struct LoanDates
{
    std::optional<QDate> lentOn;
    std::optional<QDate> due;
    // Whole days from the due date to today; only when that is at least one.
    std::optional<qint64> daysOverdue;
    // Whole days from lentOn to today; not when lentOn is after today.
    std::optional<qint64> daysLent;
};

LoanDates loanDates(const LentDateReader& reader, QStringView lentOn, QStringView howLong);
// Of a title record (lent on is field 13, how long field 14); a title not lent has none.
LoanDates loanDates(const LentDateReader& reader, const TextRecord& title);

// How many of the titles are lent and past their due date on the reader's today.
qsizetype overdueCount(qsizetype count, const std::function<const TextRecord&(qsizetype)>& recordAt,
                       const LentDateReader& reader);

} // namespace DueDates
