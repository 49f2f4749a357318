/*
 * Checks the text record format in both directions. RecordFormat::read splits text into records
 * with a fixed field count, and it reports input that would not survive a rewrite as damaged.
 * RecordFormat::append writes every field quoted and comma-separated, with CR LF after each
 * record. Table-driven cases pin down each reading rule. Other cases check the writer's exact
 * form, padding and cutting to a field count, the record limit, and that write, read and write
 * again gives back the same text.
 */
#include "store/record_format.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Records = QList<QStringList>;

namespace {

// Keeps only the field texts of each record, in order, so a read result can be compared with
// QCOMPARE against a nested string list.
Records fieldsOf(const std::vector<TextRecord>& records)
{
    Records result;
    for (const TextRecord& record : records)
        result.append(record.fields());
    return result;
}

// Writes each list as one record through the writer under test, applying the same field count to
// every record; an empty list gives empty text.
QString written(const Records& records, int fieldCount)
{
    QString out;
    for (const QStringList& fields : records)
        RecordFormat::append(out, TextRecord::fromFields(fields), fieldCount);
    return out;
}

} // namespace

class RecordFormatTest final : public QObject
{
    Q_OBJECT

private slots:
    void readingRules_data();
    void readingRules();
    void writerForm();
    void writerFieldCount();
    void writerKeepsStructureWithQuote();
    void roundTrip_data();
    void roundTrip();
    void recordLimit();
    void damagedInputEnds_data();
    void damagedInputEnds();
};

void RecordFormatTest::readingRules_data()
{
    // Each row gives the input text, the field lists that a read with three fields per record must
    // return, and whether that read must report damage.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");
    QTest::addColumn<bool>("damaged");

    QTest::newRow("empty text") << QString() << Records{} << false;
    QTest::newRow("writer form") << u"\"a\",\"b\",\"c\"\r\n"_s << Records{{u"a"_s, u"b"_s, u"c"_s}}
                                 << false;
    QTest::newRow("empty quoted fields")
        << u"\"\",\"\",\"\"\r\n"_s << Records{{QString(), QString(), QString()}} << false;
    QTest::newRow("commas and line ends inside quotes")
        << u"\"a,b\",\"line 1\r\nline 2\",\"\r\n\"\r\n"_s
        << Records{{u"a,b"_s, u"line 1\r\nline 2"_s, u"\r\n"_s}} << false;
    // Fields are counted, not lines: the second line holds only c, which completes the first
    // record, so a line end by itself does not close a record.
    QTest::newRow("fields found across line ends")
        << u"\"a\",\"b\"\r\n\"c\"\r\n\"d\",\"e\",\"f\"\r\n"_s
        << Records{{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s, u"f"_s}} << false;
    QTest::newRow("spaces before a field skipped")
        << u"  \"a\", \"b\",   c\r\n"_s << Records{{u"a"_s, u"b"_s, u"c"_s}} << false;
    QTest::newRow("spaces inside quotes kept")
        << u"\" a \",\"  \",\" \"\r\n"_s << Records{{u" a "_s, u"  "_s, u" "_s}} << false;
    QTest::newRow("unquoted up to comma or line end")
        << u"one,two words,3\r\n"_s << Records{{u"one"_s, u"two words"_s, u"3"_s}} << false;
    QTest::newRow("unquoted keeps trailing spaces")
        << u"a ,b  ,c \r\n"_s << Records{{u"a "_s, u"b  "_s, u"c "_s}} << false;
    QTest::newRow("two delimiters give an empty field")
        << u"a,,c\r\n"_s << Records{{u"a"_s, QString(), u"c"_s}} << false;
    QTest::newRow("line end ends a field")
        << u"a,b\r\nc\r\nd,e,f\r\n"_s << Records{{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s, u"f"_s}}
        << false;
    QTest::newRow("LF alone is a line end")
        << u"a,b,c\nd,e,f\n"_s << Records{{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s, u"f"_s}}
        << false;
    QTest::newRow("CR alone is a line end")
        << u"a,b,c\rd,e,f\r"_s << Records{{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s, u"f"_s}}
        << false;
    // Both are stray text: what is read is not what a save would write back.
    QTest::newRow("text after closing quote dropped")
        << u"\"a\"xy,\"b\" ,\"c\"\"d\"\r\n"_s << Records{{u"a"_s, u"b"_s, u"c"_s}} << true;
    QTest::newRow("quote inside unquoted field kept")
        << u"a\"b,c,d\r\n"_s << Records{{u"a\"b"_s, u"c"_s, u"d"_s}} << true;
    QTest::newRow("blank lines between records skipped")
        << u"\r\n\"a\",\"b\",\"c\"\r\n\r\n  \r\n\n\"d\",\"e\",\"f\"\r\n\r\n"_s
        << Records{{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s, u"f"_s}} << false;
    QTest::newRow("no line end after last record")
        << u"\"a\",\"b\",\"c\""_s << Records{{u"a"_s, u"b"_s, u"c"_s}} << false;
    QTest::newRow("unquoted last field runs to end")
        << u"a,b,c"_s << Records{{u"a"_s, u"b"_s, u"c"_s}} << false;
    // The fourth field opens the second record, which then takes e and f to reach three fields.
    QTest::newRow("extra field starts the next record")
        << u"a,b,c,d\r\ne,f\r\n"_s << Records{{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s, u"e"_s, u"f"_s}}
        << false;
    // A record with too few fields at the end of the text is discarded and the read is marked
    // damaged, but the records before it stay.
    QTest::newRow("record cut short dropped, earlier kept")
        << u"\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n"_s << Records{{u"a"_s, u"b"_s, u"c"_s}} << true;
    QTest::newRow("cut short after a comma")
        << u"\"a\",\"b\",\"c\"\r\n\"d\",\"e\","_s << Records{{u"a"_s, u"b"_s, u"c"_s}} << true;
    QTest::newRow("unclosed quote cuts the record") << u"\"a\",\"b\",\"c\"\r\n\"d\",\"e\",\"f\r\n"_s
                                                    << Records{{u"a"_s, u"b"_s, u"c"_s}} << true;
    // A NUL is read like any other character, both inside quotes and in an unquoted field.
    QTest::newRow("NUL is a character")
        << QString(u"\"a\0b\",\0,c\r\n"_s)
        << Records{{QString(u"a\0b"_s), QString(u"\0"_s), u"c"_s}} << false;
}

