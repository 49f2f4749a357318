/*
 * Picks the events a history filter lets through. The title and client texts are first matched
 * once per group into a yes-or-no list. Each event, walked from the file's end, is then checked
 * for kind, groups and local day. The result is sorted by UTC time only if file order broke that
 * order.
 */
#include "history/history_filter.h"

#include <algorithm>

namespace HistoryFilters {

namespace {

// The field is decoded from UTF-8 at each call, then searched without regard to case.
bool contains(QByteArrayView field, const QString& part)
{
    return QString::fromUtf8(field).contains(part, Qt::CaseInsensitive);
}

// Which groups the text matches; empty when every group does.
std::vector<bool> matchingGroups(const HistoryLog& log, qsizetype groups,
                                 qsizetype (HistoryLog::*eventOf)(quint32) const,
                                 HistoryColumn exact, std::initializer_list<HistoryColumn> parts,
                                 const QString& text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return {};
    const QByteArray wantedBytes = wanted.toUtf8();
    // Digits alone name a title or client by its number, not every name holding them.
    const bool numberOnly =
        std::all_of(wanted.cbegin(), wanted.cend(), [](QChar c) { return c.isDigit(); });
    std::vector<bool> matches(size_t(groups), false);
    for (qsizetype group = 0; group < groups; ++group) {
        // A group's first event stands for the whole group: the group's key covers the exact and
        // searched columns, so every event in it has the same texts there.
        const qsizetype event = (log.*eventOf)(quint32(group));
        bool match = log.field(event, exact) == QByteArrayView(wantedBytes);
        // Text "42" matches only a title numbered exactly 42; "ab" matches a title numbered ab or
        // one whose name holds ab in any case.
        for (auto column = parts.begin(); !match && !numberOnly && column != parts.end(); ++column)
            match = contains(log.field(event, *column), wanted);
        matches[size_t(group)] = match;
    }
    return matches;
}

} // namespace

std::vector<quint32> matching(const HistoryLog& log, const HistoryFilter& filter)
{
    const std::vector<bool> titles =
        matchingGroups(log, log.titleGroupCount(), &HistoryLog::titleGroupEvent,
                       HistoryColumn::Number, {HistoryColumn::Title}, filter.title);
    const std::vector<bool> clients = matchingGroups(
        log, log.clientGroupCount(), &HistoryLog::clientGroupEvent, HistoryColumn::ClientId,
        {HistoryColumn::Name, HistoryColumn::Contact}, filter.client);
    // Checked apart from the lists, since an empty filter gives an empty list that must not be
    // indexed.
    const bool byTitle = !filter.title.trimmed().isEmpty();
    const bool byClient = !filter.client.trimmed().isEmpty();

    std::vector<quint32> shown;
    shown.reserve(size_t(log.size()));
    for (qsizetype event = log.size() - 1; event >= 0; --event) {
        if (filter.kind && log.kind(event) != *filter.kind)
            continue;
        if (byTitle && !titles[log.titleGroup(event)])
            continue;
        if (byClient && !clients[log.clientGroup(event)])
            continue;
        // The day is the event's own local day, taken with the offset written with it.
        if (filter.from.isValid() || filter.to.isValid()) {
            const QDate day = log.localDate(event);
            if ((filter.from.isValid() && day < filter.from) ||
                (filter.to.isValid() && day > filter.to))
                continue;
        }
        shown.push_back(quint32(event));
    }
    // The file is in the order of the saves; a clock set back can break it.
    const auto newerFirst = [&log](quint32 a, quint32 b) {
        return log.utcSeconds(a) > log.utcSeconds(b);
    };
    // The sort is skipped when the walk already gave newest first; being stable, it keeps events
    // of the same second in the walk's order.
    if (!std::is_sorted(shown.begin(), shown.end(), newerFirst))
        std::stable_sort(shown.begin(), shown.end(), newerFirst);
    return shown;
}

} // namespace HistoryFilters
