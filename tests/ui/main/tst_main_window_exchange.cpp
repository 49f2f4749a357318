/*
 * Checks what the catalogue window exchanges with files other than its catalogue: CSV export and
 * import, import as one undoable step with optional updating by number, the loans dialog choosing
 * a title, and the column width and window size kept across a restart. Each test builds its own
 * fixtures over new temporary folders. File dialogs are answered from the fake services' queues.
 * Other dialogs are driven by GuiSteps::whenModal, which gets a handler for a named modal dialog
 * before the menu action that opens it is triggered. The tests then read the title list, the
 * detail panel and the window's labels.
 */
#include "services/layout_settings.h"
#include "ui/main/main_window_fixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

// What the catalogue window exchanges with the world besides its own files: CSV out and
// in as one undoable step, the loans overview, and the layout it remembers.
class MainWindowExchangeTest final : public QObject
{
    Q_OBJECT

private slots:
    void init() { GuiSteps::cancelModalActions(); }
    void csvRoundTripKeepsEveryCharacter();
    void importedNumbersStayFreeAfterARestart();
    void importUpdatesTitlesByNumber();
    void loansOverviewSelectsTheChosenTitle();
    void layoutSurvivesARestart();

private:
    // Three titles with commas, an apostrophe, a line break inside a note and Czech letters, one
    // lent, one reserved, and number 10 beside 1 and 2.
    static QList<QStringList> someTitles();
};

QList<QStringList> MainWindowExchangeTest::someTitles()
{
    return {
        MainWindowFixture::title(u"1"_s, u"Pelíšky, 'Ať žije'"_s,
                                 {{MediaField::note, u"první řádek\r\ndruhý, se čárkou"_s},
                                  {MediaField::lentTo, u"Novák Jan"_s},
                                  {MediaField::lentDate, u"1.12.2026"_s}}),
        MainWindowFixture::title(
            u"2"_s, u"Kolja"_s,
            {{MediaField::genre, u"Drama; komedie"_s}, {MediaField::subtitles, u"1"_s}}),
        MainWindowFixture::title(u"10"_s, u"Šakalí léta"_s,
                                 {{MediaField::reservedFor, u"Malá Eva"_s}}),
    };
}

void MainWindowExchangeTest::csvRoundTripKeepsEveryCharacter()
{
    for (const int encoding : {0, 1}) { // UTF-8 with a BOM, Windows-1250
        // New source and target fixtures on each pass, so the second encoding starts from empty
        // folders.
        MainWindowFixture source;
        source.writeCatalogue(someTitles());
        QVERIFY(source.open());
        const QString csv = source.path(u"titles.csv"_s);
        // The fake save dialog answers with this path and with the filter index the loop chose.
        source.services.saveFileNames.enqueue(csv);
        source.services.saveFilterChoices.enqueue(encoding);
        QVERIFY(source.trigger(u"mEcsv"_s));
        QVERIFY(source.services.messages.isEmpty());

        MainWindowFixture target;
        MainWindow* window = target.open();
        QVERIFY(window);
        // Undo is off at the start, so the enabled undo later comes from the import alone.
        QVERIFY(!target.child<QAction>(u"mTundo"_s)->isEnabled());
        target.services.openFileNames.enqueue(csv);
        bool timedOut = false;
        // The handler is registered before the trigger because the import dialog runs modally
        // inside that call; timedOut tells whether it ever appeared.
        GuiSteps::whenModal(
            u"frmImportCsv"_s,
            [](QWidget* dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdImport"_s), Qt::LeftButton);
            },
            &timedOut);
        QVERIFY(target.trigger(u"mTimport"_s));
        QVERIFY(!timedOut);

        // The same records, in the same order, with the same marks and counters.
        TitleList& titles = target.titles();
        QCOMPARE(titles.count(), 3);
        for (int row = 0; row < titles.count(); ++row) {
            QCOMPARE(titles.record(row).fields(), source.titles().record(row).fields());
            QCOMPARE(titles.marks(row), source.titles().marks(row));
        }
        // Only title 1 is lent, so the count is 1 and the reservation of title 10 does not add to
        // it; the counter is 3 for the three imported titles, not 10 for the highest number.
        QCOMPARE(titles.lentCount(), 1);
        QCOMPARE(titles.titleCounter(), 3);
        QVERIFY(titles.isModified());

        // One undo takes the whole import back, and redo brings it again.
        QCOMPARE(target.child<QAction>(u"mTundo"_s)->text(), u"Zpět: Import 3 titulů"_s);
        // Undoing to the state before the import also clears the modified flag and leaves nothing
        // more to undo.
        QVERIFY(target.trigger(u"mTundo"_s));
        QCOMPARE(titles.count(), 0);
        QCOMPARE(titles.titleCounter(), 0);
        QVERIFY(!titles.isModified());
        QVERIFY(!target.child<QAction>(u"mTundo"_s)->isEnabled());
        QVERIFY(target.trigger(u"mTredo"_s));
        QCOMPARE(titles.count(), 3);
        QCOMPARE(titles.titleCounter(), 3);
        QVERIFY(titles.isModified());
        QVERIFY(target.services.messages.isEmpty());
    }
}

