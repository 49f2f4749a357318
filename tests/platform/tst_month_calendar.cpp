/*
 * Checks MonthCalendar as a widget: it opens at one fixed size on today's date, dayText formats a
 * date in the default locale's short format, and a real mouse click on a day cell of its inner
 * table emits dayClicked with that day's text. Tests that change the default locale rely on
 * cleanup to put back the C locale.
 */
#include "platform/month_calendar.h"
#include "platform/twips.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

class TestMonthCalendar : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, so a locale set by one test never reaches the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void hasItsFixedSizeAndOpensOnToday();
    void dayTextIsTheUsersShortDate();
    void clickOnADayGivesItsText();
};

void TestMonthCalendar::hasItsFixedSizeAndOpensOnToday()
{
    MonthCalendar calendar;
    QCOMPARE(calendar.size(), QSize(px(2325), px(2310)));
    // Equal minimum and maximum sizes mean the user cannot resize it.
    QCOMPARE(calendar.minimumSize(), calendar.maximumSize());
    QCOMPARE(calendar.calendar()->selectedDate(), QDate::currentDate());
}

void TestMonthCalendar::dayTextIsTheUsersShortDate()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // US English short format gives month/day/two-digit year, 12/9/06; German gives day.month.year
    // with leading zeros, 09.12.06.
    QCOMPARE(MonthCalendar::dayText(QDate(2006, 12, 9)), QStringLiteral("12/9/06"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(MonthCalendar::dayText(QDate(2006, 12, 9)), QStringLiteral("09.12.06"));
}

void TestMonthCalendar::clickOnADayGivesItsText()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MonthCalendar calendar;
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // Shows December 2006 so the expected text below is fixed.
    calendar.calendar()->setCurrentPage(2006, 12);
    QSignalSpy clicked(&calendar, &MonthCalendar::dayClicked);

    // The 15th is shown once in any month's grid; neighbouring months show at most
    // their last or first fortnight.
    auto* view = calendar.calendar()->findChild<QTableView*>();
    QVERIFY(view);
    QModelIndex fifteenth;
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
    // The click must land inside the visible viewport to reach the cell.
    QVERIFY(view->viewport()->rect().contains(cell.center()));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());

    QCOMPARE(clicked.count(), 1);
    // First argument of the first emission: the 15th of December 2006 in US short format.
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("12/15/06"));
}

QTEST_MAIN(TestMonthCalendar)
#include "tst_month_calendar.moc"
