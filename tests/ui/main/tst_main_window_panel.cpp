/*
 * Drives the main window's detail panel through small catalogues. Selecting a row by click or key
 * fills the panel. Change (mTsave) stores the panel into the selected record, with its status
 * marks and the lent counter. Clear (mTremove) empties the record but leaves the panel. The
 * calendar and client-book image buttons decide where a picked day or client goes. init makes a
 * fresh fixture for every test, most tests open the window through openWithTitles, and tests that
 * rely on focus or shortcuts first make the window active.
 */
#include "main_window_fixture.h"
#include "models/record_table_model.h"
#include "services/pick_target.h"
#include "store/row_marks.h"
#include "ui/dialogs/client_book_window.h"
#include "widgets/image_button.h"
#include "widgets/month_calendar.h"
#include "widgets/twips.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;

// Showing the selected title, Change, Clear and the panel's buttons.
class MainWindowPanelTest final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and before every data row, so no window, file
    // or recorded message carries over.
    void init();
    void clickShowsTheTitle();
    void keyReleaseShowsTheTitle();
    void positionFollowsTheShownOrder();
    void subtitlesCheckBox_data();
    void subtitlesCheckBox();
    void rowsStayOneLineHigh();
    void rowStateIsToldInWords();
    void rightClickOpensTheMenuAndKeepsThePanel();
    void digitFieldsRefuseLetters_data();
    void digitFieldsRefuseLetters();
    void commandsWithoutSelection_data();
    void commandsWithoutSelection();
    void changeStoresThePanel();
    void changeGivesTheStatusMarks_data();
    void changeGivesTheStatusMarks();
    void changeKeepsNoteLineBreaks();
    void clearEmptiesTheTitleButNotThePanel();
    void shortcutsWinInTextFields();
    void calendarButtons();
    void dayClickByPickTarget_data();
    void dayClickByPickTarget();
    void clientBookButtonsSetPickTarget_data();
    void clientBookButtonsSetPickTarget();
    void saveButtonWritesTheFile();
    void pickListFocusRules();

private:
    // Writes the three-title catalogue and returns the opened window, which callers check with
    // QVERIFY before use.
    MainWindow* openWithTitles();
    // The row is a row of the view, so after sorting it no longer equals the record index.
    void clickRow(int row);

    // Replaced in init, which destroys the previous test's fixture.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void MainWindowPanelTest::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
}

MainWindow* MainWindowPanelTest::openWithTitles()
{
    // Title 1 has ticked subtitles and a CRLF note, title 2 a lending, and title 3 only a
    // reservation. Later tests rely on this, e.g. lentCount starts at 1.
    m_fixture->writeCatalogue({
        MainWindowFixture::title(u"1"_s, u"Pelíšky"_s,
                                 {{MediaField::medium, u"DVD"_s},
                                  {MediaField::year, u"1999"_s},
                                  {MediaField::subtitles, u"1"_s},
                                  {MediaField::note, u"Dva řádky,\r\ndruhý"_s}}),
        MainWindowFixture::title(u"2"_s, u"Amadeus"_s,
                                 {{MediaField::subtitles, u"0"_s},
                                  {MediaField::lentDate, u"1.2.2006"_s},
                                  {MediaField::lentTo, u"Novák Jan"_s}}),
        MainWindowFixture::title(u"3"_s, u"Obecná škola"_s, {{MediaField::reservedFor, u"Eva"_s}}),
    });
    return m_fixture->open();
}

