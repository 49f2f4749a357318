/*
 * Checks how FileMessages words a FileError or a LoadReport through MessageTexts, and how
 * FileError::fromErrno sorts errno codes into kinds. The messages come either built in, in Czech,
 * or from a parsed language file. One test walks every kind and requires a distinct, fully filled
 * text for each. Others pin single wordings, such as the titles limit, the FIFO case and the
 * system text after the program's own. The load-problem rows check the path, the records read, a
 * fragment of the reason and the mention of a ".damaged" copy.
 */
#include "lang/file_messages.h"
#include "lang/message_texts.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;
using Kind = FileError::Kind;

class FileMessagesTest final : public QObject
{
    Q_OBJECT

private slots:
    void everyReasonHasItsOwnText();
    void systemTextFollowsOurs();
    void errnoKinds_data();
    void errnoKinds();
    void languageFileWordsThem();
    void loadProblem_data();
    void loadProblem();
};

void FileMessagesTest::everyReasonHasItsOwnText()
{
    const MessageTexts czech;
    QSet<QString> seen;
    // The loop takes the kinds from NoSpace to Other as one unbroken range of values. Amount,
    // limit and path are filled so that each text can fill its placeholders, and then no "%1" may
    // remain.
    for (int kind = int(Kind::NoSpace); kind <= int(Kind::Other); ++kind) {
        FileError error = FileError::of(Kind(kind));
        error.amount = 40000;
        error.limit = 32767;
        error.path = u"/x/data"_s;
        const QString text = FileMessages::reason(error, czech);
        QVERIFY2(!text.isEmpty() && !text.contains(u"%1"_s), qPrintable(text));
        QVERIFY2(!seen.contains(text), qPrintable(text));
        seen.insert(text);
    }
    FileError fifo = FileError::of(Kind::NotRegularFile);
    fifo.type = FileError::Type::Fifo;
    QVERIFY(FileMessages::reason(fifo, czech).contains(u"FIFO"_s));
    FileError titles = FileError::of(Kind::TooManyTitles);
    titles.amount = 40000;
    titles.limit = 32767;
    // The amount 40000 and the limit 32767 are both written into the text.
    QCOMPARE(FileMessages::reason(titles, czech),
             u"Katalog obsahuje 40000 titulů, ale jeho soubor jich pojme nejvýše 32767."_s);
    // A default FileError gives no reason at all.
    QVERIFY(FileMessages::reason(FileError(), czech).isEmpty());
}

void FileMessagesTest::systemTextFollowsOurs()
{
    // The reason is the built-in FileOtherFailure text up to its first "%", followed by the
    // system's own text for EIO.
    const FileError error = FileError::fromErrno(EIO);
    QCOMPARE(error.kind, Kind::Other);
    const QString text = FileMessages::reason(error, MessageTexts());
    const QString system = QString::fromLocal8Bit(std::strerror(EIO));
    QVERIFY(text.endsWith(system));
    QVERIFY(text.startsWith(MessageTexts::builtIn(TextKey::FileOtherFailure).section(u'%', 0, 0)));
}

void FileMessagesTest::errnoKinds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    // Both "no space" and "over quota" map to NoSpace.
    QTest::newRow("ENOSPC") << ENOSPC << int(Kind::NoSpace);
    QTest::newRow("EDQUOT") << EDQUOT << int(Kind::NoSpace);
    QTest::newRow("EACCES") << EACCES << int(Kind::PermissionDenied);
    QTest::newRow("ENOENT") << ENOENT << int(Kind::NotFound);
    QTest::newRow("EISDIR") << EISDIR << int(Kind::IsFolder);
    QTest::newRow("EROFS") << EROFS << int(Kind::ReadOnlyFileSystem);
    QTest::newRow("EFBIG") << EFBIG << int(Kind::FileSizeLimit);
    QTest::newRow("EIO") << EIO << int(Kind::Other);
}

