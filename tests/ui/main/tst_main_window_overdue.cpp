/*
 * Checks the main window's overdue button against a three-title catalogue in which only the first
 * title is past its term. The button must show and announce the count as soon as the window opens,
 * with no message to the user, and count again after a title is returned. A click or Enter on it
 * must open the loans dialog filtered to overdue titles. Each test builds its own
 * MainWindowFixture, writes the catalogue and then opens the window. init clears pending modal
 * actions before every test.
 */
#include "support/gui_steps.h"
#include "ui/main/main_window_fixture.h"
#include "ui/main/overdue_button.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Dates are counted back from today, so whether a title is overdue does not depend on the day the
// test runs.
QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(u"dd.MM.yyyy"_s);
}

// One title lent ten days ago for a week, one lent yesterday until far ahead, one free.
QList<QStringList> catalogue()
{
    using F = MediaField;
    // Ten days out against a seven-day term leaves title 1 three days past due. Title 2's term
    // runs to 2099, so the expected count is 1.
    return {
        MainWindowFixture::title(u"1"_s, u"Kolja"_s,
                                 {{F::lentDate, daysAgo(10)},
                                  {F::lentUntil, u"na 7 dní"_s},
                                  {F::lentTo, u"Novák Jan"_s}}),
        MainWindowFixture::title(u"2"_s, u"Samotáři"_s,
                                 {{F::lentDate, daysAgo(1)},
                                  {F::lentUntil, u"do 31.12.2099"_s},
                                  {F::lentTo, u"Beneš Ota"_s}}),
        MainWindowFixture::title(u"3"_s, u"Pelíšky"_s),
    };
}

} // namespace

// The count of overdue titles beside the menus, and the overview it opens.
class MainWindowOverdueTest final : public QObject
{
    Q_OBJECT

private slots:
    void init() { GuiSteps::cancelModalActions(); }

    void showsTheCountWithoutAsking()
    {
        MainWindowFixture fixture;
        fixture.writeCatalogue(catalogue());
        MainWindow* window = fixture.open();
        QVERIFY(window);
        OverdueButton* overdue = window->overdueButton();
        QCOMPARE(overdue->objectName(), u"cmdOverdue"_s);
        QCOMPARE(overdue->text(), u"Po termínu: 1"_s);
        QCOMPARE(overdue->accessibleName(), u"Po termínu: 1"_s);
        QVERIFY(!overdue->accessibleDescription().isEmpty());
        QVERIFY(overdue->isVisible());
        // In sight at the window's first, narrow size.
        QVERIFY(window->rect().contains(QRect(overdue->mapTo(window, QPoint()), overdue->size())));
        // No message may be recorded by the fake services, so the count appears without asking the
        // user anything.
        QVERIFY(fixture.services.messages.isEmpty());

        // Returning the title counts again.
        fixture.titles().returnTitle(0);
        // QTRY_COMPARE keeps processing events until the text matches or the wait runs out, so a
        // recount made later in the event loop still passes.
        QTRY_COMPARE(overdue->text(), u"Po termínu: 0"_s);
    }

    void clickAndEnterOpenTheOverdueTitles_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }
    void clickAndEnterOpenTheOverdueTitles()
    {
        QFETCH(bool, enter);
        MainWindowFixture fixture;
        fixture.writeCatalogue(catalogue());
        MainWindow* window = fixture.open();
        QVERIFY(window);

        bool onlyOverdue = false;
        QStringList listed;
        bool timedOut = false;
        // The handler is registered before the click because the loans dialog is modal. The checks
        // inside it read the dialog while it is open and then close it with cmdClose. timedOut is
        // checked after the click.
        GuiSteps::whenModal(
            u"frmLoans"_s,
            [&](QWidget* loans) {
                onlyOverdue = loans->findChild<QCheckBox*>(u"chkOverdue"_s)->isChecked();
                auto* list = loans->findChild<QTreeView*>(u"lvLoans"_s);
                // Each row adds its column 1 and column 7 texts, joined by one space.
                for (int row = 0; row < list->model()->rowCount(); ++row)
                    listed.append(list->model()->index(row, 1).data().toString() + u' ' +
                                  list->model()->index(row, 7).data().toString());
                loans->findChild<QPushButton*>(u"cmdClose"_s)->click();
            },
            &timedOut);
        OverdueButton* overdue = window->overdueButton();
        // Enter only reaches the button once it has keyboard focus; the other data row takes the
        // mouse route.
        if (enter) {
            overdue->setFocus();
            QTest::keyClick(overdue, Qt::Key_Return);
        } else {
            QTest::mouseClick(overdue, Qt::LeftButton);
        }
        QVERIFY(!timedOut);
        QVERIFY(onlyOverdue);
        // Only title 1 is listed, and its 3 matches ten days lent against a seven-day term.
        QCOMPARE(listed, QStringList{u"Kolja 3"_s});
    }
};

QTEST_MAIN(MainWindowOverdueTest)
#include "tst_main_window_overdue.moc"
