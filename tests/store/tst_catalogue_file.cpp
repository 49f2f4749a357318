/*
 * Checks the catalogue file format end to end. The tests cover loading the fixture and saving it
 * back byte for byte, code-page encoding and quote cleaning, the limit on the number of titles on
 * load and on save, and how damaged input is reported and preserved. They also cover the rules for
 * title status and row marks. init gives each test a fresh temporary folder and a path inside a
 * "data" subfolder that does not yet exist. Tests either write raw bytes there after creating the
 * folder, or save through saveRecords, then load and compare.
 */
#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "store/catalogue_file.h"
#include "store/code_page.h"
#include "store/row_marks.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;
using TestFiles::writeBytes;

namespace {

// Adapts a vector to save's count-plus-callback interface; the callback returns a reference into
// records by index, so records must stay alive during the call.
FileResult saveRecords(const QString& path, const std::vector<MediaRecord>& records,
                       const CatalogueFile::SaveOptions& options = {})
{
    return CatalogueFile::save(
        path, qsizetype(records.size()),
        [&](qsizetype i) -> const TextRecord& { return records[size_t(i)]; }, options);
}

using TestRecords::title;

// TAVRINO_FIXTURES is a macro giving the fixture folder at compile time.
const QString fixture = QStringLiteral(TAVRINO_FIXTURES "/catalogue.tvd");

} // namespace

class CatalogueFileTest final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so no test sees another test's files. The "data" subfolder is not
    // created here, so saves must create it themselves and raw-byte writes call mkpath first.
    void init();

    void loadsFixture();
    void fixtureRoundTripsByteForByte();
    void savesInShownOrder();
    void czechAndUnencodableText();
    void emptyAndMissingFile();
    void recordCutShort();
    void titleLimitOnLoad();
    void titleLimitOnSave();
    void damagedInput_data();
    void damagedInput();
    void damagedFileReportedAndKept_data();
    void damagedFileReportedAndKept();
    void damagedRecordEndsTheLoad_data();
    void damagedRecordEndsTheLoad();

    void statusRule_data();
    void statusRule();
    void marks_data();
    void marks();
    void cleanText_data();
    void cleanText();

private:
    // Held by pointer so that init can replace it; destroying the old QTemporaryDir removes its
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void CatalogueFileTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"data/medias.tvd"_s);
}

void CatalogueFileTest::loadsFixture()
{
    const CatalogueFile::Contents contents = CatalogueFile::load(fixture);
    // The fixture holds five records and reads without damage.
    QCOMPARE(contents.records.size(), size_t(5));
    QVERIFY(!contents.damaged);
    // Lent: number 2 (all lending fields) and 9 (a lending field of one blank, also reserved).
    QCOMPARE(contents.lentCount, 2);

    QStringList numbers;
    for (const MediaRecord& record : contents.records)
        numbers.append(record.text(MediaField::number));
    // Records keep file order; they are not sorted by number.
    QCOMPARE(numbers, (QStringList{u"2"_s, u"10"_s, u"1"_s, u"9"_s, u"11"_s}));

    // Index 2 is the record numbered "1".
    const MediaRecord& school = contents.records[2];
    QCOMPARE(school.text(MediaField::title), u"Obecná škola"_s);
    QCOMPARE(
        school.text(MediaField::note),
        u"Dárek od babičky, 2019.\r\nDisk má škrábanec, ale hraje.\r\n\r\nPozor: obal, 'bez' fólie"_s);
    QCOMPARE(contents.records[1].text(MediaField::reservedFor), u"Šťastná Věra"_s);
    // Index 1 (number 10) has a reservation, index 3 (number 9) is lent, and index 4 (number 11)
    // has neither.
    QCOMPARE(titleStatus(contents.records[1]), TitleStatus::Reserved);
    QCOMPARE(titleStatus(contents.records[3]), TitleStatus::Lent);
    QCOMPARE(titleStatus(contents.records[4]), TitleStatus::Free);
}

void CatalogueFileTest::fixtureRoundTripsByteForByte()
{
    const CatalogueFile::Contents contents = CatalogueFile::load(fixture);
    const FileResult result = saveRecords(m_path, contents.records);
    QVERIFY2(result.ok(), qPrintable(FileMessages::reason(result.error(), MessageTexts())));
    // Equal bytes show that load followed by save loses nothing: quoting, line ends and encoding
    // all survive.
    QCOMPARE(readBytes(m_path), readBytes(fixture));
}

