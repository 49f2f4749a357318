/*
 * Exercises the search bar over a twelve-title catalogue: the search text in txtSearch, the column
 * chosen in lstCols, and the search position kept by the titles model. The position is one-based,
 * so position p selects row p - 1, and 0 means the last run found nothing. Runs continue from the
 * kept position, and a run after a miss, or after a hit in the last row, starts again at the top.
 * Helpers open the catalogue and repeat searches. Other tests cover the drop-down column list, its
 * placement, header sorting and the row order a save writes.
 */
#include "main_window_fixture.h"
#include "models/record_table_model.h"
#include "widgets/image_button.h"
#include "widgets/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;

// The search over the shown rows, the column list and sorting by header clicks.
class MainWindowSearchTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptySearchText();
    void searchSequence_data();
    void searchSequence();
    void rightClickStartsAtTheTop();
    void searchPositionSurvivesTextAndColumnChanges();
    void enterInTheSearchFieldSearches();
    void searchWalksTheShownOrder();
    void columnListThroughTheField();
    void columnListThroughTheButton();
    void columnListPlacement();
    void headerClicksFlipPerColumn();
    void saveWritesTheShownOrder();

private:
    MainWindow* openWithTitles();
    QStringList selectedNumbersOfRuns(int runs);
    void chooseColumn(int column);
    void clickHeader(int column);

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void MainWindowSearchTest::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
}

// Numbers are stored as text, so the loaded rows come in text order: 1, 10, 11, 12, 2, 3, … 9.
MainWindow* MainWindowSearchTest::openWithTitles()
{
    QList<QStringList> titles;
    const QStringList names{
        u"Pelíšky"_s,     u"Amadeus"_s,    u"Obecná škola"_s,      u"Kolja"_s,
        u"Vesničko má"_s, u"Pupendo"_s,    u"Musíme si pomáhat"_s, u"Tmavomodrý svět"_s,
        u"Šakalí léta"_s, u"Knoflíkáři"_s, u"Samotáři"_s,          u"Návrat idiota"_s};
    // Number i + 1 goes with names[i], so for example title 4 is Kolja, 9 is Šakalí léta and 12 is
    // Návrat idiota.
    for (int i = 0; i < names.size(); ++i)
        titles.append(MainWindowFixture::title(QString::number(i + 1), names[i]));
    m_fixture->writeCatalogue(titles);
    return m_fixture->open();
}

// Each run searches once. It records the number (field 0) of the selected row, or "-" when the
// position is 0, that is, when the run found nothing.
QStringList MainWindowSearchTest::selectedNumbersOfRuns(int runs)
{
    QStringList found;
    for (int run = 0; run < runs; ++run) {
        m_fixture->search();
        const int row = m_fixture->window()->selectedRow();
        const bool fresh = m_fixture->window()->titles().searchPosition() != 0;
        found.append(fresh ? m_fixture->window()->titles().record(row).fieldText(0) : u"-"_s);
    }
    return found;
}

void MainWindowSearchTest::chooseColumn(int column)
{
    // Columns here count from 1 while list rows count from 0, so chooseColumn(4) picks the fourth
    // entry, the title column that fieldText(3) reads.
    m_fixture->child<QListWidget>(u"lstCols"_s)->setCurrentRow(column - 1);
}

