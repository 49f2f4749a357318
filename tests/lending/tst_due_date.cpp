/*
 * Table-driven tests of DueDates. dueDate turns a free-text lending period, date or weekday into a
 * due date counted from the lent day. LentDateReader reads the lent-on text under a locale,
 * relative to a fixed today. loanDates combines both into days lent and days overdue, and
 * overdueCount counts records whose loan is past due. Optional results are compared through
 * value_or, so that no value meets the invalid date or -1 that the rows give for none.
 */
#include "lending/due_date.h"
#include "store/media_record.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A Wednesday.
const QDate LentOn(2026, 12, 9);

} // namespace

class TestDueDate final : public QObject
{
    Q_OBJECT

private slots:
    void readsHowLong_data()
    {
        QTest::addColumn<QDate>("lentOn");
        QTest::addColumn<QString>("howLong");
        QTest::addColumn<QDate>("due"); // invalid: no due date

        // Rows use the Wednesday LentOn unless the lentOn argument overrides it, as the month-end
        // and leap-day rows do.
        const auto row = [](const char* name, const QString& howLong, QDate due,
                            QDate lentOn = LentOn) {
            QTest::newRow(name) << lentOn << howLong << due;
        };
        const QDate none;

        // Periods, with and without "na", in every case Czech and English use.
        row("den", u"1 den"_s, QDate(2026, 12, 10));
        // Days add straight to the lent day: 9 December plus 3 gives 12 December.
        row("dny", u"3 dny"_s, QDate(2026, 12, 12));
        row("dní", u"7 dní"_s, QDate(2026, 12, 16));
        row("na dní", u"na 7 dní"_s, QDate(2026, 12, 16));
        row("dni without accent", u"14 dni"_s, QDate(2026, 12, 23));
        row("no space", u"14dní"_s, QDate(2026, 12, 23));
        // Weeks count seven days each: 1 týden from 9 December gives 16 December, and t. and týd.
        // abbreviate the same unit, so 2 t. gives 23 December.
        row("týden", u"1 týden"_s, QDate(2026, 12, 16));
        row("týdny", u"na 2 týdny"_s, QDate(2026, 12, 23));
        row("týdnů", u"5 týdnů"_s, QDate(2027, 1, 13));
        row("t.", u"2 t."_s, QDate(2026, 12, 23));
        row("týd.", u"3 týd."_s, QDate(2026, 12, 30));
        // Months move the calendar month and keep the day: 1 měsíc from 9 December 2026 gives 9
        // January 2027.
        row("měsíc", u"1 měsíc"_s, QDate(2027, 1, 9));
        row("měsíce", u"na 2 měsíce"_s, QDate(2027, 2, 9));
        row("měsíců", u"6 měsíců"_s, QDate(2027, 6, 9));
        row("měs.", u"1 měs."_s, QDate(2027, 1, 9));
        row("capitals and spaces", u"  Na 7 DNÍ "_s, QDate(2026, 12, 16));
        row("day", u"1 day"_s, QDate(2026, 12, 10));
        row("days", u"for 10 days"_s, QDate(2026, 12, 19));
        row("weeks", u"2 weeks"_s, QDate(2026, 12, 23));
        row("month", u"1 month"_s, QDate(2027, 1, 9));
        // A number with no unit is taken as days: 14 gives 23 December.
        row("bare number", u"14"_s, QDate(2026, 12, 23));
        row("zero days", u"0 dní"_s, LentOn);
        // When the target month is shorter, the day is clamped to its last day: 31 January 2028
        // plus one month gives 29 February, and in 2027 it gives the 28th.
        row("month end into February", u"1 měsíc"_s, QDate(2028, 2, 29), QDate(2028, 1, 31));
        row("month end, no leap year", u"1 měsíc"_s, QDate(2027, 2, 28), QDate(2027, 1, 31));
        // Twelve months from the leap day 29 February 2028 land on 28 February 2029, clamped
        // again.
        row("leap day and a year", u"12 měsíců"_s, QDate(2029, 2, 28), QDate(2028, 2, 29));
        row("days over a year end", u"30 dní"_s, QDate(2027, 1, 8));

        // Dates.
        row("do date", u"do 20.12.2026"_s, QDate(2026, 12, 20));
        row("date", u"20.12.2026"_s, QDate(2026, 12, 20));
        row("date with spaces", u"20. 12. 2026"_s, QDate(2026, 12, 20));
        row("no leading zeros", u"do 5.1.2027"_s, QDate(2027, 1, 5));
        // A two-digit year is put into a century: 26 becomes 2026 while 99 becomes 1999.
        row("two-digit year", u"do 20.12.26"_s, QDate(2026, 12, 20));
        row("two-digit year, next century", u"1.1.99"_s, QDate(1999, 1, 1));
        // A day and month without a year take the first such date on or after the lent day, so
        // 5.3. lands in 2027 and 9.12. is the lent day itself.
        row("day and month ahead", u"do 20.12."_s, QDate(2026, 12, 20));
        row("day and month, no dot", u"20.12"_s, QDate(2026, 12, 20));
        row("day and month passed", u"5.3."_s, QDate(2027, 3, 5));
        row("day and month is the lent day", u"9.12."_s, LentOn);
        // 29 February does not exist in 2027, so the search moves on to the next leap year, 2028.
        row("29 February waits", u"29.2."_s, QDate(2028, 2, 29));
        row("ISO", u"2026-12-20"_s, QDate(2026, 12, 20));
        row("do ISO", u"do 2027-01-05"_s, QDate(2027, 1, 5));
        // A full date is returned as written, even when it falls before the lending.
        row("date before the lending", u"1.12.2026"_s, QDate(2026, 12, 1));

        // Weekdays: the next one strictly after the lent day.
        row("do pondělí", u"do pondělí"_s, QDate(2026, 12, 14));
        row("úterý", u"úterý"_s, QDate(2026, 12, 15));
        // A Wednesday named on a Wednesday gives 16 December, seven days on, not the lent day.
        row("do středy is a week", u"do středy"_s, QDate(2026, 12, 16));
        // Declined forms such as čtvrtka, pátku, soboty and sobotu name the same day as the
        // nominative.
        row("čtvrtek", u"čtvrtek"_s, QDate(2026, 12, 10));
        row("do čtvrtka", u"do čtvrtka"_s, QDate(2026, 12, 10));
        row("do pátku", u"do pátku"_s, QDate(2026, 12, 11));
        row("pátek", u"pátek"_s, QDate(2026, 12, 11));
        row("do soboty", u"do soboty"_s, QDate(2026, 12, 12));
        row("na sobotu", u"na sobotu"_s, QDate(2026, 12, 12));
        row("do neděle", u"do neděle"_s, QDate(2026, 12, 13));
        row("neděle", u"neděle"_s, QDate(2026, 12, 13));
        // Forms without diacritics are accepted too.
        row("without accents", u"do patku"_s, QDate(2026, 12, 11));
        // zítra and tomorrow add one day, and pozítří adds two.
        row("zítra", u"zítra"_s, QDate(2026, 12, 10));
        row("pozítří", u"pozítří"_s, QDate(2026, 12, 11));
        row("English weekday", u"until Monday"_s, QDate(2026, 12, 14));
        row("English Wednesday is a week", u"wednesday"_s, QDate(2026, 12, 16));
        row("tomorrow", u"tomorrow"_s, QDate(2026, 12, 10));

        // Anything else is no due date; nothing overflows or crashes.
        row("empty", QString(), none);
        row("spaces", u"   "_s, none);
        row("words", u"až to dokouká"_s, none);
        row("unknown unit", u"7 let"_s, none);
        row("unit alone", u"dní"_s, none);
        row("trailing words", u"7 dní a pak"_s, none);
        // Periods beyond the limits give no date instead of overflowing: 99999999 days, a digit
        // run longer than any integer, and 1201 months, just over a hundred years.
        row("huge period", u"99999999 dní"_s, none);
        row("too many digits", u"9999999999999999999999 dní"_s, none);
        row("over a hundred years", u"1201 měsíců"_s, none);
        row("negative", u"-7 dní"_s, none);
        row("no such day", u"31.2.2027"_s, none);
        row("no such month", u"1.13.2027"_s, none);
        row("no such day and month", u"31.2."_s, none);
        // A year must have two or four digits, so three digits are rejected.
        row("three-digit year", u"1.1.202"_s, none);
        row("lone number and dot", u"20."_s, none);
        row("ISO without a day", u"2026-12"_s, none);
        row("mixed separators", u"20.12-2026"_s, none);
        row("lead word alone", u"do"_s, none);
        // The lead word needs a space after it.
        row("lead word glued", u"do20.12.2026"_s, none);
        row("long garbage", QString(10000, u'9'), none);
        row("long text", u"7 dní "_s.repeated(2000), none);
        row("binary", QString::fromUtf16(u"\u0000\uFFFF7\u0001"), none);
        // Without a valid lent day no due date can be worked out.
        row("no lent date", u"7 dní"_s, none, QDate());
    }
    void readsHowLong()
    {
        QFETCH(QDate, lentOn);
        QFETCH(QString, howLong);
        QFETCH(QDate, due);
        const std::optional<QDate> read = DueDates::dueDate(lentOn, howLong);
        QCOMPARE(read.value_or(QDate()), due);
    }

