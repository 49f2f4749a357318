/*
 * Drives lending, returning, reserving and cancelling through the real main window, which the
 * fixture opens over four titles and a three-client book written afresh for each test. A test
 * selects a title by clicking its row in lvMedia and then sends a Ctrl shortcut. Modal dialogs are
 * answered by whenModal callbacks, registered before the shortcut is sent so that they can press a
 * button and close the dialog. Results are read back from the window's title model. Fields 12–16
 * hold the lending and 17–20 the reservation, and row marks are compared with marksFor of the
 * expected status. The fixture's services collect every message and supply queued answers to
 * questions.
 */
#include "models/record_table_model.h"
#include "services/pick_target.h"
#include "store/row_marks.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_test_support.h"
#include "ui/main/main_window_fixture.h"
#include "widgets/image_button.h"
#include "widgets/month_calendar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

// Needed so that RowMarks can be a QTest data column and be read back with QFETCH in the
// data-driven tests.
Q_DECLARE_METATYPE(RowMarks)

// Lending, returning, reserving and cancelling through the real main window, with the
// lending dialogs and the client book opened the way the user opens them.
class MainWindowLendingTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void lendingFlowOfTheOverview();
    void lendingAgainReplacesAllFields();
    void commandsWithoutSelection_data();
    void commandsWithoutSelection();
    void closedDialogWritesNothing_data();
    void closedDialogWritesNothing();
    void returnGivesMarksOfNewState_data();
    void returnGivesMarksOfNewState();
    void reserveKeepsLentColourAndIcon_data();
    void reserveKeepsLentColourAndIcon();
    void cancelReservation_data();
    void cancelReservation();
    void returnThenCancelMakesTitlePlain();
    void returnIsOfferedForSaving();
    void panelClientButtons_data();
    void panelClientButtons();

private:
    enum Row
    {
        Free,
        Lent,
        Reserved,
        LentAndReserved
    };

    // Writes both files before opening, so every test starts from the same data. Returns null if
    // the window does not open; a window that never becomes active only logs a warning.
    MainWindow* openCatalogue();
    // Linear search on field 0, the title number, in model order. Returns -1 when no row has that
    // number.
    int rowOf(const QString& number) const;
    // Selects the title the way a user would, with a mouse click on column 3 of its row.
    void select(const QString& number);
    // Sends Ctrl+key to the main window after making it active again.
    void command(int key);
    // Opens the dialog with key, lets fill act on it, then presses its button add.
    bool runDialog(int key, const QString& name, const std::function<void(QWidget*)>& fill,
                   const char* button = "cmdAdd");
    // Marks of the model row that holds the title number.
    RowMarks marksOf(const QString& number) const
    {
        return m_fixture->window()->titles().marks(rowOf(number));
    }
    QStringList fieldsOf(const QString& number) const
    {
        return m_fixture->window()->titles().record(rowOf(number)).fields();
    }
    // Five lending fields in record order: date, until, client id, name and contact. For title 2
    // this gives {"1.2.2006", "týden", "4", "Novák Jan", "777"}.
    static QStringList lendingOf(const QStringList& fields) { return fields.mid(12, 5); }
    // Four reservation fields: date, client id, name and contact. Index 2 is the name shown as
    // reservedFor.
    static QStringList reservationOf(const QStringList& fields) { return fields.mid(17, 4); }

    // Rebuilt by init for every test function and every data row, so no state carries over between
    // rows.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

