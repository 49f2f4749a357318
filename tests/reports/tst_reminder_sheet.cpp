/*
 * Tests ReminderSheet's grouping of overdue loans by client and its HTML and CSV output. loan()
 * and client() build media and client records. clientsOf runs the media records through
 * LoansOverview::entries with a fixed date and locale, then ReminderSheet::clients groups the
 * result against the client book. The first test checks which loans count as overdue, the grouping
 * keys, the sort order and the book lookups. The second compares the exact HTML and CSV produced
 * for one loan whose name holds markup characters.
 */
#include "reports/reminder_sheet.h"
#include "store/media_record.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A fixed locale and date keep date parsing, name order and overdue day counts independent of the
// machine's settings and clock.
const QLocale Czech(QLocale::Czech, QLocale::CzechRepublic);
const QDate Today(2026, 12, 13);

MediaRecord loan(const QString& number, const QString& id, const QString& to, const QString& lentOn,
                 const QString& howLong)
{
    MediaRecord record;
    record.set(MediaField::number, number);
    record.set(MediaField::title, u"Titul "_s + number);
    record.set(MediaField::lentDate, lentOn);
    record.set(MediaField::lentUntil, howLong);
    record.set(MediaField::lentClientId, id);
    record.set(MediaField::lentTo, to);
    // The contact is derived from the name, so a test can see which record's contact a group took.
    record.set(MediaField::lentContact, u"kontakt "_s + to);
    return record;
}

ClientRecord client(const QString& id, const QString& surname, const QString& phone)
{
    ClientRecord record;
    record.set(ClientField::id, id);
    record.set(ClientField::surname, surname);
    record.set(ClientField::street, u"Dlouhá 5"_s);
    record.set(ClientField::psc, u"110 00"_s);
    record.set(ClientField::city, u"Praha"_s);
    record.set(ClientField::phone, phone);
    return record;
}

// Entries are read through an index accessor into records, so records must outlive the call; the
// book is matched by client id.
std::vector<ReminderSheet::Client> clientsOf(const std::vector<MediaRecord>& records,
                                             const std::vector<ClientRecord>& book)
{
    const std::vector<LoansOverview::Entry> entries = LoansOverview::entries(
        qsizetype(records.size()),
        [&records](qsizetype i) -> const TextRecord& { return records[size_t(i)]; }, Today, Czech);
    return ReminderSheet::clients(entries, book, Czech);
}

QStringList numbersOf(const ReminderSheet::Client& client)
{
    QStringList numbers;
    for (const LoansOverview::Entry& title : client.titles)
        numbers.append(title.number);
    return numbers;
}

} // namespace

class TestReminderSheet final : public QObject
{
    Q_OBJECT

private slots:
    // Overdue titles only, one group per client id, or per name and contact without one;
    // the book's phone and address only where the id matches.
    void groupsOverdueTitlesByClient()
    {
        const std::vector<MediaRecord> records{
            loan(u"1"_s, u"7"_s, u"Novák"_s, u"3.12.2026"_s, u"na 7 dní"_s),       // 3 days
            loan(u"2"_s, u"7"_s, u"Novák"_s, u"1.12.2026"_s, u"1 týden"_s),        // 5 days
            loan(u"3"_s, u"7"_s, u"Novák"_s, u"12.12.2026"_s, u"do 31.12.2099"_s), // not yet
            loan(u"4"_s, QString(), u"Adámek"_s, u"1.12.2026"_s, u"do pátku"_s),   // 9 days
            loan(u"5"_s, QString(), u"Adámek"_s, u"1.12.2026"_s, u"1 den"_s),      // 11 days
            loan(u"6"_s, u"99"_s, u"Čech"_s, u"1.11.2026"_s, u"1 měsíc"_s),        // 12 days
            loan(u"7"_s, u"8"_s, u"Bílá"_s, u"1.12.2026"_s, u"až dočte"_s),        // no date
        };
        const std::vector<ClientRecord> book{client(u"7"_s, u"Novák"_s, u"602 111 222"_s),
                                             client(u"8"_s, u"Bílá"_s, u"777 000 111"_s)};
        // Title 3 is not yet due and title 7's term holds no date, so neither appears; client 8 in
        // the book therefore gets no group.
        const std::vector<ReminderSheet::Client> clients = clientsOf(records, book);

        // Titles 4 and 5 have no id and share one group by name and contact; title 6, with id 99,
        // forms its own; titles 1 and 2 share id 7.
        QCOMPARE(clients.size(), size_t(3));
        QCOMPARE(clients[0].name, u"Adámek"_s);
        QCOMPARE(clients[0].phone, QString());
        // Within a group, titles run from most days overdue to fewest: 5 at eleven days before 4
        // at nine, and 2 at five days before 1 at three.
        QCOMPARE(numbersOf(clients[0]), (QStringList{u"5"_s, u"4"_s}));
        // Č after C, so after Adámek and before Novák.
        QCOMPARE(clients[1].name, u"Čech"_s);
        QCOMPARE(clients[1].phone, QString()); // id 99 is in no book
        QCOMPARE(clients[2].name, u"Novák"_s);
        QCOMPARE(clients[2].contact, u"kontakt Novák"_s);
        // Phone and address come from the book entry with id 7, the address joined as street,
        // postcode and city.
        QCOMPARE(clients[2].phone, u"602 111 222"_s);
        QCOMPARE(clients[2].address, u"Dlouhá 5, 110 00 Praha"_s);
        QCOMPARE(numbersOf(clients[2]), (QStringList{u"2"_s, u"1"_s}));
    }

