/*
 * Tests LoansOverview against a fixed Today (15 March 2024) and the Czech locale. entries turns
 * records into one Entry for each title that is lent, reserved or both, holding a text per Column
 * plus flags and day counts. parseDate reads the short date forms a user or the locale writes.
 * sort orders entries by a column, and reportBody renders the entries as one escaped HTML table.
 * The lent and reserve helpers set free-text fields, so the tests can also give dates that are not
 * dates.
 */
#include "reports/loans_overview.h"
#include "store/media_record.h"
#include "support/test_records.h"

#include <QTest>

using namespace Qt::StringLiterals;
using LoansOverview::Column;

namespace {

// The Czech locale is used both for reading dates and for collation in the sort test.
const QLocale Czech(QLocale::Czech, QLocale::CzechRepublic);
const QDate Today(2024, 3, 15);

using TestRecords::title;

// The lent date is plain text, so callers can pass texts such as "bude vrácen" that are not dates.
MediaRecord lent(const QString& number, const QString& name, const QString& date,
                 const QString& to = u"Novák Jan"_s)
{
    MediaRecord record = title(number, name);
    record.set(MediaField::lentDate, date);
    record.set(MediaField::lentTo, to);
    record.set(MediaField::lentContact, u"602 111 222"_s);
    return record;
}

// Takes the record by value and returns the copy with the reservation fields set.
MediaRecord reserve(MediaRecord record, const QString& who)
{
    record.set(MediaField::reservedFor, who);
    record.set(MediaField::reservedContact, u"777 000 111"_s);
    return record;
}

// Passes the count and an index accessor, with the same Today and locale every time.
std::vector<LoansOverview::Entry> entriesOf(const std::vector<MediaRecord>& records)
{
    return LoansOverview::entries(
        static_cast<qsizetype>(records.size()),
        [&records](qsizetype i) -> const TextRecord& { return records[static_cast<size_t>(i)]; },
        Today, Czech);
}

// One column's text per entry, in entry order, so a whole sort result compares as a single list.
QStringList columnTexts(const std::vector<LoansOverview::Entry>& entries, Column which)
{
    QStringList texts;
    for (const LoansOverview::Entry& entry : entries)
        texts.append(entry.text(which));
    return texts;
}

} // namespace

class LoansOverviewTest final : public QObject
{
    Q_OBJECT

private slots:
    void listsLentAndReservedTitles()
    {
        const std::vector<MediaRecord> records{
            title(u"1"_s, u"Volný"_s),
            lent(u"2"_s, u"Půjčený"_s, u"10.03.2024"_s),
            reserve(title(u"3"_s, u"Rezervovaný"_s), u"Svoboda Petr"_s),
            reserve(lent(u"4"_s, u"Obojí"_s, u"bude vrácen"_s), u"Dvořák Karel"_s),
            title(u"5"_s, u"Také volný"_s),
        };
        const std::vector<LoansOverview::Entry> entries = entriesOf(records);
        // Records 1 and 5 are neither lent nor reserved, so five records give three entries.
        QCOMPARE(entries.size(), size_t(3));

        QCOMPARE(entries[0].position, 1);
        QVERIFY(entries[0].lent && !entries[0].reserved);
        QCOMPARE(entries[0].text(Column::LentTo), u"Novák Jan"_s);
        QCOMPARE(entries[0].text(Column::Contact), u"602 111 222"_s);
        QCOMPARE(entries[0].text(Column::DaysLent), u"5"_s);
        QCOMPARE(entries[0].text(Column::ReservedFor), QString());

        // Only reserved: the reserving client's contact is in the reservation's column.
        QCOMPARE(entries[1].position, 2);
        QVERIFY(!entries[1].lent && entries[1].reserved);
        QCOMPARE(entries[1].text(Column::LentTo), QString());
        QCOMPARE(entries[1].text(Column::Contact), QString());
        QCOMPARE(entries[1].text(Column::ReservedContact), u"777 000 111"_s);
        QCOMPARE(entries[1].text(Column::LentOn), QString());
        QCOMPARE(entries[1].text(Column::DaysLent), QString());
        QCOMPARE(entries[1].text(Column::ReservedFor), u"Svoboda Petr"_s);

        // Both: the borrower's contact; a date that is none gives no days.
        QCOMPARE(entries[2].position, 3);
        QVERIFY(entries[2].lent && entries[2].reserved);
        QCOMPARE(entries[2].text(Column::Contact), u"602 111 222"_s);
        // A lent-on text that is not a date is shown as written.
        QCOMPARE(entries[2].text(Column::LentOn), u"bude vrácen"_s);
        QCOMPARE(entries[2].text(Column::DaysLent), QString());
        QCOMPARE(entries[2].text(Column::ReservedFor), u"Dvořák Karel"_s);
        QCOMPARE(entries[2].text(Column::ReservedContact), u"777 000 111"_s);
    }