namespace {

// One title for each state. Title 1 is free and has an album and a year for the dialog's title
// block. Title 2 is lent only, title 3 is reserved only, and title 4 is lent and reserved. The
// lent count therefore starts at 2, from titles 2 and 4.
QList<QStringList> catalogue()
{
    return {
        MainWindowFixture::title(u"1"_s, u"Pelíšky"_s,
                                 {{MediaField::album, u"Filmy"_s}, {MediaField::year, u"1999"_s}}),
        MainWindowFixture::title(u"2"_s, u"Amadeus"_s,
                                 {{MediaField::lentDate, u"1.2.2006"_s},
                                  {MediaField::lentUntil, u"týden"_s},
                                  {MediaField::lentClientId, u"4"_s},
                                  {MediaField::lentTo, u"Novák Jan"_s},
                                  {MediaField::lentContact, u"777"_s}}),
        MainWindowFixture::title(
            u"3"_s, u"Obecná škola"_s,
            {{MediaField::reservedDate, u"3.3.2006"_s}, {MediaField::reservedFor, u"Eva"_s}}),
        MainWindowFixture::title(u"4"_s, u"Kolja"_s,
                                 {{MediaField::lentTo, u"Karel"_s},
                                  {MediaField::reservedClientId, u"2"_s},
                                  {MediaField::reservedFor, u"Svoboda Petr"_s}}),
    };
}

// useClient(row) picks by position: row 0 is Novák Jan (id 1), row 1 is Svoboda Petr (id 2) and
// row 2 is Černá (id 3). Černá has an empty first name, which is why the stored name "Černá " ends
// in a space.
QByteArray clients()
{
    return recordsBytes(
        {client({u"1"_s, u"Novák"_s, u"Jan"_s, u"Lipová 1"_s, u"Brno"_s, u"60200"_s, u"777 111"_s}),
         client({u"2"_s, u"Svoboda"_s, u"Petr"_s, QString(), QString(), QString(), u"602 222"_s}),
         client({u"3"_s, u"Černá"_s, QString(), QString(), QString(), QString(), u"603"_s})});
}

// Expected marks come from the status, so the tests never spell out colours or icons themselves.
const RowMarks LentMarks = marksFor(TitleStatus::Lent);
const RowMarks ReservedMarks = marksFor(TitleStatus::Reserved);
const RowMarks FreeMarks = marksFor(TitleStatus::Free);

// Picks the client in row of the client book and presses Use.
std::function<void(QWidget*)> useClient(int row)
{
    // Captures row by value, because the returned function is called later from inside a modal
    // dialog.
    return [row](QWidget* book) {
        auto* list = book->findChild<QTreeView*>(u"lvClient"_s);
        // The row index follows the book's model order. For example, row 2 is the client with id
        // 3.
        const QModelIndex index = list->model()->index(row, 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QTest::mouseClick(book->findChild<QPushButton*>(u"cmdUse"_s), Qt::LeftButton);
    };
}

} // namespace

// A fresh fixture for each test, set up before any whenModal of that test is registered.
void MainWindowLendingTest::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    cancelModalActions();
}

MainWindow* MainWindowLendingTest::openCatalogue()
{
    m_fixture->writeCatalogue(catalogue());
    m_fixture->writeFile(u"data/clients.tvd"_s, clients());
    MainWindow* window = m_fixture->open();
    // A window that is not active would not get the shortcuts, but this only warns. Tests that
    // depend on it then fail on their own checks.
    if (window && !QTest::qWaitForWindowActive(window))
        qWarning("main window not active");
    return window;
}

int MainWindowLendingTest::rowOf(const QString& number) const
{
    const auto& rows = m_fixture->window()->titles().rows();
    // Returns the first match. Numbers are unique in the catalogue, so each number maps to one
    // row.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].record.field(0) == number)
            return static_cast<int>(i);
    }
    return -1;
}

void MainWindowLendingTest::select(const QString& number)
{
    QTreeView* list = m_fixture->window()->findChild<QTreeView*>(QStringLiteral("lvMedia"));
    const QModelIndex index = list->model()->index(rowOf(number), 3);
    // Scrolls first so that visualRect lies inside the viewport and the click lands on the cell.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void MainWindowLendingTest::command(int key)
{
    // Back from a modal window, the main window must have the keyboard again.
    MainWindow* window = m_fixture->window();
    // Once a modal dialog closes, the main window may not be active. Without this step the Ctrl
    // shortcut could go to no widget.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("main window not active");
    QTest::keyClick(window, Qt::Key(key), Qt::ControlModifier);
}

bool MainWindowLendingTest::runDialog(int key, const QString& name,
                                      const std::function<void(QWidget*)>& fill, const char* button)
{
    // whenModal sets timedOut through the pointer if the dialog never appears. ran stays false if
    // the handler was never called.
    bool timedOut = false;
    bool ran = false;
    // Registered before the shortcut. A modal dialog holds control until it is closed, so the
    // handler itself has to fill the dialog and press the button that ends it.
    whenModal(
        name,
        [&](QWidget* dialog) {
            ran = true;
            fill(dialog);
            // The button name defaults to cmdAdd. closedDialogWritesNothing passes cmdCancel to
            // leave without storing anything.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)),
                              Qt::LeftButton);
        },
        &timedOut);
    command(key);
    return ran && !timedOut;
}

