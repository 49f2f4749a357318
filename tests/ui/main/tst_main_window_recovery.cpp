/*
 * Tests the recovery copy that MainWindow keeps beside data/medias.tvd while titles are unsaved.
 * init writes a two-title catalogue and works out in advance the bytes that a save writes after
 * openAndChange. copyExists waits for the recovery worker before looking for the file, so the
 * checks see a finished background write or removal. The tests cover writing the copy and removing
 * it on save, undo or close, offering it again at the next start, and ending from outside.
 */
#include "lang/message_texts.h"
#include "main_window_fixture.h"
#include "store/recovery_copy.h"

#include <QDateTime>
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

// The recovery copy of unsaved titles: written while there are any, gone once there are
// none, offered back at the next start.
class MainWindowRecoveryTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aChangeIsCopiedAndASaveRemovesTheCopy();
    void nothingLeftUnsavedRemovesTheCopy_data();
    void nothingLeftUnsavedRemovesTheCopy();
    void theNextStartOffersTheCopy_data();
    void theNextStartOffersTheCopy();
    void endedFromOutsideKeepsTheCopyAndClosesWithoutAsking();

private:
    MainWindow* openAndChange();
    QString copyPath() const { return RecoveryCopy::pathOf(m_fixture->path(u"data/medias.tvd"_s)); }
    bool copyExists() const
    {
        // Waiting first finishes any write or removal the worker still has running before the file
        // is checked.
        m_fixture->window()->recovery().waitForWorker();
        return QFile::exists(copyPath());
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
    QByteArray m_original;
    QByteArray m_changed; // the catalogue as a save after openAndChange() writes it
};

void MainWindowRecoveryTest::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_original = MainWindowFixture::catalogueBytes({
        MainWindowFixture::title(u"1"_s, u"Pelíšky"_s),
        MainWindowFixture::title(u"2"_s, u"Kolja"_s),
    });
    // Change also stores subtitles 0 from the unticked box, so the expected save holds that field
    // besides the genre.
    m_changed = MainWindowFixture::catalogueBytes({
        MainWindowFixture::title(u"1"_s, u"Pelíšky"_s),
        MainWindowFixture::title(
            u"2"_s, u"Kolja"_s,
            {{MediaField::genre, u"Komedie"_s}, {MediaField::subtitles, u"0"_s}}),
    });
    m_fixture->writeFile(u"data/medias.tvd"_s, m_original);
}

MainWindow* MainWindowRecoveryTest::openAndChange()
{
    MainWindow* window = m_fixture->open();
    // Null on any failure, which the callers check with QVERIFY.
    if (!window)
        return nullptr;
    window->selectRow(1);
    window->detailPanel()->setText(MediaField::genre, u"Komedie"_s);
    return m_fixture->trigger(u"mTsave"_s) ? window : nullptr;
}

void MainWindowRecoveryTest::aChangeIsCopiedAndASaveRemovesTheCopy()
{
    MainWindow* window = m_fixture->open();
    QVERIFY(window);
    // A 20 ms interval lets the periodic copy appear well within the 10 s wait.
    window->recovery().setInterval(std::chrono::milliseconds(20));
    window->selectRow(1);
    window->detailPanel()->setText(MediaField::genre, u"Komedie"_s);
    QVERIFY(m_fixture->trigger(u"mTsave"_s));
    QTRY_VERIFY_WITH_TIMEOUT(copyExists(), 10000);
    // What a save would write, while the catalogue itself is untouched.
    QCOMPARE(TestFiles::readBytes(copyPath()), m_changed);
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_original);

    QVERIFY(m_fixture->trigger(u"mTsaveKey"_s));
    // No copy may remain after the save; copyExists waits for the worker, so a removal done in the
    // background is seen.
    QVERIFY(!copyExists());
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_changed);
    QVERIFY(m_fixture->services.messages.isEmpty());
}

void MainWindowRecoveryTest::nothingLeftUnsavedRemovesTheCopy_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("undo back to the saved titles") << u"undo"_s;
    QTest::newRow("closing question answered Ne") << u"no"_s;
    QTest::newRow("closing question answered Ano") << u"yes"_s;
}

