/*
 * Builds the four report bodies by appending HTML to one growing QString. Private helpers read a
 * field of a TextRecord by its MediaField index and put a non-breaking space for empty values
 * where a cell must show something. They then append whole rows. The public functions add any
 * header row and call recordAt for positions 0 to count - 1, or take a single title. The row
 * classes lineL0, lineL1 and lineL2 mark header and alternating rows for the stylesheet.
 */
#include "reports/report_tables.h"

#include "store/media_record.h"

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

constexpr QStringView CrLf = u"\r\n";
constexpr QStringView Space = u"&nbsp;";

// Returns a view into the record's field, valid only as long as the record itself lives.
QStringView valueOf(const TextRecord& record, MediaField field)
{
    return record.field(static_cast<int>(field));
}

QStringView orSpace(QStringView value)
{
    return value.isEmpty() ? Space : value;
}

// Only "0" means without subtitles; anything else, the empty text included, means with.
const QString& subtitlesWord(const ReportTexts& texts, const TextRecord& record)
{
    return valueOf(record, MediaField::subtitles) == u"0" ? texts.no : texts.yes;
}

// Example: length "95" with the built-in word gives "95 min."; an empty length gives only a
// non-breaking space, so no bare unit shows.
void appendLength(QString& out, const ReportTexts& texts, const TextRecord& record)
{
    const QStringView length = valueOf(record, MediaField::length);
    if (length.isEmpty()) {
        out += Space;
        return;
    }
    out += length;
    out += u' ';
    out += texts.minutes;
}

void appendListTitle(QString& out, const ReportTexts& texts, const TextRecord& record)
{
    out += u"<TR CLASS=\"lineL1\"><TD>";
    // The number is inserted as stored, without the non-breaking-space fallback the other cells
    // get.
    out += valueOf(record, MediaField::number);
    for (const MediaField field : {MediaField::medium, MediaField::title, MediaField::genre,
                                   MediaField::album, MediaField::year}) {
        out += u"</TD><TD>";
        out += orSpace(valueOf(record, field));
    }
    out += u"</TD><TD>";
    const QStringView language = valueOf(record, MediaField::language);
    // An empty language shows as "-". Example: language "" with subtitles "1" gives "-/ANO" with
    // the built-in words.
    out += language.isEmpty() ? QStringView(u"-") : language;
    out += u'/';
    out += subtitlesWord(texts, record);
    out += u"</TD><TD>";
    appendLength(out, texts, record);
    out += u"</TD></TR>\r\n";

    // The note row puts the note's caption in small italics, then the note as stored, even when
    // the note is empty.
    out += u"<TR CLASS=\"lineL2\"><TD COLSPAN=\"9\"><SMALL><I>";
    out += texts.header(MediaField::note);
    out += u":</I></SMALL><BR>";
    out += valueOf(record, MediaField::note);
    out += u"</TR>\r\n";
}

// First fixes the caption column's width at 200, so it is used only for a table's first row. Big
// wraps the value in BIG inside the bold; Plain leaves it bold only.
enum class RowForm
{
    First,
    Plain,
    Big
};

void appendDetailRow(QString& out, QStringView rowClass, RowForm form, const QString& caption,
                     QStringView value)
{
    out += u"<TR CLASS=\"";
    out += rowClass;
    out += form == RowForm::First ? QStringView(u"\"><TD ALIGN=\"right\" WIDTH=\"200\">")
                                  : QStringView(u"\"><TD ALIGN=\"right\">");
    out += caption;
    out +=
        form == RowForm::Big ? QStringView(u":</TD><TD><B><BIG>") : QStringView(u":</TD><TD><B>");
    out += value;
    out += form == RowForm::Big ? QStringView(u"</BIG></B></TD></TR>")
                                : QStringView(u"</B></TD></TR>");
    out += CrLf;
}

