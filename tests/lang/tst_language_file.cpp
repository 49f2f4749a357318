/*
 * Checks how LanguageFile::parse and LanguageFile::load read language files. Each line holds a
 * 16-bit key, a blank, and a text that starts at the sixth character, whatever the key's length.
 * The tests cover lookup, the three line ends, the first bad line with its number and reason,
 * Windows-1250 decoding, and missing or unreadable files.
 */
#include "lang/language_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// On a parse failure it warns and returns an empty LanguageFile, so the row fails in its
// comparisons instead of stopping here.
LanguageFile parsed(const QString& text)
{
    LanguageFile::Error error;
    const std::optional<LanguageFile> file =
        LanguageFile::parse(text, QStringLiteral("lang.abc"), &error);
    if (!file)
        qWarning("%s", qPrintable(error.message()));
    return file.value_or(LanguageFile());
}

} // namespace

class LanguageFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void lineEnds_data();
    void lineEnds();
    void badLine_data();
    void badLine();
    void loadsWindows1250();
    void missingFile();
    void unreadableFile();
};

void LanguageFileTest::lookup_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");

    QTest::newRow("four-digit key") << u"0042 Tavrino"_s << 42 << true << u"Tavrino"_s;
    QTest::newRow("short key loses the first characters")
        << u"42 Tavrino"_s << 42 << true << u"vrino"_s;
    QTest::newRow("five-digit key keeps a blank")
        << u"00042 Tavrino"_s << 42 << true << u" Tavrino"_s;
    QTest::newRow("blanks inside and around the text kept")
        << u"0042  a  b  "_s << 42 << true << u" a  b  "_s;
    QTest::newRow("key and blank only") << u"0042 "_s << 42 << true << u"??????"_s;
    QTest::newRow("line ends before the sixth character")
        << u"42 ab"_s << 42 << true << u"??????"_s;
    // A later line with the same key replaces an earlier one, even when its text is empty.
    QTest::newRow("last line wins")
        << u"0042 first\r\n0043 x\r\n0042 second"_s << 42 << true << u"second"_s;
    QTest::newRow("empty text of a later line wins")
        << u"0042 first\r\n0042 "_s << 42 << true << u"??????"_s;
    QTest::newRow("empty lines skipped") << u"\r\n\r\n0042 a\r\n\r\n"_s << 42 << true << u"a"_s;
    QTest::newRow("unknown key") << u"0042 a"_s << 43 << false << QString();
    QTest::newRow("key 0") << u"0000 zero"_s << 0 << true << u"zero"_s;
    QTest::newRow("largest key") << u"32767 x"_s << 32767 << true << u" x"_s;
    QTest::newRow("negative key") << u"-001 minus"_s << -1 << true << u"minus"_s;
    QTest::newRow("smallest key") << u"-32768 x"_s << -32768 << true << u"8 x"_s;
    QTest::newRow("many leading zeros") << u"000000000042 x"_s << 42 << true << u"0000042 x"_s;
    QTest::newRow("tab belongs to the text") << u"0042 \tx"_s << 42 << true << u"\tx"_s;
    // An empty file parses without error to a file with no keys.
    QTest::newRow("empty file") << QString() << 42 << false << QString();
}

void LanguageFileTest::lookup()
{
    QFETCH(QString, content);
    QFETCH(int, key);
    QFETCH(bool, present);
    QFETCH(QString, text);

    LanguageFile::Error error;
    const std::optional<LanguageFile> file =
        LanguageFile::parse(content, QStringLiteral("lang.abc"), &error);
    QVERIFY2(file, qPrintable(error.message()));
    // An unknown key is not contained and its text is empty.
    QCOMPARE(file->contains(static_cast<qint16>(key)), present);
    QCOMPARE(file->text(static_cast<qint16>(key)), text);
}

void LanguageFileTest::lineEnds_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("CR LF") << u"\r\n"_s;
    QTest::newRow("LF") << u"\n"_s;
    QTest::newRow("CR") << u"\r"_s;
}

void LanguageFileTest::lineEnds()
{
    QFETCH(QString, lineEnd);
    // Every line end splits lines alike. A trailing blank stays in the text, and empty lines are
    // skipped.
    const LanguageFile file = parsed(
        QStringList{u"0042 a"_s, QString(), u"0043 b "_s, u"0044 "_s, QString()}.join(lineEnd));
    QCOMPARE(file.text(42), u"a"_s);
    QCOMPARE(file.text(43), u"b "_s);
    QCOMPARE(file.text(44), u"??????"_s);
}

