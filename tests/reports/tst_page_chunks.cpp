/*
 * Tests Reports::splitPage and Reports::PageSplitter, which cut a report page into a head, a tail
 * and a run of body chunks. page() builds printable title-list or detailed-list pages from
 * generated MediaRecord titles. rejoined() strips the table tags that the splitter adds at each
 * cut, so every test can check that the pieces give back the input exactly. The data-driven rows
 * put awkward markup into one note field, to check that table tracking follows how the markup
 * parses. The other tests check where cuts fall and that the on-demand splitter matches the
 * one-shot function.
 */
#include "reports/page_chunks.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/media_record.h"

#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The start tag the list tables carry. Later chunks of a cut list must open with exactly this
// text, so any change to the report's table markup shows up here.
constexpr QStringView ListTableStart =
    u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"4\" CELLSPACING=\"0\">";

// A page of n titles, the note of title `marked` holding the given markup.
QString page(bool detailed, int count, int marked = -1, const QString& markup = {})
{
    // Titles are default-constructed and then filled field by field. Every note except the one at
    // index marked gets the same two-line text with a CR LF break, so with marked at -1 no note
    // holds custom markup.
    std::vector<MediaRecord> titles(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        MediaRecord& title = titles[static_cast<size_t>(i)];
        title.set(MediaField::number, QString::number(i + 1));
        title.set(MediaField::title, u"Pelíšky"_s);
        title.set(MediaField::note, i == marked ? markup : u"Řádek jedna\r\nŘádek dva"_s);
    }
    const ReportTexts texts = ReportTexts::builtIn();
    // The body builders read titles by index through this accessor, which returns references into
    // the vector, so the vector must outlive the builder calls.
    const auto at = [&titles](qsizetype i) -> const TextRecord& {
        return titles[static_cast<size_t>(i)];
    };
    // With detailed, each title gets a table of its own; otherwise one table holds all titles as
    // rows, as the cut tests below expect.
    return Reports::reportPage(Reports::PageKind::Print, texts.listHeading,
                               detailed ? Reports::detailedListBody(texts, count, at)
                                        : Reports::titleListBody(texts, count, at));
}

// The pieces joined, without the table tags added where a table was cut.
QString rejoined(const Reports::PagePieces& pieces)
{
    QString body;
    for (const Reports::PageChunk& chunk : pieces.chunks) {
        QStringView text = chunk.body;
        // A continuing chunk begins with a reopened start tag. Dropping everything up to its first
        // '>' removes just that tag, which relies on the tag holding no '>' inside an attribute
        // value.
        if (chunk.continuesTable)
            text = text.sliced(text.indexOf(u'>') + 1);
        // A chunk whose table runs on ends with an added closing tag, removed here by its length
        // of eight characters.
        if (chunk.tableContinues)
            text.chop(QStringView(u"</TABLE>").size());
        body += text;
    }
    // Head and tail sit outside the chunks, so they are added back around the joined bodies.
    return pieces.head + body + pieces.tail;
}

} // namespace

class PageChunksTest final : public QObject
{
    Q_OBJECT

private slots:
    void piecesGiveThePageBack_data();
    void piecesGiveThePageBack();
    void listIsCutBetweenRows();
    void detailedListIsCutBetweenTables();
    void smallPageIsOnePiece();
    void pageWithoutBody();
    void splitterCutsOnDemand();
};

// Each row pairs a page with a chunk size. The markup rows put a stray table end tag, a nested
// table, comments, brackets inside quoted attributes, and constructs left open at the end into a
// single note.
void PageChunksTest::piecesGiveThePageBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<qsizetype>("chunkSize");

    QTest::newRow("list") << page(false, 300) << qsizetype(2000);
    QTest::newRow("detailed list") << page(true, 100) << qsizetype(3000);
    // Markup in a field counts as the browser takes it.
    QTest::newRow("table closed in a note")
        << page(false, 200, 50, u"</TABLE>\r\n<P>pod tabulkou</P>\r\n"_s) << qsizetype(1500);
    QTest::newRow("nested table in a note")
        << page(false, 200, 20, u"<TABLE>\r\n<TR><TD>a</TD></TR>\r\n</TABLE>"_s) << qsizetype(1000);
    QTest::newRow("comment and stray brackets")
        << page(false, 200, 30, u"<!-- <TABLE>\r\n --> a < b <2> 'x' <B title='>'>"_s)
        << qsizetype(1000);
    QTest::newRow("unclosed comment")
        << page(false, 50, 10, u"<!-- bez konce\r\n"_s) << qsizetype(500);
    QTest::newRow("unclosed tag") << page(false, 50, 49, u"<A HREF=\"x"_s) << qsizetype(500);
    // DefaultChunkSize with three titles exercises the path where no cut is made at all.
    QTest::newRow("one piece") << page(false, 3) << Reports::DefaultChunkSize;
}

