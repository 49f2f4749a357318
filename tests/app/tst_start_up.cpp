/*
 * Tests the program's start and end. The in-process cases call StartUp::openDataFolder on a folder
 * inside a fresh temporary directory, whose assets/samples/data holds a genre list that a new data
 * folder copies. It returns a lock on success, or null plus one message when the folder is held
 * elsewhere. The other cases run the built program (TAVRINO_EXECUTABLE) as a child process with a
 * private XDG_DATA_HOME. They check the lock between two running programs, the quit-when-idle mode
 * and usage errors with no display. snapshot records path, size and modification time of every
 * entry, so a case can show a tree is unchanged.
 */
#include "app/start_up.h"
#include "lang/texts.h"
#include "support/fake_platform_services.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Every file below the folder with its size and time, to show that nothing was touched.
QStringList snapshot(const QString& folder)
{
    QStringList files;
    // Hidden is needed so that dot files, such as the leftovers of a save, are listed too.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files << info.filePath() + u' ' + QString::number(info.size()) + u' ' +
                     info.lastModified().toString(Qt::ISODateWithMs);
    }
    // Sorting makes two snapshots comparable whatever order the iterator visits entries in.
    files.sort();
    return files;
}

} // namespace

class StartUpTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newFolderIsLockedAndMadeReady();
    void folderHeldByAnotherIsLeftUntouched();
    void leftoversOfAKilledSaveRemoved();
    void theProgramKeepsASecondOneOff();
    void quitsOnceIdleWhenAsked();
    void aWrongCommandLineNeedsNoDisplay_data();
    void aWrongCommandLineNeedsNoDisplay();

private:
    DataLocation given(const QString& name) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void StartUpTest::init()
{
    // A new directory for every case, so no lock or data carries over between cases.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(m_dir->filePath(u"assets/samples/data"_s)));
    QVERIFY(
        TestFiles::writeBytes(m_dir->filePath(u"assets/samples/data/genre.txt"_s), "Drama\r\n"));
}

DataLocation StartUpTest::given(const QString& name) const
{
    // The data folder is named by the case; the second path points at the assets that hold the
    // samples.
    return {DataMode::Given, ProgramFolder(m_dir->filePath(name), m_dir->filePath(u"assets"_s))};
}

void StartUpTest::newFolderIsLockedAndMadeReady()
{
    FakePlatformServices services;
    const DataLocation location = given(u"shop/katalog"_s);
    const std::unique_ptr<DataFolderLock> lock =
        StartUp::openDataFolder(location, services, Texts());
    QVERIFY(lock);
    QCOMPARE(lock->state(), DataFolderLock::State::Locked);
    QVERIFY(services.messages.isEmpty());
    // The genre list is copied byte for byte from assets/samples/data, and the catalogue is
    // created empty.
    QCOMPARE(TestFiles::readBytes(location.folder.pickListFile(u"genre"_s)), "Drama\r\n");
    QCOMPARE(QFileInfo(location.folder.catalogueFile()).size(), 0);
}

void StartUpTest::folderHeldByAnotherIsLeftUntouched()
{
    const DataLocation location = given(u"shop"_s);
    QVERIFY(QDir().mkpath(location.folder.dataRoot()));
    // The holder is this same test process, which is why the expected message below names this
    // process's PID and host.
    DataFolderLock other(location.folder.dataRoot());
    QCOMPARE(other.acquire(), DataFolderLock::State::Locked);
    // The other program may be saving right now.
    QVERIFY(QDir().mkpath(location.folder.path(u"data"_s)));
    // A file that looks like a save in progress must survive, since the folder is not ours.
    QVERIFY(TestFiles::writeBytes(location.folder.catalogueFile() + u".1x2y3"_s, "new"));
    const QStringList before = snapshot(m_dir->path());

    FakePlatformServices services;
    QVERIFY(!StartUp::openDataFolder(location, services, Texts()));
    QCOMPARE(services.messages.size(), 1);
    const FakePlatformServices::Message& message = services.messages.first();
    QVERIFY2(
        message.text.contains(u"je otevřený v jiném programu Tavrino (proces %1 na počítači %2)"_s
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QSysInfo::machineHostName())),
        qPrintable(message.text));
    QVERIFY(message.text.contains(QDir::toNativeSeparators(location.folder.dataRoot())));
    QCOMPARE(message.title, u"Tavrino"_s);
    // No data/ was made in the held folder, nothing else changed.
    QCOMPARE(snapshot(m_dir->path()), before);
}