void MainWindowPanelTest::clickRow(int row)
{
    QTreeView* list = m_fixture->window()->findChild<QTreeView*>(QStringLiteral("lvMedia"));
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // The click goes to the viewport at the centre of column 0, where the view takes its mouse
    // events.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void MainWindowPanelTest::clickShowsTheTitle()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    clickRow(0);
    QCOMPARE(window->selectedRow(), 0);
    // lblVyber shows the selection's position counted from 1, so row 0 reads 1.
    QCOMPARE(m_fixture->child<QLabel>(u"lblVyber"_s)->text(), u"1"_s);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Pelíšky"_s);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtMedium"_s)->text(), u"DVD"_s);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtYear"_s)->text(), u"1999"_s);
    // The stored CRLF appears as a plain line break in the editor.
    QCOMPARE(m_fixture->child<QPlainTextEdit>(u"txtNote"_s)->toPlainText(), u"Dva řádky,\ndruhý"_s);
    QVERIFY(m_fixture->child<QCheckBox>(u"chkSubtitle"_s)->isChecked());

    clickRow(1);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Amadeus"_s);
    // A field that title 2 lacks clears what title 1 left in the panel instead of keeping it.
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtMedium"_s)->text(), QString());
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtPkomu"_s)->text(), u"Novák Jan"_s);
    QVERIFY(!m_fixture->child<QCheckBox>(u"chkSubtitle"_s)->isChecked());
    // The lending date is read through detailPanel by field, not through a looked-up widget.
    QCOMPARE(window->detailPanel()->text(MediaField::lentDate), u"1.2.2006"_s);
}

void MainWindowPanelTest::keyReleaseShowsTheTitle()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    clickRow(0);
    QTest::keyClick(window->findChild<QTreeView*>(QStringLiteral("lvMedia")), Qt::Key_Down);
    QCOMPARE(window->selectedRow(), 1);
    QCOMPARE(m_fixture->child<QLabel>(u"lblVyber"_s)->text(), u"2"_s);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Amadeus"_s);
    // Any key, not only the arrows.
    m_fixture->child<QLineEdit>(u"txtName"_s)->clear();
    // Shift does not move the selection. txtName was cleared first, so its refill proves the panel
    // was filled again on this key.
    QTest::keyClick(window->findChild<QTreeView*>(QStringLiteral("lvMedia")), Qt::Key_Shift);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Amadeus"_s);
}

void MainWindowPanelTest::positionFollowsTheShownOrder()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    m_fixture->clickHeader(static_cast<int>(MediaField::title)); // Amadeus, Obecná škola, Pelíšky
    // View row 2 after sorting is Pelíšky, record 0, yet lblVyber reads 3 because the position
    // counts in shown order.
    clickRow(2);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Pelíšky"_s);
    QCOMPARE(m_fixture->child<QLabel>(u"lblVyber"_s)->text(), u"3"_s);
    m_fixture->clickHeader(static_cast<int>(MediaField::title)); // descending
    // Sorting descending puts Pelíšky on top, the selection follows it to view row 0, and the
    // label reads 1.
    QCOMPARE(window->selectedRow(), 0);
    QCOMPARE(m_fixture->child<QLabel>(u"lblVyber"_s)->text(), u"1"_s);
}

void MainWindowPanelTest::subtitlesCheckBox_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("changed"); // what Change then stores

    // As the edit dialog reads it: 0 clear, 1 ticked, 2 greyed; anything else leaves the box.
    QTest::newRow("1 ticks") << u"1"_s << int(Qt::Unchecked) << int(Qt::Checked) << u"1"_s;
    QTest::newRow("0 clears") << u"0"_s << int(Qt::Checked) << int(Qt::Unchecked) << u"0"_s;
    // A greyed box stores 2 again, so the third state survives showing and changing.
    QTest::newRow("2 greys and stays 2")
        << u"2"_s << int(Qt::Checked) << int(Qt::PartiallyChecked) << u"2"_s;
    // An empty value or any other text leaves the box as it was set before the click. Change then
    // stores 1 or 0 from that state, so ano becomes 1 and 3 becomes 0.
    QTest::newRow("empty keeps ticked")
        << QString() << int(Qt::Checked) << int(Qt::Checked) << u"1"_s;
    QTest::newRow("empty keeps clear")
        << QString() << int(Qt::Unchecked) << int(Qt::Unchecked) << u"0"_s;
    QTest::newRow("text keeps") << u"ano"_s << int(Qt::Checked) << int(Qt::Checked) << u"1"_s;
    QTest::newRow("3 keeps") << u"3"_s << int(Qt::Unchecked) << int(Qt::Unchecked) << u"0"_s;
}

