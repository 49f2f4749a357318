/*
 * Checks that LendingState turns differences between saved and current title records into history
 * events. take reads a snapshot of the records through a callback, events compares the current
 * records with it, and apply folds recorded events back into the snapshot. Records are reached
 * only through the RecordAt callback built by over, which reads a vector at call time. The tests
 * cover which event kinds each change yields, which fields each event carries, matching titles by
 * number, and titles that share a number.
 */
#include "history/lending_state.h"
#include "store/media_record.h"
#include "support/test_records.h"

#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The lending list fills date, until, client id, name and contact in that order; the reservation
// list fills date, client id, name and contact. A shorter list leaves the remaining fields unset.
MediaRecord title(const QString& number, const QStringList& lending = {},
                  const QStringList& reservation = {}, const QString& name = u"Film"_s)
{
    MediaRecord record = TestRecords::title(number, name);
    const MediaField lendingFields[] = {MediaField::lentDate, MediaField::lentUntil,
                                        MediaField::lentClientId, MediaField::lentTo,
                                        MediaField::lentContact};
    const MediaField reservationFields[] = {MediaField::reservedDate, MediaField::reservedClientId,
                                            MediaField::reservedFor, MediaField::reservedContact};
    for (qsizetype i = 0; i < lending.size(); ++i)
        record.set(lendingFields[i], lending[i]);
    for (qsizetype i = 0; i < reservation.size(); ++i)
        record.set(reservationFields[i], reservation[i]);
    return record;
}

// The callback holds the vector by reference, so changes made to it after take are seen by later
// calls to events.
LendingState::RecordAt over(const std::vector<MediaRecord>& titles)
{
    return [&titles](qsizetype i) -> const TextRecord& { return titles[size_t(i)]; };
}

// Values for title's lending or reservation list, in that helper's field order.
const QStringList Jan = {u"1.3.2026"_s, u"8.3.2026"_s, u"7"_s, u"Jan"_s, u"777"_s};
const QStringList Eva = {u"2.3.2026"_s, u"9.3.2026"_s, u"8"_s, u"Eva"_s, u"888"_s};
const QStringList JanReserves = {u"1.3.2026"_s, u"7"_s, u"Jan"_s, u"777"_s};
const QStringList EvaReserves = {u"5.3.2026"_s, u"8"_s, u"Eva"_s, u"888"_s};

} // namespace

// A save records what differs from the file saved before it, and only that.
class LendingStateTest final : public QObject
{
    Q_OBJECT

private slots:
    void eventsOfOneTitle_data();
    void eventsOfOneTitle();
    void eventCarriesTheFieldsOfItsSide();
    void appliedEventsAreNotRecordedAgain();
    void changeTakenBackRecordsNothing();
    void titlesSharingANumberCompareWithTheFirst();
};

void LendingStateTest::eventsOfOneTitle_data()
{
    QTest::addColumn<MediaRecord>("before");
    QTest::addColumn<MediaRecord>("after");
    QTest::addColumn<QList<HistoryEventKind>>("kinds");
    using K = HistoryEventKind;

    const MediaRecord free = title(u"1"_s);
    QTest::newRow("unchanged") << title(u"1"_s, Jan) << title(u"1"_s, Jan) << QList<K>{};
    QTest::newRow("lend") << free << title(u"1"_s, Jan) << QList<K>{K::Lend};
    QTest::newRow("return") << title(u"1"_s, Jan) << free << QList<K>{K::Return};
    QTest::newRow("reserve") << free << title(u"1"_s, {}, JanReserves) << QList<K>{K::Reserve};
    QTest::newRow("cancel") << title(u"1"_s, {}, JanReserves) << free << QList<K>{K::Cancel};
    QTest::newRow("lending edited")
        << title(u"1"_s, Jan) << title(u"1"_s, Eva) << QList<K>{K::Change};
    QTest::newRow("reservation edited") << title(u"1"_s, Jan, JanReserves)
                                        << title(u"1"_s, Jan, EvaReserves) << QList<K>{K::Change};
    QTest::newRow("reserved title lent, reservation ended")
        << title(u"1"_s, {}, JanReserves) << title(u"1"_s, Jan) << QList<K>{K::Cancel, K::Lend};
    QTest::newRow("returned and reserved at once")
        << title(u"1"_s, Jan) << title(u"1"_s, {}, EvaReserves) << QList<K>{K::Return, K::Reserve};
    // Even a single blank in the lending date counts as lent.
    QTest::newRow("only a blank typed still lends")
        << free << title(u"1"_s, {u" "_s}) << QList<K>{K::Lend};
    QTest::newRow("renamed title records nothing")
        << title(u"1"_s, Jan) << title(u"1"_s, Jan, {}, u"Other name"_s) << QList<K>{};
    // A record with no number stands for a title absent from the saved file.
    QTest::newRow("new title, lent") << MediaRecord() << title(u"1"_s, Jan) << QList<K>{K::Lend};
    QTest::newRow("new title, free") << MediaRecord() << title(u"1"_s) << QList<K>{};
    // Moving text between the client id and name fields still changes the record, so each field is
    // compared on its own.
    QTest::newRow("text moved from one field to the next")
        << title(u"1"_s, Jan) << title(u"1"_s, {Jan[0], Jan[1], u"7J"_s, u"an"_s, Jan[4]})
        << QList<K>{K::Change};
    // A number with a leading zero is still matched to its saved title.
    QTest::newRow("number not as the program writes it")
        << title(u"01"_s, Jan) << title(u"01"_s) << QList<K>{K::Return};
    QTest::newRow("highest number")
        << title(u"32767"_s, Jan) << title(u"32767"_s) << QList<K>{K::Return};
    // A number beyond the highest accepted one still yields an event.
    QTest::newRow("number beyond the limit")
        << title(u"99999"_s) << title(u"99999"_s, Eva) << QList<K>{K::Lend};
}

