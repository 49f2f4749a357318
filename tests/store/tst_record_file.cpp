#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "store/atomic_file.h"
#include "store/code_page.h"
#include "store/record_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;
using TestFiles::writeBytes;
using Kind = FileError::Kind;

namespace {

FileResult saveRecords(const QString& path, const std::vector<TextRecord>& records,
                       const RecordFile::SaveOptions& options = {})
{
    return RecordFile::save(
        path, 3, qsizetype(records.size()),
        [&](qsizetype i) -> const TextRecord& { return records[size_t(i)]; }, options);
}

RecordFile::SaveOptions basedOn(const FileState& state, bool overwrite = false)
{
    RecordFile::SaveOptions options;
    options.basis = state;
    options.overwriteChanged = overwrite;
    return options;
}

const std::vector<TextRecord> sample{TextRecord::fromFields({u"1"_s, u"Kůň"_s, u"a\r\nb"_s}),
                                     TextRecord::fromFields({u"2"_s, QString(), u", "_s})};
const QByteArray sampleBytes = "\"1\",\"K\xF9\xF2\",\"a\r\nb\"\r\n\"2\",\"\",\", \"\r\n";
const std::vector<TextRecord> other{TextRecord::fromFields({u"3"_s, u"x"_s, u"y"_s})};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// While set, link() fails as on a file system without hard links (FAT, many network
// shares). The program's calls reach this one: the core is linked in statically.
bool noHardLinks = false;

} // namespace

extern "C" int link(const char* from, const char* to) noexcept
{
    if (noHardLinks) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

namespace {

void setModified(const QString& path, qint64 seconds)
{
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimes(QFile::encodeName(path).constData(), times);
}

} // namespace

class RecordFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void savesAndLoads();
    void createsMissingFolder();
    void keepsPreviousVersion();
    void writesOverOnlyItsOwnBackup_data();
    void writesOverOnlyItsOwnBackup();
    void missingOrUnreadableReadsEmpty();
    void writeText();
    void encodesAsTheTextWriter_data();
    void encodesAsTheTextWriter();
    void encodesRecordsOfAnyShape();
    void readsInPiecesAsTheTextReader_data();
    void readsInPiecesAsTheTextReader();

    void failureKeepsOldFile_data();
    void failureKeepsOldFile();
    void savesThroughSymbolicLink();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();

    void changedOnDisk_data();
    void changedOnDisk();
    void keepsOriginalOfDamagedFile();
    void savesWhereFilesHaveOneName();
    void damageFoundInAnyPiece();
    void backupThatIsTheCurrentFile();
    void stoppedAtEveryStep_data();
    void stoppedAtEveryStep();
    void leftoversOfOthersStay();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void RecordFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void RecordFileTest::savesAndLoads()
{
    const QString path = m_dir->filePath(u"records.tvd"_s);
    const FileResult result = saveRecords(path, sample);
    QVERIFY2(result.ok(), qPrintable(FileMessages::reason(result.error(), MessageTexts())));
    QCOMPARE(readBytes(path), sampleBytes);

    const auto read = RecordFile::load(path, 3, 32767);
    QVERIFY(!read.damaged);
    QCOMPARE(read.report.outcome, LoadReport::Outcome::Whole);
    QCOMPARE(read.report.recordsRead, 2);
    QVERIFY(read.records == sample);
    QVERIFY(!read.state.keepOriginal);
    QCOMPARE(read.state.identity.size, sampleBytes.size());
    // The file as read is the file as saved.
    QCOMPARE(read.state.identity.hash, result.state().identity.hash);
}

void RecordFileTest::createsMissingFolder()
{
    const QString path = m_dir->filePath(u"data/deeper/records.tvd"_s);
    QVERIFY(saveRecords(path, sample).ok());
    QCOMPARE(readBytes(path), sampleBytes);
}

void RecordFileTest::keepsPreviousVersion()
{
    const QString path = m_dir->filePath(u"records.tvd"_s);
    const QString backup = path + u'~';
    const FileResult first = saveRecords(path, sample);
    QVERIFY(first.ok());
    QVERIFY(first.backup().isEmpty()); // nothing was there before
    QVERIFY(!QFile::exists(backup));

    QVERIFY(writeBytes(path, QByteArray(5000, 'o')));
    const FileResult second = saveRecords(path, sample);
    QVERIFY(second.ok());
    QCOMPARE(second.backup(), backup);
    QCOMPARE(readBytes(path), sampleBytes);
    QCOMPARE(readBytes(backup), QByteArray(5000, 'o'));

    // One generation: the next save moves it on, written over the longer old backup.
    QVERIFY(saveRecords(path, other).ok());
    QCOMPARE(readBytes(backup), sampleBytes);
    QCOMPARE(readBytes(path), QByteArray("\"3\",\"x\",\"y\"\r\n"));
    // No temporary file of the safe write or of the backup is left.
    QCOMPARE(filesIn(m_dir->path()), (QStringList{u"records.tvd"_s, u"records.tvd~"_s}));
}

void RecordFileTest::writesOverOnlyItsOwnBackup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("the backup has a second name") << u"hard link"_s;
    QTest::newRow("the backup is a symbolic link") << u"symbolic link"_s;
    QTest::newRow("the backup is a folder") << u"folder"_s;
}