void MainWindowPanelTest::subtitlesCheckBox()
{
    QFETCH(QString, value);
    QFETCH(int, before);
    QFETCH(int, shown);
    QFETCH(QString, changed);
    m_fixture->writeCatalogue(
        {MainWindowFixture::title(u"1"_s, u"A"_s, {{MediaField::subtitles, value}})});
    MainWindow* window = m_fixture->open();
    QVERIFY(window);
    auto* box = m_fixture->child<QCheckBox>(u"chkSubtitle"_s);
    // Setting the box before the click tells leaving it alone apart from setting it.
    box->setCheckState(Qt::CheckState(before));
    clickRow(0);
    QCOMPARE(int(box->checkState()), shown);
    QVERIFY(m_fixture->trigger(u"mTsave"_s));
    // With a single title, view row 0 and record 0 are the same.
    QCOMPARE(window->titles().record(0).fieldText(int(MediaField::subtitles)), changed);
}

void MainWindowPanelTest::rowsStayOneLineHigh()
{
    // A note of many lines in the first row, which the list measures its rows by.
    m_fixture->writeCatalogue(
        {MainWindowFixture::title(u"1"_s, u"A"_s,
                                  {{MediaField::note, u"1\r\n2\r\n3\r\n4\r\n5\r\n6"_s}}),
         MainWindowFixture::title(u"2"_s, u"B"_s, {{MediaField::note, QString(200000, u'x')}})});
    MainWindow* window = m_fixture->open();
    QVERIFY(window);
    QTreeView* list = m_fixture->titleView();
    const int note = int(MediaField::note);
    // One text line plus 8 pixels of slack is the tallest a row may be.
    const int oneLine = list->fontMetrics().height() + 8;
    for (int row = 0; row < 2; ++row)
        QVERIFY(list->visualRect(list->model()->index(row, note)).height() <= oneLine);
    // Each line break shows as two spaces, so six lines give five double gaps.
    QCOMPARE(list->model()->index(0, note).data().toString(), u"1  2  3  4  5  6"_s);
    // The record keeps its line breaks.
    QCOMPARE(window->titles().record(0).fieldText(note), u"1\r\n2\r\n3\r\n4\r\n5\r\n6"_s);
}

void MainWindowPanelTest::rowStateIsToldInWords()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    QAbstractItemModel* model = m_fixture->titleView()->model();
    // Each row's state is read from the ToolTipRole of its first cell.
    const auto state = [model](int row) { return model->index(row, 0).data(Qt::ToolTipRole); };
    QCOMPARE(state(0).toString(), u"Volné"_s);
    QCOMPARE(state(1).toString(), u"Půjčeno"_s);
    QCOMPARE(state(2).toString(), u"Rezervováno"_s);
    // The same word is also the accessible description of other cells, shown here for column 3 of
    // the lent row.
    QCOMPARE(model->index(1, 3).data(Qt::AccessibleDescriptionRole).toString(), u"Půjčeno"_s);
}

void MainWindowPanelTest::rightClickOpensTheMenuAndKeepsThePanel()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    clickRow(0);
    QTreeView* list = window->findChild<QTreeView*>(QStringLiteral("lvMedia"));
    const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
    // Right-clicking the second row opens the mTitle menu, but it must neither select that row nor
    // refill the panel.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
    auto* menu = m_fixture->child<QMenu>(u"mTitle"_s);
    // QTRY_VERIFY processes events until the menu shows or the wait runs out.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Pelíšky"_s);
    QCOMPARE(m_fixture->child<QLabel>(u"lblVyber"_s)->text(), u"1"_s);
    // The shown title stays the selected one, so a Change from the menu stores it there.
    QCOMPARE(window->selectedRow(), 0);
    // Hiding the menu keeps it from staying open after the test.
    menu->hide();
}

void MainWindowPanelTest::digitFieldsRefuseLetters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kept");
    // Each digit field keeps only the digits of "1a-9", leaving "19", while txtName keeps all four
    // characters.
    QTest::newRow("count") << u"txtCountMedia"_s << u"19"_s;
    QTest::newRow("year") << u"txtYear"_s << u"19"_s;
    QTest::newRow("length") << u"txtMinute"_s << u"19"_s;
    QTest::newRow("lending client") << u"txtPid"_s << u"19"_s;
    QTest::newRow("reservation client") << u"txtRid"_s << u"19"_s;
    QTest::newRow("name takes all") << u"txtName"_s << u"1a-9"_s;
}

