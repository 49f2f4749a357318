/*
 * Tests Reports::boundedMarkup, which rewrites HTML to stay within limits on container nesting,
 * word length, and per-field and per-piece budgets of characters, tags, cells and tables. The
 * first test checks that pages from the report generators, and the chunks splitPage cuts them
 * into, come back unchanged under the default bounds. The data-driven tests set small MarkupBounds
 * values so that short inputs hit each limit. Each result is compared with exact expected output,
 * where the character U+2026 marks where text was cut.
 */
#include "reports/page_chunks.h"
#include "reports/preview_markup.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/media_record.h"

#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Appends piece the given number of times; zero or a negative count gives an empty string.
QString repeated(QStringView piece, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

class PreviewMarkupTest final : public QObject
{
    Q_OBJECT

private slots:
    void reportPagesPassUnchanged();
    void bounds_data();
    void bounds();
    void deepNestingEndsFlat();
    void budgets_data();
    void budgets();
};

void PreviewMarkupTest::reportPagesPassUnchanged()
{
    const ReportTexts texts = ReportTexts::builtIn();
    std::vector<MediaRecord> titles(3);
    for (int i = 0; i < 3; ++i) {
        titles[static_cast<size_t>(i)].set(MediaField::number, QString::number(i + 1));
        // Titles carry an ampersand and an inline tag, so the escaping and inline markup in
        // generated pages must not trip the bounds either.
        titles[static_cast<size_t>(i)].set(MediaField::title, u"Kůň & <b>tučný</b>"_s);
        // A long note of ordinary words, a table of its own and a long web address.
        titles[static_cast<size_t>(i)].set(
            MediaField::note, repeated(u"slovo ", 3000) +
                                  u"<table><tr><td><ul><li>x</ul></td></tr></table>"_s +
                                  u"https://example.org/"_s + QString(900, u'a'));
    }
    const auto titleAt = [&titles](qsizetype i) -> const TextRecord& {
        return titles[static_cast<size_t>(i)];
    };
    // Three body kinds are checked: the flat title list, the detailed list, and one title's detail
    // with lending sheet. Each, wrapped in a print page, must come out of boundedMarkup unchanged.
    for (const QString& body :
         {Reports::titleListBody(texts, 3, titleAt), Reports::detailedListBody(texts, 3, titleAt),
          Reports::titleDetailWithLendingSheet(texts, titles[0])}) {
        const QString page = Reports::reportPage(Reports::PageKind::Print, u"Seznam"_s, body);
        QCOMPARE(Reports::boundedMarkup(page), page);
    }
    // Pieces of long lists of titles with little in them: the most cells and tags a piece
    // of the program's own holds.
    std::vector<MediaRecord> bare(2000);
    for (size_t i = 0; i < bare.size(); ++i)
        bare[i].set(MediaField::number, QString::number(i + 1));
    const auto bareAt = [&bare](qsizetype i) -> const TextRecord& {
        return bare[static_cast<size_t>(i)];
    };
    for (const QString& body : {Reports::titleListBody(texts, 2000, bareAt),
                                Reports::detailedListBody(texts, 2000, bareAt)}) {
        // Here each chunk is checked rather than the whole page, and requiring more than ten
        // chunks ensures the lists really were split.
        const Reports::PagePieces pieces =
            Reports::splitPage(Reports::reportPage(Reports::PageKind::Print, u"Seznam"_s, body));
        QVERIFY(pieces.chunks.size() > 10);
        for (const Reports::PageChunk& chunk : pieces.chunks)
            QCOMPARE(Reports::boundedMarkup(chunk.body), chunk.body);
    }
}

void PreviewMarkupTest::bounds_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("bounded"); // with nesting 2 and words of 5
    const QString ellipsis(QChar(0x2026));

    QTest::newRow("tables within the bound")
        << u"<table><tr><td><TABLE><TR><TD>x</TD></TR></TABLE></td></tr></table>"_s
        << u"<table><tr><td><TABLE><TR><TD>x</TD></TR></TABLE></td></tr></table>"_s;
    // With maxNesting 2 the third table goes along with its tr and td tags, but its text x stays
    // and runs into the y that follows.
    QTest::newRow("third table dropped with its rows and cells")
        << u"<table><tr><td><table><tr><td><table border=1><tr><td>x</td></tr></table>y</td>"
           u"</tr></table></td></tr></table>"_s
        << u"<table><tr><td><table><tr><td>xy</td></tr></table></td></tr></table>"_s;
    // div, ul and ol share one depth count. div and ul use both levels, so ol and its li are
    // removed, leaving a and b side by side.
    QTest::newRow("lists and divisions count together")
        << u"<div><ul><li>a<ol><li>b</ol></ul></div>"_s << u"<div><ul><li>ab</ul></div>"_s;
    // The third div is removed together with the end tag that matches it, so the remaining div
    // tags still pair up and b and c keep their places.
    QTest::newRow("unclosed containers end with the one around them")
        << u"<div><div><div>a</div>b</div>c</div>d"_s << u"<div><div>ab</div>c</div>d"_s;
    // End tags with no matching start tag are kept as they are.
    QTest::newRow("stray end tags stay") << u"</table></ul>x"_s << u"</table></ul>x"_s;
    // Once the inner ul and li are removed, abc and def form one six-letter word. With
    // maxWordLength 5 it is cut after e, the f is dropped, and the space then starts a new word.
    QTest::newRow("text around a dropped tag is one word")
        << u"<ul><ul>abc<ul><li>def</ul> gh</ul></ul>"_s
        << u"<ul><ul>abcde"_s + ellipsis + u" gh</ul></ul>"_s;
    // The ten letters are cut to five plus the ellipsis; the space ends the word, so klm is kept
    // whole.
    QTest::newRow("long word cut") << u"abcdefghij klm"_s << u"abcde"_s + ellipsis + u" klm"_s;
    // Each entity counts as one character, so five of the six are kept before the ellipsis.
    QTest::newRow("entity is one character")
        << u"&amp;&amp;&amp;&amp;&amp;&amp;"_s << u"&amp;&amp;&amp;&amp;&amp;"_s + ellipsis;
    // An inline b tag does not break the word, so abc, def and gh form one word. It is cut after
    // de and the rest of it is dropped, while </b> stays so the tags still pair.
    QTest::newRow("inline tags do not end a word")
        << u"abc<b>def</b>gh"_s << u"abc<b>de"_s + ellipsis + u"</b>"_s;
    // A br and a hyphen each end a word, so both five-letter halves pass untouched.
    QTest::newRow("line ends end a word") << u"abcde<br>fghij"_s << u"abcde<br>fghij"_s;
    QTest::newRow("hyphen ends a word") << u"abcde-fghij"_s << u"abcde-fghij"_s;
    // Attribute values and style content are not counted as words, so long runs there survive.
    QTest::newRow("attributes and styles untouched")
        << u"<a href=\"xxxxxxxxxxxxxxxx\">x</a><style>p{font-family:xxxxxxxxxxxx}</style>"_s
        << u"<a href=\"xxxxxxxxxxxxxxxx\">x</a><style>p{font-family:xxxxxxxxxxxx}</style>"_s;
    QTest::newRow("comments untouched") << u"<!-- <table><table><table> xxxxxxxxxxxx -->"_s
                                        << u"<!-- <table><table><table> xxxxxxxxxxxx -->"_s;
    // A < that does not start a tag is text. Here <1xxxxxx is one eight-character word, kept to
    // five characters, the < included.
    QTest::newRow("less-than as text") << u"a < b <1xxxxxx"_s << u"a < b <1xxx"_s + ellipsis;
}

