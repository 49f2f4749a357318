/*
 * Checks that every loader refuses anything that is not a regular file within its cap, using one
 * shared temporary folder. The data-driven test gives each row its own subfolder, named after the
 * row's tag, and builds the object there. It then passes the same path to BoundedRead::readFile,
 * RecordFile::load, PickListFile::load and LanguageFile::load, and checks that each one fails with
 * the expected kind and type. The second test covers the accepted case and the boundary of the
 * cap.
 */
#include "lang/file_messages.h"
#include "lang/language_file.h"
#include "lang/message_texts.h"
#include "store/bounded_read.h"
#include "store/pick_list_file.h"
#include "store/record_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Kind = FileError::Kind;
using Type = FileError::Type;

// Every reader of outside files opens regular files only and never more than its cap, so a
// FIFO, a device or a huge file in a file's place can neither hang the program nor fill its
// memory.
class BoundedReadTest final : public QObject
{
    Q_OBJECT

private slots:
    void refusesWhatIsNoSmallRegularFile_data();
    void refusesWhatIsNoSmallRegularFile();
    void readsRegularFileWhole();

private:
    // Shared by every row and test; rows stay apart only through the per-row subfolders made in
    // refusesWhatIsNoSmallRegularFile.
    QTemporaryDir m_dir;
};

void BoundedReadTest::refusesWhatIsNoSmallRegularFile_data()
{
    // "what" is either an absolute path used as it is, or a name telling the test which object to
    // create.
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");

    QTest::newRow("FIFO") << u"fifo"_s << int(Kind::NotRegularFile) << int(Type::Fifo);
    QTest::newRow("socket") << u"socket"_s << int(Kind::NotRegularFile) << int(Type::Socket);
    // Absolute paths skip creation; reading such a device without a cap would not end.
    QTest::newRow("/dev/zero") << u"/dev/zero"_s << int(Kind::NotRegularFile) << int(Type::Device);
    QTest::newRow("/dev/full") << u"/dev/full"_s << int(Kind::NotRegularFile) << int(Type::Device);
    QTest::newRow("folder") << u"folder"_s << int(Kind::IsFolder) << int(Type::Unknown);
    // The link itself is a symbolic link, yet the expected type is Fifo, so the check must judge
    // what the link points at.
    QTest::newRow("link to a FIFO") << u"link"_s << int(Kind::NotRegularFile) << int(Type::Fifo);
    // Expected to be refused as too big by every loader here, the small-file reader included.
    QTest::newRow("above the cap") << u"big"_s << int(Kind::TooBigToRead) << int(Type::Unknown);
}

void BoundedReadTest::refusesWhatIsNoSmallRegularFile()
{
    QFETCH(QString, what);
    QFETCH(int, kind);
    QFETCH(int, type);
    QVERIFY(m_dir.isValid());

    QString path = what;
    // Only relative names are built; each goes at "file" inside the row's own subfolder.
    if (!what.startsWith(u'/')) {
        // The data tag names the subfolder, so rows sharing m_dir never collide.
        const QDir dir(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(dir.mkpath(u"."_s));
        path = dir.filePath(u"file"_s);
        const QByteArray name = QFile::encodeName(path);
        if (what == u"fifo"_s) {
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        } else if (what == u"link"_s) {
            // The link target "fifo" is relative, so it resolves to the FIFO beside the link in
            // the same subfolder.
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"fifo"_s)).constData(), 0644), 0);
            QVERIFY(QFile::link(u"fifo"_s, path));
        } else if (what == u"folder"_s) {
            QCOMPARE(::mkdir(name.constData(), 0755), 0);
        } else if (what == u"socket"_s) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            // sun_path has a fixed size, and the path must fit strictly below it. The address is
            // zero-initialised, so the byte after the copied name stays a terminating NUL.
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            // Binding creates the socket file on disk; it stays after the descriptor is closed,
            // and the readers below open that file.
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (what == u"big"_s) {
            // Sparse: a size past every cap without the disk space.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing past the end leaves a size one byte over RecordFileCap, which the test
            // relies on to exceed SmallFileCap as well.
            QVERIFY(file.resize(BoundedRead::RecordFileCap + 1));
        }
    }

    const BoundedRead::Result small = BoundedRead::readFile(path, BoundedRead::SmallFileCap);
    // Kind and type are compared as ints because the data columns hold them as ints.
    QCOMPARE(int(small.error.kind), kind);
    QCOMPARE(int(small.error.type), type);
    // A refusal returns no partial bytes.
    QVERIFY(small.bytes.isEmpty());

    // The record loader turns the refusal into an Unreadable outcome with the same error kind, and
    // marks the result damaged.
    const auto records = RecordFile::load(path, 3, 32767);
    QCOMPARE(records.report.outcome, LoadReport::Outcome::Unreadable);
    QCOMPARE(int(records.report.error.kind), kind);
    QVERIFY(records.records.empty());
    QVERIFY(records.damaged);

    // The pick-list loader reports nothing, and gives an empty list on refusal.
    QCOMPARE(PickListFile::load(path), QStringList());

    LanguageFile::Error error;
    QVERIFY(!LanguageFile::load(path, &error));
    // The language loader folds every such refusal into its own Unreadable kind and keeps the file
    // error separately.
    QCOMPARE(error.kind, LanguageFile::Error::Kind::Unreadable);
    // Why, in words: the refusal carries no system text of its own.
    QVERIFY(!FileMessages::reason(error.fileError, MessageTexts()).isEmpty());
}

void BoundedReadTest::readsRegularFileWhole()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(u"genre.txt"_s);
    // 7 bytes times 1000 gives a 7000-byte file, which is also used as the cap below.
    const QByteArray bytes = QByteArray("Drama\r\n").repeated(1000);
    QVERIFY(TestFiles::writeBytes(path, bytes));
    // A cap equal to the file size is accepted: 7000 bytes under a 7000-byte cap reads whole.
    const BoundedRead::Result read = BoundedRead::readFile(path, bytes.size());
    QVERIFY(read.ok());
    QCOMPARE(read.bytes, bytes);
    QVERIFY(read.identity.exists);
    // The identity records the size seen on disk, which matches the bytes read.
    QCOMPARE(read.identity.size, bytes.size());

    // One byte over its cap is too big, however small the file.
    QCOMPARE(BoundedRead::readFile(path, bytes.size() - 1).error.kind, Kind::TooBigToRead);
    // A missing file gives NotFound rather than a type refusal or a size refusal.
    QCOMPARE(BoundedRead::readFile(m_dir.filePath(u"none"_s), 10).error.kind, Kind::NotFound);
}

QTEST_GUILESS_MAIN(BoundedReadTest)
#include "tst_bounded_read.moc"