void MainWindowPanelTest::digitFieldsRefuseLetters()
{
    QFETCH(QString, field);
    QFETCH(QString, kept);
    QVERIFY(openWithTitles());
    auto* edit = m_fixture->child<QLineEdit>(field);
    edit->clear();
    QTest::keyClicks(edit, u"1a-9"_s);
    QCOMPARE(edit->text(), kept);
    // A two-character result means two refused keys, a and -, with one beep each, while the name
    // field beeps none.
    QCOMPARE(m_fixture->services.beeps, kept.size() == 2 ? 2 : 0);
}

void MainWindowPanelTest::commandsWithoutSelection_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Change") << u"mTsave"_s;
    QTest::newRow("Clear") << u"mTremove"_s;
}

void MainWindowPanelTest::commandsWithoutSelection()
{
    QFETCH(QString, action);
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    // A snapshot of every record, to show afterwards that the command changed nothing.
    QList<QStringList> before;
    for (const auto& row : window->titles().rows())
        before.append(row.record.fields());
    QVERIFY(m_fixture->trigger(action));
    // Exactly one information box with OK and the application title. The text is compared word for
    // word, so any change to its wording breaks this test.
    QCOMPARE(m_fixture->services.messages.size(), 1);
    const FakePlatformServices::Message& message = m_fixture->services.messages.first();
    QCOMPARE(message.text, u"Nejdříve si musíte zvolit titul se který chcete pracovat"_s);
    QCOMPARE(message.icon, MessageIcon::Information);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.title, u"Tavrino"_s);
    // With nothing selected, neither command may mark the catalogue modified or touch any record.
    QVERIFY(!window->titles().isModified());
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(window->titles().record(int(i)).fields(), before[i]);
}

void MainWindowPanelTest::changeStoresThePanel()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    clickRow(0);
    // The double quotes and the trailing space check how Change stores the name.
    m_fixture->child<QLineEdit>(u"txtName"_s)->setText(u"Pelíšky \"2\", znovu "_s);
    m_fixture->child<QLineEdit>(u"txtKvalita"_s)->setText(u"dobrá"_s);
    m_fixture->child<QCheckBox>(u"chkSubtitle"_s)->setChecked(false);
    QTest::mouseClick(m_fixture->child<QPushButton>(u"cmdSave"_s), Qt::LeftButton);

    const TextRecord& record = window->titles().record(0);
    // Field 0 holds the title's number, which Change leaves at 1.
    QCOMPARE(record.fieldText(0), u"1"_s);
    // The stored name has its double quotes turned into single ones and keeps the trailing space.
    QCOMPARE(record.fieldText(int(MediaField::title)), u"Pelíšky '2', znovu "_s);
    QCOMPARE(record.fieldText(int(MediaField::quality)), u"dobrá"_s);
    QCOMPARE(record.fieldText(int(MediaField::subtitles)), u"0"_s);
    // Fields that were not edited are stored from the panel unchanged, here the medium DVD.
    QCOMPARE(record.fieldText(int(MediaField::medium)), u"DVD"_s);
    QVERIFY(window->titles().isModified());
    // The panel keeps the typed quote until the title is shown again.
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Pelíšky \"2\", znovu "_s);
    // Changing an existing title leaves the title counter at the three loaded.
    QCOMPARE(window->titles().titleCounter(), 3);
}

void MainWindowPanelTest::changeGivesTheStatusMarks_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("lentTo");
    QTest::addColumn<QString>("reservedFor");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lentCounter");
    // Row 1 is lent and row 2 reserved after loading.
    QTest::newRow("lending emptied, free")
        << 1 << QString() << QString() << int(TitleStatus::Free) << 0;
    // Emptying row 1's lending while Eva is typed as the reservation gives Reserved and drops the
    // counter from 1 to 0.
    QTest::newRow("lending emptied, reserved")
        << 1 << QString() << u"Eva"_s << int(TitleStatus::Reserved) << 0;
    // A single space in the reservation field still counts as reserved, and the counter stays 1
    // because row 1 is still lent.
    QTest::newRow("reservation typed")
        << 0 << QString() << u" "_s << int(TitleStatus::Reserved) << 1;
    // Row 2 gets both a lending and a reservation. Lent takes the mark and the counter rises from
    // 1 to 2.
    QTest::newRow("lending typed") << 2 << u"Jan"_s << u"Eva"_s << int(TitleStatus::Lent) << 2;
}