void MainWindowLendingTest::lendingFlowOfTheOverview()
{
    MainWindow* window = openCatalogue();
    QVERIFY(window);
    // Titles 2 and 4 hold lending fields, and title 4 holds only a name. Title 3 is reserved only
    // and does not count.
    QCOMPARE(window->titles().lentCount(), 2);
    select(u"1"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::title), u"Pelíšky"_s);

    QDate day;
    QString titleBlock;
    bool bookTimedOut = false;
    const bool ran = runDialog(Qt::Key_Z, u"frmPujceni"_s, [&](QWidget* dialog) {
        // Labels for ID, title, album and year, joined with '|'. For title 1 this gives
        // "1|Pelíšky|Filmy|1999".
        titleBlock = QStringList({dialog->findChild<QLabel*>(u"lblID"_s)->text(),
                                  dialog->findChild<QLabel*>(u"lblLab(2)"_s)->text(),
                                  dialog->findChild<QLabel*>(u"lblLab(4)"_s)->text(),
                                  dialog->findChild<QLabel*>(u"lblLab(6)"_s)->text()})
                         .join(u'|');
        // Registered inside the lending dialog before imgBut(6) opens the client book. Row 2 picks
        // Černá, id 3, contact 603.
        whenModal(u"frmClients"_s, useClient(2), &bookTimedOut); // rows: 1, 2, 3
        QTest::mouseClick(dialog->findChild<ImageButton*>(u"imgBut(6)"_s), Qt::LeftButton);
        // imgBut(5) opens the dialog's calendar, and clickDay returns the day it clicked.
        QTest::mouseClick(dialog->findChild<ImageButton*>(u"imgBut(5)"_s), Qt::LeftButton);
        day = clickDay(dialog->findChild<MonthCalendar*>(u"mwCal"_s));
        // The picked date moves the cursor on to "Jak dlouho:".
        QWidget* focused = dialog->focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), u"txtPjakdlouho"_s);
        // The double quotes are typed on purpose. The record stores them as single quotes, as "14
        // dni 'max'", while the panel shows the text as typed.
        QTest::keyClicks(focused, u"14 dni \"max\""_s);
    });
    QVERIFY(ran);
    QVERIFY(!bookTimedOut);
    QVERIFY(day.isValid());
    QCOMPARE(titleBlock, u"1|Pelíšky|Filmy|1999"_s);

    const QString date = MonthCalendar::dayText(day);
    QCOMPARE(lendingOf(fieldsOf(u"1"_s)),
             QStringList({date, u"14 dni 'max'"_s, u"3"_s, u"Černá "_s, u"603"_s}));
    QCOMPARE(marksOf(u"1"_s), LentMarks);
    QVERIFY(window->titles().isModified());
    // Lending the free title 1 raises the count from 2 to 3.
    QCOMPARE(window->titles().lentCount(), 3);
    // The panel shows the texts as typed.
    QCOMPARE(window->detailPanel()->text(MediaField::lentDate), date);
    QCOMPARE(window->detailPanel()->text(MediaField::lentUntil), u"14 dni \"max\""_s);
    QCOMPARE(window->detailPanel()->text(MediaField::lentClientId), u"3"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::lentTo), u"Černá "_s);
    QCOMPARE(window->detailPanel()->text(MediaField::lentContact), u"603"_s);
    // The busy counter must be back at zero after the dialog and the client book have closed.
    QCOMPARE(m_fixture->services.busyDepth, 0);

    // Saved with Ctrl+J, the file holds the new lending in the shown order.
    command(Qt::Key_J);
    QVERIFY(!window->titles().isModified());
    QList<QStringList> expected = catalogue();
    // Indexes 12–16 of title 1 hold the lending in the same order as lendingOf.
    expected[0][12] = date;
    expected[0][13] = u"14 dni 'max'"_s;
    expected[0][14] = u"3"_s;
    expected[0][15] = u"Černá "_s;
    expected[0][16] = u"603"_s;
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s),
             MainWindowFixture::catalogueBytes(expected));
    // The client book was not changed, so it was not written.
    QCOMPARE(m_fixture->readFile(u"data/clients.tvd"_s), clients());
    QVERIFY(m_fixture->services.messages.isEmpty());
}