// A save replaces only the name NAME~, never a file that is also reachable by another name.
void RecordFileTest::writesOverOnlyItsOwnBackup()
{
    QFETCH(QString, kind);
    const QString path = m_dir->filePath(u"records.tvd"_s);
    const QString backup = path + u'~';
    const QString elsewhere = m_dir->filePath(u"elsewhere.tvd"_s);
    const QByteArray previous = "\"0\",\"\",\"\"\r\n";
    QVERIFY(writeBytes(path, previous));
    QVERIFY(writeBytes(elsewhere, QByteArray(3000, 'e')));
    if (kind == u"hard link"_s)
        QCOMPARE(
            ::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(backup).constData()),
            0);
    else if (kind == u"symbolic link"_s)
        QVERIFY(QFile::link(elsewhere, backup));
    else
        QVERIFY(QDir().mkdir(backup));

    const FileResult saved = saveRecords(path, sample);
    QCOMPARE(readBytes(elsewhere), QByteArray(3000, 'e'));
    if (kind == u"folder"_s) {
        // Not replaced by a file, so the save fails and says where.
        QVERIFY(!saved.ok());
        QCOMPARE(readBytes(path), previous);
        QVERIFY(QFileInfo(backup).isDir());
        return;
    }
    QVERIFY2(saved.ok(), qPrintable(FileMessages::reason(saved.error(), MessageTexts())));
    QCOMPARE(readBytes(path), sampleBytes);
    QVERIFY(!QFileInfo(backup).isSymLink());
    QCOMPARE(readBytes(backup), previous);
}

void RecordFileTest::missingOrUnreadableReadsEmpty()
{
    const auto missing = RecordFile::load(m_dir->filePath(u"none.tvd"_s), 3, 10);
    QVERIFY(missing.records.empty());
    QVERIFY(!missing.damaged);
    QCOMPARE(missing.report.outcome, LoadReport::Outcome::NoFile);
    QVERIFY(!missing.state.identity.exists);

    const auto folder = RecordFile::load(m_dir->path(), 3, 10);
    QVERIFY(folder.records.empty());
    QVERIFY(folder.damaged);
    QCOMPARE(folder.report.outcome, LoadReport::Outcome::Unreadable);
    QCOMPARE(folder.report.error.kind, Kind::IsFolder);
}

void RecordFileTest::writeText()
{
    const QString path = m_dir->filePath(u"print/preview.htm"_s);
    QVERIFY(RecordFile::writeText(path, u"<p>Příliš 中</p>\r\n"_s).ok());
    QVERIFY(RecordFile::writeText(path, u"<p>Příliš 中</p>\r\n"_s).ok());
    QCOMPARE(readBytes(path), QByteArray("<p>P\xF8\xEDli\x9A ?</p>\r\n"));
    // Pages are made again at will: no backup of them.
    QCOMPARE(filesIn(QFileInfo(path).path()), QStringList{u"preview.htm"_s});
}