    // The due date and the days past it; the how-long text where it gives no date.
    void showsDueDatesAndDaysOverdue_data()
    {
        QTest::addColumn<QString>("lentOn");
        QTest::addColumn<QString>("howLong");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("daysLent");
        QTest::addColumn<QString>("daysOverdue");
        QTest::addColumn<bool>("lentInFuture");

        QTest::newRow("ten days ago for a week")
            << u"05.03.2024"_s << u"na 7 dní"_s << u"12.03.2024"_s << u"10"_s << u"3"_s << false;
        QTest::newRow("yesterday until far ahead")
            << u"14.03.2024"_s << u"do 31.12.2099"_s << u"31.12.2099"_s << u"1"_s << QString()
            << false;
        QTest::newRow("due today")
            << u"08.03.2024"_s << u"1 týden"_s << u"15.03.2024"_s << u"7"_s << QString() << false;
        QTest::newRow("no due date")
            << u"01.03.2024"_s << u"až dočte"_s << u"až dočte"_s << u"14"_s << QString() << false;
        QTest::newRow("lent after today")
            << u"20.03.2024"_s << u"1 den"_s << u"21.03.2024"_s << QString() << QString() << true;
        QTest::newRow("lent on no date")
            << u"loni"_s << u"7 dní"_s << u"7 dní"_s << QString() << QString() << false;
    }
    void showsDueDatesAndDaysOverdue()
    {
        QFETCH(QString, lentOn);
        QFETCH(QString, howLong);
        QFETCH(QString, due);
        QFETCH(QString, daysLent);
        QFETCH(QString, daysOverdue);
        QFETCH(bool, lentInFuture);
        MediaRecord record = lent(u"1"_s, u"A"_s, lentOn);
        record.set(MediaField::lentUntil, howLong);
        const std::vector<LoansOverview::Entry> entries = entriesOf({record});
        QCOMPARE(entries.at(0).text(Column::DueDate), due);
        QCOMPARE(entries.at(0).text(Column::DaysLent), daysLent);
        QCOMPARE(entries.at(0).text(Column::DaysOverdue), daysOverdue);
        QCOMPARE(entries.at(0).lentInFuture, lentInFuture);
    }

    // A reservation alone is never overdue, whatever its dates.
    void reservationIsNeverOverdue()
    {
        MediaRecord record = reserve(title(u"1"_s, u"A"_s), u"Adam"_s);
        record.set(MediaField::reservedDate, u"1.1.2020"_s);
        record.set(MediaField::lentUntil, u"1 den"_s);
        const std::vector<LoansOverview::Entry> entries = entriesOf({record});
        // A reservation dated four years ago with a one-day term still has no days overdue.
        QVERIFY(!entries.at(0).daysOverdue);
    }

