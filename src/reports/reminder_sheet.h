#pragma once

#include "reports/loans_overview.h"
#include "store/client_record.h"
#include "store/text_record.h"

#include <QLocale>
#include <QString>
#include <array>
#include <vector>

// The reminder sheet: the overdue titles grouped by the client who has them, with the
// client's phone and address from the client book, to ring or write to each of them once.
namespace ReminderSheet {

struct Client
{
    QString id;      // the lending's client id, as typed
    QString name;    // lent to
    QString contact; // the lending's contact
    QString phone;   // from the client book, when a client there has the id
    QString address; // street, post code and city from the client book
    std::vector<LoansOverview::Entry> titles; // most days overdue first
};

// The overdue entries by client: titles with the same client id are one client, and so are
// titles without an id lent to the same name and contact. Clients in the collation order of
// their names. book: the client book's records (field 0 the id).
std::vector<Client> clients(const std::vector<LoansOverview::Entry>& entries,
                            const std::vector<ClientRecord>& book, const QLocale& locale);

// The captions the sheet uses, in this order.
enum class Caption
{
    Client,
    Contact,
    Phone,
    Address,
    Number,
    Title,
    LentOn,
    DueDate,
    DaysOverdue,
};
inline constexpr int CaptionCount = 9;
using Captions = std::array<QString, CaptionCount>;

// The HTML body: per client a heading with the name, a line with the contact, phone and
// address, and a table of the titles. Texts are escaped: they come from the user.
QString htmlBody(const Captions& captions, const std::vector<Client>& clients);

// One CSV row per title, the client's columns repeated, so a spreadsheet can sort and
// filter it: client id, client, contact, phone, address, number, title, lent on, due date,
// days overdue. The header row is the captions with "ID" first.
QStringList csvHeaders(const Captions& captions);
std::vector<TextRecord> csvRows(const std::vector<Client>& clients);

} // namespace ReminderSheet
