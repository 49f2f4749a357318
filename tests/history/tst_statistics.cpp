/*
 * Checks three kinds of figures from Statistics. It counts catalogue titles by medium, genre or
 * decade. It counts current loans, reservations and overdue loans on a given day. It derives
 * monthly loans, top titles, top clients and the average loan length from a history file. The
 * catalogue functions read titles through an index-to-record lambda, and fromHistory reads a
 * HistoryLog read back from a file written with HistoryFile::append. Results are compared as
 * "value=count" lines, so their order is checked as well as their numbers.
 */
#include "history/history_file.h"
#include "history/statistics.h"
#include "store/media_record.h"
#include "support/test_records.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <vector>

using namespace Qt::StringLiterals;
using Statistics::Breakdown;

namespace {

// Builds a record with only the medium, genre and year set, which are the three fields the
// breakdowns read.
MediaRecord title(const QString& medium, const QString& genre, const QString& year)
{
    return TestRecords::title(
        {{MediaField::medium, medium}, {MediaField::genre, genre}, {MediaField::year, year}});
}

// Renders each count as "value=count", so a whole result compares as one list with its order.
QStringList shown(const QList<Statistics::Count>& counts)
{
    QStringList lines;
    for (const Statistics::Count& count : counts)
        lines.append(u"%1=%2"_s.arg(count.value).arg(count.count));
    return lines;
}

} // namespace

class StatisticsTest final : public QObject
{
    Q_OBJECT

private slots:
    void collectionBreakdowns_data();
    void collectionBreakdowns();
    void lendingNow();
    void fromHistory();
};

// Each row gives the expected counts for the five titles built in collectionBreakdowns. For the
// medium, "DVD", "DVD " and "DVD" trim to three DVDs, and the empty medium still counts once with
// an empty value.
void StatisticsTest::collectionBreakdowns_data()
{
    QTest::addColumn<int>("breakdown");
    QTest::addColumn<QStringList>("counts");

    QTest::newRow("medium: most first, empty counted, blanks trimmed")
        << int(Breakdown::Medium) << QStringList{u"DVD=3"_s, u"=1"_s, u"VHS=1"_s};
    QTest::newRow("genre: ties in alphabetical order")
        << int(Breakdown::Genre) << QStringList{u"Drama=2"_s, u"Komedie=2"_s, u"Horor=1"_s};
    // 1996 and 1990 fall in 1990 and 1968 in 1960. " 2004" is trimmed to 2000, and "neznámý" has
    // no year, so it comes last with an empty value.
    QTest::newRow("decade: in time order, no year last")
        << int(Breakdown::Decade) << QStringList{u"1960=1"_s, u"1990=2"_s, u"2000=1"_s, u"=1"_s};
}

void StatisticsTest::collectionBreakdowns()
{
    QFETCH(int, breakdown);
    QFETCH(QStringList, counts);
    // The same five titles serve every row, and only the breakdown differs.
    const std::vector<MediaRecord> titles = {
        title(u"DVD"_s, u"Drama"_s, u"1996"_s),     title(u"DVD "_s, u"Komedie"_s, u"1990"_s),
        title(u"VHS"_s, u"Drama"_s, u"1968"_s),     title(u"DVD"_s, u"Horor"_s, u"neznámý"_s),
        title(QString(), u"Komedie"_s, u" 2004"_s),
    };
    // The lambda captures titles by reference, so the vector must outlive the call.
    const QList<Statistics::Count> got = Statistics::collection(
        static_cast<Breakdown>(breakdown), qsizetype(titles.size()),
        [&titles](qsizetype i) -> const TextRecord& { return titles[size_t(i)]; });
    QCOMPARE(shown(got), counts);
}

