#pragma once

#include "store/text_record.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// Every lent and every reserved title of the catalogue in one table: who has what since
// when, and who waits for it. The overview window shows it, the report prints it.
namespace LoansOverview {

enum class Column
{
    Number,
    Title,
    LentTo,
    Contact,
    LentOn,
    DueDate,
    DaysLent,
    DaysOverdue,
    ReservedFor,
    ReservedContact,
};
inline constexpr int ColumnCount = 10;

struct Entry
{
    qsizetype position = 0; // 0-based place of the title in the order handed in
    bool lent = false;
    bool reserved = false;
    QString number;
    QString title;
    QString lentTo;
    QString lentClientId;
    QString contact; // the borrower's
    QString lentOn;
    QString lentUntil; // how long, as typed
    QString due;       // the due date in the locale's short form, else lentUntil
    QString reservedFor;
    QString reservedContact;
    std::optional<QDate> lentDate;     // lentOn read as a date
    std::optional<QDate> dueDate;      // worked out from lentDate and lentUntil
    std::optional<qint64> daysLent;    // days from lentDate to today, when not after today
    std::optional<qint64> daysOverdue; // days from dueDate to today, when at least one
    // lentDate is after today, so there is no count of days to show.
    bool lentInFuture = false;

    // The text the column shows: the days as numbers, the other fields as they are.
    QString text(Column column) const;
};

// The date a text gives in the locale's short form, with a two- or four-digit year, or as
// yyyy-MM-dd (DueDates::LentDateReader). A two-digit year falls in the century that puts it
// at most 20 years after today.
std::optional<QDate> parseDate(QStringView text, const QLocale& locale, QDate today);

// The titles that are lent or reserved (or both), in the order given, with their due dates
// as of today.
std::vector<Entry> entries(qsizetype count,
                           const std::function<const TextRecord&(qsizetype)>& recordAt, QDate today,
                           const QLocale& locale);

// Sorts stably by one column: numbers and days as numbers, texts by the locale's
// collation, dates as dates (due dates before the texts that give none). In either direction a cell
// that is not a date (not a number) comes after those that are, and an empty cell comes last.
void sort(std::vector<Entry>& entries, Column column, Qt::SortOrder order, const QLocale& locale);

// The report body: one table with a header row of the captions given and a row per entry.
// Unlike the catalogue reports, the texts are HTML-escaped: they may come from a CSV file.
QString reportBody(const std::array<QString, ColumnCount>& captions,
                   const std::vector<Entry>& entries);

} // namespace LoansOverview
