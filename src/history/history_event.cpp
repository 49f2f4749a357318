/*
 * Translates event kinds and history columns to and from the history file's words by indexing
 * fixed tables with the enum value; kindFromName searches the kind table in turn and gives nothing
 * for an unknown name.
 */
#include "history/history_event.h"

#include <array>

namespace {

// Each table follows its enum's order, since a value's number is its entry's index.
constexpr std::array<QByteArrayView, HistoryEvents::ColumnCount> ColumnNames = {
    "time", "event", "number", "title", "clientId", "name", "contact", "lentDate", "lentUntil",
};
constexpr std::array<QByteArrayView, HistoryEvents::KindCount> KindNames = {
    "lend", "return", "reserve", "cancel", "change",
};

} // namespace

namespace HistoryEvents {

QByteArrayView columnName(HistoryColumn column)
{
    return ColumnNames[static_cast<size_t>(column)];
}

QByteArrayView kindName(HistoryEventKind kind)
{
    return KindNames[static_cast<size_t>(kind)];
}

std::optional<HistoryEventKind> kindFromName(QByteArrayView name)
{
    for (size_t i = 0; i < KindNames.size(); ++i) {
        if (KindNames[i] == name)
            return static_cast<HistoryEventKind>(i);
    }
    return std::nullopt;
}

} // namespace HistoryEvents
