/*
 * Computes the statistics window's figures. From the catalogue it counts titles per field value or
 * decade, and how many titles are lent, reserved or overdue now. From the parsed history log it
 * counts loans per month, the average loan length, and the most lent titles and most active
 * clients. fromHistory walks the events once, oldest first, pairing each return with the latest
 * open lending of the same number. It adds up counts per title and client group before turning the
 * groups into labelled counts.
 */
#include "history/statistics.h"

#include "lending/due_date.h"
#include "store/media_record.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace Statistics {

namespace {

MediaField fieldOf(Breakdown breakdown)
{
    // Decade reads the year field, through the return after the switch.
    switch (breakdown) {
    case Breakdown::Medium:
        return MediaField::medium;
    case Breakdown::Format:
        return MediaField::format;
    case Breakdown::Genre:
        return MediaField::genre;
    case Breakdown::Language:
        return MediaField::language;
    case Breakdown::Quality:
        return MediaField::quality;
    case Breakdown::Decade:
        break;
    }
    return MediaField::year;
}

// The decade's first year; -1 for a year that is no number.
int decadeOf(QStringView year)
{
    // Surrounding spaces are dropped: " 1994 " gives 1990, years 0 to 9 give 0, and "199x" or a
    // negative number gives -1.
    const QStringView digits = year.trimmed();
    bool isNumber = false;
    const int value = digits.toInt(&isNumber);
    if (!isNumber || value < 0)
        return -1;
    return value - value % 10;
}

QList<Count> sorted(const QHash<QString, int>& counts, bool byValue)
{
    QList<Count> list;
    list.reserve(counts.size());
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        list.append({it.key(), it.value()});
    std::sort(list.begin(), list.end(), [byValue](const Count& a, const Count& b) {
        if (byValue) {
            // Decades in time order, the titles without a year last.
            if (a.value.isEmpty() != b.value.isEmpty())
                return b.value.isEmpty();
            return a.value.toInt() < b.value.toInt();
        }
        // The most frequent first; equal counts are ordered by a locale-aware comparison of the
        // values.
        if (a.count != b.count)
            return a.count > b.count;
        return a.value.localeAwareCompare(b.value) < 0;
    });
    return list;
}

QList<Count> top(const QHash<QString, int>& counts)
{
    QList<Count> list = sorted(counts, false);
    // Keeps the first TopShown entries after sorting.
    if (list.size() > TopShown)
        list.resize(TopShown);
    return list;
}

} // namespace

QList<Count> collection(Breakdown breakdown, qsizetype count, const RecordAt& recordAt)
{
    const int field = static_cast<int>(fieldOf(breakdown));
    // Counted by views into the titles and by numbers: a text is made once a value.
    QHash<QString, int> counts;
    // Counting decades by number builds one QString per decade rather than one per title; key -1
    // becomes the empty value.
    if (breakdown == Breakdown::Decade) {
        QHash<int, int> decades;
        for (qsizetype i = 0; i < count; ++i)
            ++decades[decadeOf(recordAt(i).field(field))];
        for (auto it = decades.constBegin(); it != decades.constEnd(); ++it)
            counts.insert(it.key() < 0 ? QString() : QString::number(it.key()), it.value());
    } else {
        // The keys are views into the titles' texts and live only within this call; trimming makes
        // " DVD" and "DVD" count as one value.
        QHash<QStringView, int> values;
        for (qsizetype i = 0; i < count; ++i)
            ++values[recordAt(i).field(field).trimmed()];
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            counts.insert(it.key().toString(), it.value());
    }
    return sorted(counts, breakdown == Breakdown::Decade);
}

LendingNow lendingNow(qsizetype count, const RecordAt& recordAt, QDate today)
{
    LendingNow now;
    // The overdue count comes from DueDates, with lent dates read against today.
    now.overdue =
        static_cast<int>(DueDates::overdueCount(count, recordAt, DueDates::LentDateReader(today)));
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
        // A title that is both lent and reserved counts in both.
        if (hasLendingFields(record))
            ++now.lent;
        if (hasReservationFields(record))
            ++now.reserved;
    }
    return now;
}

