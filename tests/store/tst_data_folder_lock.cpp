/*
 * Tests DataFolderLock, which guards a data folder with a tavrino.lock file inside it. acquire
 * returns Locked, HeldByAnother with the holder's process id and host name, or Failed. The cases
 * cover a second lock in the same process, release on destruction, and stale locks left by an
 * ended process or by another computer that stopped refreshing. They also cover a real second
 * process, a refresh that changes only the file's time, and a missing folder. main doubles as the
 * helper that the second-process case starts with --try-lock.
 */
#include "store/data_folder_lock.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A lock file as QLockFile writes it: process id, program, host name, host id, boot id.
QByteArray lockFileFor(qint64 processId, const QString& hostName, const QByteArray& hostId)
{
    return QByteArray::number(processId) + "\ntavrino\n" + hostName.toUtf8() + '\n' + hostId +
           '\n' + QSysInfo::bootUniqueId() + '\n';
}

// A process id that no process has: one of a child that has ended.
qint64 endedProcessId()
{
    QProcess child;
    // A short-lived child; once it has finished, its id belongs to no running process.
    child.start(u"true"_s, {});
    child.waitForFinished();
    return child.processId() > 0 ? child.processId() : 999999;
}

} // namespace

class DataFolderLockTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondLockSeesTheFirstHolder();
    void releasedLockCanBeTaken();
    void lockOfAnEndedProcessIsTakenOver();
    void lockOfAnotherComputer_data();
    void lockOfAnotherComputer();
    void secondProcessIsKeptOff();
    void refreshKeepsTheHolderDetails();
    void missingFolderFails();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DataFolderLockTest::init()
{
    // A fresh folder for every test; reassigning destroys the previous QTemporaryDir.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void DataFolderLockTest::secondLockSeesTheFirstHolder()
{
    DataFolderLock first(m_dir->path());
    QCOMPARE(first.acquire(), DataFolderLock::State::Locked);
    // The lock file sits in the guarded folder under the name tavrino.lock.
    QCOMPARE(first.path(), m_dir->filePath(u"tavrino.lock"_s));
    QVERIFY(QFileInfo(first.path()).isFile());

    DataFolderLock second(m_dir->path());
    QCOMPARE(second.acquire(), DataFolderLock::State::HeldByAnother);
    // The holder's details come from the lock file: this same process and this host.
    QCOMPARE(second.holder().processId, QCoreApplication::applicationPid());
    QCOMPARE(second.holder().hostName, QSysInfo::machineHostName());
    // Asking did not disturb the holder.
    QCOMPARE(first.state(), DataFolderLock::State::Locked);
    QVERIFY(QFileInfo(first.path()).isFile());
}

void DataFolderLockTest::releasedLockCanBeTaken()
{
    {
        DataFolderLock first(m_dir->path());
        QCOMPARE(first.acquire(), DataFolderLock::State::Locked);
    }
    // Destroying the lock removed its file, so nothing stands in the way of the next one.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"tavrino.lock"_s)));
    DataFolderLock second(m_dir->path());
    QCOMPARE(second.acquire(), DataFolderLock::State::Locked);
}

void DataFolderLockTest::lockOfAnEndedProcessIsTakenOver()
{
    // What a program that crashed on this computer leaves behind, an hour old or a second.
    QVERIFY(TestFiles::writeBytes(
        m_dir->filePath(u"tavrino.lock"_s),
        lockFileFor(endedProcessId(), QSysInfo::machineHostName(), QSysInfo::machineUniqueId())));
    DataFolderLock lock(m_dir->path());
    QCOMPARE(lock.acquire(), DataFolderLock::State::Locked);

    DataFolderLock other(m_dir->path());
    // After the takeover the file names this process.
    QCOMPARE(other.acquire(), DataFolderLock::State::HeldByAnother);
    QCOMPARE(other.holder().processId, QCoreApplication::applicationPid());
}

void DataFolderLockTest::lockOfAnotherComputer_data()
{
    QTest::addColumn<int>("minutesOld");
    QTest::addColumn<bool>("takenOver");
    // The holder refreshes its lock every minute: an old one is a program that is gone.
    QTest::newRow("refreshed a minute ago") << 1 << false;
    QTest::newRow("not refreshed for an hour") << 60 << true;
}

void DataFolderLockTest::lockOfAnotherComputer()
{
    QFETCH(int, minutesOld);
    QFETCH(bool, takenOver);

    const QString path = m_dir->filePath(u"tavrino.lock"_s);
    // The process id is our own: on this computer it would be alive.
    QVERIFY(TestFiles::writeBytes(
        path, lockFileFor(QCoreApplication::applicationPid(), u"pokladna-2"_s, "another-host-id")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The file's modification time is set back by the given minutes.
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * minutesOld),
                             QFileDevice::FileModificationTime));
    file.close();

    DataFolderLock lock(m_dir->path());
    if (takenOver) {
        QCOMPARE(lock.acquire(), DataFolderLock::State::Locked);
        return;
    }
    QCOMPARE(lock.acquire(), DataFolderLock::State::HeldByAnother);
    QCOMPARE(lock.holder().hostName, u"pokladna-2"_s);
    QCOMPARE(lock.holder().processId, QCoreApplication::applicationPid());
    // A refused lock leaves the holder's file where it was.
    QVERIFY(QFileInfo(path).isFile());
}

