#pragma once

#include "history/history_log.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// What the history window shows: the events that match every filter given.
struct HistoryFilter
{
    // The title's number (digits alone), or a part of its number or name (any case).
    QString title;
    // The client's id (digits alone), or a part of the id, name or contact (any case).
    QString client;
    std::optional<HistoryEventKind> kind;
    QDate from; // the first day shown, none when invalid
    QDate to;   // the last day shown, none when invalid
};

namespace HistoryFilters {
// The events that match, newest first, as positions in the log. The texts are matched once
// per title or client, not once per event.
std::vector<quint32> matching(const HistoryLog& log, const HistoryFilter& filter);
} // namespace HistoryFilters
