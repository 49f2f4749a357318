/*
 * Groups the overdue lendings by client and writes them out as an HTML body and as CSV rows.
 * clients() first indexes the client book by trimmed id. It then folds each overdue entry into a
 * client, keyed by id or, when the id is blank, by name and contact, and sorts titles and clients.
 * htmlBody and csvRows only read that list: both walk the clients in order and each client's
 * titles in order, so the sorting done in clients() is the order the sheet and the spreadsheet
 * rows show.
 */
#include "reports/reminder_sheet.h"

#include <QCollator>
#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;
using LoansOverview::Column;

namespace ReminderSheet {
namespace {

// The town is post code and city joined by a space and trimmed, so a missing post code leaves no
// leading space. Street and town are then joined by ", " after empty parts are removed. Example:
// street "Main 5", post code "", city "Brno" gives "Main 5, Brno"; all three empty gives "".
QString addressOf(const ClientRecord& client)
{
    const QString town = QStringList{client.text(ClientField::psc).trimmed(),
                                     client.text(ClientField::city).trimmed()}
                             .join(u' ')
                             .trimmed();
    QStringList parts{client.text(ClientField::street).trimmed(), town};
    parts.removeAll(QString());
    return parts.join(u", "_s);
}

// Escapes a user value for a table cell; an empty value becomes a non-breaking space so no cell is
// left without content.
QString cell(const QString& text)
{
    return text.isEmpty() ? u"&nbsp;"_s : text.toHtmlEscaped();
}

} // namespace

std::vector<Client> clients(const std::vector<LoansOverview::Entry>& entries,
                            const std::vector<ClientRecord>& book, const QLocale& locale)
{
    // The first record with a given trimmed id wins over later duplicates; records with a blank id
    // are never indexed, so they can never be matched.
    QHash<QString, const ClientRecord*> byId;
    for (const ClientRecord& record : book) {
        const QString id = record.text(ClientField::id).trimmed();
        if (!id.isEmpty() && !byId.contains(id))
            byId.insert(id, &record);
    }

    std::vector<Client> list;
    QHash<QString, size_t> groupOf;
    for (const LoansOverview::Entry& entry : entries) {
        // Entries without a days-overdue value are left out; the sort below dereferences that
        // value for every kept title.
        if (!entry.daysOverdue)
            continue;
        const QString id = entry.lentClientId.trimmed();
        // A separator no typed text holds keeps "id" and "name + contact" keys apart.
        const QString key =
            id.isEmpty() ? u"\u0001"_s + entry.lentTo + u'\u0001' + entry.contact : id;
        // groupOf holds indexes into list rather than pointers, because push_back may move the
        // clients and would leave pointers dangling.
        auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            Client client;
            client.id = id;
            client.name = entry.lentTo;
            client.contact = entry.contact;
            // An empty id never finds a record, since blank ids were not indexed, so clients
            // grouped by name and contact get no phone or address.
            if (const ClientRecord* record = byId.value(id, nullptr)) {
                client.phone = record->text(ClientField::phone).trimmed();
                client.address = addressOf(*record);
            }
            // The index is taken before push_back, so it is the position the new client lands at.
            found = groupOf.insert(key, list.size());
            list.push_back(std::move(client));
        }
        list[*found].titles.push_back(entry);
    }

    QCollator collator(locale);
    for (Client& client : list) {
        // Most days overdue first; stable_sort keeps the entries' own order among ties. Example:
        // 3, 10, 3 becomes 10, 3, 3.
        std::stable_sort(client.titles.begin(), client.titles.end(),
                         [](const LoansOverview::Entry& a, const LoansOverview::Entry& b) {
                             return *a.daysOverdue > *b.daysOverdue;
                         });
    }
    // Clients are ordered by the locale's collation of their names. Equal names, such as two
    // clients with different ids, keep the order in which they first appeared.
    std::stable_sort(list.begin(), list.end(), [&collator](const Client& a, const Client& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return list;
}

QString htmlBody(const Captions& captions, const std::vector<Client>& clients)
{
    const auto caption = [&captions](Caption which) {
        return captions[static_cast<size_t>(which)].toHtmlEscaped();
    };
    QString out;
    for (const Client& client : clients) {
        // The name goes through cell(), so a client with no name still gets a heading holding a
        // non-breaking space.
        out += u"<H3>"_s + cell(client.name) + u"</H3>\r\n<P>"_s;
        QStringList facts;
        // A fact is listed only when its text is non-empty; both the caption and the value are
        // escaped.
        const auto fact = [&](Caption which, const QString& text) {
            if (!text.isEmpty())
                facts.append(caption(which) + u": "_s + text.toHtmlEscaped());
        };
        fact(Caption::Contact, client.contact);
        fact(Caption::Phone, client.phone);
        fact(Caption::Address, client.address);
        out += facts.isEmpty() ? u"&nbsp;"_s : facts.join(u"<BR>"_s);
        out += u"</P>\r\n"_s;
        out += u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"4\" CELLSPACING=\"0\">\r\n"
               u"<TR CLASS=\"lineL0\">"_s;
        // These captions must stay in the same order as the columns of the data rows below, or
        // headers would sit over the wrong values.
        for (const Caption which : {Caption::Number, Caption::Title, Caption::LentOn,
                                    Caption::DueDate, Caption::DaysOverdue})
            out += u"<TD>"_s + caption(which) + u"</TD>"_s;
        out += u"</TR>\r\n"_s;
        for (const LoansOverview::Entry& title : client.titles) {
            out += u"<TR CLASS=\"lineL1\">"_s;
            for (const Column column : {Column::Number, Column::Title, Column::LentOn,
                                        Column::DueDate, Column::DaysOverdue})
                out += u"<TD>"_s + cell(title.text(column)) + u"</TD>"_s;
            out += u"</TR>\r\n"_s;
        }
        out += u"</TABLE>\r\n"_s;
    }
    return out;
}

QStringList csvHeaders(const Captions& captions)
{
    // "ID" followed by the nine captions in enum order, which matches the order of the cells
    // csvRows writes: ten columns in all.
    return QStringList{u"ID"_s,     captions[0], captions[1], captions[2], captions[3],
                       captions[4], captions[5], captions[6], captions[7], captions[8]};
}

std::vector<TextRecord> csvRows(const std::vector<Client>& clients)
{
    std::vector<TextRecord> rows;
    for (const Client& client : clients) {
        for (const LoansOverview::Entry& title : client.titles) {
            // The values go in as stored, without HTML escaping. Only the days-overdue cell is
            // taken through the entry's text().
            const QString cells[] = {client.id,      client.name,
                                     client.contact, client.phone,
                                     client.address, title.number,
                                     title.title,    title.lentOn,
                                     title.due,      title.text(Column::DaysOverdue)};
            // The record is sized to exactly the ten cells, and each cell is set by its position.
            TextRecord row(static_cast<int>(std::size(cells)));
            for (int i = 0; i < static_cast<int>(std::size(cells)); ++i)
                row.setField(i, cells[i]);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace ReminderSheet