void RecordFileTest::encodesAsTheTextWriter_data()
{
    QTest::addColumn<QString>("field");

    // The save encodes eight units at a time: every kind of unit at every place in a block.
    const QStringList odd{u"\""_s,
                          u"ž"_s,
                          u"中"_s,
                          u"😀"_s,
                          QString(QChar(0xD800)),
                          QString(QChar(0xDC00)),
                          u"€"_s,
                          QString(QChar(u'\0'))};
    for (const QString& unit : odd) {
        for (int at = 0; at < 10; ++at) {
            QString field = QString(20, u'a');
            field.insert(at, unit);
            QTest::addRow("U+%04X at %d", unit[0].unicode(), at) << field;
        }
    }
    QTest::newRow("pair split by a block's end") << QString(7, u'x') + u"😀😀😀"_s;
    QTest::newRow("lone high surrogate at the end") << QString(9, u'x') + QChar(0xD83D);
    QTest::newRow("Czech") << u"Příliš žluťoučký kůň úpěl ďábelské ódy, \"řekl\" 中"_s;
}

void RecordFileTest::encodesAsTheTextWriter()
{
    QFETCH(QString, field);
    const std::vector<TextRecord> records{TextRecord::fromFields({field, u"1"_s, field})};
    QString text;
    RecordFormat::append(text, records[0], 3);
    const QByteArray encoded = RecordFile::encodeRecords(
        3, 1, [&](qsizetype i) -> const TextRecord& { return records[size_t(i)]; });
    QCOMPARE(encoded, CodePage::encode(text));
}

// A whole record is encoded at once and its fields laid out after: fields of every length
// around the copy's block size, empty ones, and records with fewer or more fields than the
// file has, one after another in a single buffer.
void RecordFileTest::encodesRecordsOfAnyShape()
{
    std::vector<TextRecord> records;
    for (int length = 0; length <= 40; ++length) {
        const QString field = QString(length, u'ř');
        records.push_back(TextRecord::fromFields({field, QString(40 - length, u'"'), {}}));
        records.push_back(TextRecord::fromFields({{}, field, u"x"_s + field}));
    }
    records.push_back(TextRecord::fromFields({u"two"_s, u"fields"_s}));
    records.push_back(TextRecord::fromFields({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}));
    records.push_back(TextRecord::fromFields({u"pair 😀"_s, u"b"_s, u"c"_s, u"d"_s}));
    records.push_back(TextRecord(3));

    QString text;
    for (const TextRecord& record : records)
        RecordFormat::append(text, record, 3);
    const QByteArray encoded = RecordFile::encodeRecords(
        3, qsizetype(records.size()),
        [&](qsizetype i) -> const TextRecord& { return records[size_t(i)]; });
    QCOMPARE(encoded, CodePage::encode(text));
}

void RecordFileTest::readsInPiecesAsTheTextReader_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // The reader takes the file in pieces of 256 KiB: every delimiter must read the same
    // when a piece ends right before or after it.
    const qsizetype piece = 256 * 1024;
    for (const QByteArray& tail : {QByteArray("a,b\r\nc\r\n"), QByteArray("\"a\"\r\n,\"b\"x,c\r"),
                                   QByteArray("a\r,b,\"\"\"")}) {
        for (qsizetype shift = 0; shift < tail.size() + 2; ++shift) {
            QByteArray bytes = "\"" + QByteArray(piece - shift - 1, 'n') + "\"," + tail;
            bytes += bytes.repeated(2);
            QTest::addRow("%s at piece end -%d", tail.toHex().constData(), int(shift)) << bytes;
        }
    }
    QTest::newRow("one record over several pieces")
        << "a,\"" + QByteArray(3 * piece + 7, '\xE8') + "\",c\r\nd,e";
}

