/*
 * Tests the CSV title import's planning step. Header captions are mapped to field indices, and
 * rows become a Plan of titles to add, updates to existing titles and refused lines, with numbers
 * checked against, or drawn from, what the catalogue already holds. Most cases call
 * TitleImport::plan directly on cells built in code. The round trip writes a real file with
 * CsvFile and reads it back the way the import dialog does, in both encodings.
 */
#include "store/csv_file.h"
#include "store/title_import.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CsvFile::Encoding)

namespace {

// Column targets for a Mapping, which holds field indices as ints.
constexpr int Number = static_cast<int>(MediaField::number);
constexpr int Title = static_cast<int>(MediaField::title);
constexpr int Note = static_cast<int>(MediaField::note);

QList<CsvFormat::Row> rowsOf(const QList<QStringList>& cells)
{
    QList<CsvFormat::Row> rows;
    for (qsizetype i = 0; i < cells.size(); ++i)
        rows.append({cells[i], static_cast<int>(i) + 2});
    return rows;
}

using TestRecords::title;

QStringList numbersOf(const TitleImport::Plan& plan)
{
    QStringList numbers;
    for (const MediaRecord& record : plan.titles)
        numbers.append(record.text(MediaField::number));
    return numbers;
}

// Refusals as "line:reason" for a readable comparison.
QStringList refusalsOf(const TitleImport::Plan& plan)
{
    QStringList refusals;
    for (const TitleImport::Refused& refused : plan.refused)
        refusals.append(u"%1:%2"_s.arg(refused.line).arg(static_cast<int>(refused.reason)));
    return refusals;
}

QString refusal(int line, TitleImport::Refusal reason)
{
    return u"%1:%2"_s.arg(line).arg(static_cast<int>(reason));
}

// The whole way in, as the import dialog goes it: the file's bytes, the detected encoding
// and separator, the header row mapped by its captions, the plan.
TitleImport::Plan importFile(const QString& path, const TitleImport::Catalogue& catalogue)
{
    // A read error, an empty table or a first row that isn't a header gives an empty plan, which
    // the round trip's size check then rejects.
    const CsvFile::Bytes read = CsvFile::readBytes(path);
    if (read.error != CsvFile::ReadError::None)
        return {};
    const QString text = CsvFile::decode(read.bytes, CsvFile::detectEncoding(read.bytes)).text;
    CsvFormat::Table table = CsvFormat::parse(text, CsvFormat::detectSeparator(text));
    const TitleImport::Captions& captions = TitleImport::czechCaptions();
    if (table.rows.isEmpty() || !TitleImport::looksLikeHeader(table.rows[0].cells, captions))
        return {};
    const TitleImport::Mapping mapping =
        TitleImport::mapByHeaders(table.rows.takeFirst().cells, captions);
    return TitleImport::plan(table.rows, mapping, catalogue);
}

} // namespace

class TitleImportTest final : public QObject
{
    Q_OBJECT

private slots:
    void mapsColumnsByTheirHeaders()
    {
        // Only the title's caption is replaced, so the current caption "Name" and the Czech
        // "název" both appear among the headers.
        TitleImport::Captions english = TitleImport::czechCaptions();
        english[static_cast<size_t>(Title)] = u"Name"_s;
        const QStringList headers{u" název: "_s, u"CISLO"_s,   u"Year"_s,  u"ID"_s,   u"Kontakt"_s,
                                  u"ID"_s,       u"Contact"_s, u"what?"_s, u"Name"_s, u"note"_s};
        // Matching here ignores case, diacritics, surrounding spaces and a trailing colon: "
        // název: " is the title and "CISLO" the number. Repeated "ID" and the contact captions go
        // to the lending fields first, then to the reservation's, and "Contact" is still taken as
        // the reservation contact.
        const TitleImport::Mapping mapping = TitleImport::mapByHeaders(headers, english);
        const TitleImport::Mapping expected{
            Title,
            Number,
            static_cast<int>(MediaField::year),
            static_cast<int>(MediaField::lentClientId),
            static_cast<int>(MediaField::lentContact),
            static_cast<int>(MediaField::reservedClientId),
            static_cast<int>(MediaField::reservedContact),
            TitleImport::Ignored,
            // "Name" is the current caption of the title, which the first column took.
            TitleImport::Ignored,
            Note,
        };
        QCOMPARE(mapping, expected);
        // One recognised caption among the cells is enough; a number beside a film name is not a
        // header.
        QVERIFY(TitleImport::looksLikeHeader({u"x"_s, u"Žánr"_s}, english));
        QVERIFY(!TitleImport::looksLikeHeader({u"12"_s, u"Pelíšky"_s}, english));
    }