void MainWindowLendingTest::lendingAgainReplacesAllFields()
{
    MainWindow* window = openCatalogue();
    select(u"2"_s);
    // Title 2 is already lent to Novák Jan. Setting only txtPkomu leaves the other four fields
    // empty in the record, so a new lending replaces the whole block and merges nothing.
    QVERIFY(runDialog(Qt::Key_Z, u"frmPujceni"_s, [](QWidget* dialog) {
        // The fields start empty even though the title is lent.
        for (const QLineEdit* field :
             dialog->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(field->text().isEmpty());
        dialog->findChild<QLineEdit*>(u"txtPkomu"_s)->setText(u"Jiný"_s);
    }));
    QCOMPARE(lendingOf(fieldsOf(u"2"_s)),
             QStringList({QString(), QString(), QString(), u"Jiný"_s, QString()}));
    // Still two lent titles: the counter follows the lent rows, not the lendings.
    QCOMPARE(window->titles().lentCount(), 2);

    // Lending with every field empty is accepted; the record then holds no lending, so the
    // row shows what it holds, as it will after the next start: free, and not counted.
    select(u"1"_s);
    const RowMarks before = marksOf(u"1"_s);
    // Presses Add at once with every field empty.
    QVERIFY(runDialog(Qt::Key_Z, u"frmPujceni"_s, [](QWidget*) {}));
    // QStringList(5) is five empty strings.
    QCOMPARE(lendingOf(fieldsOf(u"1"_s)), QStringList(5));
    QCOMPARE(marksOf(u"1"_s), before);
    // The marks must match what the record's own status gives, which is what a reload would show.
    QCOMPARE(marksOf(u"1"_s),
             marksFor(titleStatus(MediaRecord(TextRecord::fromFields(fieldsOf(u"1"_s))))));
    QCOMPARE(window->titles().lentCount(), 2);
}

// Lend and reserve without a selection show one information message. Return and cancel do nothing
// and show none.
void MainWindowLendingTest::commandsWithoutSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("message");
    QTest::newRow("lend") << int(Qt::Key_Z) << true;
    QTest::newRow("return") << int(Qt::Key_Y) << false;
    QTest::newRow("reserve") << int(Qt::Key_R) << true;
    QTest::newRow("cancel reservation") << int(Qt::Key_Q) << false;
}

void MainWindowLendingTest::commandsWithoutSelection()
{
    QFETCH(int, key);
    QFETCH(bool, message);
    MainWindow* window = openCatalogue();
    const QByteArray before = m_fixture->readFile(u"data/medias.tvd"_s);
    // Nothing is selected yet after openCatalogue, so the command has no title to act on.
    command(key);
    QCOMPARE(m_fixture->services.messages.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(m_fixture->services.messages[0].text,
                 u"Nejdříve si musíte zvolit titul se který chcete pracovat"_s);
        QCOMPARE(m_fixture->services.messages[0].icon, MessageIcon::Information);
        QCOMPARE(m_fixture->services.messages[0].title, u"Tavrino"_s);
    }
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!window->titles().isModified());
    QCOMPARE(window->titles().lentCount(), 2);
    QCOMPARE(marksOf(u"2"_s), LentMarks);
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), before);
}