void RecordFormatTest::readingRules()
{
    QFETCH(QString, text);
    QFETCH(Records, records);
    QFETCH(bool, damaged);

    // Three fields per record; the limit of 32767 records is far above any row here, so it never
    // cuts a case short.
    const RecordFormat::ReadResult result = RecordFormat::read(text, 3, 32767);
    QCOMPARE(fieldsOf(result.records), records);
    QCOMPARE(result.damaged, damaged);
}

void RecordFormatTest::writerForm()
{
    QString out;
    // TextRecord(22) holds 22 empty fields, written as 22 pairs of quotes and 21 commas: 44 + 21 =
    // 65 characters, then CR LF.
    RecordFormat::append(out, TextRecord(22));
    QCOMPARE(out.size(), 65 + 2);
    QVERIFY(out.startsWith(u"\"\",\"\","_s));
    QVERIFY(out.endsWith(u"\"\",\"\"\r\n"_s));

    out.clear();
    // Commas, spaces and a line end inside a field are written unchanged because every field is
    // quoted.
    RecordFormat::append(out, TextRecord::fromFields({u"1"_s, u" a, b "_s, u"x\r\ny"_s}));
    QCOMPARE(out, u"\"1\",\" a, b \",\"x\r\ny\"\r\n"_s);
    // appendedSize must predict exactly how many characters append adds for the same record and
    // field count.
    QCOMPARE(
        RecordFormat::appendedSize(TextRecord::fromFields({u"1"_s, u" a, b "_s, u"x\r\ny"_s}), 3),
        out.size());
}

void RecordFormatTest::writerFieldCount()
{
    QString out;
    // With three fields, the one-field record is padded with two empty quoted fields and the
    // four-field record loses its fourth field.
    RecordFormat::append(out, TextRecord::fromFields({u"a"_s}), 3);
    RecordFormat::append(out, TextRecord::fromFields({u"a"_s, u"b"_s, u"c"_s, u"d"_s}), 3);
    QCOMPARE(out, u"\"a\",\"\",\"\"\r\n\"a\",\"b\",\"c\"\r\n"_s);
}