void MainWindowSearchTest::clickHeader(int column)
{
    QHeaderView* header =
        m_fixture->window()->findChild<QTreeView*>(QStringLiteral("lvMedia"))->header();
    // Clicking the middle of the section in viewport coordinates hits that section whatever its
    // width or the header's scroll offset.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// A real hit sets the position to 6 first. The later empty search must only raise the question
// message and leave the position, the selection and the button image as they were.
void MainWindowSearchTest::emptySearchText()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    m_fixture->child<QLineEdit>(u"txtSearch"_s)->setText(u"kol"_s);
    chooseColumn(4);
    m_fixture->search(); // "Obecná škola", the sixth row in text order of the numbers
    QCOMPARE(window->titles().searchPosition(), int(6));
    const int selected = window->selectedRow();

    m_fixture->child<QLineEdit>(u"txtSearch"_s)->clear();
    QTest::mouseClick(m_fixture->child<ImageButton>(u"imgSearch"_s), Qt::LeftButton);
    QCOMPARE(m_fixture->services.messages.size(), 1);
    QCOMPARE(m_fixture->services.messages[0].text, u"Nebyl zadán text pro hledání."_s);
    QCOMPARE(m_fixture->services.messages[0].icon, MessageIcon::Question);
    QCOMPARE(m_fixture->services.messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(m_fixture->services.messages[0].title, u"Tavrino"_s);
    QCOMPARE(window->titles().searchPosition(), int(6));
    QCOMPARE(window->selectedRow(), selected);
    QCOMPARE(m_fixture->child<ImageButton>(u"imgSearch"_s)->shownImage(), u"search1"_s);
    // A busy depth of 0 shows that any busy pointer taken was released on this early return as
    // well.
    QCOMPARE(m_fixture->services.busyDepth, 0);
}

// A column of 0 means nothing is chosen; the found list has one entry per run.
void MainWindowSearchTest::searchSequence_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    // Column 1 in text order: 1, 10, 11, 12, 2, 3, ... 9. No run wraps around.
    QTest::newRow("digit 1 in the numbers")
        << 1 << u"1"_s << QStringList{u"1"_s, u"10"_s, u"11"_s, u"12"_s, u"-"_s, u"1"_s};
    // Pelíšky is the only match and sits in row 1. The second run finds nothing after it, and the
    // third starts over and finds it again.
    QTest::newRow("lower case finds capitals")
        << 4 << u"pel"_s << QStringList{u"1"_s, u"-"_s, u"1"_s};
    // Accents are compared as written, so "sakali" never meets Šakalí.
    QTest::newRow("accents are not folded") << 4 << u"sakali"_s << QStringList{u"-"_s, u"-"_s};
    // A match in the last row: the next run starts at the first row again.
    QTest::newRow("accented text, last row") << 4 << u"ŠAKALÍ"_s << QStringList{u"9"_s, u"9"_s};
    // Titles with a blank, in text order, are 12, 3, 5, 7, 8 and 9. Number 9 sits in the last row,
    // so the seventh run starts at the top and finds 12 with no miss in between.
    QTest::newRow("a blank is searched")
        << 4 << u" "_s << QStringList{u"12"_s, u"3"_s, u"5"_s, u"7"_s, u"8"_s, u"9"_s, u"12"_s};
    // With nothing chosen the number column is searched. Only 12 holds "12", and the run after it
    // reaches the end without a hit.
    QTest::newRow("no column chosen: the number") << 0 << u"12"_s << QStringList{u"12"_s, u"-"_s};
}

void MainWindowSearchTest::searchSequence()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    // Column 0 leaves lstCols at its start-up entry, the number column, which the last data row
    // relies on.
    if (column >= 1)
        chooseColumn(column);
    m_fixture->child<QLineEdit>(u"txtSearch"_s)->setText(text);
    QCOMPARE(selectedNumbersOfRuns(static_cast<int>(found.size())), found);
    // A miss is silent; only an empty search text raises a message.
    QVERIFY(m_fixture->services.messages.isEmpty());
}

// Two left clicks reach the second hit for "1" (number 10 in row 2). Each right click restarts
// from the top and lands on number 1 again, and the detail fields and lblVyber follow that
// selection.
void MainWindowSearchTest::rightClickStartsAtTheTop()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    m_fixture->child<QLineEdit>(u"txtSearch"_s)->setText(u"1"_s);
    auto* button = m_fixture->child<ImageButton>(u"imgSearch"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->titles().searchPosition(), int(2)); // "10"
    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(window->titles().searchPosition(), int(1));
    QCOMPARE(window->titles().record(window->selectedRow()).fieldText(0), u"1"_s);
    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(window->titles().searchPosition(), int(1));
    QCOMPARE(m_fixture->child<QLabel>(u"lblVyber"_s)->text(), u"1"_s);
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtName"_s)->text(), u"Pelíšky"_s);
}