    void refusesWhatCannotBeAdded_data()
    {
        using TitleImport::Refusal;
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("titleCount");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("refusals");

        // The catalogue holds 1 to 3 in each case but the full one.
        QTest::newRow("number in use")
            << QList<QStringList>{{u"2"_s, u"A"_s}, {u"4"_s, u"B"_s}} << 3 << QStringList{u"4"_s}
            << QStringList{refusal(2, Refusal::NumberInUse)};
        QTest::newRow("number twice in the file, the first wins")
            << QList<QStringList>{{u"7"_s, u"A"_s}, {u"007"_s, u"B"_s}, {u" 8 "_s, u"C"_s}} << 3
            << QStringList{u"7"_s, u"8"_s} << QStringList{refusal(3, Refusal::NumberRepeated)};
        // Numbers must lie from 1 to 32767: text, 0, 32768 and negatives are refused, and 32767
        // itself is taken.
        QTest::newRow("bad numbers")
            << QList<QStringList>{{u"x1"_s, u"A"_s},
                                  {u"0"_s, u"B"_s},
                                  {u"32768"_s, u"C"_s},
                                  {u"-5"_s, u"D"_s},
                                  {u"32767"_s, u"E"_s}}
            << 3 << QStringList{u"32767"_s}
            << QStringList{refusal(2, Refusal::BadNumber), refusal(3, Refusal::BadNumber),
                           refusal(4, Refusal::BadNumber), refusal(5, Refusal::BadNumber)};
        // Rows of empty or blank cells, and a row with no cells, are refused; the row with only a
        // title is added as 4, the next after 1 to 3.
        QTest::newRow("empty rows")
            << QList<QStringList>{{QString(), QString()}, {u"  "_s}, {}, {QString(), u"A"_s}} << 3
            << QStringList{u"4"_s}
            << QStringList{refusal(2, Refusal::EmptyRow), refusal(3, Refusal::EmptyRow),
                           refusal(4, Refusal::EmptyRow)};
        QTest::newRow("the limit")
            << QList<QStringList>{{QString(), u"A"_s}, {QString(), u"B"_s}, {u"32767"_s, u"C"_s}}
            << MediaRecord::MaxTitles - 1 << QStringList{u"32767"_s}
            << QStringList{refusal(3, Refusal::CatalogueFull), refusal(4, Refusal::CatalogueFull)};
    }
    void refusesWhatCannotBeAdded()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, titleCount);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, refusals);
        // Both counts take titleCount, and the numbers in use start as 1 to 3.
        TitleImport::Catalogue catalogue{titleCount, titleCount, {1, 2, 3}};
        if (titleCount > 3) { // the full catalogue holds 1 to 32766
            for (int n = 4; n <= titleCount; ++n)
                catalogue.numbersInUse.insert(n);
        }
        const TitleImport::Plan plan = TitleImport::plan(rowsOf(rows), {Number, Title}, catalogue);
        QCOMPARE(numbersOf(plan), numbers);
        QCOMPARE(refusalsOf(plan), refusals);
        // Every added title has its source line, index for index.
        QCOMPARE(plan.lines.size(), plan.titles.size());
    }

    // Rows without numbers count on from the highest of the counter, the catalogue's
    // numbers and the file's own; past the limit they fill the gaps.
    void givesFreeNumbers()
    {
        const QList<QStringList> rows{{QString(), u"A"_s}, {u"20"_s, u"B"_s}, {QString(), u"C"_s}};
        TitleImport::Plan plan = TitleImport::plan(rowsOf(rows), {Number, Title}, {2, 12, {1, 2}});
        // A gets 21 although it comes before the row with 20, so the file's own numbers are
        // counted before any number is handed out; C then gets 22.
        QCOMPARE(numbersOf(plan), (QStringList{u"21"_s, u"20"_s, u"22"_s}));
        QCOMPARE(plan.highestNumber, 22);

        // With the number column ignored and an empty catalogue, numbering starts at 1.
        plan = TitleImport::plan(rowsOf(rows), {TitleImport::Ignored, Title}, {0, 0, {}});
        QCOMPARE(numbersOf(plan), (QStringList{u"1"_s, u"2"_s, u"3"_s}));

        plan = TitleImport::plan(rowsOf({{u"32767"_s, u"A"_s}, {QString(), u"B"_s}}),
                                 {Number, Title}, {2, 2, {1, 2}});
        // 32767 is the highest allowed, so the blank row falls back to the lowest free number, 3.
        QCOMPARE(numbersOf(plan), (QStringList{u"32767"_s, u"3"_s}));
    }

    // With updating on, a row whose number a title has becomes an update carrying only the
    // mapped fields; a number repeated in the file is still refused, whichever row had it.
    void plansUpdatesApartFromAddedAndRefusedRows()
    {
        const QList<QStringList> rows{
            {u"2"_s, u"Nový \"B\""_s, u"x"_s}, {u"5"_s, u"E"_s, QString()},
            {u"02"_s, u"Znovu"_s, QString()},  {u"5"_s, u"E2"_s, QString()},
            {u"abc"_s, u"F"_s, QString()},     {u"1"_s, QString(), QString()}};
        // The trailing true is updateExisting, which is switched off further down.
        TitleImport::Catalogue catalogue{3, 3, {1, 2, 3}, true};
        const TitleImport::Plan plan =
            TitleImport::plan(rowsOf(rows), {Number, Title, TitleImport::Ignored}, catalogue);

        QCOMPARE(numbersOf(plan), (QStringList{u"5"_s}));
        QCOMPARE(plan.updates.size(), size_t(2));
        QCOMPARE(plan.updates[0].line, 2);
        QCOMPARE(plan.updates[0].number, 2);
        QCOMPARE(plan.updates[0].fields.text(MediaField::title), u"Nový 'B'"_s);
        QCOMPARE(plan.updates[1].line, 7);
        QCOMPARE(plan.updates[1].number, 1);
        QCOMPARE(plan.updates[1].fields.text(MediaField::title), QString());
        // Only mapped columns other than the number count as updated fields; the ignored third
        // column does not.
        QCOMPARE(plan.updatedFields, QList<MediaField>{MediaField::title});
        QCOMPARE(refusalsOf(plan), (QStringList{refusal(4, TitleImport::Refusal::NumberRepeated),
                                                refusal(5, TitleImport::Refusal::NumberRepeated),
                                                refusal(6, TitleImport::Refusal::BadNumber)}));
        // The highest number counts the added 5, above the updated 1 and 2.
        QCOMPARE(plan.highestNumber, 5);

        // Without it the same rows are refused as numbers in use.
        catalogue.updateExisting = false;
        const TitleImport::Plan refusing =
            TitleImport::plan(rowsOf(rows), {Number, Title, TitleImport::Ignored}, catalogue);
        QVERIFY(refusing.updates.empty());
        QCOMPARE(refusalsOf(refusing).first(), refusal(2, TitleImport::Refusal::NumberInUse));
    }

    void takesTheMappedCellsCleaned()
    {
        const QList<QStringList> rows{
            {u"Kůň \"bílý\""_s, u"x"_s, u"Jan Novák"_s, u"5"_s},
            {u"short"_s},
        };
        // Columns go to title, nothing, lentTo and number, in that order.
        const TitleImport::Mapping mapping{Title, TitleImport::Ignored,
                                           static_cast<int>(MediaField::lentTo), Number};
        const TitleImport::Plan plan = TitleImport::plan(rowsOf(rows), mapping, {0, 0, {}});
        QCOMPARE(plan.titles.size(), size_t(2));
        QCOMPARE(plan.titles[0].text(MediaField::title), u"Kůň 'bílý'"_s);
        QCOMPARE(plan.titles[0].text(MediaField::lentTo), u"Jan Novák"_s);
        QCOMPARE(plan.titles[0].text(MediaField::number), u"5"_s);
        // A filled lentTo alone is enough for the title to read as lent.
        QCOMPARE(titleStatus(plan.titles[0]), TitleStatus::Lent);
        QCOMPARE(plan.titles[1].text(MediaField::title), u"short"_s);
        // The short row's missing cells read as empty: with no number it takes 6, one above the
        // file's 5, and the record still has every field.
        QCOMPARE(plan.titles[1].text(MediaField::number), u"6"_s);
        QCOMPARE(plan.titles[1].fieldCount(), MediaRecord::FieldCount);
    }

    void numbersInUseAreTheNumericOnes()
    {
        const std::vector<MediaRecord> records{title(u"3"_s, u"A"_s), title(QString(), u"B"_s),
                                               title(u"x"_s, u"C"_s), title(u"10"_s, u"D"_s)};
        const QSet<int> numbers =
            TitleImport::numbersInUse(4, [&records](qsizetype i) -> const TextRecord& {
                return records[static_cast<size_t>(i)];
            });
        // Only cells that parse as numbers count; the empty and the non-numeric ones are left out.
        QCOMPARE(numbers, (QSet<int>{3, 10}));
    }

    // A catalogue exported to CSV and imported into an empty one comes back as it was: Czech
    // text, commas, apostrophes, line breaks in notes, lending and reservation fields. A
    // double quote comes back as an apostrophe, the cleaning rule of typed text.
    void roundTripThroughAFile_data()
    {
        QTest::addColumn<CsvFile::Encoding>("encoding");
        QTest::newRow("UTF-8") << CsvFile::Encoding::Utf8;
        QTest::newRow("Windows-1250") << CsvFile::Encoding::Windows1250;
    }
    void roundTripThroughAFile()
    {
        QFETCH(CsvFile::Encoding, encoding);
        std::vector<MediaRecord> records;
        // Thirty titles: odd ones subtitled, every third lent, every fifth reserved, each with a
        // note holding a comma and CRLF breaks, including an empty last line.
        for (int i = 1; i <= 30; ++i) {
            MediaRecord record = title(QString::number(i), u"Příliš žluťoučký kůň %1"_s.arg(i));
            record.set(MediaField::album, u"Úpěl, ďábelské ódy; 'živě'"_s);
            record.set(MediaField::subtitles, i % 2 ? u"1"_s : u"0"_s);
            record.set(MediaField::note, u"První řádek, s čárkou\r\ndruhý řádek\r\n\r\n"_s);
            if (i % 3 == 0) {
                record.set(MediaField::lentDate, u"05.03.24"_s);
                record.set(MediaField::lentTo, u"Dvořák Antonín"_s);
            }
            if (i % 5 == 0)
                record.set(MediaField::reservedFor, u" "_s); // a blank counts
            records.push_back(record);
        }
        // A genre with double quotes and a comma, which CSV quoting must carry through.
        records[7].set(MediaField::genre, u"\"Komedie\", drama"_s);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"titles.csv"_s);
        QStringList headers;
        // The header row uses the Czech captions that importFile maps by.
        for (const QString& caption : TitleImport::czechCaptions())
            headers.append(caption);
        QVERIFY(CsvFile::write(path, encoding, headers, static_cast<qsizetype>(records.size()),
                               [&records](qsizetype i) -> const TextRecord& {
                                   return records[static_cast<size_t>(i)];
                               }));

        // An empty catalogue, so every row is added under the number it carries.
        const TitleImport::Plan plan = importFile(path, {});
        QVERIFY(plan.refused.empty());
        QCOMPARE(plan.titles.size(), records.size());
        // The expectation is changed to what the import gives back before the field-by-field
        // comparison.
        records[7].set(MediaField::genre, u"'Komedie', drama"_s);
        for (size_t i = 0; i < records.size(); ++i)
            QCOMPARE(plan.titles[i].fields(), records[i].fields());
    }
};

QTEST_GUILESS_MAIN(TitleImportTest)
#include "tst_title_import.moc"
