/*
 * Checks the HTML fragments the report builders produce for a catalogue of titles: the page
 * wrapper, the short list table, the per-title detail table, the detailed list and the lending
 * sheet that follows a detail. Records are built from field/value pairs by the test helpers. They
 * are given to the builders either one at a time or through an index accessor plus a count. Each
 * expected text is put together from fixed row strings joined with CR LF. Captions come either
 * from the built-in texts or from a replacement set, so each table is checked in both. Field
 * values appear unescaped, and empty fields become non-breaking spaces, except the number.
 */
#include "reports/maker_info.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/media_record.h"
#include "support/test_records.h"

#include <QTest>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Each line of an expected page followed by CR LF.
QString lines(std::initializer_list<QStringView> parts)
{
    // Every part, the last one included, gets its own CR LF, so lines({a, b}) gives a CR LF b CR
    // LF and an empty list gives an empty string; expected fragments therefore end in a line break
    // and can be joined end to end.
    QString text;
    for (QStringView part : parts) {
        text += part;
        text += u"\r\n";
    }
    return text;
}

using TestRecords::title;

using Titles = std::vector<MediaRecord>;

Reports::RecordAt at(const Titles& titles)
{
    // The accessor keeps a reference to the vector, so the vector must outlive every call made
    // through it; the index is cast to size_t and must lie from 0 up to the count passed beside
    // it, minus one.
    return [&titles](qsizetype i) -> const TextRecord& { return titles[static_cast<size_t>(i)]; };
}

// A title with every field a report shows, lending and reservation fields included.
MediaRecord fullTitle()
{
    // The note holds a CR LF of its own, which reaches the output unchanged and so splits the
    // expected note row over two lines; the lending and reservation fields are set, yet they
    // appear in neither the list nor the detail tables below.
    return title({{MediaField::number, u"1"},
                  {MediaField::medium, u"DVD"},
                  {MediaField::format, u"PAL"},
                  {MediaField::title, u"Pelíšky"},
                  {MediaField::genre, u"Komedie"},
                  {MediaField::album, u"Česká klasika"},
                  {MediaField::mediaCount, u"2"},
                  {MediaField::year, u"1999"},
                  {MediaField::language, u"čeština"},
                  {MediaField::length, u"115"},
                  {MediaField::subtitles, u"1"},
                  {MediaField::quality, u"výborná"},
                  {MediaField::lentDate, u"1.2.2006"},
                  {MediaField::lentTo, u"Novák Jan"},
                  {MediaField::reservedFor, u"Dvořák Petr"},
                  {MediaField::note, u"Řádek jedna\r\nŘádek, dva"}});
}

// What Clear leaves, number included: every field empty.
MediaRecord emptyTitle()
{
    // Built by default construction; in the expected tables the number cell stays empty while
    // every other empty text cell holds a non-breaking space.
    return MediaRecord();
}

// Markup characters stay as typed; no language and subtitles "0".
MediaRecord markupTitle()
{
    // The expected rows show each of these values written out unescaped, including the entity-like
    // album text and the italic tags in the note.
    return title({{MediaField::number, u"10"},
                  {MediaField::medium, u"CD"},
                  {MediaField::title, u"Tom & Jerry <2>"},
                  {MediaField::genre, u"a<b"},
                  {MediaField::album, u"&amp;"},
                  {MediaField::year, u"2001"},
                  {MediaField::length, u"95"},
                  {MediaField::subtitles, u"0"},
                  {MediaField::note, u"<I>nic</I>"}});
}

// Subtitles neither "0" nor "1".
MediaRecord oddSubtitlesTitle()
{
    // The expected list row shows the yes word for "ne", as it does for "1" and for an empty
    // value; only "0" gives the no word. A length of "0" still gets the minutes word.
    return title({{MediaField::number, u"9"},
                  {MediaField::title, u"Kolja"},
                  {MediaField::language, u"CZ"},
                  {MediaField::length, u"0"},
                  {MediaField::subtitles, u"ne"}});
}

