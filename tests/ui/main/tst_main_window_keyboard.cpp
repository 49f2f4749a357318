#include "support/accessibility_check.h"
#include "ui/main/main_window_fixture.h"
#include "widgets/month_calendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

// The catalogue window without a mouse: Tab through every control, the pick lists, the
// column list and the calendar by keys alone.
class MainWindowKeyboardTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.reset(); }
    void tabFromTheSearchFieldReachesEveryControl();
    void pickListOpensFromItsFieldAndClosesWithEsc_data();
    void pickListOpensFromItsFieldAndClosesWithEsc();
    void spaceOnAPickListButtonPutsTheFocusInTheList();
    void columnListOpensByKeysAndLetsTabPass();
    void calendarTakesADayByKeys_data();
    void calendarTakesADayByKeys();
    void escClosesTheCalendar();

private:
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString focusedName() { return focused() ? focused()->objectName() : QString(); }
    template <typename T> T* child(const QString& name) const { return m_fixture->child<T>(name); }
    // Puts the focus on the control as Tab would.
    void tabTo(const QString& name) const
    {
        child<QWidget>(name)->setFocus(Qt::TabFocusReason);
        QVERIFY(child<QWidget>(name)->hasFocus());
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
    MainWindow* m_window = nullptr;
};

void MainWindowKeyboardTest::init()
{
    GuiSteps::cancelModalActions();
    m_fixture = std::make_unique<MainWindowFixture>();
    m_fixture->writeCatalogue({MainWindowFixture::title(u"1"_s, u"Pelíšky"_s),
                               MainWindowFixture::title(u"2"_s, u"Kolja"_s)});
    m_fixture->writeFile(u"data/medium.txt"_s, "DVD\r\nVHS\r\nBlu-ray\r\n");
    m_window = m_fixture->open();
    QVERIFY(m_window);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// Forward Tab from "Hledat" goes round the whole window and back, through every control of
// the search strip, the save button and the title list, and everything else Tab can reach.
void MainWindowKeyboardTest::tabFromTheSearchFieldReachesEveryControl()
{
    tabTo(u"txtSearch"_s);
    QStringList visited;
    for (int press = 0; press < 200; ++press) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        if (focusedName() == u"txtSearch")
            break;
        visited.append(focusedName());
    }
    QCOMPARE(focusedName(), u"txtSearch"_s);
    QCOMPARE(visited.mid(0, 4),
             (QStringList{u"txtCols"_s, u"imgBut(10)"_s, u"imgSearch"_s, u"imgBut(9)"_s}));
    QVERIFY(visited.contains(u"lvMedia"_s));
    // Every stop of the window's Tab order, as it stands with no list open.
    QStringList missed;
    for (const AccessibilityCheck::Stop& stop : AccessibilityCheck::focusChain(m_window)) {
        if (stop.objectName != u"txtSearch" && !visited.contains(stop.objectName))
            missed.append(stop.objectName);
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u", "_s)));
}

void MainWindowKeyboardTest::pickListOpensFromItsFieldAndClosesWithEsc_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Down") << Qt::KeyboardModifiers();
    QTest::newRow("Alt+Down") << Qt::KeyboardModifiers(Qt::AltModifier);
}

void MainWindowKeyboardTest::pickListOpensFromItsFieldAndClosesWithEsc()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto* field = child<QLineEdit>(u"txtMedium"_s);
    auto* list = child<QListWidget>(u"lstData(0)"_s);
    tabTo(u"txtMedium"_s);

    QTest::keyClick(field, Qt::Key_Down, modifiers);
    QVERIFY(list->isVisible());
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(field->text(), u"VHS"_s);
    // Enter takes it and moves on to the next field.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(focusedName(), u"txtFormat"_s);
    QCOMPARE(field->text(), u"VHS"_s);

    // Esc shuts the list and gives the focus back to its field, the pick kept.
    tabTo(u"txtMedium"_s);
    QTest::keyClick(field, Qt::Key_Down, modifiers);
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), u"VHS"_s);
    // A list the field showed by itself closes with Esc in the field, too.
    tabTo(u"txtFormat"_s);
    QVERIFY(child<QListWidget>(u"lstData(1)"_s)->isVisible());
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!child<QListWidget>(u"lstData(1)"_s)->isVisible());
    QCOMPARE(focusedName(), u"txtFormat"_s);
}

void MainWindowKeyboardTest::spaceOnAPickListButtonPutsTheFocusInTheList()
{
    auto* list = child<QListWidget>(u"lstData(0)"_s);
    tabTo(u"imgBut(0)"_s);
    QTest::keyClick(focused(), Qt::Key_Space);
    QVERIFY(list->isVisible());
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(child<QLineEdit>(u"txtMedium"_s)->text(), u"DVD"_s);
}

void MainWindowKeyboardTest::columnListOpensByKeysAndLetsTabPass()
{
    auto* field = child<QLineEdit>(u"txtCols"_s);
    auto* list = child<QListWidget>(u"lstCols"_s);
    tabTo(u"txtSearch"_s);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QVERIFY(field->hasFocus());
    QVERIFY(!list->isVisible());

    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(list->isVisible());
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(field->text(), u"02 Medium"_s);
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QVERIFY(field->hasFocus());

    // Opened through its field, Tab in it goes back to the search text as it always did.
    QTest::keyClick(field, Qt::Key_Down);
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(!list->isVisible());
    QCOMPARE(focusedName(), u"txtSearch"_s);

    // Space on its button opens it with the focus in it.
    tabTo(u"imgBut(10)"_s);
    QTest::keyClick(focused(), Qt::Key_Space);
    QVERIFY(list->isVisible());
    QVERIFY(list->hasFocus());
}

void MainWindowKeyboardTest::calendarTakesADayByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

void MainWindowKeyboardTest::calendarTakesADayByKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto* calendar = child<MonthCalendar>(u"mvCal"_s);
    tabTo(u"imgBut(5)"_s);
    QTest::keyClick(focused(), Qt::Key_Space);
    QVERIFY(calendar->isVisible());
    QVERIFY(calendar->calendar()->isAncestorOf(focused()));

    // The day after today, chosen with the arrow, then taken.
    QTest::keyClick(focused(), Qt::Key_Right);
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
    QVERIFY(!calendar->isVisible());
    QCOMPARE(child<QLineEdit>(u"txtPujceno"_s)->text(),
             MonthCalendar::dayText(QDate::currentDate().addDays(1)));
    QCOMPARE(focusedName(), u"txtPdokdy"_s);
}

void MainWindowKeyboardTest::escClosesTheCalendar()
{
    auto* calendar = child<MonthCalendar>(u"mvCal"_s);
    tabTo(u"imgBut(7)"_s);
    QTest::keyClick(focused(), Qt::Key_Space);
    QVERIFY(calendar->isVisible());
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!calendar->isVisible());
    QCOMPARE(focusedName(), u"imgBut(7)"_s);
    QVERIFY(child<QLineEdit>(u"txtReserve"_s)->text().isEmpty());
    // Open again, as the second press of the button would have left it.
    QTest::keyClick(focused(), Qt::Key_Space);
    QVERIFY(calendar->isVisible());
}

QTEST_MAIN(MainWindowKeyboardTest)
#include "tst_main_window_keyboard.moc"
