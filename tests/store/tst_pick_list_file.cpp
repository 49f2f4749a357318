/*
 * Tests PickListFile::load, which turns a pick-list file into one entry per line, by writing each
 * row's bytes to a temporary genre.txt and comparing the list it returns.
 */
#include "store/pick_list_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class PickListFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void missingFile();
};

// Lines end at CR LF or LF and a last line end adds no entry, so a lone CR LF gives one empty
// entry while an empty file gives none. Empty lines stay in place, text is kept as written without
// trimming or unquoting, non-ASCII bytes are decoded through the code page, and order and
// duplicates are kept.
void PickListFileTest::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("CR LF") << QByteArray("DVD\r\nCD\r\n") << QStringList{u"DVD"_s, u"CD"_s};
    QTest::newRow("LF") << QByteArray("DVD\nCD\n") << QStringList{u"DVD"_s, u"CD"_s};
    QTest::newRow("no final line end") << QByteArray("DVD\r\nCD") << QStringList{u"DVD"_s, u"CD"_s};
    QTest::newRow("empty line in the middle")
        << QByteArray("DVD\r\n\r\nCD\r\n") << QStringList{u"DVD"_s, QString(), u"CD"_s};
    QTest::newRow("empty lines at both ends")
        << QByteArray("\r\nDVD\r\n\r\n") << QStringList{QString(), u"DVD"_s, QString()};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("taken exactly")
        << QByteArray("  a, b \r\n\"x\"\r\n") << QStringList{u"  a, b "_s, u"\"x\""_s};
    QTest::newRow("code page") << QByteArray("\xE8\x65\x9A\x74ina\r\nsloven\xE8ina\r\n")
                               << QStringList{u"čeština"_s, u"slovenčina"_s};
    QTest::newRow("no sorting, duplicates kept")
        << QByteArray("b\r\na\r\nb\r\n") << QStringList{u"b"_s, u"a"_s, u"b"_s};
}

void PickListFileTest::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"genre.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QCOMPARE(PickListFile::load(path), entries);
}

// A missing file reads as an empty list, the same as an empty file.
void PickListFileTest::missingFile()
{
    QTemporaryDir dir;
    QCOMPARE(PickListFile::load(dir.filePath(u"genre.txt"_s)), QStringList{});
}

QTEST_GUILESS_MAIN(PickListFileTest)
#include "tst_pick_list_file.moc"