// Gives every caption an English text, so each output text can be traced to the caption set;
// headers holds 22 entries and the loop reads FieldCount of them, so the two counts must agree.
ReportTexts replacedTexts()
{
    ReportTexts texts;
    const QStringList headers = {u"No"_s,      u"Carrier"_s, u"Fmt"_s,      u"Name"_s,  u"Kind"_s,
                                 u"Set"_s,     u"Discs"_s,   u"Year"_s,     u"Lang"_s,  u"Length"_s,
                                 u"Subs"_s,    u"Quality"_s, u"Lent"_s,     u"Until"_s, u"Id"_s,
                                 u"To"_s,      u"Contact"_s, u"Reserved"_s, u"Id"_s,    u"For"_s,
                                 u"Contact"_s, u"Note"_s};
    for (int i = 0; i < MediaRecord::FieldCount; ++i)
        texts.columnHeaders[static_cast<size_t>(i)] = headers[i];
    texts.yes = u"YES"_s;
    texts.no = u"NO"_s;
    texts.listHeading = u"Titles"_s;
    texts.detailHeading = u"Title"_s;
    texts.allFilesName = u"All files"_s;
    texts.detailedListHeading = u"Details"_s;
    texts.minutes = u"mins"_s;
    return texts;
}

// Opening tag shared by the list and detail tables; the lending sheet opens its own table with
// smaller padding.
constexpr QStringView TableStart =
    uR"(<TABLE BORDER="1" CLASS="tabL0" CELLPADDING="4" CELLSPACING="0">)";
// Built-in list header with eight cells only, so format, media count, quality and the lending
// fields get no column; language and subtitles share one cell, joined by a slash.
constexpr QStringView ListHeader =
    uR"(<TR CLASS="lineL0"><TD>Číslo</TD><TD>Medium</TD><TD>Název</TD><TD>Žánr</TD><TD>Album</TD><TD>Rok</TD><TD>Jazyk/Titulky</TD><TD>Délka</TD></TR>)";

QString fullTitleListRows()
{
    // One title gives two rows: a lineL1 data row and a lineL2 note row whose caption is wrapped
    // in SMALL and I; the note's own CR LF joins the raw-string pieces across a line break.
    return lines({
        uR"(<TR CLASS="lineL1"><TD>1</TD><TD>DVD</TD><TD>Pelíšky</TD><TD>Komedie</TD><TD>Česká klasika</TD><TD>1999</TD><TD>čeština/ANO</TD><TD>115 min.</TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD COLSPAN="9"><SMALL><I>Poznámka:</I></SMALL><BR>Řádek jedna)"
        u"\r\n"
        uR"(Řádek, dva</TR>)",
    });
}

QString emptyTitleListRows()
{
    // An empty language shows as a dash, empty subtitles as the yes word, and an empty length as a
    // bare non-breaking space with no minutes word.
    return lines({
        uR"(<TR CLASS="lineL1"><TD></TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>-/ANO</TD><TD>&nbsp;</TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD COLSPAN="9"><SMALL><I>Poznámka:</I></SMALL><BR></TR>)",
    });
}

QString markupTitleListRows()
{
    // Subtitles "0" gives the no word, and the missing language again shows as a dash.
    return lines({
        uR"(<TR CLASS="lineL1"><TD>10</TD><TD>CD</TD><TD>Tom & Jerry <2></TD><TD>a<b</TD><TD>&amp;</TD><TD>2001</TD><TD>-/NE</TD><TD>95 min.</TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD COLSPAN="9"><SMALL><I>Poznámka:</I></SMALL><BR><I>nic</I></TR>)",
    });
}

QString oddSubtitlesListRows()
{
    // Medium, genre, album and year are never set, so those cells match the empty case.
    return lines({
        uR"(<TR CLASS="lineL1"><TD>9</TD><TD>&nbsp;</TD><TD>Kolja</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>CZ/ANO</TD><TD>0 min.</TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD COLSPAN="9"><SMALL><I>Poznámka:</I></SMALL><BR></TR>)",
    });
}

QString fullTitleDetail()
{
    // Twelve fields, one per row, alternate lineL1 and lineL2 starting with lineL1, and only the
    // first caption cell carries the 200-pixel width. Title, album, year and length are also
    // wrapped in BIG, and every caption gets a colon. The note row is the thirteenth, spans two
    // columns and continues the alternation.
    return lines({
        TableStart,
        uR"(<TR CLASS="lineL1"><TD ALIGN="right" WIDTH="200">Číslo:</TD><TD><B>1</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Medium:</TD><TD><B>DVD</B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Formát:</TD><TD><B>PAL</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Název:</TD><TD><B><BIG>Pelíšky</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Žánr:</TD><TD><B>Komedie</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Album:</TD><TD><B><BIG>Česká klasika</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Počet medii:</TD><TD><B>2</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Rok:</TD><TD><B><BIG>1999</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Jazyk:</TD><TD><B>čeština</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Délka:</TD><TD><B><BIG>115 min.</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Titulky:</TD><TD><B>ANO</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Kvalita:</TD><TD><B>výborná</B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD COLSPAN="2"><SMALL><I>Poznámka:</I></SMALL><BR>Řádek jedna)"
        u"\r\n"
        uR"(Řádek, dva</TR>)",
        uR"(</TABLE><BR>)",
    });
}

