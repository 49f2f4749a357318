/*
 * Checks the CSV history store end to end: HistoryFile::append writes a list of events under one
 * shared time, HistoryFile::read or HistoryLog::parse turn bytes back into a HistoryLog, and
 * HistoryFilters and Statistics work on that log. Each test gets a fresh temporary folder from
 * init, so path() never sees another test's file. Many tests write raw bytes through TestFiles to
 * give the reader damage the writer never produces. They then compare the event count, the
 * unreadable-line count and chosen fields. Others cover refused paths, failed appends, grouping of
 * titles and clients, and filter results.
 */
#include "history/history_file.h"
#include "history/history_filter.h"
#include "history/statistics.h"
#include "support/test_files.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The exact first line every history file must start with; CRLF ends it as it ends every written
// line.
const QByteArray Header = "time,event,number,title,clientId,name,contact,lentDate,lentUntil\r\n";

// Builds a time in the fixed year's March at a +01:00 offset (3600 seconds), so at(2, 10) is
// written as the "…-02T10:00:00+01:00" timestamp seen in the expected bytes.
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone(3600));
}

// A Lend event whose title is "Film " plus the number, with client id 7 and fixed contact and
// dates; the brace order follows the header columns after time and event.
HistoryEvent lend(const QString& number, const QString& name)
{
    return {HistoryEventKind::Lend, number,        u"Film "_s + number, u"7"_s, name,
            u"777 123"_s,           u"1.3.2026"_s, u"8.3.2026"_s};
}

// Lets data rows set only the filters they need with designated initializers; members left at
// their defaults put no limit on the result, as the row with a default HistoryFilter shows.
struct FilterValues
{
    QString title = {};
    QString client = {};
    std::optional<HistoryEventKind> kind = {};
    QDate from = {};
    QDate to = {};
};

// Copies each FilterValues member into a HistoryFilter one by one.
HistoryFilter filterOf(const FilterValues& values)
{
    HistoryFilter filter;
    filter.title = values.title;
    filter.client = values.client;
    filter.kind = values.kind;
    filter.from = values.from;
    filter.to = values.to;
    return filter;
}

} // namespace

// The history is a file that is only ever appended to: what is written reads back as the
// same events, and whatever damage the file takes costs the damaged lines only.
class HistoryFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstAppendWritesHeaderThenEvents();
    void readsBackWhatItWrote();
    void pythonCsvReadsTheFile();
    void damagedLinesAreCountedAndSkipped_data();
    void damagedLinesAreCountedAndSkipped();
    void readsEachWayALineCanBeWritten_data();
    void readsEachWayALineCanBeWritten();
    void sameTextPlainOrQuotedFiltersAlike();
    void groupsAreNumberedInTheOrderTheyCome();
    void appendsAfterALineCutShort();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void appendFailureIsReported();
    void filtersEvents_data();
    void filtersEvents();