void RecordFileTest::readsInPiecesAsTheTextReader()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(u"records.tvd"_s);
    QVERIFY(writeBytes(path, bytes));
    const auto loaded = RecordFile::load(path, 3, 32767);
    const RecordFormat::ReadResult read = RecordFormat::read(CodePage::decode(bytes), 3, 32767);
    QVERIFY(loaded.records == read.records);
    QCOMPARE(loaded.damaged, read.damaged);
    QCOMPARE(loaded.state.identity.size, bytes.size());
}

void RecordFileTest::failureKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("blocker"); // made a regular file before saving
    QTest::addColumn<QString>("folder");  // made a folder before saving
    QTest::addColumn<QString>("fifo");    // made a FIFO before saving
    QTest::addColumn<QString>("link");    // a symbolic link to /dev/null
    QTest::addColumn<int>("kind");

    // Root passes permission bits, so these are failures that stop root as well.
    QTest::newRow("data is a regular file")
        << u"data/medias.tvd"_s << u"data"_s << QString() << QString() << QString()
        << int(Kind::FolderNotCreated);
    QTest::newRow("parent of data is a regular file")
        << u"program/data/medias.tvd"_s << u"program"_s << QString() << QString() << QString()
        << int(Kind::FolderNotCreated);
    QTest::newRow("target is a folder") << u"data/medias.tvd"_s << QString() << u"data/medias.tvd"_s
                                        << QString() << QString() << int(Kind::IsFolder);
    QTest::newRow("target is a FIFO") << u"medias.tvd"_s << QString() << QString()
                                      << u"medias.tvd"_s << QString() << int(Kind::NotRegularFile);
    QTest::newRow("target links to a device")
        << u"medias.tvd"_s << QString() << QString() << QString() << u"medias.tvd"_s
        << int(Kind::NotRegularFile);
}

void RecordFileTest::failureKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(QString, blocker);
    QFETCH(QString, folder);
    QFETCH(QString, fifo);
    QFETCH(QString, link);
    QFETCH(int, kind);

    const QByteArray old = "old contents\r\n";
    if (!blocker.isEmpty())
        QVERIFY(writeBytes(m_dir->filePath(blocker), old));
    if (!folder.isEmpty())
        QVERIFY(QDir().mkpath(m_dir->filePath(folder)));
    if (!fifo.isEmpty())
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir->filePath(fifo)).constData(), 0644), 0);
    if (!link.isEmpty())
        QVERIFY(QFile::link(u"/dev/null"_s, m_dir->filePath(link)));

    const QString path = m_dir->filePath(target);
    const FileResult records = saveRecords(path, sample);
    QVERIFY(!records.ok());
    QVERIFY(!records);
    QCOMPARE(records.path(), path);
    QCOMPARE(int(records.error().kind), kind);
    QVERIFY(!FileMessages::reason(records.error(), MessageTexts()).isEmpty());

    const FileResult text = RecordFile::writeText(path, u"x"_s);
    QVERIFY(!text.ok());
    QCOMPARE(int(text.error().kind), kind);

    if (!blocker.isEmpty())
        QCOMPARE(readBytes(m_dir->filePath(blocker)), old);
    if (!folder.isEmpty())
        QVERIFY(QFileInfo(m_dir->filePath(folder)).isDir());
    struct stat status;
    if (!fifo.isEmpty()) {
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
    if (!link.isEmpty())
        QCOMPARE(QFileInfo(path).symLinkTarget(), u"/dev/null"_s);
    // Nothing was left beside it.
    QCOMPARE(filesIn(QFileInfo(path).path()).filter(u".medias"_s), QStringList());
}

void RecordFileTest::savesThroughSymbolicLink()
{
    QVERIFY(QDir(m_dir->path()).mkdir(u"real"_s));
    const QString real = m_dir->filePath(u"real/medias.tvd"_s);
    const QString link = m_dir->filePath(u"medias.tvd"_s);
    QVERIFY(writeBytes(real, "old\r\n"));
    QVERIFY(QFile::link(u"real/medias.tvd"_s, link));

    QVERIFY(saveRecords(link, sample).ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(real), sampleBytes);
    QCOMPARE(readBytes(real + u'~'), QByteArray("old\r\n"));
}

