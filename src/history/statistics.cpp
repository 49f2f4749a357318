#include "history/statistics.h"

#include "lending/due_date.h"
#include "store/media_record.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace Statistics {

namespace {

MediaField fieldOf(Breakdown breakdown)
{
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

QString decadeOf(QStringView year)
{
    const QStringView digits = year.trimmed();
    bool isNumber = false;
    const int value = digits.toInt(&isNumber);
    if (!isNumber || value < 0)
        return {};
    return QString::number(value - value % 10);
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
        if (a.count != b.count)
            return a.count > b.count;
        return a.value.localeAwareCompare(b.value) < 0;
    });
    return list;
}

QList<Count> top(const QHash<QString, int>& counts)
{
    QList<Count> list = sorted(counts, false);
    if (list.size() > TopShown)
        list.resize(TopShown);
    return list;
}

} // namespace

QList<Count> collection(Breakdown breakdown, qsizetype count, const RecordAt& recordAt)
{
    const int field = static_cast<int>(fieldOf(breakdown));
    QHash<QString, int> counts;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView value = recordAt(i).field(field);
        if (breakdown == Breakdown::Decade)
            ++counts[decadeOf(value)];
        else
            ++counts[value.trimmed().toString()];
    }
    return sorted(counts, breakdown == Breakdown::Decade);
}

LendingNow lendingNow(qsizetype count, const RecordAt& recordAt, QDate today)
{
    LendingNow now;
    now.overdue =
        static_cast<int>(DueDates::overdueCount(count, recordAt, DueDates::LentDateReader(today)));
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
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
    const QDate firstMonth = thisMonth.addMonths(-(MonthsShown - 1));
    for (int i = 0; i < MonthsShown; ++i)
        figures.loansPerMonth.append({firstMonth.addMonths(i), 0});

    std::vector<int> lendsPerTitle(size_t(log.titleGroupCount()), 0);
    std::vector<int> lendsPerClient(size_t(log.clientGroupCount()), 0);
    // The last lending of each title number not yet returned, in UTC seconds.
    QHash<QByteArrayView, qint64> lentSince;
    double loanSeconds = 0;
    for (qsizetype event = 0; event < log.size(); ++event) {
        const HistoryEventKind kind = log.kind(event);
        if (kind == HistoryEventKind::Lend) {
            ++lendsPerTitle[log.titleGroup(event)];
            ++lendsPerClient[log.clientGroup(event)];
            const QDate day = log.localDate(event);
            if (day >= firstMonth && day.addDays(1 - day.day()) <= thisMonth) {
                const int month =
                    (day.year() - firstMonth.year()) * 12 + day.month() - firstMonth.month();
                ++figures.loansPerMonth[month].loans;
            }
            lentSince.insert(log.field(event, HistoryColumn::Number), log.utcSeconds(event));
        } else if (kind == HistoryEventKind::Return) {
            const auto since = lentSince.find(log.field(event, HistoryColumn::Number));
            if (since != lentSince.end()) {
                loanSeconds += double(log.utcSeconds(event) - *since);
                ++figures.loansMeasured;
                lentSince.erase(since);
            }
        }
    }
    if (figures.loansMeasured > 0)
        figures.averageLoanDays = loanSeconds / figures.loansMeasured / 86400.0;

    // Groups that differ only in what is not shown (a client's contact) add up.
    QHash<QString, int> titles;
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
        clients[id.isEmpty() ? name : name + u" ("_s + id + u')'] += lendsPerClient[size_t(group)];
    }
    figures.mostLentTitles = top(titles);
    figures.mostActiveClients = top(clients);
    return figures;
}

} // namespace Statistics