private:
    // The history file lives inside the per-test temporary folder and does not exist until
    // something writes it.
    QString path() const { return m_dir->filePath(u"history.csv"_s); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void HistoryFileTest::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder and the
    // files in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void HistoryFileTest::firstAppendWritesHeaderThenEvents()
{
    // The first append to a missing file must create it and write Header before the event.
    QVERIFY(HistoryFile::append(path(), {lend(u"12"_s, u"Novák, Jan"_s)}, at(2, 10)).ok());
    // The second append adds no second header. Its title holds quotes, which the writer doubles
    // inside a quoted field, and its name holds CR LF, which comes out as a single space.
    QVERIFY(HistoryFile::append(path(),
                                {{HistoryEventKind::Return, u"12"_s, u"Film \"12\""_s, u"7"_s,
                                  u"Jan\r\nNovák"_s, QString(), u"1.3.2026"_s, QString()}},
                                at(9, 18))
                .ok());
    // The name "Novák, Jan" is quoted only because of its comma; empty contact and lentUntil
    // fields stay empty between commas.
    QCOMPARE(TestFiles::readBytes(path()),
             Header +
                 "2026-03-02T10:00:00+01:00,lend,12,Film 12,7,\"Novák, Jan\",777 123,1.3.2026,"
                 "8.3.2026\r\n" +
                 "2026-03-09T18:00:00+01:00,return,12,\"Film \"\"12\"\"\",7,Jan Novák,,"
                 "1.3.2026,\r\n");
}

// Round-trips non-ASCII text, a title with quotes and a comma, a name with leading and trailing
// blanks, and an event whose fields are all empty.
void HistoryFileTest::readsBackWhatItWrote()
{
    const QList<HistoryEvent> written = {
        lend(u"1"_s, u"Žluťoučký kůň"_s),
        {HistoryEventKind::Reserve, u"2"_s, u"\"Quoted\", with comma"_s, u"9"_s, u" blank "_s,
         QString(), u"3.3.2026"_s, QString()},
        {HistoryEventKind::Cancel, u"2"_s, QString(), QString(), QString(), QString(), QString(),
         QString()},
    };
    // All three events get the same time because they are written by one append.
    QVERIFY(HistoryFile::append(path(), written, at(3, 12)).ok());
    const HistoryLog log = HistoryFile::read(path());
    QVERIFY(log.error().ok());
    QCOMPARE(log.unreadableLines(), 0);
    QCOMPARE(log.size(), written.size());
    for (qsizetype i = 0; i < log.size(); ++i) {
        const HistoryEvent& event = written[i];
        QCOMPARE(log.kind(i), event.kind);
        QCOMPARE(log.text(i, HistoryColumn::Number), event.number);
        QCOMPARE(log.text(i, HistoryColumn::Title), event.title);
        QCOMPARE(log.text(i, HistoryColumn::ClientId), event.clientId);
        QCOMPARE(log.text(i, HistoryColumn::Name), event.name);
        QCOMPARE(log.text(i, HistoryColumn::Contact), event.contact);
        QCOMPARE(log.text(i, HistoryColumn::LentDate), event.lentDate);
        QCOMPARE(log.text(i, HistoryColumn::LentUntil), event.lentUntil);
        // utcSeconds is the instant in epoch seconds, while localDate is the calendar day at the
        // offset written in the line.
        QCOMPARE(log.utcSeconds(i), at(3, 12).toSecsSinceEpoch());
        QCOMPARE(log.localDate(i), QDate(2026, 3, 3));
    }
    // Events of one title share its group; another title has its own.
    QCOMPARE(log.titleGroupCount(), 3);
    // Events 1 and 2 share number 2 but have different titles, so they fall into two groups,
    // making three in all; groups are numbered from 0 in the order they first appear.
    QCOMPARE(log.titleGroup(0), 0u);
}

// Another program reads the file as the CSV it claims to be.
void HistoryFileTest::pythonCsvReadsTheFile()
{
    // Skipped rather than failed when python3 is not on the PATH.
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QVERIFY(HistoryFile::append(path(), {lend(u"1"_s, u"Novák, \"Honza\""_s)}, at(2, 9)).ok());
    QVERIFY(HistoryFile::append(
                path(),
                {{HistoryEventKind::Return, u"1"_s, u"Film 1"_s, u"7"_s, u"Příliš"_s, {}, {}, {}}},
                at(5, 9))
                .ok());
    QProcess process;
    // csv.reader with strict=True raises on malformed quoting and newline='' lets the csv module
    // handle line ends. A nonzero exit code therefore means Python rejected the file.
    process.start(python, {u"-c"_s,
                           u"import csv,sys,json\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    print(json.dumps(list(csv.reader(f, strict=True))))"_s,
                           path()});
    // Waits up to 30 seconds for the interpreter to finish.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray expected =
        R"([["time", "event", "number", "title", "clientId", "name", "contact", "lentDate", )"
        R"("lentUntil"], ["2026-03-02T09:00:00+01:00", "lend", "1", "Film 1", "7", )"
        R"("Nov\u00e1k, \"Honza\"", "777 123", "1.3.2026", "8.3.2026"], )"
        R"(["2026-03-05T09:00:00+01:00", "return", "1", "Film 1", "7", "P\u0159\u00edli\u0161", )"
        R"("", "", ""]])";
    QCOMPARE(process.readAllStandardOutput().trimmed(), expected);
}