void RecordFormatTest::writerKeepsStructureWithQuote()
{
    // A quote can only come from a damaged file's unquoted field; writing it raw would
    // shift every later field of the file.
    const RecordFormat::ReadResult read = RecordFormat::read(u"a\"b,c,d\r\ne,f,g\r\n"_s, 3, 10);
    QString out;
    for (const TextRecord& record : read.records)
        RecordFormat::append(out, record);
    // The expected text shows the stray quote written as an apostrophe, so each record still has
    // exactly three quoted fields.
    QCOMPARE(out, u"\"a'b\",\"c\",\"d\"\r\n\"e\",\"f\",\"g\"\r\n"_s);
}

void RecordFormatTest::roundTrip_data()
{
    QTest::addColumn<Records>("records");

    QTest::newRow("nothing") << Records{};
    QTest::newRow("all empty") << Records{{QString(), QString(), QString()}};
    // Czech letters, a bare LF, a bare CR and line ends at the end of a field must all survive
    // inside quotes.
    QTest::newRow("multi-line note and commas")
        << Records{{u"1"_s, u"a, b,, c"_s, u"první řádek\r\ndruhý řádek\r\n\r\n"_s},
                   {u"2"_s, QString(), u"jen LF\na CR\r"_s}};
    QTest::newRow("spaces everywhere") << Records{{u" "_s, u"  lead"_s, u"trail  "_s}};
    QTest::newRow("czech") << Records{{u"ěščřžýáíéůúňťď"_s, u"ĚŠČŘŽÝÁÍÉŮÚŇŤĎ"_s, u"€ “x”"_s}};
    QTest::newRow("NUL and controls") << Records{{QString(u"\0"_s), u"\t\x1A"_s, u"\u0081"_s}};
}

void RecordFormatTest::roundTrip()
{
    QFETCH(Records, records);
    // The fields read back must match the input, and the second writing must equal the first
    // character for character.
    const QString text = written(records, 3);
    const RecordFormat::ReadResult read = RecordFormat::read(text, 3, 32767);
    QCOMPARE(fieldsOf(read.records), records);
    QVERIFY(!read.damaged);
    QCOMPARE(written(fieldsOf(read.records), 3), text);
}

void RecordFormatTest::recordLimit()
{
    // Six records of two fields each, every one written as "x","y" followed by CR LF.
    const QString text = written(Records(6, QStringList{u"x"_s, u"y"_s}), 2);
    const RecordFormat::ReadResult exact = RecordFormat::read(text, 2, 6);
    QCOMPARE(exact.records.size(), size_t(6));
    QVERIFY(!exact.damaged);

    // One record more than the limit allows: the first five are kept and the read is marked
    // damaged.
    const RecordFormat::ReadResult over = RecordFormat::read(text, 2, 5);
    QCOMPARE(over.records.size(), size_t(5));
    QVERIFY(over.damaged);

    // Blank lines after the last record are not a record beyond the limit.
    const RecordFormat::ReadResult trailing = RecordFormat::read(text + u"\r\n  \r\n"_s, 2, 6);
    QCOMPARE(trailing.records.size(), size_t(6));
    QVERIFY(!trailing.damaged);
}

void RecordFormatTest::damagedInputEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fieldCount");
    QTest::addColumn<int>("records");

    // After the first closing quote the rest is text before a delimiter that never comes.
    QTest::newRow("quotes only, even") << QString(1000, u'"') << 22 << 0;
    QTest::newRow("quotes only, odd") << QString(1001, u'"') << 1 << 1;
    // 99 commas make 100 empty fields; at 8 per record that fills 12 records, or 96 fields, and
    // the last 4 are dropped as a record cut short.
    QTest::newRow("commas only") << QString(99, u',') << 8 << 12;
    QTest::newRow("line ends only") << QString(500, u'\n') << 22 << 0;
    QTest::newRow("spaces only") << QString(500, u' ') << 22 << 0;
    // NUL counts as a character, so the 64 of them form one field, which is one whole record when
    // a record has one field.
    QTest::newRow("NULs only") << QString(64, QChar(u'\0')) << 1 << 1;
    QTest::newRow("one field") << u"x"_s << 1 << 1;
}

void RecordFormatTest::damagedInputEnds()
{
    QFETCH(QString, text);
    QFETCH(int, fieldCount);
    QFETCH(int, records);
    // Only the number of records is checked; the damage flag is left open for these inputs.
    const RecordFormat::ReadResult read = RecordFormat::read(text, fieldCount, 32767);
    QCOMPARE(int(read.records.size()), records);
}

QTEST_GUILESS_MAIN(RecordFormatTest)
#include "tst_record_format.moc"