void MainWindowLendingTest::closedDialogWritesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("lend") << int(Qt::Key_Z) << u"frmPujceni"_s;
    QTest::newRow("reserve") << int(Qt::Key_R) << u"frmReserve"_s;
}

// Types a name and then cancels. Title 1's record, marks, modified flag and panel must all stay as
// they were.
void MainWindowLendingTest::closedDialogWritesNothing()
{
    QFETCH(int, key);
    QFETCH(QString, dialog);
    MainWindow* window = openCatalogue();
    select(u"1"_s);
    // Both the lending and the reservation dialog have a txtPkomu field, so one callback serves
    // both rows.
    QVERIFY(runDialog(
        key, dialog,
        [](QWidget* shown) { shown->findChild<QLineEdit*>(u"txtPkomu"_s)->setText(u"X"_s); },
        "cmdCancel"));
    QCOMPARE(fieldsOf(u"1"_s), catalogue()[0]);
    QCOMPARE(marksOf(u"1"_s), FreeMarks);
    QVERIFY(!window->titles().isModified());
    QVERIFY(window->detailPanel()->text(MediaField::lentTo).isEmpty());
    QVERIFY(window->detailPanel()->text(MediaField::reservedFor).isEmpty());
}

// Return clears the lending. A title keeps reserved marks only if it still holds a reservation, as
// title 4 does.
void MainWindowLendingTest::returnGivesMarksOfNewState_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<RowMarks>("marks");
    QTest::newRow("lent only: plain and white") << u"2"_s << FreeMarks;
    QTest::newRow("lent and reserved: bold light blue") << u"4"_s << ReservedMarks;
    QTest::newRow("reserved only: stays reserved") << u"3"_s << ReservedMarks;
    QTest::newRow("free: stays free") << u"1"_s << FreeMarks;
}

void MainWindowLendingTest::returnGivesMarksOfNewState()
{
    QFETCH(QString, number);
    QFETCH(RowMarks, marks);
    MainWindow* window = openCatalogue();
    select(number);
    const QStringList before = fieldsOf(number);
    command(Qt::Key_Y);

    const QStringList after = fieldsOf(number);
    // The lending block ends empty even for titles 1 and 3, which had no lending to begin with.
    QCOMPARE(lendingOf(after), QStringList(5));
    QCOMPARE(reservationOf(after), reservationOf(before));
    // Fields 0–11, the title data, are not touched by a return.
    QCOMPARE(after.mid(0, 12), before.mid(0, 12));
    QCOMPARE(marksOf(number), marks);
    for (const MediaField field :
         {MediaField::lentDate, MediaField::lentUntil, MediaField::lentClientId, MediaField::lentTo,
          MediaField::lentContact})
        QVERIFY(window->detailPanel()->text(field).isEmpty());
    // The reservation stays in the panel. For title 4 this is "Svoboda Petr", and for titles 1 and
    // 2 it is empty.
    QCOMPARE(window->detailPanel()->text(MediaField::reservedFor), reservationOf(before)[2]);
    QVERIFY(window->titles().isModified());
    // The counter must equal the rows that show lent marks. For example, after returning title 2
    // only title 4 remains, so the count is 1.
    int lentRows = 0;
    for (const auto& row : window->titles().rows())
        lentRows += row.marks == LentMarks ? 1 : 0;
    QCOMPARE(window->titles().lentCount(), lentRows);
    QVERIFY(m_fixture->services.messages.isEmpty());
}

// Reserving a lent title keeps its lent marks. On title 3 the old reservation for Eva is replaced.
void MainWindowLendingTest::reserveKeepsLentColourAndIcon_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<RowMarks>("marks");
    QTest::newRow("free: bold light blue, box1") << u"1"_s << ReservedMarks;
    QTest::newRow("lent: yellow, box2") << u"2"_s << LentMarks;
    QTest::newRow("reserved: replaced") << u"3"_s << ReservedMarks;
}