// Each row gives one damaged piece placed between good lines, and the number of lines the reader
// must count as unreadable.
void HistoryFileTest::damagedLinesAreCountedAndSkipped_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<int>("unreadable");

    const QByteArray good = "2026-03-02T10:00:00+01:00,lend,5,Film,1,Jan,,1.3.2026,\r\n";
    QTest::newRow("cut mid-line at the end") << QByteArray("2026-03-02T10:00:00+01:00,le") << 1;
    // A quote left open at a line break must end the damaged line there rather than swallowing the
    // good line that follows it.
    QTest::newRow("cut inside a quote, line break after")
        << QByteArray("2026-03-02T10:00:00+01:00,lend,5,\"Fil\r\n") << 1;
    // The explicit length of 9 keeps the leading NUL byte. The bytes hold two line breaks, so they
    // count as 2 unreadable lines.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\x01\x02\n\x7f\xfe\r\n", 9) << 2;
    QTest::newRow("Windows-1250 instead of UTF-8")
        << QByteArray("2026-03-02T10:00:00+01:00,lend,5,Film,1,\x8a\xe9k,,1.3.2026,\r\n") << 1;
    QTest::newRow("too few fields") << QByteArray("2026-03-02T10:00:00+01:00,lend,5\r\n") << 1;
    // Inserting ",x" before the final CR LF gives ten fields instead of nine.
    QTest::newRow("too many fields") << QByteArray(good).insert(good.size() - 2, ",x") << 1;
    QTest::newRow("unknown event") << QByteArray(good).replace("lend", "sell") << 1;
    QTest::newRow("time without offset") << QByteArray(good).replace("+01:00", "") << 1;
    QTest::newRow("impossible day") << QByteArray(good).replace("03-02", "02-30") << 1;
    QTest::newRow("day zero of month zero")
        << QByteArray(good).replace("2026-03-02", "0000-00-00") << 1;
    QTest::newRow("text after a closing quote")
        << QByteArray(good).replace(",Film,", ",\"Film\"x,") << 1;
    // Empty lines are neither events nor damage, so the count stays at 0.
    QTest::newRow("blank lines are no damage") << QByteArray("\r\n\n\r\n") << 0;
    // A Z suffix is an accepted offset, so this piece is itself a good event.
    QTest::newRow("UTC as Z") << QByteArray(good).replace("+01:00", "Z") << 0;
}

void HistoryFileTest::damagedLinesAreCountedAndSkipped()
{
    QFETCH(QByteArray, damage);
    QFETCH(int, unreadable);
    const QByteArray good = "2026-03-02T10:00:00+01:00,lend,5,Film,1,Jan,,1.3.2026,\r\n";
    // A piece without a final line break can only sit at the end of the file, so no good line is
    // written after it.
    const bool cutAtEnd = !damage.endsWith('\n');
    QVERIFY(TestFiles::writeBytes(path(), Header + good + damage + (cutAtEnd ? "" : good)));

    const HistoryLog log = HistoryFile::read(path());
    QVERIFY(log.error().ok());
    QCOMPARE(log.unreadableLines(), unreadable);
    // One good line before the damage and one after unless cutAtEnd. One more is added when the
    // piece itself reads as an event: unreadable is 0 and it starts with the year's '2'. For "UTC
    // as Z" that gives 2 + 1 = 3, for "cut mid-line at the end" 1 + 0 = 1; blank lines start with
    // CR or LF and add nothing.
    const qsizetype goodLines = (cutAtEnd ? 1 : 2) + (unreadable == 0 && damage.startsWith("2"));
    QCOMPARE(log.size(), goodLines);
    // Every good line, including the Z variant, has title Film and name Jan, so the first and last
    // events prove the surrounding good lines survived.
    QCOMPARE(log.text(0, HistoryColumn::Title), u"Film"_s);
    QCOMPARE(log.text(log.size() - 1, HistoryColumn::Name), u"Jan"_s);
}