void CatalogueFileTest::savesInShownOrder()
{
    std::vector<MediaRecord> records{title({{MediaField::number, u"9"_s}}),
                                     title({{MediaField::number, u"10"_s}})};
    QVERIFY(saveRecords(m_path, records).ok());
    // A record is a quoted number followed by 21 quoted empty fields, 22 fields in all, each
    // record ending in CRLF. Even empty fields are written with quotes.
    const QByteArray empties = QByteArray(",\"\"").repeated(21) + "\r\n";
    // Output follows the vector order, so "9" comes before "10" even though "10" sorts first as
    // text.
    QCOMPARE(readBytes(m_path), "\"9\"" + empties + "\"10\"" + empties);
}

void CatalogueFileTest::czechAndUnencodableText()
{
    std::vector<MediaRecord> records{title({{MediaField::number, u"1"_s},
                                            {MediaField::title, u"Příběh 中国 €"_s},
                                            {MediaField::note, u"ěščřžýáíéůúňťď\r\n, \"x\""_s}})};
    QVERIFY(saveRecords(m_path, records).ok());
    const QByteArray bytes = readBytes(m_path);
    // Characters outside the code page are written as '?', one per character, while the other text
    // is encoded into single bytes.
    QVERIFY(bytes.contains("\"P\xF8\xED\x62\xECh ?? \x80\""));
    // Double quotes inside a field are stored as apostrophes, and a CRLF inside a quoted field is
    // written raw.
    QVERIFY(bytes.contains(
        "\"\xEC\x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9\xF9\xFA\xF2\x9D\xEF\r\n, 'x'\"\r\n"));

    const CatalogueFile::Contents contents = CatalogueFile::load(m_path);
    QCOMPARE(contents.records.size(), size_t(1));
    QCOMPARE(contents.records[0].text(MediaField::title), u"Příběh ?? €"_s);
    QCOMPARE(contents.records[0].text(MediaField::note), u"ěščřžýáíéůúňťď\r\n, 'x'"_s);
}

void CatalogueFileTest::emptyAndMissingFile()
{
    // A missing file counts as an empty catalogue, not as damage.
    const CatalogueFile::Contents missing = CatalogueFile::load(m_path);
    QVERIFY(missing.records.empty());
    QCOMPARE(missing.lentCount, 0);
    QVERIFY(!missing.damaged);

    // Saving nothing creates the folder and a file of zero bytes.
    QVERIFY(saveRecords(m_path, {}).ok());
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(QFileInfo(m_path).size(), 0);

    const CatalogueFile::Contents empty = CatalogueFile::load(m_path);
    QVERIFY(empty.records.empty());
    QVERIFY(!empty.damaged);
}

void CatalogueFileTest::recordCutShort()
{
    QByteArray bytes = readBytes(fixture);
    // Adding 2 skips the CRLF, so lastRecord is the opening quote of record "11"; cutting 30 bytes
    // further leaves that record incomplete.
    const qsizetype lastRecord = bytes.lastIndexOf("\r\n\"11\"") + 2;
    bytes.truncate(lastRecord + 30); // inside the last record's fields
    QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
    QVERIFY(writeBytes(m_path, bytes));

    const CatalogueFile::Contents contents = CatalogueFile::load(m_path);
    QCOMPARE(contents.records.size(), size_t(4));
    QVERIFY(contents.damaged);
    // lentCount only counts records that were kept, so it stays at 2.
    QCOMPARE(contents.lentCount, 2);
    QCOMPARE(contents.records[3].text(MediaField::number), u"9"_s);
}

void CatalogueFileTest::titleLimitOnLoad()
{
    // One minimal well-formed record of 22 fields.
    const QByteArray record = "\"1\"" + QByteArray(",\"\"").repeated(21) + "\r\n";
    QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));

    // Exactly MaxTitles records load whole and are not marked damaged.
    QVERIFY(writeBytes(m_path, record.repeated(MediaRecord::MaxTitles)));
    CatalogueFile::Contents contents = CatalogueFile::load(m_path);
    QCOMPARE(qsizetype(contents.records.size()), qsizetype(MediaRecord::MaxTitles));
    QVERIFY(!contents.damaged);

    QCOMPARE(contents.report.outcome, LoadReport::Outcome::Whole);

    // One record over the limit: the first MaxTitles are kept, the load is marked TooManyRecords,
    // and keepOriginal is set so that the next save preserves the full file.
    QVERIFY(writeBytes(m_path, record.repeated(MediaRecord::MaxTitles + 1)));
    contents = CatalogueFile::load(m_path);
    QCOMPARE(qsizetype(contents.records.size()), qsizetype(MediaRecord::MaxTitles));
    QVERIFY(contents.damaged);
    QCOMPARE(contents.report.outcome, LoadReport::Outcome::TooManyRecords);
    QCOMPARE(contents.report.recordsRead, MediaRecord::MaxTitles);
    QVERIFY(contents.state.keepOriginal);
}

