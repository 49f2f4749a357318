#pragma once

#include "history/history_log.h"
#include "store/text_record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The figures of the statistics window, counted from the catalogue and the history.
namespace Statistics {

using RecordAt = std::function<const TextRecord&(qsizetype)>;

struct Count
{
    QString value; // empty for titles that leave the field empty
    int count = 0;
};

// The collection's breakdowns, in the order the window shows them.
enum class Breakdown
{
    Medium,
    Format,
    Genre,
    Language,
    Quality,
    Decade,
};
inline constexpr int BreakdownCount = 6;

// Titles by the breakdown's field, the most frequent first (equal counts by value). A
// decade is told by its first year ("1990"); a year that is no number counts as empty.
QList<Count> collection(Breakdown breakdown, qsizetype count, const RecordAt& recordAt);

struct LendingNow
{
    int lent = 0;
    int reserved = 0;
    // Lent titles past their due date, as the catalogue window counts them.
    int overdue = 0;
};
LendingNow lendingNow(qsizetype count, const RecordAt& recordAt, QDate today);

struct MonthCount
{
    QDate month; // its first day
    int loans = 0;
};

struct HistoryFigures
{
    QList<MonthCount> loansPerMonth; // the last 24 months, oldest first, today's the last
    QList<Count> mostLentTitles;     // "number – name", the top 20
    QList<Count> mostActiveClients;  // "name (id)", the top 20
    // From each return back to the lending of the same title that the history holds.
    std::optional<double> averageLoanDays;
    int loansMeasured = 0;
};
inline constexpr int MonthsShown = 24;
inline constexpr int TopShown = 20;
HistoryFigures fromHistory(const HistoryLog& log, QDate today);

} // namespace Statistics
