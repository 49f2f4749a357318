// Feeds arbitrary bytes to the due-date rules as the two lending fields of a title: the
// lent date and the how-long text. Whatever comes in, nothing overflows: a due date is a
// valid date of a four-digit year or at most a hundred years (the longest period read) after
// one, and the day counts are never negative.
#include "lending/due_date.h"
#include "store/code_page.h"

#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        CodePage::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The first line is the lent date, the rest how long.
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QStringView lentOn = lineEnd < 0 ? QStringView(text) : QStringView(text).first(lineEnd);
    const QStringView howLong = lineEnd < 0 ? QStringView() : QStringView(text).sliced(lineEnd + 1);

    const QDate today(2026, 12, 13);
    for (const QLocale& locale : {QLocale(QLocale::Czech, QLocale::CzechRepublic),
                                  QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        const DueDates::LentDateReader reader(today, locale);
        const DueDates::LoanDates dates = DueDates::loanDates(reader, lentOn, howLong);
        if (dates.lentOn && !dates.lentOn->isValid())
            std::abort();
        if (dates.due && (!dates.due->isValid() || !dates.lentOn))
            std::abort();
        if ((dates.daysLent && *dates.daysLent < 0) ||
            (dates.daysOverdue && *dates.daysOverdue < 1))
            std::abort();
        // A due date from the how-long text alone, against a fixed lending day.
        const std::optional<QDate> due = DueDates::dueDate(today, howLong);
        if (due && (!due->isValid() || due->year() < 1 || due->year() > 9999 + 101))
            std::abort();
    }
    return 0;
}