void DataFolderLockTest::secondProcessIsKeptOff()
{
    DataFolderLock ours(m_dir->path());
    QCOMPARE(ours.acquire(), DataFolderLock::State::Locked);

    // Another process asks for the same folder: this test program, in its helper role.
    QProcess other;
    // Runs this same program again, which takes main's --try-lock branch.
    other.start(QCoreApplication::applicationFilePath(), {u"--try-lock"_s, m_dir->path()});
    QVERIFY(other.waitForFinished(30000));
    // Exit code 0 only when the helper found the folder held by another.
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()).trimmed(),
             u"held by %1 on %2"_s.arg(QCoreApplication::applicationPid())
                 .arg(QSysInfo::machineHostName()));
}

void DataFolderLockTest::refreshKeepsTheHolderDetails()
{
    DataFolderLock lock(m_dir->path());
    // Refresh fails while no lock is held.
    QVERIFY(!lock.refresh());
    QCOMPARE(lock.acquire(), DataFolderLock::State::Locked);
    const QByteArray before = TestFiles::readBytes(lock.path());
    QFile file(lock.path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Set an hour back so that a refresh shows as a new time.
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                             QFileDevice::FileModificationTime));
    file.close();

    QVERIFY(lock.refresh());
    // Refresh moved the modification time to within the last minute.
    QVERIFY(QFileInfo(lock.path()).lastModified().secsTo(QDateTime::currentDateTime()) < 60);
    // Only the time changed: the holder details in the file are as before.
    QCOMPARE(TestFiles::readBytes(lock.path()), before);
}

void DataFolderLockTest::missingFolderFails()
{
    // A folder that does not exist; acquire fails and does not create it.
    DataFolderLock lock(m_dir->filePath(u"gone"_s));
    QCOMPARE(lock.acquire(), DataFolderLock::State::Failed);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"gone"_s)));
}

// "--try-lock FOLDER": the second process of secondProcessIsKeptOff.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Exactly the program name, the flag and one folder.
    if (arguments.size() == 3 && arguments.at(1) == u"--try-lock") {
        DataFolderLock lock(arguments.at(2));
        // Any other state exits with 1, which makes the second-process test fail.
        if (lock.acquire() != DataFolderLock::State::HeldByAnother)
            return 1;
        std::printf("held by %lld on %s\n", static_cast<long long>(lock.holder().processId),
                    qPrintable(lock.holder().hostName));
        return 0;
    }
    // Without the helper flag, the tests run as usual; main is written out so it can serve both
    // roles.
    DataFolderLockTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_data_folder_lock.moc"