void MainWindowSearchTest::searchPositionSurvivesTextAndColumnChanges()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    chooseColumn(4);
    m_fixture->child<QLineEdit>(u"txtSearch"_s)->setText(u"ko"_s);
    m_fixture->search();
    QCOMPARE(window->titles().searchPosition(), int(6)); // "Obecná škola"
    // Title 1 would match, but the run goes on after the sixth row: 4 to 9 hold no "1".
    chooseColumn(1);
    m_fixture->child<QLineEdit>(u"txtSearch"_s)->setText(u"1"_s);
    m_fixture->search();
    QCOMPARE(window->titles().searchPosition(), int(0));
    // Ending at 0 counts as a miss, so this run restarts at the top and finds number 1 at position
    // 1.
    m_fixture->search();
    QCOMPARE(window->titles().searchPosition(), int(1));
}

// Both Return and keypad Enter in the field must run the search, and the busy depth must end
// balanced.
void MainWindowSearchTest::enterInTheSearchFieldSearches()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    auto* field = m_fixture->child<QLineEdit>(u"txtSearch"_s);
    field->setText(u"kolja"_s);
    chooseColumn(4);
    QTest::keyClick(field, Qt::Key_Return);
    // Kolja is number 4, the seventh row in text order.
    QCOMPARE(window->titles().record(window->selectedRow()).fieldText(0), u"4"_s);
    // Kolja is the only title holding "kolja", so this second run misses and the position drops to
    // 0.
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(window->titles().searchPosition(), int(0));
    QCOMPARE(m_fixture->services.busyDepth, 0);

    // The release of the Enter that closed the empty-search message lands in the field;
    // it must not ask again.
    field->clear();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(m_fixture->services.messages.size(), 1);
    QTest::keyRelease(field, Qt::Key_Return);
    QCOMPARE(m_fixture->services.messages.size(), 1);
}

// The search is checked against the sorted view. Every run must land on a later row holding an "a"
// in the title column, and the last of them must be the last such row. Titles with only "á", such
// as Vesničko má, match neither count nor search, because accents are not folded.
void MainWindowSearchTest::searchWalksTheShownOrder()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    m_fixture->clickHeader(3); // by title
    chooseColumn(4);
    m_fixture->child<QLineEdit>(u"txtSearch"_s)->setText(u"a"_s);
    int matches = 0;
    int lastMatch = 0;
    // lastMatch is stored one-based, to compare directly with searchPosition.
    for (int row = 0; row < window->titles().count(); ++row) {
        if (window->titles().record(row).fieldText(3).contains(u'a')) {
            ++matches;
            lastMatch = row + 1;
        }
    }
    QVERIFY(matches > 3);
    int previous = 0;
    for (int run = 0; run < matches; ++run) {
        m_fixture->search();
        QVERIFY(window->titles().searchPosition() > previous);
        previous = window->titles().searchPosition();
        QCOMPARE(window->selectedRow(), previous - 1);
        QVERIFY(window->titles().record(previous - 1).fieldText(3).contains(u'a'));
    }
    QCOMPARE(previous, lastMatch);
}

void MainWindowSearchTest::columnListThroughTheField()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    // Focus only counts in an active window, so the window is activated and awaited before any
    // focus check.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* list = m_fixture->child<QListWidget>(u"lstCols"_s);
    auto* columnField = m_fixture->child<QLineEdit>(u"txtCols"_s);
    auto* searchField = m_fixture->child<QLineEdit>(u"txtSearch"_s);

    columnField->setFocus();
    QVERIFY(list->isVisible());
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // Two Down presses from the first entry reach the third, and the field shows the current entry
    // even before it is confirmed.
    QCOMPARE(columnField->text(), u"03 Formát"_s);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(list->isHidden());
    QVERIFY(searchField->hasFocus());

    // Tab closes it the same way; so does losing the focus.
    columnField->setFocus();
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(list->isHidden());
    QVERIFY(searchField->hasFocus());
    columnField->setFocus();
    QVERIFY(list->isVisible());
    // Moving focus elsewhere closes the list, yet the focus ends in the search field rather than
    // in txtName.
    m_fixture->child<QLineEdit>(u"txtName"_s)->setFocus();
    QVERIFY(list->isHidden());
    QVERIFY(searchField->hasFocus());
    // The entry chosen with Return survives the later closings, which do not change it.
    QCOMPARE(columnField->text(), u"03 Formát"_s);
}