void CatalogueFileTest::titleLimitOnSave()
{
    std::vector<MediaRecord> records{title({{MediaField::number, u"1"_s}})};
    QVERIFY(saveRecords(m_path, records).ok());
    const QByteArray before = readBytes(m_path);

    const MediaRecord record = title({{MediaField::number, u"1"_s}});
    const auto recordAt = [&](qsizetype) -> const TextRecord& { return record; };
    // The count check comes before any write: save refuses, names the path, and leaves the earlier
    // file byte for byte.
    const FileResult refused = CatalogueFile::save(m_path, MediaRecord::MaxTitles + 1, recordAt);
    QVERIFY(!refused.ok());
    // The reason text must contain the figure 32767.
    QVERIFY(FileMessages::reason(refused.error(), MessageTexts()).contains(u"32767"_s));
    QCOMPARE(refused.path(), m_path);
    QCOMPARE(readBytes(m_path), before);

    // The boundary count itself is accepted, and it reads back clean.
    QVERIFY(CatalogueFile::save(m_path, MediaRecord::MaxTitles, recordAt).ok());
    const CatalogueFile::Contents contents = CatalogueFile::load(m_path);
    QCOMPARE(qsizetype(contents.records.size()), qsizetype(MediaRecord::MaxTitles));
    QVERIFY(!contents.damaged);
}

void CatalogueFileTest::damagedInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records"); // -1: whatever can be read

    QByteArray garbage(256 * 1024, Qt::Uninitialized);
    // A fixed seed makes the garbage the same on every run, so a failure can be reproduced.
    QRandomGenerator random(1250);
    for (char& c : garbage)
        c = static_cast<char>(random.bounded(256));
    QTest::newRow("binary garbage") << garbage << -1;

    const QByteArray empties = QByteArray(",\"\"").repeated(21) + "\r\n";
    // NULs inside the number field make the first record unreadable, so nothing loads.
    QTest::newRow("NUL bytes") << QByteArray("\"1\0\0\"", 5) + empties + QByteArray(300, '\0') << 0;
    // Bytes the code page leaves undefined still load as one record rather than counting as
    // damage.
    QTest::newRow("undefined code-page bytes")
        << "\"1\",\"\x81\x83\x88\x90\x98\"" + QByteArray(",\"\"").repeated(20) + "\r\n"
        << 1;
    // 10 MB with no quote, comma or line end yields no record, and the load still finishes.
    QTest::newRow("10 MB single line") << QByteArray(10 * 1024 * 1024, 'x') << 0;
    // A 10 MB last field is accepted as one record.
    QTest::newRow("10 MB note") << "\"1\"" + QByteArray(",\"\"").repeated(20) + ",\"" +
                                       QByteArray(10 * 1024 * 1024, 'n') + "\"\r\n"
                                << 1;
    QTest::newRow("quotes only") << QByteArray(100 * 1024, '"') << 0;
    // 22 * 3 + 5 gives 71 commas and no quotes, which yields no record.
    QTest::newRow("commas only") << QByteArray(22 * 3 + 5, ',') << 0;
    QTest::newRow("line ends only") << QByteArray("\r\n").repeated(1000) << 0;
}

void CatalogueFileTest::damagedInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
    QVERIFY(writeBytes(m_path, bytes));

    const CatalogueFile::Contents contents = CatalogueFile::load(m_path);
    if (records >= 0)
        QCOMPARE(int(contents.records.size()), records);

    // Whatever was read saves to a file that reads back the same.
    QVERIFY(saveRecords(m_path, contents.records).ok());
    const QByteArray saved = readBytes(m_path);
    const CatalogueFile::Contents again = CatalogueFile::load(m_path);
    QCOMPARE(again.records.size(), contents.records.size());
    QVERIFY(!again.damaged);
    QVERIFY(saveRecords(m_path, again.records).ok());
    QCOMPARE(readBytes(m_path), saved);
}

