/*
 * Tests both CSV layers. CsvFormat writes fields, quoting only when needed, and parses text with a
 * given separator into rows that keep their 1-based starting line. It also guesses which separator
 * a text uses. CsvFile works on bytes: detecting and decoding the encoding, refusing empty or
 * binary content, reading files up to a size limit, and writing a header plus records in UTF-8 or
 * Windows-1250. cellsOf drops the line numbers so parsed tables compare as plain lists.
 */
#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "store/csv_file.h"
#include "store/csv_format.h"
#include "store/media_record.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Both enums serve as QTest data columns, which need them declared as metatypes.
Q_DECLARE_METATYPE(CsvFile::Encoding)
Q_DECLARE_METATYPE(CsvFile::ReadError)

namespace {

// Keeps only each row's cells, in order, leaving out the line it started on.
QList<QStringList> cellsOf(const CsvFormat::Table& table)
{
    QList<QStringList> cells;
    for (const CsvFormat::Row& row : table.rows)
        cells.append(row.cells);
    return cells;
}

} // namespace

class CsvFormatTest final : public QObject
{
    Q_OBJECT

private slots:
    void writesFieldsQuotedOnlyWhenNeeded_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << u"Pelíšky"_s << u"Pelíšky"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("comma") << u"Praha, Brno"_s << u"\"Praha, Brno\""_s;
        QTest::newRow("quote doubled") << u"a \"b\""_s << u"\"a \"\"b\"\"\""_s;
        QTest::newRow("line breaks kept") << u"one\r\ntwo\nthree"_s << u"\"one\r\ntwo\nthree\""_s;
        QTest::newRow("leading blank") << u" x"_s << u"\" x\""_s;
        // The written separator is the comma, so a semicolon is an ordinary character.
        QTest::newRow("semicolon needs none") << u"a;b"_s << u"a;b"_s;
    }
    void writesFieldsQuotedOnlyWhenNeeded()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QString out;
        // appendField appends to what out already holds; out starts empty here so the comparison
        // sees the field alone.
        CsvFormat::appendField(out, field);
        QCOMPARE(out, written);

        // Whatever is written reads back as it was.
        QString row;
        // appendRow ends the row with CR LF, which the check on the next line relies on.
        CsvFormat::appendRow(row, QStringList{field, u"x"_s});
        QVERIFY(row.endsWith(u"x\r\n"_s));
        // Parsing the written row with the same comma must give back the field unchanged beside
        // "x".
        const CsvFormat::Table table = CsvFormat::parse(row, u',');
        QCOMPARE(cellsOf(table), (QList<QStringList>{{field, u"x"_s}}));
    }

    void readsWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QList<int>>("lines");
        // A final line with no line end still makes a row; line numbers start at 1.
        QTest::newRow("CR LF, last line without end")
            << u"a,b\r\nc,d"_s << QChar(u',')
            << QList<QStringList>{{u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}} << QList<int>{1, 2};
        // LF and a lone CR each end a line.
        QTest::newRow("LF and CR alone")
            << u"a\nb\rc\n"_s << QChar(u',') << QList<QStringList>{{u"a"_s}, {u"b"_s}, {u"c"_s}}
            << QList<int>{1, 2, 3};
        QTest::newRow("blank lines skipped")
            << u"a\r\n\r\n\nb\r\n"_s << QChar(u',') << QList<QStringList>{{u"a"_s}, {u"b"_s}}
            << QList<int>{1, 4};
        QTest::newRow("empty fields")
            << u",a,\r\n"_s << QChar(u',') << QList<QStringList>{{QString(), u"a"_s, QString()}}
            << QList<int>{1};
        QTest::newRow("semicolons, decimal comma")
            << u"x;1,5\r\n"_s << QChar(u';') << QList<QStringList>{{u"x"_s, u"1,5"_s}}
            << QList<int>{1};
        QTest::newRow("tabs") << u"a\tb c\r\n"_s << QChar(u'\t')
                              << QList<QStringList>{{u"a"_s, u"b c"_s}} << QList<int>{1};
        QTest::newRow("multi-line field counts its lines")
            << u"\"1\r\n2\",x\r\ny\r\n"_s << QChar(u',')
            << QList<QStringList>{{u"1\r\n2"_s, u"x"_s}, {u"y"_s}} << QList<int>{1, 3};
        QTest::newRow("CR alone and breaks beside doubled quotes")
            << u"\"a\rb\"\"\nc\r\"\"\",x\ny\n"_s << QChar(u',')
            << QList<QStringList>{{u"a\rb\"\nc\r\""_s, u"x"_s}, {u"y"_s}} << QList<int>{1, 5};
        // A quote that does not open the field is kept as a character.
        QTest::newRow("quote inside a plain field is a character")
            << u"5\" disk,x\r\n"_s << QChar(u',') << QList<QStringList>{{u"5\" disk"_s, u"x"_s}}
            << QList<int>{1};
        // Text after the closing quote joins the field without quotes: "ab" then "cd".
        QTest::newRow("text after the closing quote")
            << u"\"ab\"cd,e\r\n"_s << QChar(u',') << QList<QStringList>{{u"abcd"_s, u"e"_s}}
            << QList<int>{1};
        // Rows are not padded or cut to a common width.
        QTest::newRow("ragged rows as they are")
            << u"a,b,c\r\nd\r\ne,f,g,h\r\n"_s << QChar(u',')
            << QList<QStringList>{{u"a"_s, u"b"_s, u"c"_s},
                                  {u"d"_s},
                                  {u"e"_s, u"f"_s, u"g"_s, u"h"_s}}
            << QList<int>{1, 2, 3};
    }
    void readsWhatSpreadsheetsWrite()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<int>, lines);
        const CsvFormat::Table table = CsvFormat::parse(text, separator);
        QCOMPARE(cellsOf(table), rows);
        QList<int> read;
        for (const CsvFormat::Row& row : table.rows)
            read.append(row.line);
        QCOMPARE(read, lines);
        // Zero means every quote that opened was closed.
        QCOMPARE(table.unclosedQuoteLine, 0);
    }

    // A quote left open would swallow the rest of the file; it is read as a character
    // instead and the records after it still come in.
    void quoteLeftOpenIsReadAsACharacter()
    {
        const CsvFormat::Table table =
            CsvFormat::parse(u"1,ok\r\n2,\"open\r\n3,\"\"\"\",x\r\n"_s, u',');
        QCOMPARE(cellsOf(table),
                 (QList<QStringList>{
                     {u"1"_s, u"ok"_s}, {u"2"_s, u"\"open"_s}, {u"3"_s, u"\""_s, u"x"_s}}));
        // The 1-based line where the quote that never closed was opened.
        QCOMPARE(table.unclosedQuoteLine, 2);
    }

    // The open quote's search runs to the end once; the records after it read as usual.
    void openQuoteAtTheStartOfALongFile()
    {
        QString text = u"\"start,x\n"_s;
        for (int i = 0; i < 200000; ++i)
            text += u"a,\"\"\"\",c\n"_s; // only even runs of quotes, or the first closes
        const CsvFormat::Table table = CsvFormat::parse(text, u',');
        // One row for the first line plus one for each of the 200000 lines after it.
        QCOMPARE(table.rows.size(), 200001);
        QCOMPARE(table.unclosedQuoteLine, 1);
        // The unclosed quote stays in the first cell as a character.
        QCOMPARE(table.rows.constFirst().cells, (QStringList{u"\"start"_s, u"x"_s}));
        QCOMPARE(table.rows.constLast().cells, (QStringList{u"a"_s, u"\""_s, u"c"_s}));
    }

    // The cells read stay as they were when the text given is changed or gone after.
    void cellsOutliveTheTextGiven()
    {
        // The quoted field holds a comma and doubled quotes, so it is read as one cell.
        QString text = u"1,\"Kůň, \"\"bílý\"\"\",x\r\n2,Pes,\"y\"\r\n"_s;
        const CsvFormat::Table table = CsvFormat::parse(text, u',');
        // Overwriting and then clearing the text would show up in any cell that still shared its
        // storage.
        text.fill(u'#');
        text.clear();
        QCOMPARE(cellsOf(table), (QList<QStringList>{{u"1"_s, u"Kůň, \"bílý\""_s, u"x"_s},
                                                     {u"2"_s, u"Pes"_s, u"y"_s}}));
    }

    void progressCanStopTheReading()
    {
        QString text;
        for (int i = 0; i < 100000; ++i)
            text += u"abcdefgh,ijklmnop\r\n"_s;
        int calls = 0;
        // The callback gets how many characters are done so far; returning false stops the parse.
        const CsvFormat::Table table = CsvFormat::parse(text, u',', [&calls](qsizetype done) {
            ++calls;
            // Each line is 19 characters, 1,900,000 in all, so stopping past 500000 ends the parse
            // well before the last row.
            return done < 500000;
        });
        // At least two calls means progress was reported more than once before the stop.
        QVERIFY(calls >= 2);
        // The rows read before the stop are kept; the rest are not.
        QVERIFY(table.rows.size() > 0 && table.rows.size() < 100000);
    }

    void detectsTheSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        // The semicolon inside quotes does not count toward the guess.
        QTest::newRow("comma") << u"Číslo,Název\r\n1,\"A; B\"\r\n"_s << QChar(u',');
        // Every line has one semicolon, while the commas sit inside numbers.
        QTest::newRow("semicolon with decimal commas")
            << u"Název;Délka\r\nA;1,5\r\nB;2,5\r\n"_s << QChar(u';');
        // Tabs win even though the first line also holds a comma.
        QTest::newRow("tab") << u"a\tb, c\tx\r\n1\t2\t3\r\n"_s << QChar(u'\t');
        // With no separator found, the comma is chosen.
        QTest::newRow("one column") << u"jen text\r\ndalší\r\n"_s << QChar(u',');
        QTest::newRow("separator only inside quotes")
            << u"\"a;b\",c\r\n\"d;e\",f\r\n"_s << QChar(u',');
    }
    void detectsTheSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QCOMPARE(CsvFormat::detectSeparator(text), separator);
    }

    void encodesForEitherCodePage()
    {
        // Mixes Czech letters and the euro sign with two characters that Windows-1250 cannot hold.
        const QString text = u"Žluťoučký kůň €, 日本\r\n"_s;
        // UTF-8 output begins with the byte order mark EF BB BF.
        QCOMPARE(CsvFile::encode(text, CsvFile::Encoding::Utf8),
                 QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        // What Windows-1250 lacks becomes '?'; the euro sign it has.
        QCOMPARE(CsvFile::encode(text, CsvFile::Encoding::Windows1250),
                 TestFiles::windows1250(u"Žluťoučký kůň €, ??\r\n"_s));
    }

    void detectsTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CsvFile::Encoding>("encoding");
        QTest::addColumn<QString>("text");
        const QString czech = u"Číslo,Název\r\n1,Kůň\r\n"_s;
        QTest::newRow("UTF-8 with mark")
            << QByteArray("\xEF\xBB\xBF") + czech.toUtf8() << CsvFile::Encoding::Utf8 << czech;
        QTest::newRow("UTF-8 without mark") << czech.toUtf8() << CsvFile::Encoding::Utf8 << czech;
        QTest::newRow("Windows-1250")
            << TestFiles::windows1250(czech) << CsvFile::Encoding::Windows1250 << czech;
        // Plain ASCII is reported as UTF-8.
        QTest::newRow("ASCII") << QByteArray("a,b\r\n") << CsvFile::Encoding::Utf8 << u"a,b\r\n"_s;
        // A UTF-16 mark FF FE followed by each QChar's two bytes in the host's memory order.
        QByteArray utf16("\xFF\xFE");
        for (const QChar c : czech)
            utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
        QTest::newRow("UTF-16 with mark") << utf16 << CsvFile::Encoding::Utf16 << czech;
    }
    void detectsTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CsvFile::Encoding, encoding);
        QFETCH(QString, text);
        QCOMPARE(CsvFile::detectEncoding(bytes), encoding);
        const CsvFile::Decoded decoded = CsvFile::decode(bytes, encoding);
        QCOMPARE(decoded.text, text);
        QVERIFY(!decoded.hadInvalidBytes);
        // Text in each of these encodings passes the text check.
        QCOMPARE(CsvFile::checkText(bytes), CsvFile::ReadError::None);
    }

    // Read as the wrong encoding, a file still reads, and says so when it can tell.
    void wrongEncodingReadsAndIsNoticed()
    {
        const QString czech = u"Název\r\nKůň\r\n"_s;
        // Windows-1250 bytes read as UTF-8 form invalid sequences, which decode to U+FFFD and are
        // flagged.
        const CsvFile::Decoded asUtf8 =
            CsvFile::decode(TestFiles::windows1250(czech), CsvFile::Encoding::Utf8);
        QVERIFY(asUtf8.hadInvalidBytes);
        QVERIFY(asUtf8.text.contains(QChar::ReplacementCharacter));
        // Every byte is valid in Windows-1250, so UTF-8 read that way is not flagged: each byte
        // becomes one character, and the text is as long as the UTF-8 byte count.
        const CsvFile::Decoded as1250 =
            CsvFile::decode(czech.toUtf8(), CsvFile::Encoding::Windows1250);
        QVERIFY(!as1250.hadInvalidBytes);
        QCOMPARE(as1250.text.size(), czech.toUtf8().size());
    }

    void refusesWhatIsNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CsvFile::ReadError>("error");
        QTest::newRow("no byte") << QByteArray() << CsvFile::ReadError::Empty;
        // A byte order mark with nothing after it counts as empty.
        QTest::newRow("only the mark") << QByteArray("\xEF\xBB\xBF") << CsvFile::ReadError::Empty;
        // Text holding only blanks and line ends counts as empty.
        QTest::newRow("blanks and line ends")
            << QByteArray(" \r\n\t\r\n") << CsvFile::ReadError::Empty;
        QTest::newRow("UTF-16 mark only") << QByteArray("\xFF\xFE") << CsvFile::ReadError::Empty;
        // One NUL byte among text marks the file as binary.
        QTest::newRow("zero byte") << QByteArray("a,b\r\n\0c", 7) << CsvFile::ReadError::Binary;
        QByteArray png("\x89PNG\r\n\x1A\n", 8);
        for (int i = 0; i < 200; ++i)
            png += static_cast<char>((i * 37) % 256 | 1);
        QTest::newRow("image") << png << CsvFile::ReadError::Binary;
        // A form feed is allowed in text.
        QTest::newRow("form feed is text") << QByteArray("a,b\fc\r\n") << CsvFile::ReadError::None;
        // Long runs are looked at many bytes at a time: what counts stays the same wherever
        // it falls in such a run.
        const QByteArray line("Kun,\"Pan prstenu: Navrat krale\",2003,DVD\r\n");
        QTest::newRow("long text") << line.repeated(50) << CsvFile::ReadError::None;
        QTest::newRow("zero byte deep in a long run")
            << line.repeated(20) + QByteArray(1, '\0') + line << CsvFile::ReadError::Binary;
        QTest::newRow("long run of blanks")
            << QByteArray(100, ' ') + "\r\n" + QByteArray(37, ' ') << CsvFile::ReadError::Empty;
        QTest::newRow("one letter after long blanks")
            << QByteArray(100, ' ') + "x" + QByteArray(37, ' ') << CsvFile::ReadError::None;
        QByteArray controls = line.repeated(4);
        for (qsizetype i = 5; i < controls.size(); i += 17)
            controls[i] = '\x01';
        QTest::newRow("controls spread over long text") << controls << CsvFile::ReadError::Binary;
    }
    void refusesWhatIsNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CsvFile::ReadError, error);
        QCOMPARE(CsvFile::checkText(bytes), error);
    }

    void readsRegularFilesUpToTheLimit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"titles.csv"_s);
        QVERIFY(TestFiles::writeBytes(path, "a,b\r\n1,2\r\n"));

        // Without a limit argument the 10-byte file reads whole.
        const CsvFile::Bytes read = CsvFile::readBytes(path);
        QCOMPARE(read.error, CsvFile::ReadError::None);
        QCOMPARE(read.bytes, QByteArray("a,b\r\n1,2\r\n"));

        // The file is 10 bytes: a limit of 9 refuses it and 10 accepts it, so a file exactly at
        // the limit is read.
        QCOMPARE(CsvFile::readBytes(path, 9).error, CsvFile::ReadError::TooLarge);
        QCOMPARE(CsvFile::readBytes(path, 10).error, CsvFile::ReadError::None);
        // A folder path is refused as not a regular file.
        QCOMPARE(CsvFile::readBytes(dir.path()).error, CsvFile::ReadError::NotRegularFile);
        const CsvFile::Bytes missing = CsvFile::readBytes(dir.filePath(u"none.csv"_s));
        QCOMPARE(missing.error, CsvFile::ReadError::CannotOpen);
        // A file that cannot be opened comes with a reason that is not empty.
        QVERIFY(!missing.reason.isEmpty());

        QVERIFY(TestFiles::writeBytes(path, QByteArray("\0\0\0\0", 4)));
        const CsvFile::Bytes binary = CsvFile::readBytes(path);
        QCOMPARE(binary.error, CsvFile::ReadError::Binary);
        // A binary file is refused when read, and no bytes are handed back.
        QVERIFY(binary.bytes.isEmpty());
    }

    void writesTheHeaderAndEveryRecord()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Fields with a comma, doubled quotes and a line break, which all need quoting.
        TextRecord first = TextRecord::fromFields({u"1"_s, u"Kůň, \"bílý\""_s, u"a\r\nb"_s});
        TextRecord second = TextRecord::fromFields({u"2"_s, QString(), u"€"_s});
        const std::vector<TextRecord> records{first, second};
        // The accessor form that CsvFile::text and CsvFile::write take, with the count given
        // beside it.
        const auto recordAt = [&records](qsizetype i) -> const TextRecord& {
            return records[static_cast<size_t>(i)];
        };
        const QStringList headers{u"Číslo"_s, u"Název"_s, u"Poznámka"_s};
        const QString expected = u"Číslo,Název,Poznámka\r\n"
                                 u"1,\"Kůň, \"\"bílý\"\"\",\"a\r\nb\"\r\n"
                                 u"2,,€\r\n"_s;
        // The header row comes first, then the records in order, each line ending in CR LF and
        // quoted as appendField does.
        QCOMPARE(CsvFile::text(headers, 2, recordAt), expected);

        const QString utf8 = dir.filePath(u"utf8.csv"_s);
        QVERIFY(CsvFile::write(utf8, CsvFile::Encoding::Utf8, headers, 2, recordAt));
        // The UTF-8 file starts with the byte order mark.
        QCOMPARE(TestFiles::readBytes(utf8), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
        const QString cp1250 = dir.filePath(u"cp1250.csv"_s);
        QVERIFY(CsvFile::write(cp1250, CsvFile::Encoding::Windows1250, headers, 2, recordAt));
        // The Windows-1250 file has no mark, only the encoded text.
        QCOMPARE(TestFiles::readBytes(cp1250), TestFiles::windows1250(expected));

        // A folder where the file should be: nothing written, and the reason told.
        const QString folder = dir.filePath(u"taken"_s);
        QVERIFY(QDir().mkpath(folder));
        const FileResult failed =
            CsvFile::write(folder, CsvFile::Encoding::Utf8, headers, 2, recordAt);
        // A failed FileResult converts to false and keeps the path it was given.
        QVERIFY(!failed);
        QCOMPARE(failed.path(), folder);
        QVERIFY(!FileMessages::reason(failed.error(), MessageTexts()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CsvFormatTest)
#include "tst_csv_format.moc"