void MainWindowLendingTest::reserveKeepsLentColourAndIcon()
{
    QFETCH(QString, number);
    QFETCH(RowMarks, marks);
    MainWindow* window = openCatalogue();
    select(number);
    const QStringList before = fieldsOf(number);
    bool bookTimedOut = false;
    QVERIFY(runDialog(Qt::Key_R, u"frmReserve"_s, [&](QWidget* dialog) {
        // -1 stays if the client book never opens. The reservation dialog's client button must
        // open the book with pick target 1.
        qint16 targetSeen = -1;
        whenModal(
            u"frmClients"_s,
            [&](QWidget* book) {
                targetSeen = qobject_cast<ClientBookWindow*>(book)->pickTarget();
                // Row 1 is Svoboda Petr, id 2, contact 602 222.
                useClient(1)(book);
            },
            &bookTimedOut);
        QTest::mouseClick(dialog->findChild<ImageButton*>(u"imgBut(6)"_s), Qt::LeftButton);
        QCOMPARE(targetSeen, qint16(1));
        // Quotes typed here are stored as single quotes, as with the lending text.
        dialog->findChild<QLineEdit*>(u"txtPujceno"_s)->setText(u"zítra \"ráno\""_s);
    }));
    QVERIFY(!bookTimedOut);

    const QStringList after = fieldsOf(number);
    QCOMPARE(reservationOf(after),
             QStringList({u"zítra 'ráno'"_s, u"2"_s, u"Svoboda Petr"_s, u"602 222"_s}));
    QCOMPARE(lendingOf(after), lendingOf(before));
    QCOMPARE(marksOf(number), marks);
    QCOMPARE(window->detailPanel()->text(MediaField::reservedDate), u"zítra \"ráno\""_s);
    QCOMPARE(window->detailPanel()->text(MediaField::reservedClientId), u"2"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::reservedFor), u"Svoboda Petr"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::reservedContact), u"602 222"_s);
    QVERIFY(window->titles().isModified());
    QCOMPARE(window->titles().lentCount(), 2);
}

void MainWindowLendingTest::cancelReservation_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<RowMarks>("marks");
    QTest::newRow("reserved only: plain and white") << u"3"_s << FreeMarks;
    // Title 4 is still lent after its reservation is cancelled, so it shows lent marks.
    QTest::newRow("lent and reserved: keeps lent marks") << u"4"_s << LentMarks;
}

void MainWindowLendingTest::cancelReservation()
{
    QFETCH(QString, number);
    QFETCH(RowMarks, marks);
    MainWindow* window = openCatalogue();
    select(number);
    const QStringList before = fieldsOf(number);
    command(Qt::Key_Q);

    const QStringList after = fieldsOf(number);
    // Four empty strings: the whole reservation block is cleared.
    QCOMPARE(reservationOf(after), QStringList(4));
    QCOMPARE(lendingOf(after), lendingOf(before));
    QCOMPARE(marksOf(number), marks);
    for (const MediaField field : {MediaField::reservedDate, MediaField::reservedClientId,
                                   MediaField::reservedFor, MediaField::reservedContact})
        QVERIFY(window->detailPanel()->text(field).isEmpty());
    QVERIFY(window->titles().isModified());
    QCOMPARE(window->titles().lentCount(), 2);
    QVERIFY(m_fixture->services.messages.isEmpty());
}

// On title 4, return leaves reserved marks and a count of 1, because title 2 is still lent. Cancel
// then makes the title free with all nine fields 12–20 empty, and the count stays 1.
void MainWindowLendingTest::returnThenCancelMakesTitlePlain()
{
    MainWindow* window = openCatalogue();
    select(u"4"_s);
    command(Qt::Key_Y);
    QCOMPARE(marksOf(u"4"_s), ReservedMarks);
    QCOMPARE(window->titles().lentCount(), 1);
    command(Qt::Key_Q);
    QCOMPARE(marksOf(u"4"_s), FreeMarks);
    QCOMPARE(fieldsOf(u"4"_s).mid(12, 9), QStringList(9));
    QCOMPARE(window->titles().lentCount(), 1);
}

