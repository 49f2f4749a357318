#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// What happened to a title's lending or reservation, as the history file names it.
enum class HistoryEventKind : quint8
{
    Lend,
    Return,
    Reserve,
    Cancel,
    Change,
};

// The columns of the history file, in file order.
enum class HistoryColumn : int
{
    Time,
    Event,
    Number,
    Title,
    ClientId,
    Name,
    Contact,
    LentDate,
    LentUntil,
};

namespace HistoryEvents {
inline constexpr int ColumnCount = 9;
inline constexpr int KindCount = 5;
// The file's own words: the header's column names and the event names.
QByteArrayView columnName(HistoryColumn column);
QByteArrayView kindName(HistoryEventKind kind);
std::optional<HistoryEventKind> kindFromName(QByteArrayView name);
} // namespace HistoryEvents

// One event to be appended. A reservation's date goes in lentDate, and its lentUntil stays
// empty.
struct HistoryEvent
{
    HistoryEventKind kind = HistoryEventKind::Change;
    QString number;
    QString title;
    QString clientId;
    QString name;
    QString contact;
    QString lentDate;
    QString lentUntil;

    friend bool operator==(const HistoryEvent&, const HistoryEvent&) = default;
};