// Lines without quotes are split where they stand, lines with quotes are decoded: both,
// at any place in the file, must give the same fields and refuse the same damage.
void HistoryFileTest::readsEachWayALineCanBeWritten_data()
{
    // Each row is a whole body after Header, each of its lines ending in LF, plus the expected
    // unreadable count and the fields of the last event read.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<QString>("title");     // of the last event read
    QTest::addColumn<QString>("lentUntil"); // of the last event read

    // Fills all nine fields with no quotes and no line end, so rows can append CR LF or LF as they
    // need.
    const QByteArray plain = "2026-03-02T10:00:00+01:00,lend,5,Film,1,Jan,,1.3.2026,8.3.2026";
    QTest::newRow("LF line ends") << plain + "\n" + plain + "\n" << 0 << u"Film"_s << u"8.3.2026"_s;
    QTest::newRow("CR LF and LF mixed") << plain + "\r\n" + plain + "\n" + plain + "\r\n"
                                        << 0 << u"Film"_s << u"8.3.2026"_s;
    // The quoted line comes first here, so the last event read is the plain one with title Film.
    QTest::newRow("quoted comma and quotes, then a plain line")
        << QByteArray(plain).replace(",Film,", ",\"Film, \"\"Part 2\"\"\",") + "\r\n" + plain +
               "\r\n"
        << 0 << u"Film"_s << u"8.3.2026"_s;
    QTest::newRow("quoted comma and quotes, last")
        << plain + "\r\n" + QByteArray(plain).replace(",Film,", ",\"Film, \"\"Part 2\"\"\",") +
               "\r\n"
        << 0 << u"Film, \"Part 2\""_s << u"8.3.2026"_s;
    // A quoted empty last field must read as an empty string, the same as an unquoted empty field.
    QTest::newRow("quoted empty field at the end")
        << QByteArray(plain).replace(",8.3.2026", ",\"\"") + "\r\n"
        << 0 << u"Film"_s << QString();
    // Inside quotes a CR not followed by LF is part of the field, not a line end.
    QTest::newRow("a carriage return alone stays in the field")
        << QByteArray(plain).replace(",Film,", ",\"Fi\rlm\",") + "\r\n"
        << 0 << u"Fi\rlm"_s << u"8.3.2026"_s;
    // A multibyte UTF-8 sequence as the last field right before the final LF must decode intact.
    QTest::newRow("non-ASCII near the end of the file")
        << plain + "\r\n" + QByteArray(plain).replace("8.3.2026", "\xc5\xbe") + "\n"
        << 0 << u"Film"_s << u"ž"_s;
    // Invalid UTF-8 makes the whole quoted line unreadable, so the last event read is the plain
    // first line.
    QTest::newRow("bad UTF-8 in a quoted field")
        << plain + "\r\n" + QByteArray(plain).replace(",Film,", ",\"F\xe9lm, 2\",") + "\r\n"
        << 1 << u"Film"_s << u"8.3.2026"_s;
    // Same invalid byte, but in the final bytes of an unquoted line.
    QTest::newRow("bad UTF-8 in the last bytes of the file")
        << plain + "\r\n" + QByteArray(plain).replace("8.3.2026", "8.3.\xe9") + "\n"
        << 1 << u"Film"_s << u"8.3.2026"_s;
    // A quote inside an unquoted field makes the line unreadable rather than opening a quoted
    // field.
    QTest::newRow("a quote inside a plain field, last") << plain + "\r\n" + plain + "\"\n"
                                                        << 1 << u"Film"_s << u"8.3.2026"_s;
    QTest::newRow("one field too many, last") << plain + "\r\n" + plain + ",\n"
                                              << 1 << u"Film"_s << u"8.3.2026"_s;
    QTest::newRow("day zero of month zero, first")
        << QByteArray(plain).replace("2026-03-02", "0000-00-00") + "\r\n" + plain + "\r\n"
        << 1 << u"Film"_s << u"8.3.2026"_s;
    // Lengthens the title by 60 characters and turns the empty contact field's ",," into ",",
    // leaving eight fields in a long line.
    QTest::newRow("one field too few in a long line")
        << QByteArray(plain)
                   .replace(",Film,", ",Film " + QByteArray(60, 'x') + ",")
                   .replace(",,", ",") +
               "\r\n" + plain + "\r\n"
        << 1 << u"Film"_s << u"8.3.2026"_s;
}