void CatalogueFileTest::damagedFileReportedAndKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<LoadReport::Outcome>("outcome");

    const QByteArray whole = readBytes(fixture);
    QTest::newRow("record cut short")
        << whole.left(whole.lastIndexOf("\r\n\"11\"") + 32) << 4 << LoadReport::Outcome::CutShort;
    QByteArray stray = whole;
    // A quote inserted mid-title closes the field early and leaves text after it. The load stops
    // at that record, the third, so two records remain.
    stray.replace("\"Obecn\xE1 \x9Akola\"", "\"Obecn\xE1 \"\x9Akola\"");
    QTest::newRow("text after a closing quote") << stray << 2 << LoadReport::Outcome::Damaged;
    QByteArray strayUnquoted = whole;
    // A quote inside an unquoted field is reported as StrayText, yet all five records are kept.
    strayUnquoted.replace("\"Obecn\xE1 \x9Akola\"", "Obecn\xE1 \"\x9Akola");
    QTest::newRow("quote in an unquoted field")
        << strayUnquoted << 5 << LoadReport::Outcome::StrayText;
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(1250);
    for (char& c : garbage)
        c = static_cast<char>(random.bounded(256));
    // -1 skips the count and outcome checks; the remaining checks still apply to whatever was
    // read.
    QTest::newRow("binary garbage") << whole + garbage << -1 << LoadReport::Outcome::CutShort;
    // Trailing NULs after an intact file keep all five records but still mark the file CutShort.
    QTest::newRow("100 KB of NUL bytes")
        << whole + QByteArray(100 * 1024, '\0') << 5 << LoadReport::Outcome::CutShort;
    const QByteArray record = "\"1\"" + QByteArray(",\"\"").repeated(21) + "\r\n";
    QTest::newRow("over the title limit")
        << record.repeated(MediaRecord::MaxTitles + 2) << int(MediaRecord::MaxTitles)
        << LoadReport::Outcome::TooManyRecords;
}

void CatalogueFileTest::damagedFileReportedAndKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(LoadReport::Outcome, outcome);
    QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
    QVERIFY(writeBytes(m_path, bytes));

    // The load says which file, how many records were read and why the rest could not be.
    const CatalogueFile::Contents contents = CatalogueFile::load(m_path);
    QVERIFY(contents.damaged);
    if (records >= 0) {
        QCOMPARE(int(contents.records.size()), records);
        QCOMPARE(contents.report.outcome, outcome);
    }
    // recordsRead always equals the number of records returned, whatever the outcome.
    QCOMPARE(contents.report.recordsRead, qsizetype(contents.records.size()));
    QCOMPARE(contents.report.path, m_path);
    const QString message = FileMessages::loadProblem(contents.report, MessageTexts());
    // The message shows the path with native separators.
    QVERIFY2(message.contains(QDir::toNativeSeparators(m_path)), qPrintable(message));
    QVERIFY2(message.contains(QString::number(contents.records.size())), qPrintable(message));

    // The first save keeps the bytes that could not be read, and no later save touches them.
    CatalogueFile::SaveOptions options;
    // Passing the load state as the basis is what tells save to keep the damaged original.
    options.basis = contents.state;
    const FileResult saved = saveRecords(m_path, contents.records, options);
    QVERIFY2(saved.ok(), qPrintable(FileMessages::reason(saved.error(), MessageTexts())));
    const QString kept = m_path + u".damaged"_s;
    // The original is kept beside the file with ".damaged" appended, holding exactly the bytes
    // that were loaded.
    QCOMPARE(saved.keptOriginal(), kept);
    QCOMPARE(readBytes(kept), bytes);
    QVERIFY(!FileMessages::keptOriginal(saved, MessageTexts()).isEmpty());
    // The second save starts from the first save's state, so it makes no further copy: ".damaged"
    // is unchanged and no ".2" copy appears.
    options.basis = saved.state();
    QVERIFY(saveRecords(m_path, {}, options).ok());
    QCOMPARE(readBytes(kept), bytes);
    QVERIFY(!QFile::exists(kept + u".2"_s));
    // After the save, the file itself loads without damage.
    QVERIFY(!CatalogueFile::load(m_path).damaged);
}