void FileMessagesTest::errnoKinds()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    const FileError error = FileError::fromErrno(code);
    QCOMPARE(int(error.kind), kind);
    // fromErrno keeps the code and a system text alongside the kind.
    QCOMPARE(error.systemCode, code);
    QVERIFY(!error.systemText.isEmpty());
}

void FileMessagesTest::languageFileWordsThem()
{
    // Key 1200 words NoSpace and key 1212 words any other failure. Key 1220 words a load cut
    // short, with %1 the path and %2 the records read.
    const std::optional<LanguageFile> language = LanguageFile::parse(
        u"1200 The disk is full.\r\n1212 It failed: %1\r\n1220 %1: %2 read.\r\n"_s, u"lang.abc"_s,
        nullptr);
    QVERIFY(language);
    const MessageTexts english(*language);
    QCOMPARE(FileMessages::reason(FileError::fromErrno(ENOSPC), english), u"The disk is full."_s);
    QVERIFY(FileMessages::reason(FileError::fromErrno(EIO), english).startsWith(u"It failed: "_s));
    LoadReport report;
    report.path = u"/d/medias.tvd"_s;
    report.outcome = LoadReport::Outcome::CutShort;
    report.recordsRead = 7;
    // Key 1220 fills in the path and the 7 records read.
    QVERIFY(FileMessages::loadProblem(report, english).startsWith(u"/d/medias.tvd: 7 read."_s));
}

// The says column holds a fragment the text must contain. The keeps column tells whether the text
// mentions a ".damaged" copy.
void FileMessagesTest::loadProblem_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("errorKind");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("keeps");

    QTest::newRow("cut short") << int(LoadReport::Outcome::CutShort) << 0 << u"uprostřed záznamu"_s
                               << true;
    QTest::newRow("too many") << int(LoadReport::Outcome::TooManyRecords) << 0 << u"32767"_s
                              << true;
    QTest::newRow("stray text") << int(LoadReport::Outcome::StrayText) << 0 << u"mimo záznamy"_s
                                << true;
    // The text shows the amount of 256 MiB that loadProblem sets on every report.
    QTest::newRow("too big") << int(LoadReport::Outcome::Unreadable) << int(Kind::TooBigToRead)
                             << u"256 MiB"_s << true;
    QTest::newRow("FIFO") << int(LoadReport::Outcome::Unreadable) << int(Kind::NotRegularFile)
                          << u"obyčejný soubor"_s << false;
}

void FileMessagesTest::loadProblem()
{
    QFETCH(int, outcome);
    QFETCH(int, errorKind);
    QFETCH(QString, says);
    QFETCH(bool, keeps);
    LoadReport report;
    report.path = u"/data/medias.tvd"_s;
    report.outcome = LoadReport::Outcome(outcome);
    // An unreadable file has read nothing. The other outcomes read 1234 records, which the text
    // must report.
    report.recordsRead = outcome == int(LoadReport::Outcome::Unreadable) ? 0 : 1234;
    report.limit = 32767;
    report.error = FileError::of(Kind(errorKind));
    report.error.amount = qint64(256) * 1024 * 1024;
    const QString text = FileMessages::loadProblem(report, MessageTexts());
    // The path appears with the platform's separators.
    QVERIFY2(text.contains(QDir::toNativeSeparators(report.path)), qPrintable(text));
    if (report.recordsRead > 0)
        QVERIFY2(text.contains(u"Načtené záznamy: 1234, zbytek přečíst nelze."_s),
                 qPrintable(text));
    QVERIFY2(text.contains(says), qPrintable(text));
    QCOMPARE(text.contains(u".damaged"_s), keeps);

    // With everything else left as it was, a whole load gives no message.
    report.outcome = LoadReport::Outcome::Whole;
    QVERIFY(FileMessages::loadProblem(report, MessageTexts()).isEmpty());
}

QTEST_GUILESS_MAIN(FileMessagesTest)
#include "tst_file_messages.moc"