void HistoryFileTest::readsEachWayALineCanBeWritten()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, unreadable);
    QFETCH(QString, title);
    QFETCH(QString, lentUntil);

    // Every row ends each line in LF, and a lone CR inside quotes adds none, so this is the number
    // of lines in the body.
    const qsizetype lineCount = lines.count('\n');
    // Parses bytes straight from memory, with no file involved.
    const HistoryLog log = HistoryLog::parse(Header + lines);
    QCOMPARE(log.unreadableLines(), unreadable);
    // Each line is either an event or an unreadable line, never both and never dropped silently.
    QCOMPARE(log.size(), lineCount - unreadable);
    for (qsizetype i = 0; i < log.size(); ++i) {
        QCOMPARE(log.kind(i), HistoryEventKind::Lend);
        QCOMPARE(log.text(i, HistoryColumn::Number), u"5"_s);
        QCOMPARE(log.text(i, HistoryColumn::Name), u"Jan"_s);
        QCOMPARE(log.text(i, HistoryColumn::Contact), QString());
        QCOMPARE(log.text(i, HistoryColumn::LentDate), u"1.3.2026"_s);
        // Every line carries the same timestamp as at(2, 10).
        QCOMPARE(log.utcSeconds(i), at(2, 10).toSecsSinceEpoch());
    }
    QCOMPARE(log.text(log.size() - 1, HistoryColumn::Title), title);
    QCOMPARE(log.text(log.size() - 1, HistoryColumn::LentUntil), lentUntil);
}

// Written plain or needlessly quoted, a title is the same title to the filters and counts.
void HistoryFileTest::sameTextPlainOrQuotedFiltersAlike()
{
    // The second line quotes every field needlessly and uses a -05:30 offset, while the first uses
    // Z.
    const HistoryLog log = HistoryLog::parse(
        Header + "2026-03-02T10:00:00Z,lend,5,Film,1,Jan,,1.3.2026,\r\n" +
        "2026-03-03T10:00:00-05:30,lend,\"5\",\"Film\",\"1\",\"Jan\",\"\",1.3.2026,\r\n");
    QCOMPARE(log.unreadableLines(), 0);
    // 10:00 at -05:30 is 15:30 UTC, so the gap from 10:00Z the day before is 86400 + 5 × 3600 +
    // 1800 seconds.
    QCOMPARE(log.utcSeconds(1) - log.utcSeconds(0), 86400 + 5 * 3600 + 1800);
    // The local date is taken at the line's own offset, not converted to UTC.
    QCOMPARE(log.localDate(1), QDate(2026, 3, 3));
    HistoryFilter filter;
    filter.title = u"Film"_s;
    // Both lines match and come back newest first, as indexes 1 then 0.
    QCOMPARE(HistoryFilters::matching(log, filter), (std::vector<quint32>{1, 0}));
    // A title filter of "5" matches the title number, and the client filter matches by name.
    filter.title = u"5"_s;
    filter.client = u"Jan"_s;
    QCOMPARE(HistoryFilters::matching(log, filter), (std::vector<quint32>{1, 0}));
    // Both lines land in one title and one client group, so each top list has a single entry
    // counted twice; the title label is "number – title" and the client label "name (id)".
    const Statistics::HistoryFigures figures = Statistics::fromHistory(log, QDate(2026, 3, 31));
    QCOMPARE(figures.mostLentTitles.size(), 1);
    QCOMPARE(figures.mostLentTitles[0].value, u"5 – Film"_s);
    QCOMPARE(figures.mostLentTitles[0].count, 2);
    QCOMPARE(figures.mostActiveClients.size(), 1);
    QCOMPARE(figures.mostActiveClients[0].value, u"Jan (1)"_s);
    QCOMPARE(figures.mostActiveClients[0].count, 2);
}