QString emptyTitleDetail()
{
    // Same shape as the full detail: empty subtitles still show the yes word, and only the number
    // cell is left truly empty.
    return lines({
        TableStart,
        uR"(<TR CLASS="lineL1"><TD ALIGN="right" WIDTH="200">Číslo:</TD><TD><B></B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Medium:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Formát:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Název:</TD><TD><B><BIG>&nbsp;</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Žánr:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Album:</TD><TD><B><BIG>&nbsp;</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Počet medii:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Rok:</TD><TD><B><BIG>&nbsp;</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Jazyk:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Délka:</TD><TD><B><BIG>&nbsp;</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Titulky:</TD><TD><B>ANO</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Kvalita:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD COLSPAN="2"><SMALL><I>Poznámka:</I></SMALL><BR></TR>)",
        uR"(</TABLE><BR>)",
    });
}

QString markupTitleDetailReplaced()
{
    // With replaced texts every caption is a columnHeaders entry plus a colon. The replaced
    // minutes word follows the length with no dot added, and subtitles "0" shows the replaced no
    // word.
    return lines({
        TableStart,
        uR"(<TR CLASS="lineL1"><TD ALIGN="right" WIDTH="200">No:</TD><TD><B>10</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Carrier:</TD><TD><B>CD</B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Fmt:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Name:</TD><TD><B><BIG>Tom & Jerry <2></BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Kind:</TD><TD><B>a<b</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Set:</TD><TD><B><BIG>&amp;</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Discs:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Year:</TD><TD><B><BIG>2001</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Lang:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Length:</TD><TD><B><BIG>95 mins</BIG></B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD ALIGN="right">Subs:</TD><TD><B>NO</B></TD></TR>)",
        uR"(<TR CLASS="lineL2"><TD ALIGN="right">Quality:</TD><TD><B>&nbsp;</B></TD></TR>)",
        uR"(<TR CLASS="lineL1"><TD COLSPAN="2"><SMALL><I>Note:</I></SMALL><BR><I>nic</I></TR>)",
        uR"(</TABLE><BR>)",
    });
}

// The lending sheet: 60 rows on one line, heading rows at 0, 29 and 59.
QString lendingSheet(const QString& date, const QString& client)
{
    // Heading row: the date caption, the fixed ID text and the client caption, repeated for two
    // side-by-side groups of three columns; only the first group sets widths.
    const QString heading =
        uR"(<TR CLASS="lineL0" STYLE="font-style: italic;"><TD WIDTH="150">)"_s + date +
        uR"(</TD><TD WIDTH="80">ID</TD><TD>)"_s + client + u"</TD><TD>"_s + date +
        u"</TD><TD>ID</TD><TD>"_s + client + u"</TD></TR>"_s;
    // Filler row of six non-breaking-space cells.
    const QString empty =
        uR"(<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>)"_s;
    // Rows run 1 heading + 28 filler + 1 heading + 29 filler + 1 heading = 60, which puts the
    // headings at rows 0, 29 and 59; all rows sit on one line, between the CR LF after the start
    // tag and the one after the end tag.
    return uR"(<TABLE BORDER="1" CLASS="tabL0" CELLPADDING="2" CELLSPACING="0">)"_s + u"\r\n"_s +
           heading + empty.repeated(28) + heading + empty.repeated(29) + heading +
           u"</TABLE>\r\n"_s;
}

} // namespace

class ReportTablesTest final : public QObject
{
    Q_OBJECT

private slots:
    void page_data();
    void page();
    void listTable_data();
    void listTable();
    void titleDetail_data();
    void titleDetail();
    void detailedList();
    void lendingSheetFollowsDetail();
    void lendingSheetShape();
    void makerHost();
};