    void readsLentOn_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("lentOn");

        // Today is fixed at 13 December 2026. The locale decides the order of day and month, and
        // the ISO form is read under cs_CZ as well.
        QTest::newRow("Czech four-digit year") << u"cs_CZ"_s << u"09.12.2026"_s << LentOn;
        QTest::newRow("Czech two-digit year") << u"cs_CZ"_s << u"09.12.26"_s << LentOn;
        QTest::newRow("no leading zeros") << u"cs_CZ"_s << u"9.12.2026"_s << LentOn;
        QTest::newRow("spaces") << u"cs_CZ"_s << u" 9. 12. 2026 "_s << LentOn;
        // Two-digit years fall in a window around today: 98 goes back to 1998, while 46, twenty
        // years ahead, stays in 2046.
        QTest::newRow("last century") << u"cs_CZ"_s << u"1.1.98"_s << QDate(1998, 1, 1);
        QTest::newRow("20 years ahead") << u"cs_CZ"_s << u"1.1.46"_s << QDate(2046, 1, 1);
        QTest::newRow("ISO") << u"cs_CZ"_s << u"2026-12-09"_s << LentOn;
        QTest::newRow("US month first") << u"en_US"_s << u"12/9/26"_s << LentOn;
        QTest::newRow("US four-digit year") << u"en_US"_s << u"12/09/2026"_s << LentOn;
        QTest::newRow("German") << u"de_DE"_s << u"09.12.26"_s << LentOn;
        QTest::newRow("ISO locale") << u"sv_SE"_s << u"2026-12-09"_s << LentOn;
        // The C locale reads a month's name as well as numbers, and an unknown name gives nothing.
        QTest::newRow("month's name") << u"C"_s << u"9 Dec 2026"_s << LentOn;
        QTest::newRow("month's name, numbers too") << u"C"_s << u"9.12.2026"_s << LentOn;
        QTest::newRow("month's name, no such") << u"C"_s << u"9 Foo 2026"_s << QDate();
        QTest::newRow("empty") << u"cs_CZ"_s << QString() << QDate();
        QTest::newRow("text") << u"cs_CZ"_s << u"včera"_s << QDate();
        QTest::newRow("no such day") << u"cs_CZ"_s << u"30.2.2026"_s << QDate();
        // Unlike dueDate, the lent-on reader needs a year, so a day and month alone give nothing.
        QTest::newRow("two parts") << u"cs_CZ"_s << u"9.12."_s << QDate();
        QTest::newRow("three-digit year") << u"cs_CZ"_s << u"9.12.202"_s << QDate();
        QTest::newRow("mixed separators") << u"cs_CZ"_s << u"9.12-2026"_s << QDate();
        QTest::newRow("trailing text") << u"cs_CZ"_s << u"9.12.2026 ráno"_s << QDate();
        QTest::newRow("huge number") << u"cs_CZ"_s << u"99999999999.1.2026"_s << QDate();
        QTest::newRow("long") << u"cs_CZ"_s << QString(10000, u'1') << QDate();
    }
    void readsLentOn()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, lentOn);
        const DueDates::LentDateReader reader(QDate(2026, 12, 13), QLocale(locale));
        QCOMPARE(reader.read(text).value_or(QDate()), lentOn);
    }

    // Days overdue and days lent count whole days to today and are never negative.
    void countsDays_data()
    {
        QTest::addColumn<QString>("lentOn");
        QTest::addColumn<QString>("howLong");
        QTest::addColumn<int>("daysLent");    // -1: none
        QTest::addColumn<int>("daysOverdue"); // -1: none

        // With today 13 December, a loan from 3 December for seven days was due on 10 December, so
        // it has 10 days lent and 3 overdue.
        QTest::newRow("lent ten days ago for a week") << u"3.12.2026"_s << u"na 7 dní"_s << 10 << 3;
        // On the due day itself the loan is not yet overdue.
        QTest::newRow("due today") << u"6.12.2026"_s << u"7 dní"_s << 7 << -1;
        QTest::newRow("due tomorrow") << u"12.12.2026"_s << u"2 dny"_s << 1 << -1;
        QTest::newRow("far ahead") << u"12.12.2026"_s << u"do 31.12.2099"_s << 1 << -1;
        // Without a due date, the days lent are still counted.
        QTest::newRow("no due date") << u"1.12.2026"_s << u"až dočte"_s << 12 << -1;
        // A lent day after today gives neither count.
        QTest::newRow("lent after today") << u"20.12.2026"_s << u"1 den"_s << -1 << -1;
        // Unreadable lent-on text leaves both counts empty, even when the period can be read.
        QTest::newRow("lent on not a date") << u"minulý týden"_s << u"7 dní"_s << -1 << -1;
    }
    void countsDays()
    {
        QFETCH(QString, lentOn);
        QFETCH(QString, howLong);
        QFETCH(int, daysLent);
        QFETCH(int, daysOverdue);
        const DueDates::LentDateReader reader(QDate(2026, 12, 13), QLocale(u"cs_CZ"_s));
        const DueDates::LoanDates dates = DueDates::loanDates(reader, lentOn, howLong);
        QCOMPARE(dates.daysLent.value_or(-1), daysLent);
        QCOMPARE(dates.daysOverdue.value_or(-1), daysOverdue);
    }

    // Only lent titles count; a reservation with an old date is not overdue.
    void countsOverdueTitles()
    {
        const auto title = [](const QString& lentOn, const QString& howLong,
                              const QString& reservedOn = QString()) {
            MediaRecord record;
            record.set(MediaField::lentDate, lentOn);
            record.set(MediaField::lentUntil, howLong);
            record.set(MediaField::reservedDate, reservedOn);
            return record;
        };
        // Of these five, the first (due 10 December) and the fourth (the Friday after 1 January
        // 2020) are overdue. The second is due in 2099, the third is only reserved and the fifth
        // is empty.
        const std::vector<MediaRecord> titles{
            title(u"3.12.2026"_s, u"na 7 dní"_s),
            title(u"12.12.2026"_s, u"do 31.12.2099"_s),
            title(QString(), u"1 den"_s, u"1.1.2020"_s),
            title(u"1.1.2020"_s, u"do pátku"_s),
            title(QString(), QString()),
        };
        const DueDates::LentDateReader reader(QDate(2026, 12, 13), QLocale(u"cs_CZ"_s));
        // overdueCount reads each record through the index callback, so it needs no particular
        // container.
        const qsizetype overdue = DueDates::overdueCount(
            qsizetype(titles.size()),
            [&titles](qsizetype i) -> const TextRecord& { return titles[size_t(i)]; }, reader);
        QCOMPARE(overdue, 2);
    }
};

QTEST_GUILESS_MAIN(TestDueDate)
#include "tst_due_date.moc"