    void htmlHasAHeadingAndATablePerClient()
    {
        const std::vector<MediaRecord> records{
            loan(u"1"_s, u"7"_s, u"Tom & <Jerry>"_s, u"3.12.2026"_s, u"na 7 dní"_s)};
        const std::vector<ClientRecord> book{client(u"7"_s, u"Tom"_s, u"602 111 222"_s)};
        const ReminderSheet::Captions captions{u"Klient"_s,  u"Kontakt"_s,   u"Telefon"_s,
                                               u"Adresa"_s,  u"Číslo"_s,     u"Název"_s,
                                               u"Půjčeno"_s, u"Vrátit do"_s, u"Dní po termínu"_s};
        // Name and contact are HTML-escaped. The header row uses class lineL0 and the data row
        // lineL1, with the due date worked out from the seven-day term and three days overdue.
        QCOMPARE(ReminderSheet::htmlBody(captions, clientsOf(records, book)),
                 u"<H3>Tom &amp; &lt;Jerry&gt;</H3>\r\n"
                 u"<P>Kontakt: kontakt Tom &amp; &lt;Jerry&gt;<BR>Telefon: 602 111 222<BR>"
                 u"Adresa: Dlouhá 5, 110 00 Praha</P>\r\n"
                 u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"4\" CELLSPACING=\"0\">\r\n"
                 u"<TR CLASS=\"lineL0\"><TD>Číslo</TD><TD>Název</TD><TD>Půjčeno</TD>"
                 u"<TD>Vrátit do</TD><TD>Dní po termínu</TD></TR>\r\n"
                 u"<TR CLASS=\"lineL1\"><TD>1</TD><TD>Titul 1</TD><TD>3.12.2026</TD>"
                 u"<TD>10.12.2026</TD><TD>3</TD></TR>\r\n"
                 u"</TABLE>\r\n"_s);

        // CSV gives one row per title, with the client id first and the text left unescaped.
        const std::vector<TextRecord> rows = ReminderSheet::csvRows(clientsOf(records, book));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].fields(),
                 (QStringList{u"7"_s, u"Tom & <Jerry>"_s, u"kontakt Tom & <Jerry>"_s,
                              u"602 111 222"_s, u"Dlouhá 5, 110 00 Praha"_s, u"1"_s, u"Titul 1"_s,
                              u"3.12.2026"_s, u"10.12.2026"_s, u"3"_s}));
        // The header list must have as many entries as each row has fields.
        QCOMPARE(ReminderSheet::csvHeaders(captions).size(), rows[0].fieldCount());
    }
};

QTEST_GUILESS_MAIN(TestReminderSheet)
#include "tst_reminder_sheet.moc"