// Once the folder is ours, what a killed save left beside the data files goes; nothing else.
void StartUpTest::leftoversOfAKilledSaveRemoved()
{
    const DataLocation location = given(u"shop"_s);
    const ProgramFolder& folder = location.folder;
    QVERIFY(QDir().mkpath(folder.path(u"data"_s)));
    const QString data = folder.path(u"data"_s);
    // Each of these files holds its own name as content, so the check below can tell that it was
    // not rewritten.
    for (const QString& name : {u"medias.tvd"_s, u"medias.tvd~"_s, u"clients.tvd"_s,
                                u".medias.tvd.my-notes"_s, u"genre.txt"_s})
        QVERIFY(TestFiles::writeBytes(data + u'/' + name, name.toUtf8()));
    // By the expected listing, these three go while .medias.tvd.my-notes stays.
    for (const QString& name : {u".medias.tvd.1x2y3"_s, u".medias.tvd~.q"_s, u".clients.tvd.zz9"_s})
        QVERIFY(TestFiles::writeBytes(data + u'/' + name, "stale"));

    FakePlatformServices services;
    const std::unique_ptr<DataFolderLock> lock =
        StartUp::openDataFolder(location, services, Texts());
    QVERIFY(lock);
    // QDir::Name sorting puts the dot file first.
    QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{u".medias.tvd.my-notes"_s, u"clients.tvd"_s, u"genre.txt"_s,
                          u"medias.tvd"_s, u"medias.tvd~"_s}));
    QCOMPARE(TestFiles::readBytes(data + u"/medias.tvd~"_s), "medias.tvd~");
}

void StartUpTest::theProgramKeepsASecondOneOff()
{
    const QString folder = m_dir->filePath(u"shop"_s);
    const QString lockFile = QDir(folder).filePath(DataFolderLock::fileName());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display, and XDG_DATA_HOME keeps whatever the program writes
    // there inside the temporary directory.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_DATA_HOME"_s, m_dir->filePath(u"home"_s));
    const QStringList arguments{u"--data"_s, folder};

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(TAVRINO_EXECUTABLE), arguments);
    QVERIFY(first.waitForStarted());
    DataFolderLock probe(folder);
    // medias.tvd appears once the first program has the folder ready; only then is the probe sure
    // to find it held.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(QDir(folder).filePath(u"data/medias.tvd"_s)).isFile(),
                             60000);
    QCOMPARE(probe.acquire(), DataFolderLock::State::HeldByAnother);
    // The lock records its holder's process ID, which must be the first program's.
    QCOMPARE(probe.holder().processId, first.processId());

    const QStringList before = snapshot(folder);
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(TAVRINO_EXECUTABLE), arguments);
    QVERIFY(second.waitForStarted());
    // It says so on its error output, and shows the same in a message box that waits.
    QByteArray said;
    // readAllStandardError drains what it returns, and QTRY evaluates the expression again on each
    // try, so += keeps the earlier pieces.
    QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError())
                                 .contains("(proces " + QByteArray::number(first.processId())),
                             60000);
    QVERIFY2(said.contains(QSysInfo::machineHostName().toUtf8()), said.constData());
    // The second program waits in its message box, so it is killed instead of awaited.
    second.kill();
    second.waitForFinished();
    QCOMPARE(snapshot(folder), before);
    QCOMPARE(first.state(), QProcess::Running);

    // A crash leaves the lock file behind; the next program takes it over.
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished());
    QVERIFY(QFileInfo(lockFile).isFile());
    // Once its holder process is gone, the left-behind file does not block the lock.
    QCOMPARE(probe.acquire(), DataFolderLock::State::Locked);
}

// How a start is timed from outside: the program ends by itself once its window is up and
// idle, says how much CPU that took, and leaves its data folder free.
void StartUpTest::quitsOnceIdleWhenAsked()
{
    const QString folder = m_dir->filePath(u"shop"_s);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_DATA_HOME"_s, m_dir->filePath(u"home"_s));
    environment.insert(u"TAVRINO_QUIT_WHEN_IDLE"_s, u"1"_s);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAVRINO_EXECUTABLE), {u"--data"_s, folder});
    QVERIFY(program.waitForFinished(60000)); // only to tell a hang
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QList<QByteArray> words = program.readAllStandardOutput().trimmed().split(' ');
    // Six words on stdout, "idle" first and a positive number third; the other words are not
    // checked.
    QCOMPARE(words.size(), 6);
    QCOMPARE(words.first(), "idle");
    bool isNumber = false;
    QVERIFY(words[2].toDouble(&isNumber) > 0 && isNumber);
    // After the program ends, its folder lock is free again.
    QCOMPARE(DataFolderLock(folder).acquire(), DataFolderLock::State::Locked);
}

void StartUpTest::aWrongCommandLineNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s};
    QTest::newRow("data without a folder") << QStringList{u"--data"_s};
    QTest::newRow("stray argument") << QStringList{u"extra"_s};
}

// No display at all: the usage error is printed and the program ends with its code, where
// Qt would otherwise abort for want of a display.
void StartUpTest::aWrongCommandLineNeedsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display variables and no platform set, a GUI start would have nothing to connect to.
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    environment.insert(u"XDG_DATA_HOME"_s, m_dir->filePath(u"home"_s));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAVRINO_EXECUTABLE), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Usage errors end with code 2 and a message on stderr.
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(!program.readAllStandardError().trimmed().isEmpty());
    // Nothing is created under XDG_DATA_HOME: the program stops before it writes there.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"home"_s)));
}

QTEST_MAIN(StartUpTest)
#include "tst_start_up.moc"