namespace {

// Builds one well-formed record when fields equals FieldCount: the quoted number, then fields
// minus 1 quoted text fields, each ending in two high bytes, then CRLF. Other counts give a record
// with the wrong number of fields.
QByteArray titleBytes(int number, int fields = MediaRecord::FieldCount)
{
    QByteArray bytes = '"' + QByteArray::number(number) + '"';
    for (int i = 1; i < fields; ++i)
        bytes += ",\"pole " + QByteArray::number(i) + " \xE8\xED\"";
    return bytes + "\r\n";
}

} // namespace

void CatalogueFileTest::damagedRecordEndsTheLoad_data()
{
    QTest::addColumn<QByteArray>("damaged"); // the third record
    QTest::addColumn<RecordFormat::Damage>("damage");

    QByteArray nuls = titleBytes(3);
    // 64 NULs from byte 20 onward overwrite the quotes and commas of several fields.
    nuls.replace(20, 64, QByteArray(64, '\0'));
    QTest::newRow("NULs over quotes and commas") << nuls << RecordFormat::Damage::NulByte;
    QByteArray nul = titleBytes(3);
    // Adding 2 places the NUL inside the text of "pole 5", after its first two letters.
    nul.insert(nul.indexOf("pole 5") + 2, '\0');
    QTest::newRow("a NUL in a field") << nul << RecordFormat::Damage::NulByte;
    QTest::newRow("a field too few")
        << titleBytes(3, MediaRecord::FieldCount - 1) << RecordFormat::Damage::WrongFieldCount;
    QTest::newRow("a field too many")
        << titleBytes(3, MediaRecord::FieldCount + 1) << RecordFormat::Damage::WrongFieldCount;
    // The line end splits the record, so the first line ends with too few fields.
    QTest::newRow("a line end between fields") << titleBytes(3).replace(",\"pole 9", "\r\n\"pole 9")
                                               << RecordFormat::Damage::WrongFieldCount;
    QTest::newRow("text after a closing quote")
        << titleBytes(3).replace("\"pole 2 \xE8\xED\"", "\"pole 2\" x")
        << RecordFormat::Damage::TextAfterQuote;
    QTest::newRow("a number not digits")
        << titleBytes(3).replace("\"3\"", "\"3a\"") << RecordFormat::Damage::NotANumber;
    QTest::newRow("a negative number")
        << titleBytes(3).replace("\"3\"", "\"-3\"") << RecordFormat::Damage::NotANumber;
}

// Damage in mid-file ends the load at the damaged record: the records before it stay,
// nothing after it is guessed, the message says where, and the next save writes only what
// was read, with the whole file kept aside.
void CatalogueFileTest::damagedRecordEndsTheLoad()
{
    QFETCH(QByteArray, damaged);
    QFETCH(RecordFormat::Damage, damage);
    // Records 1 and 2 are intact; their combined size is where the damaged third record starts.
    const QByteArray before = titleBytes(1) + titleBytes(2);
    const QByteArray bytes = before + damaged + titleBytes(4) + titleBytes(5);
    QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
    QVERIFY(writeBytes(m_path, bytes));

    const CatalogueFile::Contents contents = CatalogueFile::load(m_path);
    QVERIFY(contents.damaged);
    QCOMPARE(contents.report.outcome, LoadReport::Outcome::Damaged);
    QCOMPARE(contents.report.damage, damage);
    // damageOffset is the byte offset where the damaged record starts, equal to the size of the
    // two records before it.
    QCOMPARE(contents.report.damageOffset, qint64(before.size()));
    QCOMPARE(contents.report.recordsRead, 2);
    QCOMPARE(contents.records.size(), size_t(2));
    const QString message = FileMessages::loadProblem(contents.report, MessageTexts());
    // The message must name record 3, the byte offset and the 2 records read.
    for (const QString& fact : {u"3"_s, QString::number(before.size()), u"2"_s})
        QVERIFY2(message.contains(fact), qPrintable(message));

    CatalogueFile::SaveOptions options;
    options.basis = contents.state;
    QVERIFY(saveRecords(m_path, contents.records, options).ok());
    // The main file now holds only the two good records. Records 4 and 5 survive only in the
    // ".damaged" copy.
    QCOMPARE(readBytes(m_path), before);
    QCOMPARE(readBytes(m_path + u".damaged"_s), bytes);
}