void LendingStateTest::eventsOfOneTitle()
{
    QFETCH(MediaRecord, before);
    QFETCH(MediaRecord, after);
    QFETCH(QList<HistoryEventKind>, kinds);

    const std::vector<MediaRecord> saved = {before};
    const std::vector<MediaRecord> now = {after};
    LendingState state;
    // A record without a number is not taken at all, so the saved side has no titles.
    state.take(before.value(MediaField::number).isEmpty() ? 0 : 1, over(saved));
    QList<HistoryEventKind> got;
    for (const HistoryEvent& event : state.events(1, over(now)))
        got.append(event.kind);
    QCOMPARE(got, kinds);
}

// Title 1 is cleared to its number only, so its Return names the saved title Kolja and Jan's
// lending. Title 2 goes from Eva's reservation to Jan's lending. That yields a Cancel holding the
// reservation fields, with no lentUntil, followed by a Lend.
void LendingStateTest::eventCarriesTheFieldsOfItsSide()
{
    // A return names who had the title; a lending who has it now. A title cleared while
    // lent keeps its name in the event.
    const std::vector<MediaRecord> saved = {title(u"1"_s, Jan, {}, u"Kolja"_s),
                                            title(u"2"_s, {}, EvaReserves, u"Obecná škola"_s)};
    std::vector<MediaRecord> now = {MediaRecord(), title(u"2"_s, Jan, {}, u"Obecná škola"_s)};
    now[0].set(MediaField::number, u"1"_s);
    LendingState state;
    state.take(2, over(saved));
    const QList<HistoryEvent> events = state.events(2, over(now));
    using K = HistoryEventKind;
    const QList<HistoryEvent> expected = {
        {K::Return, u"1"_s, u"Kolja"_s, u"7"_s, u"Jan"_s, u"777"_s, u"1.3.2026"_s, u"8.3.2026"_s},
        {K::Cancel, u"2"_s, u"Obecná škola"_s, u"8"_s, u"Eva"_s, u"888"_s, u"5.3.2026"_s, {}},
        {K::Lend, u"2"_s, u"Obecná škola"_s, u"7"_s, u"Jan"_s, u"777"_s, u"1.3.2026"_s,
         u"8.3.2026"_s},
    };
    QCOMPARE(events.size(), expected.size());
    for (qsizetype i = 0; i < events.size(); ++i)
        QVERIFY2(events[i] == expected[i], qPrintable(u"event %1"_s.arg(i)));
}

void LendingStateTest::appliedEventsAreNotRecordedAgain()
{
    std::vector<MediaRecord> titles = {title(u"1"_s), title(u"2"_s), title(u"3"_s)};
    LendingState state;
    state.take(3, over(titles));
    // Lending title 2 gives exactly one event; once applied, the snapshot matches and nothing more
    // is recorded.
    titles[1] = title(u"2"_s, Jan);
    QList<HistoryEvent> events = state.events(3, over(titles));
    QCOMPARE(events.size(), 1);
    state.apply(events, 3, over(titles));
    QVERIFY(state.events(3, over(titles)).isEmpty());

    // The order of the titles does not matter: they are matched by number.
    std::swap(titles[0], titles[2]);
    titles[0] = title(u"3"_s, Eva);
    events = state.events(3, over(titles));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].number, u"3"_s);
}

void LendingStateTest::changeTakenBackRecordsNothing()
{
    std::vector<MediaRecord> titles = {title(u"1"_s, Jan)};
    LendingState state;
    state.take(1, over(titles));
    // The lending is removed and put back before events is called, so only the final state is
    // compared and it equals the snapshot.
    titles[0] = title(u"1"_s);
    titles[0] = title(u"1"_s, Jan);
    QVERIFY(state.events(1, over(titles)).isEmpty());
}

QTEST_GUILESS_MAIN(LendingStateTest)
// Only an edited file has them; each is compared with the fields of the first.
void LendingStateTest::titlesSharingANumberCompareWithTheFirst()
{
    // Both records carry number 5; the second is free while the first's saved fields are lent, so
    // comparing the two gives a single Return.
    const std::vector<MediaRecord> titles = {title(u"5"_s, Jan), title(u"5"_s)};
    LendingState state;
    state.take(2, over(titles));
    const QList<HistoryEvent> events = state.events(2, over(titles));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].kind, HistoryEventKind::Return);
}

#include "tst_lending_state.moc"