HistoryFigures fromHistory(const HistoryLog& log, QDate today)
{
    HistoryFigures figures;
    const QDate thisMonth(today.year(), today.month(), 1);
    // With MonthsShown 24, firstMonth is 23 months before the first day of this month, so
    // monthStarts holds 25 day numbers, the last being the first day of next month.
    const QDate firstMonth = thisMonth.addMonths(-(MonthsShown - 1));
    // The months' first days as day numbers, and the day after the last month: a loan's
    // month is found without taking its date apart.
    std::array<qint64, MonthsShown + 1> monthStarts;
    for (int i = 0; i <= MonthsShown; ++i) {
        monthStarts[size_t(i)] = firstMonth.addMonths(i).toJulianDay();
        if (i < MonthsShown)
            figures.loansPerMonth.append({firstMonth.addMonths(i), 0});
    }

    std::vector<int> lendsPerTitle(size_t(log.titleGroupCount()), 0);
    std::vector<int> lendsPerClient(size_t(log.clientGroupCount()), 0);
    // A lending and its return are matched by the title's number alone. Numbers are told
    // apart once per title group rather than once per event.
    std::vector<quint32> numberOfGroup(size_t(log.titleGroupCount()));
    // The keys are views into the log's text and give each distinct number a dense index 0, 1, 2,
    // ... in the order first seen.
    QHash<QByteArrayView, quint32> numbers;
    for (qsizetype group = 0; group < log.titleGroupCount(); ++group) {
        const QByteArrayView number =
            log.field(log.titleGroupEvent(quint32(group)), HistoryColumn::Number);
        auto found = numbers.constFind(number);
        if (found == numbers.constEnd())
            found = numbers.insert(number, quint32(numbers.size()));
        numberOfGroup[size_t(group)] = found.value();
    }
    // The last lending of each number not yet returned, in UTC seconds.
    constexpr qint64 NotLent = std::numeric_limits<qint64>::min();
    std::vector<qint64> lentSince(size_t(numbers.size()), NotLent);
    double loanSeconds = 0;
    for (qsizetype event = 0; event < log.size(); ++event) {
        const HistoryEventKind kind = log.kind(event);
        if (kind == HistoryEventKind::Lend) {
            ++lendsPerTitle[log.titleGroup(event)];
            ++lendsPerClient[log.clientGroup(event)];
            const qint64 day = log.localDate(event).toJulianDay();
            // Only lendings in the half-open span from the first month's start to the day after
            // the last month are counted per month; all lendings still count per title and client.
            if (day >= monthStarts.front() && day < monthStarts.back()) {
                // upper_bound finds the first start after the day, and the month is the one before
                // it: a day equal to monthStarts[3] finds [4] and counts in month 3.
                const auto next = std::upper_bound(monthStarts.begin(), monthStarts.end(), day);
                ++figures.loansPerMonth[qsizetype(next - monthStarts.begin()) - 1].loans;
            }
            // A second lending before any return overwrites the start, so the loan is measured
            // from the latest lending.
            lentSince[numberOfGroup[log.titleGroup(event)]] = log.utcSeconds(event);
        } else if (kind == HistoryEventKind::Return) {
            qint64& since = lentSince[numberOfGroup[log.titleGroup(event)]];
            // A return with no open lending, such as a repeated return or one whose lending is not
            // in the log, adds nothing to the average.
            if (since != NotLent) {
                loanSeconds += double(log.utcSeconds(event) - since);
                ++figures.loansMeasured;
                since = NotLent;
            }
        }
    }
    if (figures.loansMeasured > 0)
        figures.averageLoanDays = loanSeconds / figures.loansMeasured / 86400.0;

    // Groups that differ only in what is not shown (a client's contact) add up.
    QHash<QString, int> titles;
    // Groups never lent are left out. The label is the number alone when the name is empty, and
    // groups with the same label are added together.
    for (qsizetype group = 0; group < log.titleGroupCount(); ++group) {
        if (lendsPerTitle[size_t(group)] == 0)
            continue;
        const qsizetype event = log.titleGroupEvent(quint32(group));
        const QString number = log.text(event, HistoryColumn::Number);
        const QString name = log.text(event, HistoryColumn::Title);
        titles[name.isEmpty() ? number : number + u" – "_s + name] += lendsPerTitle[size_t(group)];
    }
    QHash<QString, int> clients;
    for (qsizetype group = 0; group < log.clientGroupCount(); ++group) {
        if (lendsPerClient[size_t(group)] == 0)
            continue;
        const qsizetype event = log.clientGroupEvent(quint32(group));
        const QString id = log.text(event, HistoryColumn::ClientId);
        const QString name = log.text(event, HistoryColumn::Name);
        // The label is "name (id)", or the name alone when the id is empty.
        clients[id.isEmpty() ? name : name + u" ("_s + id + u')'] += lendsPerClient[size_t(group)];
    }
    figures.mostLentTitles = top(titles);
    figures.mostActiveClients = top(clients);
    return figures;
}

} // namespace Statistics