void appendDetailTable(QString& out, const ReportTexts& texts, const TextRecord& record)
{
    constexpr QStringView L1 = u"lineL1";
    constexpr QStringView L2 = u"lineL2";
    const auto caption = [&texts](MediaField field) -> const QString& {
        return texts.header(field);
    };
    const auto text = [&record](MediaField field) { return orSpace(valueOf(record, field)); };

    out += u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"4\" CELLSPACING=\"0\">\r\n";
    // The number row takes the raw value, so an empty number leaves its cell empty.
    appendDetailRow(out, L1, RowForm::First, caption(MediaField::number),
                    valueOf(record, MediaField::number));
    appendDetailRow(out, L2, RowForm::Plain, caption(MediaField::medium), text(MediaField::medium));
    appendDetailRow(out, L1, RowForm::Plain, caption(MediaField::format), text(MediaField::format));
    appendDetailRow(out, L2, RowForm::Big, caption(MediaField::title), text(MediaField::title));
    appendDetailRow(out, L1, RowForm::Plain, caption(MediaField::genre), text(MediaField::genre));
    appendDetailRow(out, L2, RowForm::Big, caption(MediaField::album), text(MediaField::album));
    appendDetailRow(out, L1, RowForm::Plain, caption(MediaField::mediaCount),
                    text(MediaField::mediaCount));
    appendDetailRow(out, L2, RowForm::Big, caption(MediaField::year), text(MediaField::year));
    appendDetailRow(out, L1, RowForm::Plain, caption(MediaField::language),
                    text(MediaField::language));
    // The length is built into its own string first so that, for example, "95 min." can be passed
    // as a single value.
    QString length;
    appendLength(length, texts, record);
    appendDetailRow(out, L2, RowForm::Big, caption(MediaField::length), length);
    appendDetailRow(out, L1, RowForm::Plain, caption(MediaField::subtitles),
                    subtitlesWord(texts, record));
    // The quality row keeps the plain form, unlike the other lineL2 rows below the name.
    appendDetailRow(out, L2, RowForm::Plain, caption(MediaField::quality),
                    text(MediaField::quality));
    out += u"<TR CLASS=\"lineL1\"><TD COLSPAN=\"2\"><SMALL><I>";
    out += caption(MediaField::note);
    out += u":</I></SMALL><BR>";
    out += valueOf(record, MediaField::note);
    out += u"</TR>\r\n";
    // The BR after each table separates consecutive detail tables in the detailed list.
    out += u"</TABLE><BR>\r\n";
}

// A sheet to fill in by hand: who borrowed the title when. Its rows share one line.
void appendLendingSheet(QString& out, const ReportTexts& texts)
{
    const QString& date = texts.header(MediaField::lentDate);
    const QString& client = texts.header(MediaField::lentTo);
    const QString headingRow =
        u"<TR CLASS=\"lineL0\" STYLE=\"font-style: italic;\"><TD WIDTH=\"150\">"_s + date +
        u"</TD><TD WIDTH=\"80\">ID</TD><TD>"_s + client + u"</TD><TD>"_s + date +
        u"</TD><TD>ID</TD><TD>"_s + client + u"</TD></TR>"_s;
    constexpr QStringView emptyRow =
        u"<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>&nbsp;</TD>"
        u"<TD>&nbsp;</TD></TR>";

    out += u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"2\" CELLSPACING=\"0\">\r\n";
    // Sixty rows in all: heading rows at positions 0, 29 and 59, and 57 empty rows between them.
    // Each row holds two date/ID/client column groups.
    for (int row = 0; row < 60; ++row) {
        if (row == 0 || row == 29 || row == 59)
            out += headingRow;
        else
            out += emptyRow;
    }
    out += u"</TABLE>\r\n";
}

} // namespace

QString titleListBody(const ReportTexts& texts, qsizetype count, const RecordAt& recordAt)
{
    QString out;
    // Only a capacity hint of about 320 characters per title; longer titles just make the string
    // grow.
    out.reserve(400 + count * 320);
    out += u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"4\" CELLSPACING=\"0\">\r\n";
    out += u"<TR CLASS=\"lineL0\"><TD>";
    out += texts.header(MediaField::number);
    for (const MediaField field : {MediaField::medium, MediaField::title, MediaField::genre,
                                   MediaField::album, MediaField::year}) {
        out += u"</TD><TD>";
        out += texts.header(field);
    }
    out += u"</TD><TD>";
    out += texts.header(MediaField::language);
    out += u'/';
    out += texts.header(MediaField::subtitles);
    out += u"</TD><TD>";
    out += texts.header(MediaField::length);
    out += u"</TD></TR>\r\n";
    for (qsizetype i = 0; i < count; ++i)
        appendListTitle(out, texts, recordAt(i));
    out += u"</TABLE>\r\n";
    return out;
}

QString detailedListBody(const ReportTexts& texts, qsizetype count, const RecordAt& recordAt)
{
    QString out;
    // For a count of 0 nothing is reserved, the loop does not run, and the body is empty.
    out.reserve(count * 1400);
    for (qsizetype i = 0; i < count; ++i)
        appendDetailTable(out, texts, recordAt(i));
    return out;
}

QString titleDetailWithLendingSheet(const ReportTexts& texts, const TextRecord& title)
{
    QString out;
    appendDetailTable(out, texts, title);
    appendLendingSheet(out, texts);
    return out;
}

QString titleDetailBody(const ReportTexts& texts, const TextRecord& title)
{
    QString out;
    appendDetailTable(out, texts, title);
    return out;
}

} // namespace Reports