void RecordFileTest::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("limit");   // bytes the file may grow to
    QTest::addColumn<bool>("backup"); // a backup of an older version is there

    // A large text is written in pieces, and a later piece can be the one to fail.
    QTest::newRow("one byte too many") << 0 << 4096 << false;
    QTest::newRow("far too many") << 2000 << 4096 << false;
    QTest::newRow("fails after pieces written") << 8000 << 300000 << false;
    // The backup of the last save stays the one to undo it with.
    QTest::newRow("with the last backup") << 8000 << 300000 << true;
}

void RecordFileTest::fullDiskKeepsOldFile()
{
    QFETCH(int, records);
    QFETCH(int, limit);
    QFETCH(bool, backup);
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    const QByteArray old = "\"old\",\"file\",\"stays\"\r\n";
    QVERIFY(writeBytes(path, old));
    if (backup)
        QVERIFY(writeBytes(path + u'~', QByteArray(1000, 'b')));

    std::vector<TextRecord> big;
    for (int i = 0; i < records; ++i)
        big.push_back(
            TextRecord::fromFields({QString::number(i), QString(40, u'ž'), u"poznámka"_s}));
    if (big.empty()) // 4085 + 1 + 1 + 3 * 3 + 1 = 4096 + 1 bytes
        big.push_back(TextRecord::fromFields({QString(4085, u'x'), u"a"_s, u"b"_s}));
    const qsizetype size = RecordFormat::appendedSize(big.front(), 3);
    QVERIFY(records > 0 || size == limit + 1);
    QVERIFY(size * qsizetype(big.size()) > limit);

    // A file-size limit stands in for a full disk; root is bound by it too. Without
    // ignoreFileSizeSignal() the first write past it would end the process with SIGXFSZ.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ignoreFileSizeSignal();
        const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(3);
        const FileResult result = saveRecords(path, big);
        if (result.ok())
            _exit(1);
        _exit(result.error().kind == Kind::FileSizeLimit ? 0 : 2);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the child was ended by a signal");
    QCOMPARE(WEXITSTATUS(status), 0); // 1: reported success, 2: another reason, 3: no limit

    QCOMPARE(readBytes(path), old);
    if (backup) {
        QCOMPARE(readBytes(path + u'~'), QByteArray(1000, 'b'));
        QCOMPARE(filesIn(m_dir->path()), (QStringList{u"medias.tvd"_s, u"medias.tvd~"_s}));
    } else {
        QCOMPARE(filesIn(m_dir->path()), QStringList{u"medias.tvd"_s});
    }

    // Without the limit the same save goes through.
    QVERIFY(saveRecords(path, big).ok());
    QCOMPARE(RecordFile::load(path, 3, 32767).records, big);
}

void RecordFileTest::changedOnDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");

    QTest::newRow("nothing") << u"nothing"_s << false;
    QTest::newRow("rewritten, same size, just after") << u"same size"_s << true;
    QTest::newRow("rewritten, same size and time") << u"same size and time"_s << true;
    QTest::newRow("rewritten, other size") << u"other size"_s << true;
    QTest::newRow("deleted") << u"deleted"_s << true;
    QTest::newRow("only touched") << u"touched"_s << false;
    QTest::newRow("replaced by a copy of itself") << u"copy"_s << false;
}