    void readsShortDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("two-digit year") << u"05.03.24"_s << QDate(2024, 3, 5);
        QTest::newRow("four-digit year") << u"05.03.2024"_s << QDate(2024, 3, 5);
        QTest::newRow("without leading zeros") << u"5.3.2024"_s << QDate(2024, 3, 5);
        // 2099 would be more than 20 years after Today, so "99" is read as 1999.
        QTest::newRow("last century") << u"24.12.99"_s << QDate(1999, 12, 24);
        // 2044 is exactly 20 years after 2024, so "44" stays in this century.
        QTest::newRow("up to 20 years ahead") << u"01.01.44"_s << QDate(2044, 1, 1);
        QTest::newRow("ISO") << u"2023-11-30"_s << QDate(2023, 11, 30);
        QTest::newRow("blanks around") << u" 1.2.2024 "_s << QDate(2024, 2, 1);
        QTest::newRow("no date") << u"zítra"_s << QDate();
        // February has no 31st, so parsing gives no date instead of rolling the day over into
        // March.
        QTest::newRow("impossible day") << u"31.02.2024"_s << QDate();
        QTest::newRow("empty") << QString() << QDate();
    }
    void readsShortDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const std::optional<QDate> read = LoansOverview::parseDate(text, Czech, Today);
        // value_or maps nullopt to a null QDate, so rows expecting no date compare equal.
        QCOMPARE(read.value_or(QDate()), date);
    }

    // The program's own calendar writes the short form of the locale; it reads back.
    void readsWhatTheCalendarWrites()
    {
        for (const QLocale& locale :
             {Czech, QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
            // 29 February 2024, a leap day, is written and read back in each locale's short
            // format.
            const QDate day(2024, 2, 29);
            const QString text = locale.toString(day, QLocale::ShortFormat);
            QCOMPARE(LoansOverview::parseDate(text, locale, Today).value_or(QDate()), day);
        }
    }

    void sortsByEveryColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("numbers");
        // Dates first (as dates), then other text, then nothing; in both directions.
        QTest::newRow("lent on, ascending") << int(Column::LentOn) << int(Qt::AscendingOrder)
                                            << QStringList{u"10"_s, u"2"_s, u"9"_s, u"3"_s, u"4"_s};
        QTest::newRow("lent on, descending")
            << int(Column::LentOn) << int(Qt::DescendingOrder)
            << QStringList{u"9"_s, u"2"_s, u"10"_s, u"3"_s, u"4"_s};
        QTest::newRow("days, descending") << int(Column::DaysLent) << int(Qt::DescendingOrder)
                                          << QStringList{u"10"_s, u"2"_s, u"9"_s, u"3"_s, u"4"_s};
        QTest::newRow("overdue, descending")
            << int(Column::DaysOverdue) << int(Qt::DescendingOrder)
            << QStringList{u"10"_s, u"2"_s, u"3"_s, u"4"_s, u"9"_s};
        QTest::newRow("due date, ascending")
            << int(Column::DueDate) << int(Qt::AscendingOrder)
            << QStringList{u"10"_s, u"2"_s, u"9"_s, u"3"_s, u"4"_s};
        QTest::newRow("number as a number") << int(Column::Number) << int(Qt::AscendingOrder)
                                            << QStringList{u"2"_s, u"3"_s, u"4"_s, u"9"_s, u"10"_s};
        // Č after C, and Ch after H.
        QTest::newRow("to whom, Czech collation")
            << int(Column::LentTo) << int(Qt::AscendingOrder)
            << QStringList{u"2"_s, u"3"_s, u"9"_s, u"10"_s, u"4"_s};
    }
    void sortsByEveryColumn()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, numbers);
        std::vector<MediaRecord> records{
            lent(u"2"_s, u"A"_s, u"1.3.2024"_s, u"Cibulka"_s),
            lent(u"3"_s, u"B"_s, u"brzy"_s, u"Čermák"_s),
            reserve(title(u"4"_s, u"C"_s), u"Adam"_s),
            lent(u"9"_s, u"D"_s, u"14.03.24"_s, u"Dvořák"_s),
            lent(u"10"_s, u"E"_s, u"31.12.2023"_s, u"Chalupa"_s),
        };
        // Due 8 March, none, none, 21 March, 7 January.
        records[0].set(MediaField::lentUntil, u"1 týden"_s);
        // Index 3 is title number 9, lent 14.03.24, which is due 21 March.
        records[3].set(MediaField::lentUntil, u"1 týden"_s);
        records[4].set(MediaField::lentUntil, u"do 7.1.2024"_s);
        std::vector<LoansOverview::Entry> entries = entriesOf(records);
        // Sorts the vector in place; columnTexts then reads the new order.
        LoansOverview::sort(entries, static_cast<Column>(column), static_cast<Qt::SortOrder>(order),
                            Czech);
        QCOMPARE(columnTexts(entries, Column::Number), numbers);
    }

    void reportIsOneEscapedTable()
    {
        const std::vector<MediaRecord> records{lent(u"7"_s, u"Tom & Jerry <1>"_s, u"1.3.2024"_s)};
        const std::array<QString, LoansOverview::ColumnCount> captions{
            u"Číslo"_s,     u"Název"_s, u"Komu"_s,       u"Kontakt"_s,  u"Půjčeno"_s,
            u"Vrátit do"_s, u"Dní"_s,   u"Po termínu"_s, u"Pro koho"_s, u"Kontakt"_s};
        // The header row uses class lineL0 and entry rows use lineL1. Cell text is HTML-escaped,
        // empty cells become &nbsp;, and every line ends with CR LF. Days lent show 14 (15 − 1),
        // and the due cell is empty because no lending term is set.
        QCOMPARE(LoansOverview::reportBody(captions, entriesOf(records)),
                 u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"4\" CELLSPACING=\"0\">\r\n"
                 u"<TR CLASS=\"lineL0\"><TD>Číslo</TD><TD>Název</TD><TD>Komu</TD>"
                 u"<TD>Kontakt</TD><TD>Půjčeno</TD><TD>Vrátit do</TD><TD>Dní</TD>"
                 u"<TD>Po termínu</TD><TD>Pro koho</TD><TD>Kontakt</TD></TR>\r\n"
                 u"<TR CLASS=\"lineL1\"><TD>7</TD><TD>Tom &amp; Jerry &lt;1&gt;</TD>"
                 u"<TD>Novák Jan</TD><TD>602 111 222</TD><TD>1.3.2024</TD><TD>&nbsp;</TD>"
                 u"<TD>14</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>\r\n"
                 u"</TABLE>\r\n"_s);
    }
};

QTEST_GUILESS_MAIN(LoansOverviewTest)
#include "tst_loans_overview.moc"