void MainWindowLendingTest::returnIsOfferedForSaving()
{
    MainWindow* window = openCatalogue();
    select(u"2"_s);
    command(Qt::Key_Y);
    // The Yes answer is queued before close, so the save question that close raises gets it. The
    // file then holds title 2 with its lending cleared.
    m_fixture->services.answers.enqueue(MessageAnswer::Yes);
    window->close();
    QCOMPARE(m_fixture->services.messages.size(), 1);
    QCOMPARE(m_fixture->services.messages[0].buttons, MessageButtons::YesNoCancel);
    QList<QStringList> expected = catalogue();
    // expected[1] is title 2. Its fields 12–16 are cleared to match the returned title.
    for (int field = 12; field <= 16; ++field)
        expected[1][field].clear();
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s),
             MainWindowFixture::catalogueBytes(expected));
}

void MainWindowLendingTest::panelClientButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("target");
    // MediaField values double as indexes into the record's field list, as
    // shownBefore[untouched[i]] relies on.
    QTest::addColumn<QList<int>>("filled"); // MediaField values
    QTest::addColumn<QList<int>>("untouched");
    const QList<int> lending{int(MediaField::lentClientId), int(MediaField::lentTo),
                             int(MediaField::lentContact)};
    const QList<int> reservation{int(MediaField::reservedClientId), int(MediaField::reservedFor),
                                 int(MediaField::reservedContact)};
    // Button 6 opens the book with target 2 and fills the lending client. Button 8 uses target 3
    // and fills the reservation client. Each row checks that the other group is left alone.
    QTest::newRow("lending client") << 6 << 2 << lending << reservation;
    QTest::newRow("reservation client") << 8 << 3 << reservation << lending;
}

void MainWindowLendingTest::panelClientButtons()
{
    QFETCH(int, button);
    QFETCH(int, target);
    QFETCH(QList<int>, filled);
    QFETCH(QList<int>, untouched);
    MainWindow* window = openCatalogue();
    select(u"4"_s);
    const QStringList shownBefore = fieldsOf(u"4"_s);

    // The calendar is open for the lending date when the client book is used.
    auto* calendarButton = m_fixture->child<ImageButton>(u"imgBut(5)"_s);
    // The calendar is opened first so the day click at the end can show that the client book
    // changed its purpose.
    QTest::mouseClick(calendarButton, Qt::LeftButton);
    auto* calendar = m_fixture->child<MonthCalendar>(u"mvCal"_s);
    QVERIFY(calendar->isVisible());

    bool timedOut = false;
    qint16 targetSeen = -1;
    whenModal(
        u"frmClients"_s,
        [&](QWidget* book) {
            targetSeen = qobject_cast<ClientBookWindow*>(book)->pickTarget();
            useClient(0)(book);
        },
        &timedOut);
    auto* clientButton = m_fixture->child<ImageButton>(QStringLiteral("imgBut(%1)").arg(button));
    QTest::mouseClick(clientButton, Qt::LeftButton);
    QVERIFY(!timedOut);
    QCOMPARE(targetSeen, qint16(target));
    // After a pick, the client button shows the user1 image.
    QCOMPARE(clientButton->shownImage(), u"user1"_s);

    // Id, "surname first name" and contact of client 1, in the same order as the filled fields.
    const QStringList picked{u"1"_s, u"Novák Jan"_s, u"777 111"_s};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(window->detailPanel()->text(MediaField(filled[i])), picked[i]);
        QCOMPARE(window->detailPanel()->text(MediaField(untouched[i])), shownBefore[untouched[i]]);
    }
    // Only the panel changed: Change stores it.
    QCOMPARE(fieldsOf(u"4"_s), shownBefore);
    QVERIFY(!window->titles().isModified());

    // After the client book, a day click is not for the date fields: nothing happens.
    const QString dateBefore = window->detailPanel()->text(MediaField::lentDate);
    // The click still returns a valid day, but the lending date stays as it was and the calendar
    // stays open.
    QVERIFY(clickDay(calendar).isValid());
    QCOMPARE(window->detailPanel()->text(MediaField::lentDate), dateBefore);
    QVERIFY(calendar->isVisible());
}

QTEST_MAIN(MainWindowLendingTest)
#include "tst_main_window_lending.moc"