void RecordFileTest::changedOnDisk()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);
    const QString path = m_dir->filePath(u"records.tvd"_s);
    QVERIFY(writeBytes(path, sampleBytes));
    setModified(path, 1000000000); // long ago: the size and time alone may decide
    const FileState state = RecordFile::load(path, 3, 32767).state;

    QByteArray now = sampleBytes;
    if (change == u"same size"_s || change == u"same size and time"_s) {
        now[2] = '9';
        QVERIFY(writeBytes(path, now));
        if (change == u"same size and time"_s)
            setModified(path, 1000000000);
    } else if (change == u"other size"_s) {
        now += "\"4\",\"\",\"\"\r\n";
        QVERIFY(writeBytes(path, now));
    } else if (change == u"deleted"_s) {
        QVERIFY(QFile::remove(path));
        now.clear();
    } else if (change == u"touched"_s) {
        setModified(path, 1100000000);
    } else if (change == u"copy"_s) {
        QVERIFY(writeBytes(path + u".new"_s, sampleBytes));
        QVERIFY(::rename(QFile::encodeName(path + u".new"_s).constData(),
                         QFile::encodeName(path).constData()) == 0);
    }

    const FileResult result = saveRecords(path, other, basedOn(state));
    QCOMPARE(result.changedOnDisk(), changed);
    if (changed) {
        // Nothing was written; the user decides, and may overwrite.
        QCOMPARE(readBytes(path), now);
        QVERIFY(!FileMessages::reason(result.error(), MessageTexts()).isEmpty());
        const FileResult overwritten = saveRecords(path, other, basedOn(state, true));
        QVERIFY(overwritten.ok());
    } else {
        QVERIFY2(result.ok(), qPrintable(FileMessages::reason(result.error(), MessageTexts())));
    }
    QCOMPARE(RecordFile::load(path, 3, 32767).records, other);

    // What a save leaves is the basis of the next one; a file that appears is a change.
    const FileResult next =
        saveRecords(path, sample,
                    basedOn(result.ok() ? result.state() : RecordFile::load(path, 3, 32767).state));
    QVERIFY2(next.ok(), qPrintable(FileMessages::reason(next.error(), MessageTexts())));
    QVERIFY(QFile::remove(path));
    const FileState missing = RecordFile::load(path, 3, 32767).state;
    QVERIFY(writeBytes(path, "\"5\",\"\",\"\"\r\n"));
    QVERIFY(saveRecords(path, sample, basedOn(missing)).changedOnDisk());
}

void RecordFileTest::keepsOriginalOfDamagedFile()
{
    const QString path = m_dir->filePath(u"records.tvd"_s);
    const QByteArray damaged = sampleBytes + "\"3\",\"cut";
    QVERIFY(writeBytes(path, damaged));
    auto loaded = RecordFile::load(path, 3, 32767);
    QVERIFY(loaded.damaged);
    QVERIFY(loaded.state.keepOriginal);

    const FileResult first = saveRecords(path, loaded.records, basedOn(loaded.state));
    QVERIFY2(first.ok(), qPrintable(FileMessages::reason(first.error(), MessageTexts())));
    QCOMPARE(first.keptOriginal(), path + u".damaged"_s);
    QCOMPARE(readBytes(path + u".damaged"_s), damaged);
    QCOMPARE(readBytes(path), sampleBytes);
    QVERIFY(!first.state().keepOriginal);

    // Later saves keep nothing more ...
    const FileResult second = saveRecords(path, loaded.records, basedOn(first.state()));
    QVERIFY(second.ok());
    QVERIFY(second.keptOriginal().isEmpty());

    // ... and a file damaged again never overwrites the first kept one.
    const QByteArray again = "\"x\",\"y\"";
    QVERIFY(writeBytes(path, again));
    loaded = RecordFile::load(path, 3, 32767);
    const FileResult third = saveRecords(path, loaded.records, basedOn(loaded.state));
    QCOMPARE(third.keptOriginal(), path + u".damaged.2"_s);
    QCOMPARE(readBytes(path + u".damaged"_s), damaged);
    QCOMPARE(readBytes(path + u".damaged.2"_s), again);
}