void MainWindowRecoveryTest::nothingLeftUnsavedRemovesTheCopy()
{
    QFETCH(QString, how);
    MainWindow* window = openAndChange();
    QVERIFY(window);
    // The copy is written directly here instead of waiting for the timer.
    QVERIFY(window->writeRecoveryCopy());
    QVERIFY(copyExists());
    if (how == u"undo") {
        QVERIFY(m_fixture->trigger(u"mTundo"_s));
        QVERIFY(!window->titles().isModified());
    } else {
        // The queued answer goes to the closing question. Yes saves, so the file then holds
        // m_changed, while No keeps m_original.
        m_fixture->services.answers.enqueue(how == u"yes" ? MessageAnswer::Yes : MessageAnswer::No);
        QVERIFY(window->close());
    }
    QVERIFY(!copyExists());
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), how == u"yes" ? m_changed : m_original);
}

void MainWindowRecoveryTest::theNextStartOffersTheCopy_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("Ano restores as unsaved changes") << true;
    QTest::newRow("Ne sets the copy aside") << false;
}

void MainWindowRecoveryTest::theNextStartOffersTheCopy()
{
    QFETCH(bool, restore);
    MainWindow* first = openAndChange();
    QVERIFY(first);
    QVERIFY(first->endFromOutside());
    // Later than the catalogue whatever the file system's clock steps are.
    QFile copy(copyPath());
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QVERIFY(copy.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
    copy.close();

    // The answer is queued before open because the question is asked while the window opens.
    m_fixture->services.answers.enqueue(restore ? MessageAnswer::Yes : MessageAnswer::No);
    MainWindow* window = m_fixture->open();
    QVERIFY(window);
    QCOMPARE(m_fixture->services.messages.size(), 1);
    const FakePlatformServices::Message& question = m_fixture->services.messages[0];
    QCOMPARE(question.text, m_fixture->texts().text(TextKey::RestoreRecoveryCopy));
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(window->titles().title(1).text(MediaField::genre), restore ? u"Komedie"_s : QString());
    QCOMPARE(window->titles().isModified(), restore);
    QCOMPARE(window->isWindowModified(), restore);
    // The catalogue file is untouched either way. Restoring only brings the titles back as
    // modified.
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_original);
    const QStringList setAside =
        QDir(m_fixture->path(u"data"_s)).entryList({u"medias.tvd.recovery-*"_s}, QDir::Files);
    if (restore) {
        QVERIFY(setAside.isEmpty());
        QVERIFY(m_fixture->trigger(u"mTsaveKey"_s));
        QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_changed);
        QVERIFY(!copyExists());
    } else {
        QCOMPARE(setAside.size(), 1);
        // The set-aside name ends with 8 digits, a dash and 6 digits.
        QVERIFY(QRegularExpression(u"^medias\\.tvd\\.recovery-[0-9]{8}-[0-9]{6}$"_s)
                    .match(setAside[0])
                    .hasMatch());
        QCOMPARE(m_fixture->readFile(u"data/"_s + setAside[0]), m_changed);
        QVERIFY(!copyExists());
    }
    // Asked once: a restored copy is not offered again after the catalogue was saved, a
    // declined one is out of the way.
    m_fixture->open();
    // Still one message, so the third open asked nothing.
    QCOMPARE(m_fixture->services.messages.size(), 1);
}

void MainWindowRecoveryTest::endedFromOutsideKeepsTheCopyAndClosesWithoutAsking()
{
    MainWindow* window = openAndChange();
    QVERIFY(window);
    QVERIFY(window->endFromOutside());
    // close succeeds without any question even though titles were unsaved.
    QVERIFY(window->close());
    QVERIFY(m_fixture->services.messages.isEmpty());
    QCOMPARE(TestFiles::readBytes(copyPath()), m_changed);
    QVERIFY(copyExists());
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_original);
}

QTEST_MAIN(MainWindowRecoveryTest)
#include "tst_main_window_recovery.moc"