// Far more events than the reader looks ahead, titles and clients coming back at random.
void HistoryFileTest::groupsAreNumberedInTheOrderTheyCome()
{
    // Builds 100 events, each followed by a two-field damaged line when i is a multiple of 11.
    QByteArray lines = Header;
    QList<int> titles;
    QList<int> clients;
    for (int i = 0; i < 100; ++i) {
        // Title numbers are taken mod 13, and the test later expects all 13 to appear.
        titles.append((i * 7 + i / 9) % 13);
        // Client ids are (i × 5) mod 3, plus 3 when i is a multiple of 17, giving the six values 0
        // to 5.
        clients.append((i * 5) % 3 + (i % 17 == 0 ? 3 : 0));
        lines += "2026-03-02T10:00:00+01:00,lend," + QByteArray::number(titles.last()) + ",Film," +
                 QByteArray::number(clients.last()) + ",Jan,,1.3.2026,\r\n";
        // A damaged line now and then takes no event's place.
        if (i % 11 == 0)
            lines += "2026-03-02T10:00:00+01:00,lend\r\n";
    }
    const HistoryLog log = HistoryLog::parse(lines);
    // i = 0, 11, …, 99 are the ten multiples of 11 below 100, so there are ten damaged lines.
    QCOMPARE(log.unreadableLines(), 10);
    QCOMPARE(log.size(), 100);
    QList<int> titleOfGroup;
    QList<int> clientOfGroup;
    for (qsizetype i = 0; i < log.size(); ++i) {
        // When a title first appears, its group number is the count of groups seen so far, and
        // titleGroupEvent of that group must name this event.
        if (!titleOfGroup.contains(titles[i])) {
            QCOMPARE(log.titleGroupEvent(quint32(titleOfGroup.size())), i);
            titleOfGroup.append(titles[i]);
        }
        if (!clientOfGroup.contains(clients[i])) {
            QCOMPARE(log.clientGroupEvent(quint32(clientOfGroup.size())), i);
            clientOfGroup.append(clients[i]);
        }
        // Later events of the same title keep the group number given at its first appearance;
        // clients are numbered the same way.
        QCOMPARE(log.titleGroup(i), quint32(titleOfGroup.indexOf(titles[i])));
        QCOMPARE(log.clientGroup(i), quint32(clientOfGroup.indexOf(clients[i])));
    }
    QCOMPARE(log.titleGroupCount(), 13);
    QCOMPARE(log.clientGroupCount(), 6);
}

void HistoryFileTest::appendsAfterALineCutShort()
{
    // The file ends mid-line with no line break, as if a write had been cut off.
    QVERIFY(TestFiles::writeBytes(path(), Header + "2026-03-02T10:00:00+01:00,lend,5,Fi"));
    // The append must first end the cut line with CR LF so the new event starts on a line of its
    // own.
    QVERIFY(HistoryFile::append(path(), {lend(u"6"_s, u"Eva"_s)}, at(4, 8)).ok());
    QVERIFY(TestFiles::readBytes(path()).startsWith(
        Header + "2026-03-02T10:00:00+01:00,lend,5,Fi\r\n2026-03-04T08:00:00+01:00,lend,6,"));

    const HistoryLog log = HistoryFile::read(path());
    // The cut line is counted as unreadable and only the appended event is read.
    QCOMPARE(log.unreadableLines(), 1);
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.text(0, HistoryColumn::Name), u"Eva"_s);
}

// Each row names what to put at the path and the FileError kind, kept as an int, that both read
// and append must report.
void HistoryFileTest::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("kind");

    QTest::newRow("FIFO") << u"fifo"_s << int(FileError::Kind::NotRegularFile);
    QTest::newRow("device") << u"/dev/null"_s << int(FileError::Kind::NotRegularFile);
    QTest::newRow("over 1 GB") << u"big"_s << int(FileError::Kind::TooBigToRead);
    QTest::newRow("folder") << u"folder"_s << int(FileError::Kind::IsFolder);
}