// Where a file can have only one name, the backup and the damaged file's copy are copies,
// and every save still goes through.
void RecordFileTest::savesWhereFilesHaveOneName()
{
    const QString path = m_dir->filePath(u"records.tvd"_s);
    const QByteArray damaged = sampleBytes + "\"3\",\"cut";
    QVERIFY(writeBytes(path, damaged));
    const auto loaded = RecordFile::load(path, 3, 32767);
    noHardLinks = true;
    const auto linksBack = qScopeGuard([] { noHardLinks = false; });

    const FileResult first = saveRecords(path, sample, basedOn(loaded.state));
    QVERIFY2(first.ok(), qPrintable(FileMessages::reason(first.error(), MessageTexts())));
    QCOMPARE(readBytes(path + u".damaged"_s), damaged);
    QCOMPARE(readBytes(path + u'~'), damaged);
    for (const auto& records : {other, sample}) {
        const QByteArray before = readBytes(path);
        const FileResult next = saveRecords(path, records);
        QVERIFY2(next.ok(), qPrintable(FileMessages::reason(next.error(), MessageTexts())));
        QCOMPARE(RecordFile::load(path, 3, 32767).records, records);
        QCOMPARE(readBytes(path + u'~'), before);
    }
    QCOMPARE(filesIn(m_dir->path()),
             (QStringList{u"records.tvd"_s, u"records.tvd.damaged"_s, u"records.tvd~"_s}));
}

// The reader that takes the file in pieces finds a damaged record where the text reader
// does, wherever the pieces end.
void RecordFileTest::damageFoundInAnyPiece()
{
    const RecordFormat::ReadRules strict{true, 0};
    const QByteArray good = sampleBytes + "\"3\",\"x\",\"y\"\r\n";
    const QByteArray bytes = good + QByteArray("\"4\",\"a\0b\",\"c\"\r\n\"5\",\"\",\"\"\r\n", 24);
    const RecordFormat::ReadResult text =
        RecordFormat::read(CodePage::decode(bytes), 3, 32767, strict);
    QCOMPARE(text.stop, RecordFormat::ReadStop::Damaged);
    QCOMPARE(text.damage, RecordFormat::Damage::NulByte);
    QCOMPARE(text.damageOffset, good.size());
    QCOMPARE(text.records.size(), size_t(3));
    for (const qsizetype piece : {1, 2, 3, 5, 16, 4096}) {
        const RecordFormat::ReadResult pieces =
            RecordFile::readInPieces(bytes, 3, 32767, piece, strict);
        QCOMPARE(pieces.records, text.records);
        QCOMPARE(pieces.damage, text.damage);
        QCOMPARE(pieces.damageOffset, text.damageOffset);
    }
}

// A save after one that failed between the two names, or a backup made by hand as a hard
// link: NAME~ is already the current file, and the save leaves nothing else behind.
void RecordFileTest::backupThatIsTheCurrentFile()
{
    const QString path = m_dir->filePath(u"records.tvd"_s);
    const QByteArray previous = "\"0\",\"\",\"\"\r\n";
    QVERIFY(writeBytes(path, previous));
    QCOMPARE(
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(path + u'~').constData()), 0);
    for (const auto& records : {sample, other}) {
        const QByteArray before = readBytes(path);
        const FileResult saved = saveRecords(path, records);
        QVERIFY2(saved.ok(), qPrintable(FileMessages::reason(saved.error(), MessageTexts())));
        QCOMPARE(readBytes(path + u'~'), before);
        QCOMPARE(filesIn(m_dir->path()), (QStringList{u"records.tvd"_s, u"records.tvd~"_s}));
    }
}

void RecordFileTest::stoppedAtEveryStep_data()
{
    QTest::addColumn<int>("stepNumber");
    QTest::addColumn<bool>("killed"); // else the step fails
    QTest::addColumn<bool>("backup"); // a backup of an older version is there
    QTest::addColumn<bool>("links");  // the disk has hard links

    const std::pair<AtomicFile::Step, const char*> steps[] = {
        {AtomicFile::Step::Opening, "opening"},
        {AtomicFile::Step::Writing, "writing"},
        {AtomicFile::Step::Syncing, "syncing"},
        {AtomicFile::Step::BackupLinked, "second name made"},
        {AtomicFile::Step::BackupKept, "backups traded"},
        {AtomicFile::Step::Renamed, "renamed"},
    };
    for (const auto& [step, name] : steps) {
        for (const bool killed : {true, false}) {
            // Past the rename a save can no longer fail.
            if (!killed && step == AtomicFile::Step::Renamed)
                continue;
            for (const bool backup : {true, false}) {
                for (const bool links : {true, false}) {
                    QTest::addRow("%s %s, %s, %s", killed ? "killed" : "failed", name,
                                  backup ? "with a backup" : "first backup",
                                  links ? "hard links" : "copies")
                        << int(step) << killed << backup << links;
                }
            }
        }
    }
}

