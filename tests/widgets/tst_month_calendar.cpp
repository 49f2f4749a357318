/*
 * Checks MonthCalendar with QtTest: its fixed size and opening date, locale-based day text with
 * full years, the year-widening format helper, and a real mouse click on a day. Tests that change
 * the default locale rely on cleanup to restore it. The click test finds the QTableView inside the
 * QCalendarWidget, locates the cell showing 15 and clicks its centre.
 */
#include "widgets/month_calendar.h"
#include "widgets/twips.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

class MonthCalendarTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, restoring the C locale so a locale set by one test or data
    // row does not leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void hasItsFixedSizeAndOpensOnToday();
    void dayTextIsTheUsersShortDate_data();
    void dayTextIsTheUsersShortDate();
    void fourDigitYears_data();
    void fourDigitYears();
    void clickOnADayGivesItsText();
};

void MonthCalendarTest::hasItsFixedSizeAndOpensOnToday()
{
    MonthCalendar calendar;
    QCOMPARE(calendar.size(), QSize(px(2325), px(2310)));
    // Equal minimum and maximum sizes mean layouts cannot stretch or shrink the calendar.
    QCOMPARE(calendar.minimumSize(), calendar.maximumSize());
    QCOMPARE(calendar.calendar()->selectedDate(), QDate::currentDate());
}

void MonthCalendarTest::dayTextIsTheUsersShortDate_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // Each of these writes a two-digit year in its own short form.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << u"12/9/2006"_s;
    // The expected texts keep each locale's day and month order and padding but carry the full
    // year, so 9 December 2006 becomes 09.12.2006 in German.
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << u"09.12.2006"_s;
    QTest::newRow("cs_CZ") << QLocale(QLocale::Czech, QLocale::CzechRepublic) << u"09.12.2006"_s;
    QTest::newRow("sv_SE") << QLocale(QLocale::Swedish, QLocale::Sweden) << u"2006-12-09"_s;
}

void MonthCalendarTest::dayTextIsTheUsersShortDate()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    QCOMPARE(MonthCalendar::dayText(QDate(2006, 12, 9)), expected);
}

void MonthCalendarTest::fourDigitYears_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("widened");
    QTest::newRow("two digits") << u"d.M.yy"_s << u"d.M.yyyy"_s;
    QTest::newRow("four digits stay") << u"yyyy-MM-dd"_s << u"yyyy-MM-dd"_s;
    // Only the unquoted yy is widened; 'yy' inside single quotes is literal text in Qt date
    // formats and must stay.
    QTest::newRow("quoted text stays") << u"dd/MM/yy 'yy'"_s << u"dd/MM/yyyy 'yy'"_s;
    // A format with no year letters passes through unchanged.
    QTest::newRow("no year") << u"d. M."_s << u"d. M."_s;
}

void MonthCalendarTest::fourDigitYears()
{
    QFETCH(QString, format);
    QFETCH(QString, widened);
    QCOMPARE(MonthCalendar::fourDigitYears(format), widened);
}

void MonthCalendarTest::clickOnADayGivesItsText()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MonthCalendar calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // Showing December 2006 makes the expected date independent of today's date.
    calendar.calendar()->setCurrentPage(2006, 12);
    QSignalSpy clicked(&calendar, &MonthCalendar::dayClicked);

    // The 15th is shown once in any month's grid; neighbouring months show at most
    // their last or first fortnight.
    auto* view = calendar.calendar()->findChild<QTableView*>();
    QVERIFY(view);
    QModelIndex fifteenth;
    // The break leaves only the inner loop; the outer condition then ends the scan once the cell
    // is found.
    for (int row = 0; row < view->model()->rowCount() && !fifteenth.isValid(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex cell = view->model()->index(row, column);
            if (cell.data().toString() == QStringLiteral("15")) {
                fifteenth = cell;
                break;
            }
        }
    QVERIFY(fifteenth.isValid());
    const QRect cell = view->visualRect(fifteenth);
    // The click is sent at the cell centre, so that point must lie inside the visible viewport.
    QVERIFY(view->viewport()->rect().contains(cell.center()));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());

    QCOMPARE(clicked.count(), 1);
    // With en_US, 15 December 2006 is expected as 12/15/2006, the short date with a four-digit
    // year.
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("12/15/2006"));
}

QTEST_MAIN(MonthCalendarTest)
#include "tst_month_calendar.moc"
