#include "store/record_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;
using TestFiles::writeBytes;

namespace {

FileResult saveRecords(const QString& path, const std::vector<TextRecord>& records)
{
    return RecordFile::save(path, 3, qsizetype(records.size()),
                            [&](qsizetype i) -> const TextRecord& { return records[size_t(i)]; });
}

const std::vector<TextRecord> sample{TextRecord::fromFields({u"1"_s, u"Kůň"_s, u"a\r\nb"_s}),
                                     TextRecord::fromFields({u"2"_s, QString(), u", "_s})};
const QByteArray sampleBytes = "\"1\",\"K\xF9\xF2\",\"a\r\nb\"\r\n\"2\",\"\",\", \"\r\n";

} // namespace

class TestRecordFile final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void savesAndLoads();
    void createsMissingFolder();
    void replacesOldFile();
    void missingOrUnreadableReadsEmpty();
    void writeText();

    void failureKeepsOldFile_data();
    void failureKeepsOldFile();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecordFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecordFile::savesAndLoads()
{
    const QString path = m_dir->filePath(u"records.tvd"_s);
    const FileResult result = saveRecords(path, sample);
    QVERIFY2(result.ok(), qPrintable(result.reason()));
    QCOMPARE(readBytes(path), sampleBytes);

    const RecordFormat::ReadResult read = RecordFile::load(path, 3, 32767);
    QVERIFY(!read.damaged);
    QCOMPARE(read.records.size(), sample.size());
    QVERIFY(read.records == sample);
}

void TestRecordFile::createsMissingFolder()
{
    const QString path = m_dir->filePath(u"data/deeper/records.tvd"_s);
    QVERIFY(saveRecords(path, sample).ok());
    QCOMPARE(readBytes(path), sampleBytes);
}

void TestRecordFile::replacesOldFile()
{
    const QString path = m_dir->filePath(u"records.tvd"_s);
    QVERIFY(writeBytes(path, QByteArray(5000, 'o')));
    QVERIFY(saveRecords(path, sample).ok());
    QCOMPARE(readBytes(path), sampleBytes);
    // The temporary file of the safe write is gone.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"records.tvd"_s});
}

void TestRecordFile::missingOrUnreadableReadsEmpty()
{
    const RecordFormat::ReadResult missing =
        RecordFile::load(m_dir->filePath(u"none.tvd"_s), 3, 10);
    QVERIFY(missing.records.empty());
    QVERIFY(!missing.damaged);

    const RecordFormat::ReadResult folder = RecordFile::load(m_dir->path(), 3, 10);
    QVERIFY(folder.records.empty());
    QVERIFY(!folder.damaged);
}

void TestRecordFile::writeText()
{
    const QString path = m_dir->filePath(u"print/preview.htm"_s);
    QVERIFY(RecordFile::writeText(path, u"<p>Příliš 中</p>\r\n"_s).ok());
    QCOMPARE(readBytes(path), QByteArray("<p>P\xF8\xEDli\x9A ?</p>\r\n"));
}

void TestRecordFile::failureKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("blocker"); // made a regular file before saving
    QTest::addColumn<QString>("folder");  // made a folder before saving

    // Root passes permission bits, so these are failures that stop root as well.
    QTest::newRow("data is a regular file") << u"data/medias.tvd"_s << u"data"_s << QString();
    QTest::newRow("parent of data is a regular file")
        << u"program/data/medias.tvd"_s << u"program"_s << QString();
    QTest::newRow("target is a folder")
        << u"data/medias.tvd"_s << QString() << u"data/medias.tvd"_s;
}

void TestRecordFile::failureKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(QString, blocker);
    QFETCH(QString, folder);

    const QByteArray old = "old contents\r\n";
    if (!blocker.isEmpty())
        QVERIFY(writeBytes(m_dir->filePath(blocker), old));
    if (!folder.isEmpty())
        QVERIFY(QDir().mkpath(m_dir->filePath(folder)));

    const QString path = m_dir->filePath(target);
    const FileResult records = saveRecords(path, sample);
    QVERIFY(!records.ok());
    QVERIFY(!records);
    QCOMPARE(records.path(), path);
    QVERIFY(!records.reason().isEmpty());

    const FileResult text = RecordFile::writeText(path, u"x"_s);
    QVERIFY(!text.ok());
    QVERIFY(!text.reason().isEmpty());

    if (!blocker.isEmpty())
        QCOMPARE(readBytes(m_dir->filePath(blocker)), old);
    if (!folder.isEmpty())
        QVERIFY(QFileInfo(m_dir->filePath(folder)).isDir());
}

void TestRecordFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("limit"); // bytes the file may grow to

    // A small text fits in Qt's write buffer, whose failing flush commit() alone would not
    // notice; a large one is written in pieces, and a later piece can be the one to fail.
    QTest::newRow("one byte too many") << 0 << 4096;
    QTest::newRow("far too many") << 2000 << 4096;
    QTest::newRow("fails after pieces written") << 8000 << 300000;
}

void TestRecordFile::fullDiskKeepsOldFile()
{
    QFETCH(int, records);
    QFETCH(int, limit);
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    const QByteArray old = "\"old\",\"file\",\"stays\"\r\n";
    QVERIFY(writeBytes(path, old));

    std::vector<TextRecord> big;
    for (int i = 0; i < records; ++i)
        big.push_back(
            TextRecord::fromFields({QString::number(i), QString(40, u'ž'), u"poznámka"_s}));
    if (big.empty()) // 4085 + 1 + 1 + 3 * 3 + 1 = 4096 + 1 bytes
        big.push_back(TextRecord::fromFields({QString(4085, u'x'), u"a"_s, u"b"_s}));
    const qsizetype size = RecordFormat::appendedSize(big.front(), 3);
    QVERIFY(records > 0 || size == limit + 1);
    QVERIFY(size * qsizetype(big.size()) > limit);

    // A file-size limit stands in for a full disk; root is bound by it too. SIGXFSZ is
    // ignored so that the write reports the failure instead of ending the process.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(3);
        const FileResult result = saveRecords(path, big);
        if (result.ok())
            _exit(1);
        _exit(result.reason().isEmpty() ? 2 : 0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // 1: reported success, 2: no reason, 3: no limit

    QCOMPARE(readBytes(path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"medias.tvd"_s});

    // Without the limit the same save goes through.
    QVERIFY(saveRecords(path, big).ok());
    QCOMPARE(RecordFile::load(path, 3, 32767).records, big);
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_record_file.moc"