void LanguageFileTest::badLine_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("what");

    QTest::newRow("begins with a blank") << u" 0042 x"_s << 1 << u"begins with a blank"_s;
    QTest::newRow("blanks only") << u"0042 a\r\n   "_s << 2 << u"only blanks"_s;
    QTest::newRow("no blank") << u"0042"_s << 1 << u"no blank"_s;
    QTest::newRow("tab is no blank") << u"0042\tx"_s << 1 << u"no blank"_s;
    QTest::newRow("comment line") << u"0042 a\r\n; comment"_s << 2 << u"\";\" is not a number"_s;
    QTest::newRow("letters in the key") << u"00x2 a"_s << 1 << u"\"00x2\" is not a number"_s;
    QTest::newRow("sign only") << u"- a"_s << 1 << u"not a number"_s;
    QTest::newRow("key beyond 16 bits") << u"32768 a"_s << 1 << u"32768 is beyond"_s;
    QTest::newRow("key below 16 bits") << u"-32769 a"_s << 1 << u"-32769 is beyond"_s;
    QTest::newRow("empty lines counted")
        << u"0042 a\r\n\r\n\nabc def\r\n"_s << 4 << u"not a number"_s;
    QTest::newRow("first bad line reported")
        << u"0042 a\r\nx y\r\n 0043"_s << 2 << u"not a number"_s;
}

void LanguageFileTest::badLine()
{
    QFETCH(QString, content);
    QFETCH(int, line);
    QFETCH(QString, what);

    LanguageFile::Error error;
    // The path is kept as given, and the message names the path, the line and the reason.
    QVERIFY(!LanguageFile::parse(content, QStringLiteral("/opt/tavrino/lang.abc"), &error));
    QCOMPARE(error.kind, LanguageFile::Error::Kind::BadLine);
    QCOMPARE(error.path, u"/opt/tavrino/lang.abc"_s);
    QCOMPARE(error.line, line);
    QVERIFY2(error.what.contains(what), qPrintable(error.what));
    const QString message = error.message();
    QVERIFY2(message.contains(u"/opt/tavrino/lang.abc"_s), qPrintable(message));
    QVERIFY2(message.contains(u"line %1"_s.arg(line)), qPrintable(message));
    QVERIFY2(message.contains(error.what), qPrintable(message));
}

void LanguageFileTest::loadsWindows1250()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"lang.abc"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // "Žá&nr:" and "Půjčen&o:" in Windows-1250, then a key whose text is lost.
    QVERIFY(file.write("0048 \x8e\xe1&nr:\r\n0057 P\xf9j\xe8"
                       "en&o:\r\n0066 \r\n") > 0);
    file.close();

    LanguageFile::Error error;
    const std::optional<LanguageFile> language = LanguageFile::load(path, &error);
    QVERIFY2(language, qPrintable(error.message()));
    QCOMPARE(language->text(48), u"Žá&nr:"_s);
    QCOMPARE(language->text(57), u"Půjčen&o:"_s);
    QCOMPARE(language->text(66), u"??????"_s);
}

void LanguageFileTest::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lang.abc"_s);
    LanguageFile::Error error;
    QVERIFY(!LanguageFile::load(path, &error));
    QCOMPARE(error.kind, LanguageFile::Error::Kind::NotFound);
    QCOMPARE(error.path, path);
    QCOMPARE(error.line, 0);
    QVERIFY(error.message().contains(QDir::toNativeSeparators(path)));
}

void LanguageFileTest::unreadableFile()
{
    // A directory in the file's place: present, yet not a file that can be read.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lang.abc"_s);
    // The check is on the path as given.
    QVERIFY(QDir(dir.path()).mkdir(u"lang.abc"_s));
    LanguageFile::Error error;
    QVERIFY(!LanguageFile::load(path, &error));
    QCOMPARE(error.kind, LanguageFile::Error::Kind::Unreadable);
    QVERIFY2(error.message().contains(path), qPrintable(error.message()));
}

QTEST_GUILESS_MAIN(LanguageFileTest)
#include "tst_language_file.moc"