namespace {

// Imports the CSV file through the import dialog, with updating on or off.
bool importCsv(MainWindowFixture& fixture, const QString& csv, bool update = false)
{
    fixture.services.openFileNames.enqueue(csv);
    bool timedOut = false;
    GuiSteps::whenModal(
        u"frmImportCsv"_s,
        [update](QWidget* dialog) {
            // The box is set either way, so a call without updating does not depend on its state.
            dialog->findChild<QCheckBox*>(u"chkUpdate"_s)->setChecked(update);
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdImport"_s), Qt::LeftButton);
        },
        &timedOut);
    // False when the action cannot be triggered or the dialog never showed.
    return fixture.trigger(u"mTimport"_s) && !timedOut;
}

// Field 0, the number, of each row in the list's order.
QStringList numbersOf(const TitleList& titles)
{
    QStringList numbers;
    for (int row = 0; row < titles.count(); ++row)
        numbers.append(titles.record(row).fieldText(0));
    return numbers;
}

} // namespace

// A number the import brought in is never given out again: not after a save and a
// restart, when the title count + 1 lands on it.
void MainWindowExchangeTest::importedNumbersStayFreeAfterARestart()
{
    MainWindowFixture fixture;
    QList<QStringList> twelve;
    for (int number = 1; number <= 12; ++number)
        twelve.append(MainWindowFixture::title(QString::number(number), u"T%1"_s.arg(number)));
    fixture.writeCatalogue(twelve);
    // One row numbered 14 under a header: the 12 titles become 13, and after a restart 13 + 1 = 14
    // is a number already taken.
    fixture.writeFile(u"import.csv"_s, "\"Číslo\",\"Název\"\r\n14,Čtrnáctka\r\n"_ba);
    MainWindow* window = fixture.open();
    QVERIFY(window);
    // The first title of the file is selected and shown.
    window->selectRow(0);
    QVERIFY(importCsv(fixture, fixture.path(u"import.csv"_s)));
    // The selection moves to the imported title; lblVyber shows its 1-based row and lblTotal the
    // count.
    QCOMPARE(fixture.titles().record(window->selectedRow()).fieldText(0), u"14"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::title), u"Čtrnáctka"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblVyber"_s)->text(),
             QString::number(window->selectedRow() + 1));
    QCOMPARE(fixture.child<QLabel>(u"lblTotal"_s)->text(), u"13"_s);
    QVERIFY(fixture.trigger(u"mTsaveall"_s));

    // open() replaces the window with a new one over the same folder, which stands for the
    // restart; the texts loaded first are kept.
    MainWindow* restarted = fixture.open();
    QVERIFY(restarted);
    QCOMPARE(fixture.child<QLabel>(u"lblTotal"_s)->text(), u"13"_s);
    bool timedOut = false;
    GuiSteps::whenModal(
        u"frmNew"_s,
        [](QWidget* dialog) {
            // Accepts the new title dialog with the number it proposes.
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdAdd"_s), Qt::LeftButton);
        },
        &timedOut);
    QVERIFY(fixture.trigger(u"mTadd"_s));
    QVERIFY(!timedOut);
    QCOMPARE(fixture.titles().count(), 14);
    QCOMPARE(fixture.child<QLabel>(u"lblTotal"_s)->text(), u"14"_s);
    const QStringList numbers = numbersOf(fixture.titles());
    // Fourteen distinct numbers mean no duplicate, and 15 shows the proposal skipped the imported
    // 14.
    QCOMPARE(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), 14);
    QVERIFY(numbers.contains(u"15"_s));
}