// Both kinds share everything but the TITLE line: the export page puts the page title and the
// program name there, and the print page leaves it empty. The title reaches both TITLE and the
// heading DIV unescaped, and the closing tags follow the body with no CR LF after them.
void ReportTablesTest::page_data()
{
    QTest::addColumn<Reports::PageKind>("kind");
    QTest::addColumn<QString>("expected");

    const QString head = lines({
        u"<HTML>",
        u"<HEAD>",
    });
    const QString rest =
        lines({
            uR"(<META NAME="Generator-WebSite" CONTENT="https://www.example.org/tavrino">)",
            uR"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">)",
            uR"(<META HTTP-EQUIV="Content-Language" CONTENT="cs">)",
            uR"(<LINK HREF="styles_tab.css" REL="stylesheet" TYPE="text/css">)",
            uR"(</HEAD><BODY>)",
            uR"(<DIV CLASS="divL0"><B>Seznam <titulů></B> &nbsp; &nbsp; &nbsp; <BIG><B>Tavrino 2006</B></BIG> <SMALL>www.example.org/tavrino</SMALL></DIV>)",
            u"BODY",
        }) +
        u"</BODY></HTML>"_s;

    QTest::newRow("export") << Reports::PageKind::Export
                            << head + lines({u"<TITLE>Seznam <titulů> Tavrino 2006</TITLE>"}) +
                                   rest;
    QTest::newRow("print") << Reports::PageKind::Print << head + lines({u"<TITLE></TITLE>"}) + rest;
}

void ReportTablesTest::page()
{
    QFETCH(Reports::PageKind, kind);
    QFETCH(QString, expected);

    // The body passed in already ends with CR LF, which is why the expected text lists it as the
    // single line BODY.
    QCOMPARE(Reports::reportPage(kind, u"Seznam <titulů>"_s, u"BODY\r\n"), expected);
}

void ReportTablesTest::listTable_data()
{
    QTest::addColumn<Titles>("titles");
    QTest::addColumn<ReportTexts>("texts");
    QTest::addColumn<QString>("expected");

    const ReportTexts builtIn = ReportTexts::builtIn();
    // An empty catalogue still produces the table start, the header row and the closing tag.
    QTest::newRow("empty catalogue")
        << Titles{} << builtIn << lines({TableStart, ListHeader, u"</TABLE>"});
    QTest::newRow("several titles")
        << Titles{fullTitle(), emptyTitle(), markupTitle(), oddSubtitlesTitle()} << builtIn
        << lines({TableStart, ListHeader}) + fullTitleListRows() + emptyTitleListRows() +
               markupTitleListRows() + oddSubtitlesListRows() + lines({u"</TABLE>"});
    // Rows follow the accessor's order, not the number field.
    QTest::newRow("shown order is kept")
        << Titles{oddSubtitlesTitle(), markupTitle(), fullTitle()} << builtIn
        << lines({TableStart, ListHeader}) + oddSubtitlesListRows() + markupTitleListRows() +
               fullTitleListRows() + lines({u"</TABLE>"});
    // The header captions come from columnHeaders, and the combined language and subtitles cell
    // joins two of them with a slash; the yes/no and minutes words also follow the replaced texts.
    QTest::newRow("replaced captions")
        << Titles{markupTitle(), oddSubtitlesTitle()} << replacedTexts()
        << lines({
               TableStart,
               uR"(<TR CLASS="lineL0"><TD>No</TD><TD>Carrier</TD><TD>Name</TD><TD>Kind</TD><TD>Set</TD><TD>Year</TD><TD>Lang/Subs</TD><TD>Length</TD></TR>)",
               uR"(<TR CLASS="lineL1"><TD>10</TD><TD>CD</TD><TD>Tom & Jerry <2></TD><TD>a<b</TD><TD>&amp;</TD><TD>2001</TD><TD>-/NO</TD><TD>95 mins</TD></TR>)",
               uR"(<TR CLASS="lineL2"><TD COLSPAN="9"><SMALL><I>Note:</I></SMALL><BR><I>nic</I></TR>)",
               uR"(<TR CLASS="lineL1"><TD>9</TD><TD>&nbsp;</TD><TD>Kolja</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>CZ/YES</TD><TD>0 mins</TD></TR>)",
               uR"(<TR CLASS="lineL2"><TD COLSPAN="9"><SMALL><I>Note:</I></SMALL><BR></TR>)",
               u"</TABLE>",
           });
}