// At whatever step a save is killed or fails, the file and its backup are whole, and once
// the leftovers are removed (as at the next start) nothing else of the save is in the
// folder. A save that failed changed nothing; one killed before its rename leaves the
// backup it found; one killed after it, the file it replaced.
void RecordFileTest::stoppedAtEveryStep()
{
    QFETCH(int, stepNumber);
    const auto step = AtomicFile::Step(stepNumber);
    QFETCH(bool, killed);
    QFETCH(bool, backup);
    QFETCH(bool, links);
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    const QByteArray current = "\"current\",\"\",\"\"\r\n";
    const QByteArray older = "\"older\",\"\",\"\"\r\n";
    QVERIFY(writeBytes(path, current));
    if (backup)
        QVERIFY(writeBytes(path + u'~', older));
    std::vector<TextRecord> big;
    for (int i = 0; i < 4000; ++i) // several pieces
        big.push_back(TextRecord::fromFields({QString::number(i), QString(80, u'ž'), u"n"_s}));

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        noHardLinks = !links;
        AtomicFile::setStepHook([&](AtomicFile::Step at) {
            if (at != step)
                return true;
            if (killed)
                _exit(9);
            errno = EIO;
            return false;
        });
        const FileResult result = saveRecords(path, big);
        _exit(result.ok() ? 0 : result.error().systemCode == EIO ? 1 : 2);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), killed ? 9 : 1);

    if (!killed) {
        QCOMPARE(filesIn(m_dir->path()), backup ? (QStringList{u"medias.tvd"_s, u"medias.tvd~"_s})
                                                : QStringList{u"medias.tvd"_s});
    }
    AtomicFile::removeLeftovers(path);
    const bool replaced = killed && step == AtomicFile::Step::Renamed;
    const QByteArray file = readBytes(path);
    if (replaced)
        QCOMPARE(RecordFile::load(path, 3, 32767).records, big);
    else
        QCOMPARE(file, current);
    const bool hasBackup = backup || (killed && step >= AtomicFile::Step::BackupKept);
    if (hasBackup) {
        QCOMPARE(filesIn(m_dir->path()), (QStringList{u"medias.tvd"_s, u"medias.tvd~"_s}));
        QCOMPARE(readBytes(path + u'~'), replaced || !backup ? current : older);
    } else {
        QCOMPARE(filesIn(m_dir->path()), QStringList{u"medias.tvd"_s});
    }
}

// Only names of the form a save makes are removed, whoever else keeps files there.
void RecordFileTest::leftoversOfOthersStay()
{
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    QVERIFY(writeBytes(path, "x"));
    const QStringList others{u".medias.tvd.notes.txt"_s, u".medias.tvd.TOOLONGX"_s,
                             u".medias.tvdx.abc"_s,      u"medias.tvd.abc"_s,
                             u".clients.tvd.abc"_s,      u".medias.tvd~"_s};
    for (const QString& name : others)
        QVERIFY(writeBytes(m_dir->filePath(name), "keep"));
    for (const QString& name :
         {u".medias.tvd.a1b2c"_s, u".medias.tvd~.zz"_s, u".medias.tvd.damaged.3.x9"_s})
        QVERIFY(writeBytes(m_dir->filePath(name), "stale"));
    QVERIFY(QDir().mkdir(m_dir->filePath(u".medias.tvd.dir"_s)));

    AtomicFile::removeLeftovers(path);
    QStringList expected = others;
    expected << u"medias.tvd"_s;
    expected.sort();
    QCOMPARE(filesIn(m_dir->path()), expected);
    QVERIFY(QFileInfo(m_dir->filePath(u".medias.tvd.dir"_s)).isDir());
}

QTEST_GUILESS_MAIN(RecordFileTest)
#include "tst_record_file.moc"