void StatisticsTest::lendingNow()
{
    std::vector<MediaRecord> titles(5);
    // Lent on 1 February for 14 days: due on the 15th, overdue on 1 March.
    titles[0].set(MediaField::lentTo, u"Jan"_s);
    titles[0].set(MediaField::lentDate, u"01.02.2026"_s);
    titles[0].set(MediaField::lentUntil, u"14 dní"_s);
    // Due on 1 March itself: not yet overdue; a period that says nothing: not known.
    titles[1].set(MediaField::lentTo, u"Eva"_s);
    titles[1].set(MediaField::lentDate, u"01.02.2026"_s);
    titles[1].set(MediaField::lentUntil, u"do 1.3.2026"_s);
    titles[1].set(MediaField::reservedFor, u"Jan"_s);
    // A reservation date without a name still counts as reserved, which, with record 1, makes two.
    // Record 4 is left empty and counts nowhere.
    titles[2].set(MediaField::reservedDate, u"1.1.2026"_s);
    titles[3].set(MediaField::lentTo, u"Ota"_s);
    titles[3].set(MediaField::lentDate, u"01.01.2026"_s);
    titles[3].set(MediaField::lentUntil, u"až to dočte"_s);
    const Statistics::LendingNow now = Statistics::lendingNow(
        qsizetype(titles.size()),
        [&titles](qsizetype i) -> const TextRecord& { return titles[size_t(i)]; },
        QDate(2026, 3, 1));
    QCOMPARE(now.lent, 3);
    QCOMPARE(now.reserved, 2);
    QCOMPARE(now.overdue, 1);
}

void StatisticsTest::fromHistory()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"history.csv"_s);
    const auto when = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc());
    };
    // Gives every event the title "Film n" and the client "Klient id", which the tops below show.
    const auto event = [](HistoryEventKind kind, const QString& number, const QString& id) {
        return HistoryEvent{kind, number, u"Film "_s + number, id, u"Klient "_s + id, {}, {}, {}};
    };
    using K = HistoryEventKind;
    // Outside the 24 months: counted for the tops, not per month.
    QVERIFY(HistoryFile::append(path, {event(K::Lend, u"1"_s, u"7"_s)}, when(2024, 2, 10)).ok());
    QVERIFY(HistoryFile::append(path, {event(K::Return, u"1"_s, u"7"_s)}, when(2024, 2, 14)).ok());
    QVERIFY(HistoryFile::append(path,
                                {event(K::Lend, u"1"_s, u"8"_s), event(K::Lend, u"2"_s, u"8"_s)},
                                when(2024, 4, 1))
                .ok());
    QVERIFY(HistoryFile::append(path, {event(K::Return, u"1"_s, u"8"_s)}, when(2024, 4, 11)).ok());
    // A reservation is no loan: title 3 and client 9 appear in no figure.
    QVERIFY(HistoryFile::append(path, {event(K::Reserve, u"3"_s, u"9"_s)}, when(2026, 3, 1)).ok());
    QVERIFY(HistoryFile::append(path, {event(K::Lend, u"1"_s, u"8"_s)}, when(2026, 3, 31)).ok());
    const HistoryLog log = HistoryFile::read(path);

    // With the day 31 March 2026, the months run from April 2024 to March 2026, so the loans of
    // February 2024 fall outside.
    const Statistics::HistoryFigures figures = Statistics::fromHistory(log, QDate(2026, 3, 31));
    QCOMPARE(figures.loansPerMonth.size(), Statistics::MonthsShown);
    QCOMPARE(figures.loansPerMonth.first().month, QDate(2024, 4, 1));
    QCOMPARE(figures.loansPerMonth.first().loans, 2);
    QCOMPARE(figures.loansPerMonth.last().month, QDate(2026, 3, 1));
    QCOMPARE(figures.loansPerMonth.last().loans, 1);
    int loans = 0;
    for (const Statistics::MonthCount& month : figures.loansPerMonth)
        loans += month.loans;
    // Three loans fall in the window: two in April 2024 and the one of 31 March 2026.
    QCOMPARE(loans, 3);
    // The tops count all four loans. Title 1 was lent to clients 7, 8 and 8, and title 2 once.
    // Client 8 has three loans and client 7 one, shown as "name (id)".
    QCOMPARE(shown(figures.mostLentTitles), (QStringList{u"1 – Film 1=3"_s, u"2 – Film 2=1"_s}));
    QCOMPARE(shown(figures.mostActiveClients),
             (QStringList{u"Klient 8 (8)=3"_s, u"Klient 7 (7)=1"_s}));
    // Four days and ten days.
    QCOMPARE(figures.loansMeasured, 2);
    QVERIFY(figures.averageLoanDays);
    // (4 + 10) / 2 = 7. Loans without a return are not measured.
    QCOMPARE(*figures.averageLoanDays, 7.0);
}

QTEST_GUILESS_MAIN(StatisticsTest)
#include "tst_statistics.moc"