void MainWindowPanelTest::changeGivesTheStatusMarks()
{
    QFETCH(int, row);
    QFETCH(QString, lentTo);
    QFETCH(QString, reservedFor);
    QFETCH(int, status);
    QFETCH(int, lentCounter);
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    QCOMPARE(window->titles().lentCount(), 1);
    clickRow(row);
    // All other lending and reservation fields are emptied first, so only lentTo and reservedFor
    // decide the status.
    for (MediaField field : {MediaField::lentDate, MediaField::lentUntil, MediaField::lentClientId,
                             MediaField::lentContact, MediaField::reservedDate,
                             MediaField::reservedClientId, MediaField::reservedContact})
        window->detailPanel()->setText(field, QString());
    window->detailPanel()->setText(MediaField::lentTo, lentTo);
    window->detailPanel()->setText(MediaField::reservedFor, reservedFor);
    QVERIFY(m_fixture->trigger(u"mTsave"_s));
    QCOMPARE(window->titles().marks(row), marksFor(static_cast<TitleStatus>(status)));
    QCOMPARE(window->titles().lentCount(), lentCounter);
    // The lblPujceno label shows the same counter as a number.
    QCOMPARE(m_fixture->child<QLabel>(u"lblPujceno"_s)->text(), QString::number(lentCounter));
}

void MainWindowPanelTest::changeKeepsNoteLineBreaks()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    clickRow(0);
    QVERIFY(GuiSteps::triggerAction(window, u"mTsave"_s));
    // Storing the panel without edits must keep the note's CRLF, though the editor shows only line
    // feeds.
    QCOMPARE(window->titles().record(0).fieldText(int(MediaField::note)), u"Dva řádky,\r\ndruhý"_s);
}

void MainWindowPanelTest::clearEmptiesTheTitleButNotThePanel()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    clickRow(1);
    QCOMPARE(window->titles().lentCount(), 1);
    QVERIFY(m_fixture->trigger(u"mTremove"_s));
    QVERIFY(m_fixture->services.messages.isEmpty()); // no confirmation
    const TextRecord& record = window->titles().record(1);
    QCOMPARE(record.fieldText(0), u"2"_s);
    // Every field from 1 to the last is empty, while the number in field 0 stays 2.
    for (int field = 1; field < MediaRecord::FieldCount; ++field)
        QCOMPARE(record.fieldText(field), QString());
    QCOMPARE(window->titles().marks(1), marksFor(TitleStatus::Free));
    QVERIFY(window->titles().isModified());
    // Clearing the lent title drops lentCount from 1 to 0, but titleCounter stays at 3.
    QCOMPARE(window->titles().lentCount(), 0);
    QCOMPARE(window->titles().titleCounter(), 3);
    // The panel still shows Amadeus, which the following Change depends on.
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Amadeus"_s);

    // Change right after Clear stores the panel's former values back.
    QVERIFY(GuiSteps::triggerAction(window, u"mTsave"_s));
    QCOMPARE(window->titles().record(1).fieldText(int(MediaField::title)), u"Amadeus"_s);
    // Change stores the panel's lending to Novák Jan again, so the mark and the counter return to
    // lent and 1.
    QCOMPARE(window->titles().marks(1), marksFor(TitleStatus::Lent));
    QCOMPARE(window->titles().lentCount(), 1);
}

void MainWindowPanelTest::shortcutsWinInTextFields()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    // Shortcuts only reach the active window, so the test waits until the window is active.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    clickRow(2);
    auto* name = m_fixture->child<QLineEdit>(u"txtName"_s);
    name->setFocus();
    QVERIFY(name->hasFocus());
    // Ctrl+D deletes a character in a line edit; here it clears the title.
    QTest::keyClick(name, Qt::Key_D, Qt::ControlModifier);
    // The record's title is cleared while the line edit keeps its text, so the shortcut did not
    // reach the editor.
    QCOMPARE(window->titles().record(2).fieldText(int(MediaField::title)), QString());
    QCOMPARE(name->text(), u"Obecná škola"_s);
    // Ctrl+B stores the still-filled panel back into record 2.
    QTest::keyClick(name, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(window->titles().record(2).fieldText(int(MediaField::title)), u"Obecná škola"_s);
}