void HistoryFileTest::refusesWhatIsNoRegularFile()
{
    QFETCH(QString, what);
    QFETCH(int, kind);
    QString file = what;
    // Every case but "/dev/null" creates its object at path() inside the temporary folder; the
    // device path is used as given.
    if (what == u"fifo") {
        file = path();
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (what == u"big") {
        file = path();
        QFile big(file);
        // Sparse: it takes no room on the disk.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(HistoryFile::SizeCap + 1));
    } else if (what == u"folder") {
        file = path();
        QVERIFY(QDir().mkdir(file));
    }
    // Reading must fail with the expected kind and give an empty log.
    const HistoryLog log = HistoryFile::read(file);
    QCOMPARE(int(log.error().kind), kind);
    QVERIFY(log.isEmpty());
    // Appending to the same path must fail with the same kind.
    const FileResult appended = HistoryFile::append(file, {lend(u"1"_s, u"Jan"_s)}, at(1, 1));
    QCOMPARE(int(appended.error().kind), kind);
}

void HistoryFileTest::appendFailureIsReported()
{
    // A file where the data folder should be: root cannot get past that either.
    QVERIFY(TestFiles::writeBytes(m_dir->filePath(u"data"_s), "x"));
    const QString inside = m_dir->filePath(u"data/history.csv"_s);
    const FileResult result = HistoryFile::append(inside, {lend(u"1"_s, u"Jan"_s)}, at(1, 1));
    QVERIFY(!result.ok());
    // The error carries the path that could not be written.
    QCOMPARE(result.path(), inside);
    // No events, nothing to write: not even a missing folder is an error.
    QVERIFY(HistoryFile::append(inside, {}, at(1, 1)).ok());
    // A missing history is an empty one.
    QVERIFY(HistoryFile::read(path()).error().ok());
}

// The indexes refer to the five events filtersEvents appends: 0 Lend 11, 1 Lend 2, 2 Return 11, 3
// Reserve 2 by Eva with id 8, and 4 Return 12, all by Jan with id 7 except index 3.
void HistoryFileTest::filtersEvents_data()
{
    QTest::addColumn<HistoryFilter>("filter");
    QTest::addColumn<QList<quint32>>("shown");

    // A default filter shows every event, newest first.
    QTest::newRow("everything, newest first") << HistoryFilter() << QList<quint32>{4, 3, 2, 1, 0};
    QTest::newRow("title by number") << filterOf({.title = u"11"_s}) << QList<quint32>{2, 0};
    // The title filter matches a part of "Film 11" or "Film 12" regardless of case, giving 4, 2,
    // 0; "Film 2" does not contain "film 1".
    QTest::newRow("title by part of name, any case")
        << filterOf({.title = u"FILM 1"_s}) << QList<quint32>{4, 2, 0};
    QTest::newRow("client by id") << filterOf({.client = u"8"_s}) << QList<quint32>{3};
    QTest::newRow("client by part of name")
        << filterOf({.client = u"nov"_s}) << QList<quint32>{4, 2, 1, 0};
    QTest::newRow("event kind") << filterOf({.kind = HistoryEventKind::Return})
                                << QList<quint32>{4, 2};
    // Index 1 and 2 fall on the from day; no event falls on the to day.
    QTest::newRow("date range, both ends included")
        << filterOf({.from = QDate(2026, 3, 2), .to = QDate(2026, 3, 3)}) << QList<quint32>{2, 1};
    // All conditions must hold at once: Jan's Lend events since day 1 are only 0 and 1.
    QTest::newRow("all together") << filterOf({.title = u"film"_s,
                                               .client = u"jan"_s,
                                               .kind = HistoryEventKind::Lend,
                                               .from = QDate(2026, 3, 1)})
                                  << QList<quint32>{1, 0};
    QTest::newRow("nothing matches") << filterOf({.title = u"zzz"_s}) << QList<quint32>{};
}

void HistoryFileTest::filtersEvents()
{
    QFETCH(HistoryFilter, filter);
    QFETCH(QList<quint32>, shown);
    // Builds an event titled "Film " plus the number, with empty contact and dates.
    const auto event = [](HistoryEventKind kind, const QString& number, const QString& id,
                          const QString& name) {
        return HistoryEvent{kind, number, u"Film "_s + number, id, name, {}, {}, {}};
    };
    QVERIFY(HistoryFile::append(
                path(), {event(HistoryEventKind::Lend, u"11"_s, u"7"_s, u"Jan Novák"_s)}, at(1, 10))
                .ok());
    // Events 1 and 2 come from one append and share the day-2 time.
    QVERIFY(HistoryFile::append(path(),
                                {event(HistoryEventKind::Lend, u"2"_s, u"7"_s, u"Jan Novák"_s),
                                 event(HistoryEventKind::Return, u"11"_s, u"7"_s, u"Jan Novák"_s)},
                                at(2, 10))
                .ok());
    QVERIFY(HistoryFile::append(path(),
                                {event(HistoryEventKind::Reserve, u"2"_s, u"8"_s, u"Eva Malá"_s)},
                                at(4, 10))
                .ok());
    QVERIFY(HistoryFile::append(path(),
                                {event(HistoryEventKind::Return, u"12"_s, u"7"_s, u"Jan Novák"_s)},
                                at(5, 10))
                .ok());
    const HistoryLog log = HistoryFile::read(path());
    QCOMPARE(log.size(), 5);
    const std::vector<quint32> matching = HistoryFilters::matching(log, filter);
    // The result is a std::vector, so it is copied into a QList to compare with the row's list.
    QCOMPARE(QList<quint32>(matching.begin(), matching.end()), shown);
}

QTEST_GUILESS_MAIN(HistoryFileTest)
#include "tst_history_file.moc"