void ReportTablesTest::listTable()
{
    QFETCH(Titles, titles);
    QFETCH(ReportTexts, texts);
    QFETCH(QString, expected);

    // The count is passed apart from the accessor, so the builder reads exactly that many records
    // through at().
    QCOMPARE(Reports::titleListBody(texts, static_cast<qsizetype>(titles.size()), at(titles)),
             expected);
}

void ReportTablesTest::titleDetail_data()
{
    QTest::addColumn<MediaRecord>("record");
    QTest::addColumn<ReportTexts>("texts");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every field") << fullTitle() << ReportTexts::builtIn() << fullTitleDetail();
    QTest::newRow("empty fields") << emptyTitle() << ReportTexts::builtIn() << emptyTitleDetail();
    QTest::newRow("markup, replaced captions")
        << markupTitle() << replacedTexts() << markupTitleDetailReplaced();
}

void ReportTablesTest::titleDetail()
{
    QFETCH(MediaRecord, record);
    QFETCH(ReportTexts, texts);
    QFETCH(QString, expected);

    QCOMPARE(Reports::titleDetailBody(texts, record), expected);
}

void ReportTablesTest::detailedList()
{
    const ReportTexts texts = ReportTexts::builtIn();
    const Titles none;
    // Zero titles give a null string, not an empty table.
    QCOMPARE(Reports::detailedListBody(texts, 0, at(none)), QString());

    const Titles titles{fullTitle(), emptyTitle()};
    // The detailed list is the per-title detail tables joined in accessor order, with nothing
    // between them.
    QCOMPARE(Reports::detailedListBody(texts, 2, at(titles)),
             fullTitleDetail() + emptyTitleDetail());
    const Titles reversed{emptyTitle(), fullTitle()};
    QCOMPARE(Reports::detailedListBody(texts, 2, at(reversed)),
             emptyTitleDetail() + fullTitleDetail());
}

void ReportTablesTest::lendingSheetFollowsDetail()
{
    // The sheet's date and client captions come from the caption set: the built-in texts give one
    // pair, and the replaced texts give Lent and To.
    QCOMPARE(Reports::titleDetailWithLendingSheet(ReportTexts::builtIn(), fullTitle()),
             fullTitleDetail() + lendingSheet(u"Půjčeno"_s, u"Komu"_s));
    // "ID" is no caption: the language file does not reach it.
    QCOMPARE(Reports::titleDetailWithLendingSheet(replacedTexts(), markupTitle()),
             markupTitleDetailReplaced() + lendingSheet(u"Lent"_s, u"To"_s));
}

void ReportTablesTest::lendingSheetShape()
{
    // Building the detail alone gives its length, so cutting that many characters off the combined
    // output leaves only the sheet; this holds only while the sheet is appended after an unchanged
    // detail.
    const QString detail = Reports::titleDetailBody(ReportTexts::builtIn(), emptyTitle());
    const QString sheet = Reports::titleDetailWithLendingSheet(ReportTexts::builtIn(), emptyTitle())
                              .sliced(detail.size());

    // Line breaks only after the start tag and after the end tag.
    const QStringList sheetLines = sheet.split(u"\r\n"_s);
    // Three pieces: the start tag, the single line of rows with the end tag, and the empty rest
    // after the final CR LF.
    QCOMPARE(sheetLines.size(), 3);
    QVERIFY(sheetLines[2].isEmpty());
    QCOMPARE(sheetLines[1].count(u"<TR"_s), 60);
    QCOMPARE(sheetLines[1].count(u"<TR CLASS=\"lineL0\""_s), 3);
    QVERIFY(sheetLines[1].startsWith(u"<TR CLASS=\"lineL0\""_s));
    QVERIFY(sheetLines[1].endsWith(u"<TD>Komu</TD></TR></TABLE>"_s));
    // 60 rows minus 3 headings leaves 57 filler rows of six cells each, 342 in all; heading rows
    // contain no non-breaking spaces.
    QCOMPARE(sheetLines[1].count(u"&nbsp;"_s), 57 * 6);
}

void ReportTablesTest::makerHost()
{
    // The host equals the text printed in the page footer checked by page_data, and the full
    // address keeps its https scheme.
    QCOMPARE(MakerInfo::webHost(), u"www.example.org/tavrino"_s);
    QVERIFY(MakerInfo::webAddress.startsWith(u"https://"));
}

QTEST_APPLESS_MAIN(ReportTablesTest)
#include "tst_report_tables.moc"