void MainWindowPanelTest::calendarButtons()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    auto* calendar = m_fixture->child<MonthCalendar>(u"mvCal"_s);
    auto* lendDate = m_fixture->child<QLineEdit>(u"txtPujceno"_s);
    auto* reserveDate = m_fixture->child<QLineEdit>(u"txtReserve"_s);
    auto* lendButton = m_fixture->child<ImageButton>(u"imgBut(5)"_s);
    auto* reserveButton = m_fixture->child<ImageButton>(u"imgBut(7)"_s);

    QTest::mouseClick(lendButton, Qt::LeftButton);
    QVERIFY(calendar->isVisible());
    // The calendar sits at x 1080 and 2340 above the date field, both passed through px.
    QCOMPARE(calendar->pos(), QPoint(px(1080), lendDate->y() - px(2340)));
    // Made when first shown, with the calendar's name for a screen reader.
    QVERIFY(calendar->calendar()->isVisible());
    QVERIFY(!calendar->accessibleName().isEmpty());
    QCOMPARE(calendar->calendar()->accessibleName(), calendar->accessibleName());
    // While the calendar is shown for it, the lending button displays calendar1.
    QCOMPARE(lendButton->shownImage(), u"calendar1"_s);

    // The other date's button moves the calendar and hides it; a further click shows it.
    QTest::mouseClick(reserveButton, Qt::LeftButton);
    // Switching to the other date hides the calendar and moves it above the reservation field.
    QVERIFY(calendar->isHidden());
    QCOMPARE(calendar->pos(), QPoint(px(1080), reserveDate->y() - px(2340)));
    QTest::mouseClick(reserveButton, Qt::LeftButton);
    QVERIFY(calendar->isVisible());
}

void MainWindowPanelTest::dayClickByPickTarget_data()
{
    QTest::addColumn<QString>("calendarButton");
    QTest::addColumn<QString>("clientButton"); // used while the calendar is shown
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("focus");
    QTest::newRow("lending date") << u"imgBut(5)"_s << QString() << u"txtPujceno"_s
                                  << u"txtPdokdy"_s;
    QTest::newRow("reservation date")
        << u"imgBut(7)"_s << QString() << u"txtReserve"_s << u"txtRid"_s;
    // After the client-book button, a day click changes neither date field and leaves the calendar
    // shown.
    QTest::newRow("client book of the panel")
        << u"imgBut(5)"_s << u"imgBut(6)"_s << QString() << QString();
}

void MainWindowPanelTest::dayClickByPickTarget()
{
    QFETCH(QString, calendarButton);
    QFETCH(QString, clientButton);
    QFETCH(QString, field);
    QFETCH(QString, focus);
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* calendar = m_fixture->child<MonthCalendar>(u"mvCal"_s);
    QTest::mouseClick(m_fixture->child<ImageButton>(calendarButton), Qt::LeftButton);
    QVERIFY(calendar->isVisible());
    if (!clientButton.isEmpty()) {
        bool timedOut = false;
        // The client book is modal, so the handler closes it at once and the click returns.
        GuiSteps::whenModal(
            u"frmClients"_s, [](QWidget* book) { book->close(); }, &timedOut);
        QTest::mouseClick(m_fixture->child<ImageButton>(clientButton), Qt::LeftButton);
        QVERIFY(!timedOut);
        QVERIFY(calendar->isVisible());
    }

    const QDate day(2006, 12, 9);
    // The signal is emitted directly with the day's text instead of clicking a cell.
    emit calendar->dayClicked(MonthCalendar::dayText(day));
    if (field.isEmpty()) {
        QVERIFY(calendar->isVisible());
        QCOMPARE(m_fixture->child<QLineEdit>(u"txtPujceno"_s)->text(), QString());
        QCOMPARE(m_fixture->child<QLineEdit>(u"txtReserve"_s)->text(), QString());
        return;
    }
    // The field takes the day in the locale's short format. The calendar then hides and the focus
    // moves to the widget named by focus.
    QCOMPARE(m_fixture->child<QLineEdit>(field)->text(),
             QLocale().toString(day, QLocale::ShortFormat));
    QVERIFY(calendar->isHidden());
    QVERIFY(m_fixture->child<QWidget>(focus)->hasFocus());
    // Picking a date only edits the panel, so the catalogue stays unmodified until Change.
    QVERIFY(!window->titles().isModified());
}

