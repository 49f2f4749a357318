/*
 * Checks what the main window does on closing and saving: whether it asks before it closes, what
 * the save actions write, and how failed saves are reported. Before each test function and data
 * row, init writes a two-record catalogue in file order 2, 1. openAndChange opens the window,
 * edits the genre of title 2 and commits the edit with mTsave, which leaves the list modified
 * without writing the file. The fake platform services record every message and answer each
 * question from a queue, so the tests queue answers before the call that asks, then check the
 * messages and the bytes on disk.
 */
#include "main_window_fixture.h"
#include "models/record_table_model.h"
#include "widgets/image_button.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

// "Uložit vše", the save button's failures and closing with the save question.
class MainWindowCloseTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanWindowClosesWithoutAsking();
    void closeWithTheQuestion_data();
    void closeWithTheQuestion();
    void clearAloneIsOfferedForSaving();
    void saveAllWritesWithoutAMessage();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void failedSaveOnClosingKeepsTheWindow();
    void catalogueFullAtTheLimit();

private:
    MainWindow* openAndChange();

    std::unique_ptr<MainWindowFixture> m_fixture;
    // The bytes init writes; a case that must not write compares the file against them.
    QByteArray m_original;
};

void MainWindowCloseTest::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // In file order 2, 1: a save writes the shown order 1, 2.
    const QList<QStringList> titles{
        MainWindowFixture::title(u"2"_s, u"Kolja"_s, {{MediaField::note, u"a,\r\nb"_s}}),
        MainWindowFixture::title(u"1"_s, u"Pelíšky"_s, {{MediaField::lentTo, u"Jan"_s}}),
    };
    m_original = MainWindowFixture::catalogueBytes(titles);
    m_fixture->writeFile(u"data/medias.tvd"_s, m_original);
}

MainWindow* MainWindowCloseTest::openAndChange()
{
    MainWindow* window = m_fixture->open();
    if (!window)
        return nullptr;
    // The list shows titles by number, so row 1 is title 2 even though the file holds it first.
    window->selectRow(1);
    window->detailPanel()->setText(MediaField::genre, u"Komedie \"ČR\""_s);
    // mTsave only commits the panel's text to the record: the file is untouched and the list stays
    // modified, as closeWithTheQuestion checks.
    return GuiSteps::triggerAction(window, u"mTsave"_s) ? window : nullptr;
}

void MainWindowCloseTest::cleanWindowClosesWithoutAsking()
{
    MainWindow* window = m_fixture->open();
    QVERIFY(window);
    // Sorting reorders the view but does not mark the list modified, so close asks nothing and the
    // file keeps its order.
    m_fixture->clickHeader(3); // a sort is no change
    QVERIFY(window->close());
    QVERIFY(m_fixture->services.messages.isEmpty());
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_original);
}

void MainWindowCloseTest::closeWithTheQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves") << true;
    QTest::newRow("No leaves the file") << false;
}

void MainWindowCloseTest::closeWithTheQuestion()
{
    QFETCH(bool, yes);
    MainWindow* window = openAndChange();
    QVERIFY(window);
    QVERIFY(window->titles().isModified());
    // The fake hands this answer to the next question; the window closes after either Yes or No.
    m_fixture->services.answers.enqueue(yes ? MessageAnswer::Yes : MessageAnswer::No);
    QVERIFY(window->close());

    QCOMPARE(m_fixture->services.messages.size(), 1);
    const FakePlatformServices::Message& question = m_fixture->services.messages[0];
    QCOMPARE(question.text, u"Chcete uložit databázi medii před uzavřením?"_s);
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    QCOMPARE(question.cancelText, u"Zrušit"_s);
    QCOMPARE(question.icon, MessageIcon::None);
    QCOMPARE(question.title, u"Tavrino"_s);

    // The save writes the shown order 1, 2. The double quotes typed into the genre come out as
    // single quotes, and the edited record gains 0 in its subtitles field while the untouched one
    // keeps it empty.
    const QByteArray expected = MainWindowFixture::catalogueBytes({
        MainWindowFixture::title(u"1"_s, u"Pelíšky"_s, {{MediaField::lentTo, u"Jan"_s}}),
        MainWindowFixture::title(u"2"_s, u"Kolja"_s,
                                 {{MediaField::genre, u"Komedie 'ČR'"_s},
                                  {MediaField::subtitles, u"0"_s},
                                  {MediaField::note, u"a,\r\nb"_s}}),
    });
    // After No the file keeps even its original 2, 1 order.
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), yes ? expected : m_original);
}

