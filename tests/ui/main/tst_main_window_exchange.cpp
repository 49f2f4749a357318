#include "platform/layout_settings.h"
#include "ui/main/main_window_fixture.h"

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
    void loansOverviewSelectsTheChosenTitle();
    void layoutSurvivesARestart();

private:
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
        MainWindowFixture source;
        source.writeCatalogue(someTitles());
        QVERIFY(source.open());
        const QString csv = source.path(u"titles.csv"_s);
        source.services.saveFileNames.enqueue(csv);
        source.services.saveFilterChoices.enqueue(encoding);
        QVERIFY(source.trigger(u"mEcsv"_s));
        QVERIFY(source.services.messages.isEmpty());

        MainWindowFixture target;
        MainWindow* window = target.open();
        QVERIFY(window);
        QVERIFY(!target.child<QAction>(u"mTundo"_s)->isEnabled());
        target.services.openFileNames.enqueue(csv);
        bool timedOut = false;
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
        QCOMPARE(titles.lentCount(), 1);
        QCOMPARE(titles.titleCounter(), 10);
        QVERIFY(titles.isModified());

        // One undo takes the whole import back, and redo brings it again.
        QCOMPARE(target.child<QAction>(u"mTundo"_s)->text(), u"Zpět: Import 3 titulů"_s);
        QVERIFY(target.trigger(u"mTundo"_s));
        QCOMPARE(titles.count(), 0);
        QCOMPARE(titles.titleCounter(), 0);
        QVERIFY(!titles.isModified());
        QVERIFY(!target.child<QAction>(u"mTundo"_s)->isEnabled());
        QVERIFY(target.trigger(u"mTredo"_s));
        QCOMPARE(titles.count(), 3);
        QCOMPARE(titles.titleCounter(), 10);
        QVERIFY(titles.isModified());
        QVERIFY(target.services.messages.isEmpty());
    }
}

void MainWindowExchangeTest::loansOverviewSelectsTheChosenTitle()
{
    MainWindowFixture fixture;
    fixture.writeCatalogue(someTitles());
    MainWindow* window = fixture.open();
    QVERIFY(window);

    QStringList listed;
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
    QCOMPARE(fixture.titles().record(window->selectedRow()).fieldText(0), u"10"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::reservedFor), u"Malá Eva"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblVyber"_s)->text(), u"2"_s);
}

void MainWindowExchangeTest::layoutSurvivesARestart()
{
    QTemporaryDir settingsFolder;
    MainWindowFixture fixture;
    fixture.writeCatalogue(someTitles());
    {
        LayoutSettings layout(settingsFolder.path());
        MainWindow window(fixture.folder(), fixture.services, &layout);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QTreeView*>(u"lvMedia"_s);
        list->header()->resizeSection(int(MediaField::title), 333);
        window.titles().sortByHeader(int(MediaField::title));
        list->header()->setSortIndicator(int(MediaField::title), Qt::AscendingOrder);
        window.showNormal();
        window.resize(700, 500);
        QVERIFY(window.close());
    }
    LayoutSettings layout(settingsFolder.path());
    MainWindow window(fixture.folder(), fixture.services, &layout);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QTreeView*>(u"lvMedia"_s);
    QCOMPARE(list->header()->sectionSize(int(MediaField::title)), 333);
    QCOMPARE(window.size(), QSize(700, 500));
    // The sort starts by the number, as at every start.
    QCOMPARE(list->header()->sortIndicatorSection(), 0);
    QCOMPARE(window.titles().sortColumn(), 0);
}

QTEST_MAIN(MainWindowExchangeTest)
#include "tst_main_window_exchange.moc"