void MainWindowPanelTest::clientBookButtonsSetPickTarget_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("target");
    // imgBut(6) must open the book with pick target 2, and imgBut(8) with target 3.
    QTest::newRow("lending client") << u"imgBut(6)"_s << 2;
    QTest::newRow("reservation client") << u"imgBut(8)"_s << 3;
}

void MainWindowPanelTest::clientBookButtonsSetPickTarget()
{
    QFETCH(QString, button);
    QFETCH(int, target);
    QVERIFY(openWithTitles());
    auto* image = m_fixture->child<ImageButton>(button);
    // The client book is modal: note what it was opened with, then close it.
    qint16 targetWhileOpen = -1;
    QString pictureWhileOpen;
    GuiSteps::whenModal(u"frmClients"_s, [&](QWidget* book) {
        targetWhileOpen = qobject_cast<ClientBookWindow*>(book)->pickTarget();
        pictureWhileOpen = image->shownImage();
        book->close();
    });
    QTest::mouseClick(image, Qt::LeftButton);
    // QTRY_COMPARE waits for the handler, which runs only once the modal book opens.
    QTRY_COMPARE(targetWhileOpen, qint16(target));
    // The button shows user2 while its book is open and user1 again after the book closes.
    QCOMPARE(pictureWhileOpen, u"user2"_s);
    QCOMPARE(image->shownImage(), u"user1"_s);
}

void MainWindowPanelTest::saveButtonWritesTheFile()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    clickRow(2);
    window->detailPanel()->setText(MediaField::genre, u"Komedie"_s);
    QVERIFY(GuiSteps::triggerAction(window, u"mTsave"_s));
    QVERIFY(window->titles().isModified());
    // imgBut(9) writes the file without any message and clears the modified flag.
    QTest::mouseClick(m_fixture->child<ImageButton>(u"imgBut(9)"_s), Qt::LeftButton);
    QVERIFY(!window->titles().isModified());
    QVERIFY(m_fixture->services.messages.isEmpty());

    // The expected bytes are built from the stored records, so the file must match exactly what
    // catalogueBytes produces for them.
    QList<QStringList> expected;
    for (const auto& row : window->titles().rows())
        expected.append(row.record.fields());
    QCOMPARE(expected[2][int(MediaField::genre)], u"Komedie"_s);
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s),
             MainWindowFixture::catalogueBytes(expected));
}

void MainWindowPanelTest::pickListFocusRules()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* medium = m_fixture->child<QListWidget>(u"lstData(0)"_s);
    auto* language = m_fixture->child<QListWidget>(u"lstData(3)"_s);

    m_fixture->child<QLineEdit>(u"txtMedium"_s)->setFocus();
    QVERIFY(medium->isVisible());
    // The medium list opens at a fixed rectangle given in twips.
    QCOMPARE(medium->geometry(), twipsRect(1320, 840 + 240, 2055, 1785));
    // The reservation fields leave a shown list alone.
    m_fixture->child<QLineEdit>(u"txtRkomu"_s)->setFocus();
    QVERIFY(medium->isVisible());
    m_fixture->child<QLineEdit>(u"txtPkomu"_s)->setFocus();
    // Focus on the lending name hides the shown list.
    QVERIFY(medium->isHidden());

    m_fixture->child<QLineEdit>(u"txtLanguage"_s)->setFocus();
    QVERIFY(language->isVisible());
    QCOMPARE(language->y(), px(1800 + 240));
    // The length field hides the lists when it loses the focus, not when it gains it.
    m_fixture->child<QLineEdit>(u"txtMinute"_s)->setFocus();
    QVERIFY(language->isVisible());
    // Leaving txtMinute for txtRid hides the language list.
    m_fixture->child<QLineEdit>(u"txtRid"_s)->setFocus();
    QVERIFY(language->isHidden());
}

QTEST_MAIN(MainWindowPanelTest)
#include "tst_main_window_panel.moc"