// With the option on, a row whose number is in the catalogue replaces the mapped fields of
// that title; what the file does not map stays, and one undo takes it all back.
void MainWindowExchangeTest::importUpdatesTitlesByNumber()
{
    MainWindowFixture fixture;
    fixture.writeCatalogue(someTitles());
    // Semicolon-separated with a header: title 2 is updated and 11 is new, so the list grows from
    // 3 to 4.
    fixture.writeFile(u"edited.csv"_s,
                      "Číslo;Název;Žánr\r\n2;Kolja (1996);Drama\r\n11;Nový;Dokument\r\n"_ba);
    MainWindow* window = fixture.open();
    QVERIFY(window);
    // Saving first makes the file the window's own output, comparable with what the save after the
    // undo writes.
    QVERIFY(fixture.trigger(u"mTsaveall"_s));
    const QByteArray before = fixture.readFile(u"data/medias.tvd"_s);
    QVERIFY(importCsv(fixture, fixture.path(u"edited.csv"_s), true));

    TitleList& titles = fixture.titles();
    QCOMPARE(titles.count(), 4);
    const int kolja = window->selectedRow();
    QCOMPARE(titles.record(kolja).fieldText(0), u"2"_s);
    QCOMPARE(titles.record(kolja).fieldText(int(MediaField::title)), u"Kolja (1996)"_s);
    QCOMPARE(titles.record(kolja).fieldText(int(MediaField::genre)), u"Drama"_s);
    // Subtitles are not among the file's columns, so title 2 keeps its 1.
    QCOMPARE(titles.record(kolja).fieldText(int(MediaField::subtitles)), u"1"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::title), u"Kolja (1996)"_s);

    // One undo step takes back the updates with the additions.
    QVERIFY(fixture.trigger(u"mTundo"_s));
    QVERIFY(fixture.trigger(u"mTsaveall"_s));
    QCOMPARE(fixture.readFile(u"data/medias.tvd"_s), before);
}

void MainWindowExchangeTest::loansOverviewSelectsTheChosenTitle()
{
    MainWindowFixture fixture;
    fixture.writeCatalogue(someTitles());
    MainWindow* window = fixture.open();
    QVERIFY(window);

    QStringList listed;
    // The handler lists column 1 of each row, makes the reserved title current and presses Return,
    // which closes the dialog with that choice.
    GuiSteps::whenModal(u"frmLoans"_s, [&](QWidget* loans) {
        auto* list = loans->findChild<QTreeView*>(u"lvLoans"_s);
        for (int row = 0; row < list->model()->rowCount(); ++row)
            listed.append(list->model()->index(row, 1).data().toString());
        // The reserved title, chosen with Enter.
        const int reserved = int(listed.indexOf(u"Šakalí léta"_s));
        list->setCurrentIndex(list->model()->index(reserved, 0));
        QTest::keyClick(list, Qt::Key_Return);
    });
    QVERIFY(fixture.trigger(u"mTloans"_s));

    QCOMPARE(listed.size(), 2); // the lent and the reserved title; Kolja is free
    QVERIFY(listed.contains(u"Pelíšky, 'Ať žije'"_s));
    // The main window then selects title 10 and shows its reservation in the panel.
    QCOMPARE(fixture.titles().record(window->selectedRow()).fieldText(0), u"10"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::reservedFor), u"Malá Eva"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblVyber"_s)->text(), u"2"_s);
}

void MainWindowExchangeTest::layoutSurvivesARestart()
{
    // A settings folder apart from the fixture's, shared by both windows.
    QTemporaryDir settingsFolder;
    MainWindowFixture fixture;
    fixture.writeCatalogue(someTitles());
    {
        // The first window lives in this block, so it is closed and destroyed with its settings
        // object before the second window reads the same folder.
        LayoutSettings layout(settingsFolder.path());
        MainWindow window(fixture.folder(), fixture.services, fixture.texts(), &layout);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QTreeView*>(u"lvMedia"_s);
        list->header()->resizeSection(int(MediaField::title), 333);
        window.titles().sortByHeader(int(MediaField::title));
        list->header()->setSortIndicator(int(MediaField::title), Qt::AscendingOrder);
        // Back to normal first, so the resize is not made on a maximized window.
        window.showNormal();
        window.resize(700, 500);
        QVERIFY(window.close());
    }
    LayoutSettings layout(settingsFolder.path());
    MainWindow window(fixture.folder(), fixture.services, fixture.texts(), &layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QTreeView*>(u"lvMedia"_s);
    // The width and the window size come back, while the title sort set above does not.
    QCOMPARE(list->header()->sectionSize(int(MediaField::title)), 333);
    QCOMPARE(window.size(), QSize(700, 500));
    // The sort starts by the number, as at every start.
    QCOMPARE(list->header()->sortIndicatorSection(), 0);
    QCOMPARE(window.titles().sortColumn(), 0);
}

QTEST_MAIN(MainWindowExchangeTest)
#include "tst_main_window_exchange.moc"