void MainWindowSearchTest::columnListThroughTheButton()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* list = m_fixture->child<QListWidget>(u"lstCols"_s);
    auto* button = m_fixture->child<ImageButton>(u"imgBut(10)"_s);
    auto* name = m_fixture->child<QLineEdit>(u"txtName"_s);
    name->setFocus();
    // The button opens the list without taking focus away from txtName. After the click it shows
    // its first image again.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(list->isVisible());
    QVERIFY(name->hasFocus());
    QCOMPARE(button->shownImage(), u"combo1"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(list->isHidden());

    QTest::mouseClick(button, Qt::LeftButton);
    // Row 3 is the fourth column, whose text the field must take once the list closes.
    const QRect item = list->visualItemRect(list->item(3));
    // An item view takes a double click as the second click of a pair.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QVERIFY(list->isHidden());
    QCOMPARE(m_fixture->child<QLineEdit>(u"txtCols"_s)->text(), u"04 Název"_s);
}

// The list's size is given in twips through px(). Its left edge lines up with txtCols, both in
// central-widget coordinates. Its bottom edge is compared with the tree view's height plus px(30).
void MainWindowSearchTest::columnListPlacement()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    auto* list = m_fixture->child<QListWidget>(u"lstCols"_s);
    QTest::mouseClick(m_fixture->child<ImageButton>(u"imgBut(10)"_s), Qt::LeftButton);
    const QPoint field =
        m_fixture->child<QLineEdit>(u"txtCols"_s)->mapTo(window->centralWidget(), QPoint());
    QCOMPARE(list->size(), QSize(px(1760), px(1785)));
    QCOMPARE(list->x(), field.x());
    QCOMPARE(list->y() + list->height(),
             window->findChild<QTreeView*>(QStringLiteral("lvMedia"))->height() + px(30));
}

// Every column keeps its own sort direction. Column 0 starts ascending in text order and flips on
// each click. A third click leaves it descending, the title column still starts ascending, and
// returning to column 0 brings back its descending order. Sorting must not mark the catalogue
// modified.
void MainWindowSearchTest::headerClicksFlipPerColumn()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    const auto firstNumbers = [window](int count) {
        QStringList numbers;
        for (int row = 0; row < count; ++row)
            numbers.append(window->titles().record(row).fieldText(0));
        return numbers;
    };
    QCOMPARE(firstNumbers(3), (QStringList{u"1"_s, u"10"_s, u"11"_s}));

    clickHeader(0); // descending text order
    // Descending text order runs 9, 8, 7, 6, 5, 4, 3, 2, 12, 11, 10, 1.
    QCOMPARE(firstNumbers(4), (QStringList{u"9"_s, u"8"_s, u"7"_s, u"6"_s}));
    QCOMPARE(window->titles().sortOrder(), Qt::DescendingOrder);
    clickHeader(0);
    QCOMPARE(firstNumbers(3), (QStringList{u"1"_s, u"10"_s, u"11"_s}));
    clickHeader(0);
    clickHeader(3); // the title column, ascending the first time
    QCOMPARE(window->titles().sortColumn(), 3);
    QCOMPARE(window->titles().sortOrder(), Qt::AscendingOrder);
    QCOMPARE(window->titles().record(0).fieldText(3), u"Amadeus"_s);
    clickHeader(0); // column 1 comes back descending, as it was left
    QCOMPARE(firstNumbers(2), (QStringList{u"9"_s, u"8"_s}));
    // Column 3 comes back ascending, as it was left, and the next click flips it.
    clickHeader(3);
    QCOMPARE(window->titles().sortOrder(), Qt::AscendingOrder);
    clickHeader(3);
    QCOMPARE(window->titles().sortOrder(), Qt::DescendingOrder);
    QVERIFY(!window->titles().isModified());
}

void MainWindowSearchTest::saveWritesTheShownOrder()
{
    MainWindow* window = openWithTitles();
    QVERIFY(window);
    // The title sort is done before the save, and the check on the first row proves it took
    // effect. The file must then match, byte for byte, the rows in their shown order.
    clickHeader(3);
    QVERIFY(GuiSteps::triggerAction(window, u"mTsaveall"_s));
    QList<QStringList> shown;
    for (const auto& row : window->titles().rows())
        shown.append(row.record.fields());
    QCOMPARE(shown.first()[3], u"Amadeus"_s);
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), MainWindowFixture::catalogueBytes(shown));
}

QTEST_MAIN(MainWindowSearchTest)
#include "tst_main_window_search.moc"