void CatalogueFileTest::statusRule_data()
{
    QTest::addColumn<MediaRecord>("record");
    QTest::addColumn<TitleStatus>("status");

    QTest::newRow("all empty") << MediaRecord() << TitleStatus::Free;
    QTest::newRow("descriptive fields only")
        << title({{MediaField::number, u"1"_s}, {MediaField::note, u"x"_s}}) << TitleStatus::Free;
    // The loop covers every field from lentDate to lentContact inclusive; the row label numbers
    // fields from 1.
    for (int field = int(MediaField::lentDate); field <= int(MediaField::lentContact); ++field) {
        QTest::addRow("lending field %d", field + 1)
            << title({{MediaField(field), u"x"_s}}) << TitleStatus::Lent;
    }
    for (int field = int(MediaField::reservedDate); field <= int(MediaField::reservedContact);
         ++field) {
        QTest::addRow("reservation field %d", field + 1)
            << title({{MediaField(field), u"x"_s}}) << TitleStatus::Reserved;
    }
    // A single blank counts as filled, so values are not trimmed before the test.
    QTest::newRow("one blank lends")
        << title({{MediaField::lentUntil, u" "_s}}) << TitleStatus::Lent;
    QTest::newRow("one blank reserves")
        << title({{MediaField::reservedContact, u" "_s}}) << TitleStatus::Reserved;
    // When both groups are filled, lent takes precedence over reserved.
    QTest::newRow("lent wins over reserved")
        << title({{MediaField::lentTo, u"A"_s}, {MediaField::reservedFor, u"B"_s}})
        << TitleStatus::Lent;
    // The neighbours of each group count for nothing, nor do fields a short record lacks.
    QTest::newRow("field before the lending")
        << title({{MediaField::quality, u"x"_s}}) << TitleStatus::Free;
    QTest::newRow("field after the reservation")
        << title({{MediaField(int(MediaField::reservedContact) + 1), u"x"_s}}) << TitleStatus::Free;
    // Builds lentDate fields of "x", exactly the fields that come before the lending group, so the
    // record is Free.
    QStringList upToLending(int(MediaField::lentDate), u"x"_s);
    QTest::newRow("short record without lending fields")
        << MediaRecord(TextRecord::fromFields(upToLending)) << TitleStatus::Free;
    // One more field reaches lentDate, which makes the record Lent.
    upToLending.append(u"1.1.2026"_s);
    QTest::newRow("short record ending in the lending fields")
        << MediaRecord(TextRecord::fromFields(upToLending)) << TitleStatus::Lent;
}

void CatalogueFileTest::statusRule()
{
    QFETCH(MediaRecord, record);
    QFETCH(TitleStatus, status);
    QCOMPARE(titleStatus(record), status);
}

void CatalogueFileTest::marks_data()
{
    QTest::addColumn<TitleStatus>("status");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<quint32>("foreground");
    QTest::addColumn<QString>("icon");

    QTest::newRow("lent") << TitleStatus::Lent << true << quint32(0xFFFF00) << u"box2"_s;
    // Reserved and free rows share an icon; only the free row is not bold.
    QTest::newRow("reserved") << TitleStatus::Reserved << true << quint32(0xC0C0FF) << u"box1"_s;
    QTest::newRow("free") << TitleStatus::Free << false << quint32(0xFFFFFF) << u"box1"_s;
}

void CatalogueFileTest::marks()
{
    QFETCH(TitleStatus, status);
    QFETCH(bool, bold);
    QFETCH(quint32, foreground);
    QFETCH(QString, icon);
    const RowMarks marks = marksFor(status);
    QCOMPARE(marks.bold, bold);
    QCOMPARE(marks.foreground, foreground);
    QCOMPARE(marks.iconKey, icon);
}

void CatalogueFileTest::cleanText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("empty") << QString() << QString();
    // Every double quote, doubled ones included, becomes an apostrophe.
    QTest::newRow("every quote") << u"\"a\" \"\"b\""_s << u"'a' ''b'"_s;
    // Spaces, commas, line ends and non-ASCII text pass unchanged; nothing is trimmed.
    QTest::newRow("rest unchanged") << u"  a, b\r\nč  "_s << u"  a, b\r\nč  "_s;
    QTest::newRow("apostrophe stays") << u"rock'n'roll"_s << u"rock'n'roll"_s;
}

void CatalogueFileTest::cleanText()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The global qualifier is needed because inside this member the unqualified name would find
    // the cleanText test slot.
    QCOMPARE(::cleanText(typed), stored);
}

QTEST_GUILESS_MAIN(CatalogueFileTest)
#include "tst_catalogue_file.moc"