void PageChunksTest::piecesGiveThePageBack()
{
    QFETCH(QString, page);
    QFETCH(qsizetype, chunkSize);

    const Reports::PagePieces pieces = Reports::splitPage(page, chunkSize);

    QCOMPARE(rejoined(pieces), page);
    QVERIFY(pieces.head.endsWith(u"</HEAD><BODY>"_s));
    QCOMPARE(pieces.tail, u"</BODY></HTML>"_s);
    // A cut table runs on: the next piece opens it again and knows where it began.
    for (size_t i = 0; i + 1 < pieces.chunks.size(); ++i) {
        const Reports::PageChunk& chunk = pieces.chunks[i];
        const Reports::PageChunk& next = pieces.chunks[i + 1];
        QCOMPARE(next.continuesTable, chunk.tableContinues);
        if (chunk.tableContinues) {
            QVERIFY(chunk.body.endsWith(u"</TABLE>"_s));
            QVERIFY(next.tableStart >= 0 && next.tableStart <= int(i));
            QVERIFY(next.body.startsWith(u"<TABLE"_s, Qt::CaseInsensitive));
        }
    }
    // The last chunk never leaves a table open.
    QVERIFY(!pieces.chunks.back().tableContinues);
}

void PageChunksTest::listIsCutBetweenRows()
{
    const Reports::PagePieces pieces = Reports::splitPage(page(false, 300), 2000);

    QVERIFY(pieces.chunks.size() > 20);
    for (size_t i = 0; i < pieces.chunks.size(); ++i) {
        const Reports::PageChunk& chunk = pieces.chunks[i];
        // A chunk may run past the requested 2000 characters, but by less than 1000.
        QVERIFY(chunk.body.size() < 2000 + 1000);
        if (i == 0) {
            QVERIFY(chunk.body.contains(ListTableStart));
            QVERIFY(!chunk.continuesTable);
            continue;
        }
        // The table's own start tag, then a whole row.
        QVERIFY(chunk.continuesTable);
        // tableStart 0 means every later chunk belongs to the single table opened in the first
        // chunk.
        QCOMPARE(chunk.tableStart, 0);
        QVERIFY(chunk.body.startsWith(ListTableStart.toString() + u"<TR CLASS=\"lineL"_s));
        if (i + 1 < pieces.chunks.size())
            QVERIFY(chunk.body.endsWith(u"</TR>\r\n</TABLE>"_s));
    }
    QVERIFY(pieces.chunks.back().body.endsWith(u"</TABLE>\r\n"_s));
    // The table's later pieces are cut shorter than its first.
    QVERIFY(pieces.chunks[1].body.size() < pieces.chunks[0].body.size() / 2);
}

void PageChunksTest::detailedListIsCutBetweenTables()
{
    const Reports::PagePieces pieces = Reports::splitPage(page(true, 100), 3000);

    QVERIFY(pieces.chunks.size() > 20);
    for (const Reports::PageChunk& chunk : pieces.chunks) {
        QVERIFY(!chunk.continuesTable);
        QVERIFY(!chunk.tableContinues);
        QVERIFY(chunk.body.contains(ListTableStart));
        QVERIFY(chunk.body.endsWith(u"</TABLE><BR>\r\n"_s));
    }
}

void PageChunksTest::smallPageIsOnePiece()
{
    // Zero titles still yields exactly one chunk, holding the divL0 markup, and it rejoins to the
    // same page.
    const QString empty = page(true, 0);
    const Reports::PagePieces none = Reports::splitPage(empty);
    QCOMPARE(none.chunks.size(), size_t(1));
    QVERIFY(none.chunks[0].body.contains(u"divL0"_s));
    QCOMPARE(rejoined(none), empty);

    const Reports::PagePieces few = Reports::splitPage(page(false, 3));
    QCOMPARE(few.chunks.size(), size_t(1));
}

void PageChunksTest::pageWithoutBody()
{
    const QString text = u"<TABLE>\r\n<TR><TD>a</TD></TR>\r\n<TR><TD>b</TD></TR>\r\n</TABLE>"_s;
    // Without the head and body markers the whole text is body, so head and tail stay empty; a
    // chunk size of 5 forces several cuts even in this tiny table.
    const Reports::PagePieces pieces = Reports::splitPage(text, 5);
    QVERIFY(pieces.head.isEmpty());
    QVERIFY(pieces.tail.isEmpty());
    QVERIFY(pieces.chunks.size() > 1);
    QCOMPARE(rejoined(pieces), text);
}

void PageChunksTest::splitterCutsOnDemand()
{
    const QString text = page(false, 300);
    // bodyDone counts body characters consumed so far and starts at 0. The first next() must
    // return the same chunk that splitPage gives for the same size.
    Reports::PageSplitter splitter(text, 2000);
    QCOMPARE(splitter.bodyDone(), qsizetype(0));
    const Reports::PageChunk first = splitter.next();
    QVERIFY(!splitter.atEnd());
    // With 300 rows, one chunk should cover under a tenth of the body.
    QVERIFY(splitter.bodyDone() > 0 && splitter.bodyDone() < splitter.bodySize() / 10);
    QCOMPARE(first.body, Reports::splitPage(text, 2000).chunks[0].body);
    while (!splitter.atEnd())
        splitter.next();
    // Draining the splitter until atEnd must consume the body exactly.
    QCOMPARE(splitter.bodyDone(), splitter.bodySize());
}

QTEST_APPLESS_MAIN(PageChunksTest)
#include "tst_page_chunks.moc"