void PreviewMarkupTest::bounds()
{
    QFETCH(QString, html);
    QFETCH(QString, bounded);
    // Only these two limits are changed; every other bound keeps its default.
    Reports::MarkupBounds bounds;
    bounds.maxNesting = 2;
    bounds.maxWordLength = 5;
    QCOMPARE(Reports::boundedMarkup(html, bounds), bounded);
}

void PreviewMarkupTest::deepNestingEndsFlat()
{
    // Ten thousand levels test depth tracking far past the limit. The trailing table checks that
    // the depth is back at the top after the matching end tags.
    const QString html = repeated(u"<table><tr><td>", 10000) + u"x"_s +
                         repeated(u"</td></tr></table>", 10000) + u"<table><tr><td>y"_s;
    const QString bounded = Reports::boundedMarkup(html);
    // Eight levels kept, and a table after them starts at the top again.
    QCOMPARE(bounded, repeated(u"<table><tr><td>", 8) + u"x"_s +
                          repeated(u"</td></tr></table>", 8) + u"<table><tr><td>y"_s);
}

void PreviewMarkupTest::budgets_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("bounded"); // fields of 8 characters, 6 tags, 2 cells, 1 table;
                                          // pieces of 20 characters, 30 tags, 6 cells, 3 tables
    const QString ellipsis(QChar(0x2026));

    QTest::newRow("field within its budget")
        << u"<TABLE><TR><TD>abcdefgh</TD><TD><b>x</b></TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD>abcdefgh</TD><TD><b>x</b></TD></TR></TABLE>"_s;
    // abc defg is eight characters counting the space, which fills the field. The rest, including
    // <b>k</b>, is dropped, but the next cell starts a fresh field.
    QTest::newRow("characters: the rest of the field left out, the next cell kept")
        << u"<TABLE><TR><TD>abc defghij<b>k</b></TD><TD>next</TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD>abc defg"_s + ellipsis + u"</TD><TD>next</TD></TR></TABLE>"_s;
    // The cut comes at the inner table's second cell. The inner table opened in the field is
    // closed, and everything up to the field's end is dropped.
    QTest::newRow("cells: the tables opened in the field are closed at the cut")
        << u"<TABLE><TR><TD>a<table><tr><td>1</td><td>2</td><td>3</td></tr></table>b</TD>"
           u"<TD>c</TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD>a<table><tr><td>1</td></table>"_s + ellipsis +
               u"</TD><TD>c</TD></TR></TABLE>"_s;
    // The attribute is read despite the spaces and single quotes. A span of 3 alone exceeds the
    // cell budget of 2, so the inner td goes; the outer COLSPAN 2 cell is a new field and is kept.
    QTest::newRow("cells: a cell counts the columns it spans")
        << u"<TABLE><TR><TD>a<table><tr><td colspan = '3'>1</td></tr></table>b</TD>"
           u"<TD COLSPAN=\"2\">c</TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD>a<table><tr></table>"_s + ellipsis +
               u"</TD><TD COLSPAN=\"2\">c</TD></TR></TABLE>"_s;
    // With one table allowed per field, the second inner table and everything after it in the
    // field, including the ul and w, are dropped.
    QTest::newRow("tables: a second one cut, what it opened left out")
        << u"<TABLE><TR><TD><table><tr><td>x</td></tr></table><table><tr><td>y<ul><li>z</ul>"
           u"</td></tr></table>w</TD><TD>n</TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD><table><tr><td>x</td></tr></table>"_s + ellipsis +
               u"</TD><TD>n</TD></TR></TABLE>"_s;
    // <TD>, <b>, </b>, <i>, </i> and <u> are the six tags allowed, so the cut comes before </u>.
    QTest::newRow("tags: the cell's own start tag counts, and every end tag")
        << u"<TABLE><TR><TD><b>a</b><i>b</i><u>c</u><s>d</s></TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD><b>a</b><i>b</i><u>c"_s + ellipsis + u"</TD></TR></TABLE>"_s;
    // Text outside any table is budgeted as its own field: eight letters before the table and
    // eight after, each followed by the ellipsis.
    QTest::newRow("what lies between top tables is a field of its own")
        << u"abcdefghij<TABLE><TR><TD>x</TD></TR></TABLE>klmnopqrst"_s
        << u"abcdefgh"_s + ellipsis + u"<TABLE><TR><TD>x</TD></TR></TABLE>klmnopqr"_s + ellipsis;
    // The innermost table is removed for depth and does not use up the field's single-table
    // budget, so the middle table survives.
    QTest::newRow("what is dropped for its depth does not count")
        << u"<TABLE><TR><TD><table><tr><td><table><tr><td>x</td></tr></table></td></tr>"
           u"</table></TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD><table><tr><td>x</td></tr></table></TD></TR></TABLE>"_s;
    // Eight, eight and four characters reach the piece's 20, so the piece ends after qrst. The
    // table is closed there and the second table is left out.
    QTest::newRow("piece: the rest left out, every element closed")
        << u"<TABLE><TR><TD>abcdefgh</TD><TD>ijklmnop</TD><TD>qrstuvwx</TD></TR></TABLE>"
           u"<TABLE><TR><TD>later</TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD>abcdefgh</TD><TD>ijklmnop</TD><TD>qrst</table>"_s + ellipsis;
    // Lower-case end tags inside the field do not close the outer cell or table, so the outer TD
    // still ends the field and the next cell n starts fresh.
    QTest::newRow("a field's own end tags escape nothing")
        << u"<TABLE><TR><TD>abcdefghij</td></tr></table>klm</TD><TD>n</TD></TR></TABLE>"_s
        << u"<TABLE><TR><TD>abcdefgh"_s + ellipsis +
               u"</td></tr></table>klm</TD><TD>n</TD></TR></TABLE>"_s;
}

void PreviewMarkupTest::budgets()
{
    QFETCH(QString, html);
    QFETCH(QString, bounded);
    Reports::MarkupBounds bounds;
    bounds.maxNesting = 2;
    // The four values are characters, tags, cells and tables, in that order, matching the column
    // comment above.
    bounds.field = {8, 6, 2, 1};
    bounds.piece = {20, 30, 6, 3};
    QCOMPARE(Reports::boundedMarkup(html, bounds), bounded);
}

QTEST_MAIN(PreviewMarkupTest)
#include "tst_preview_markup.moc"