void MainWindowCloseTest::clearAloneIsOfferedForSaving()
{
    MainWindow* window = m_fixture->open();
    QVERIFY(window);
    window->selectRow(0);
    // Removing title 1 empties its fields but keeps the record with its number, as the expected
    // bytes show, and that alone is offered for saving.
    QVERIFY(GuiSteps::triggerAction(window, u"mTremove"_s));
    m_fixture->services.answers.enqueue(MessageAnswer::Yes);
    QVERIFY(window->close());
    QCOMPARE(m_fixture->services.messages.size(), 1);
    QStringList cleared(MediaRecord::FieldCount);
    cleared[0] = u"1"_s;
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s),
             MainWindowFixture::catalogueBytes(
                 {cleared, MainWindowFixture::title(u"2"_s, u"Kolja"_s,
                                                    {{MediaField::note, u"a,\r\nb"_s}})}));
}

void MainWindowCloseTest::saveAllWritesWithoutAMessage()
{
    MainWindow* window = openAndChange();
    QVERIFY(window);
    QVERIFY(m_fixture->trigger(u"mTsaveall"_s));
    QVERIFY(!window->titles().isModified());
    QVERIFY(m_fixture->services.messages.isEmpty());
    // Finds the edited genre in the catalogue encoding, with its quotes replaced.
    QVERIFY(m_fixture->readFile(u"data/medias.tvd"_s) != m_original);
    QVERIFY(m_fixture->readFile(u"data/medias.tvd"_s).contains("Komedie '\xC8R'"));
    QVERIFY(window->close());
    // Saving cleared the modified flag, so this close asks nothing.
    QVERIFY(m_fixture->services.messages.isEmpty());
}

void MainWindowCloseTest::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Uložit vše") << u"menu"_s;
    QTest::newRow("save button") << u"button"_s;
}

void MainWindowCloseTest::failedSaveIsReported()
{
    QFETCH(QString, how);
    MainWindow* window = openAndChange();
    QVERIFY(window);
    // The target is a folder: no one, root included, can replace it with a file.
    QVERIFY(QFile::remove(m_fixture->path(u"data/medias.tvd"_s)));
    QVERIFY(QDir().mkdir(m_fixture->path(u"data/medias.tvd"_s)));

    // Both ways must report the same error.
    if (how == u"menu")
        QVERIFY(m_fixture->trigger(u"mTsaveall"_s));
    else
        QTest::mouseClick(m_fixture->child<ImageButton>(u"imgBut(9)"_s), Qt::LeftButton);
    // One error that names the full target path, and the list stays modified so the edit is not
    // lost.
    QCOMPARE(m_fixture->services.messages.size(), 1);
    const FakePlatformServices::Message& message = m_fixture->services.messages[0];
    QCOMPARE(message.icon, MessageIcon::Error);
    QVERIFY2(message.text.contains(m_fixture->path(u"data/medias.tvd"_s)),
             qPrintable(message.text));
    QVERIFY(window->titles().isModified());
}

void MainWindowCloseTest::failedSaveOnClosingKeepsTheWindow()
{
    MainWindow* window = openAndChange();
    QVERIFY(window);
    // data/ is a regular file now: the catalogue cannot be written below it.
    QVERIFY(QDir(m_fixture->path(u"data"_s)).removeRecursively());
    m_fixture->writeFile(u"data"_s, "not a folder");

    // Yes to the save question; the save then fails, so close returns false with both the question
    // and the error recorded.
    m_fixture->services.answers.enqueue(MessageAnswer::Yes);
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QVERIFY(window->titles().isModified());
    QCOMPARE(m_fixture->services.messages.size(), 2);
    QCOMPARE(m_fixture->services.messages[1].icon, MessageIcon::Error);
    QVERIFY(m_fixture->services.messages[1].text.contains(m_fixture->path(u"data/medias.tvd"_s)));

    // Once the folder is back, the next close saves and ends.
    QVERIFY(QFile::remove(m_fixture->path(u"data"_s)));
    QVERIFY(QDir().mkdir(m_fixture->path(u"data"_s)));
    // Each question takes one answer from the queue, so the second close needs its own.
    m_fixture->services.answers.enqueue(MessageAnswer::Yes);
    QVERIFY(window->close());
    QVERIFY(m_fixture->readFile(u"data/medias.tvd"_s).contains("Komedie"));
}

void MainWindowCloseTest::catalogueFullAtTheLimit()
{
    MainWindow* window = m_fixture->open();
    QVERIFY(window);
    // Two records are far from the limit; once MaxTitles records are written and loaded straight
    // into the list, it reports full.
    QVERIFY(!window->titles().isFull());
    m_fixture->writeFullCatalogue();
    window->titles().load(m_fixture->path(u"data/medias.tvd"_s));
    QVERIFY(window->titles().isFull());
}

QTEST_MAIN(MainWindowCloseTest)
#include "tst_main_window_close.moc"
