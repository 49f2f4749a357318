/*
 * Checks that PlainTablePieces, which builds the text document for one piece of a split report
 * page itself, produces the same document Qt's HTML import makes of that head, piece and tail.
 * Pages come from the report builders over generated catalogues and are cut with
 * Reports::splitPage. Each piece's bounded markup goes to build, and a null result means the piece
 * is left to the import and is counted. For a built piece the two documents are compared format by
 * format with difference, then by laid-out size and by painted pixels. A second test feeds values
 * holding markup, or a stylesheet that looks at neighbouring rows, and requires that such pieces
 * are not built.
 */
#include "report_windows/chunked_report.h"
#include "report_windows/plain_table_piece.h"
#include "report_windows/print_preview_window.h"
#include "report_windows/table_grid.h"
#include "reports/page_chunks.h"
#include "reports/preview_markup.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/media_record.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Lists each property as its number in hexadecimal, an equals sign and its value as a string,
// joined by spaces, for failure messages.
QString describe(const QTextFormat& format)
{
    QStringList properties;
    const QMap<int, QVariant> all = format.properties();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        properties.append(u"%1=%2"_s.arg(it.key(), 0, 16).arg(it.value().toString()));
    return properties.join(u' ');
}

// The first difference between two documents, in the text, the paragraphs, the tables or
// the formats of any of them; empty when there is none.
QString difference(const QTextDocument& built, const QTextDocument& imported)
{
    // The same properties, in whatever order they were set. The import marks the paragraph of
    // a cell that spans the row as another object's, which neither the layout nor the
    // painting reads: the objects' numbers are left out.
    const auto formats = [](const char* what, QTextFormat a, QTextFormat b) {
        a.clearProperty(QTextFormat::ObjectIndex);
        b.clearProperty(QTextFormat::ObjectIndex);
        // QMap equality ignores the order in which properties were set; the format types must
        // match as well.
        return a.type() == b.type() && a.properties() == b.properties()
                   ? QString()
                   : u"%1: %2\n    instead of %3"_s.arg(QLatin1StringView(what), describe(a),
                                                        describe(b));
    };
    // The root frame's format, which holds the document's margins, is compared first.
    if (QString d =
            formats("page", built.rootFrame()->frameFormat(), imported.rootFrame()->frameFormat());
        !d.isEmpty())
        return d;
    // Equal paragraph counts let the loop advance both documents in step without running past the
    // shorter one.
    if (built.blockCount() != imported.blockCount())
        return u"%1 paragraphs instead of %2"_s.arg(built.blockCount()).arg(imported.blockCount());
    for (QTextBlock a = built.begin(), b = imported.begin(); a.isValid();
         a = a.next(), b = b.next()) {
        if (a.text() != b.text())
            return u"\"%1\" instead of \"%2\""_s.arg(a.text(), b.text());
        if (QString d = formats("paragraph", a.blockFormat(), b.blockFormat()); !d.isEmpty())
            return a.text() + u": "_s + d;
        if (QString d = formats("paragraph's characters", a.charFormat(), b.charFormat());
            !d.isEmpty())
            return a.text() + u": "_s + d;
        // A block's length counts its closing paragraph separator, hence length - 1. The cursor
        // goes after character i because charFormat reports the format of the character before the
        // cursor.
        for (int i = 0; i < a.length() - 1; ++i) {
            const auto at = [](const QTextBlock& block, int i) {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + i + 1);
                return cursor.charFormat();
            };
            if (QString d = formats("character", at(a, i), at(b, i)); !d.isEmpty())
                return a.text() + u" at "_s + QString::number(i) + u": "_s + d;
        }
    }
    // Only the root frame's direct children are matched up, and each must be a table in both
    // documents.
    const QList<QTextFrame*> builtFrames = built.rootFrame()->childFrames();
    const QList<QTextFrame*> importedFrames = imported.rootFrame()->childFrames();
    if (builtFrames.size() != importedFrames.size())
        return u"%1 tables instead of %2"_s.arg(builtFrames.size()).arg(importedFrames.size());
    for (qsizetype frame = 0; frame < builtFrames.size(); ++frame) {
        auto* a = qobject_cast<QTextTable*>(builtFrames[frame]);
        auto* b = qobject_cast<QTextTable*>(importedFrames[frame]);
        if (!a || !b)
            return u"not tables"_s;
        // Reported as, for example, "3 x 8 cells instead of 3 x 9".
        if (a->rows() != b->rows() || a->columns() != b->columns())
            return u"%1 x %2 cells instead of %3 x %4"_s.arg(a->rows())
                .arg(a->columns())
                .arg(b->rows())
                .arg(b->columns());
        if (QString d = formats("table", a->format(), b->format()); !d.isEmpty())
            return d;
        for (int row = 0; row < a->rows(); ++row) {
            for (int column = 0; column < a->columns(); ++column) {
                const QTextTableCell x = a->cellAt(row, column);
                const QTextTableCell y = b->cellAt(row, column);
                // cellAt returns the cell covering a position, so at a spanned position a smaller
                // column or a wider span shows the two tables span differently.
                if (x.column() != y.column() || x.columnSpan() != y.columnSpan())
                    return u"cell %1,%2 spans differently"_s.arg(row).arg(column);
                if (QString d = formats("cell", x.format(), y.format()); !d.isEmpty())
                    return u"cell %1,%2: "_s.arg(row).arg(column) + d;
            }
        }
    }
    return {};
}

// Records kept in the order they were added; add gives each its number field.
struct Catalogue
{
    std::vector<MediaRecord> titles;
    // The returned reference holds only until the next add, since emplace_back may move the
    // records; callers fill it at once.
    MediaRecord& add(const QString& number)
    {
        titles.emplace_back().set(MediaField::number, number);
        return titles.back();
    }
};

// Builds a whole print page with the built-in report texts: the title list, or a table per title
// when detailed is set.
QString listPage(const Catalogue& catalogue, bool detailed)
{
    const ReportTexts texts = ReportTexts::builtIn();
    // Adapts the vector to the index-to-record function that the list builders take.
    const auto at = [&catalogue](qsizetype i) -> const TextRecord& {
        return catalogue.titles[static_cast<size_t>(i)];
    };
    const qsizetype count = static_cast<qsizetype>(catalogue.titles.size());
    return Reports::reportPage(Reports::PageKind::Print, texts.listHeading,
                               detailed ? Reports::detailedListBody(texts, count, at)
                                        : Reports::titleListBody(texts, count, at));
}

// Sixty titles whose fields vary with i. For i = 6: the medium is Blu-ray (6 is a multiple of 3),
// the title is the short one, genre is set (6 % 4 = 2) and the year is 1996. There is no language
// (i is even) and no length, subtitles are "1", and since 6 % 5 == 1 the note is the multi-line
// one.
Catalogue everyday()
{
    Catalogue catalogue;
    for (int i = 1; i <= 60; ++i) {
        MediaRecord& title = catalogue.add(QString::number(i));
        title.set(MediaField::medium, i % 3 ? u"DVD"_s : u"Blu-ray"_s);
        title.set(MediaField::title,
                  i % 7 ? u"Pelíšky"_s : u"Obecná škola a Kolja, příběh o lidech"_s);
        if (i % 4)
            title.set(MediaField::genre, u"Komedie"_s);
        title.set(MediaField::year, QString::number(1990 + i));
        if (i % 2)
            title.set(MediaField::language, u"čeština"_s);
        title.set(MediaField::subtitles, i % 5 ? u"1"_s : u"0"_s);
        if (i % 3)
            title.set(MediaField::length, QString::number(80 + i));
        // Empty, short and long notes, of one line or several.
        title.set(MediaField::note, QString(u"Poznámka k titulu "_s).repeated(i % 4).trimmed());
        if (i % 5 == 1)
            title.set(MediaField::note, u"První řádek.\r\nDruhý  řádek,\r\n\r\n\ttřetí."_s);
        // Values hold markup of their own.
        if (i % 9 == 2)
            title.set(MediaField::album, u"<I>Kolja</I><BR><b>Vratné</b>lahve"_s);
    }
    return catalogue;
}

// Values of every sort a piece's text may hold or the import may read differently: spacing
// of all kinds, entities, tags closed and unclosed, stray brackets. Seeded: the same each run.
Catalogue mixed(quint32 seed)
{
    // Static, so the list is built once and shared by every call.
    static const QStringList parts = {u"Kolja"_s,
                                      u" "_s,
                                      u"  "_s,
                                      u"\r\n"_s,
                                      u"\t"_s,
                                      u"\u00a0"_s,
                                      u"&nbsp;"_s,
                                      u"&amp;"_s,
                                      u"&"_s,
                                      u"<B>"_s,
                                      u"</B>"_s,
                                      u"<I>tučně</I>"_s,
                                      u"<BR>"_s,
                                      u"<"_s,
                                      u">"_s,
                                      u"č"_s,
                                      u"<SMALL>malé</SMALL>"_s,
                                      u"<U>"_s,
                                      u"\u2028"_s,
                                      u"x"_s};
    // A seeded generator: the same seed gives the same catalogue on each run, so a failure can be
    // repeated.
    QRandomGenerator random(seed);
    Catalogue catalogue;
    for (int i = 1; i <= 100; ++i) {
        MediaRecord& title = catalogue.add(QString::number(i));
        // Three fields per title take random values; the number stays plain.
        for (const MediaField field : {MediaField::title, MediaField::album, MediaField::note}) {
            QString value;
            // bounded(4) gives 0 to 3, so a value joins up to three parts and may be empty.
            for (int n = random.bounded(4); n > 0; --n)
                value += parts[random.bounded(int(parts.size()))];
            // Most values plain, so that most pieces are built.
            title.set(field, random.bounded(12) == 0 ? value : u"Obecná škola"_s);
        }
    }
    return catalogue;
}

} // namespace

// Two data-driven checks of the piece builder against the import.
class PlainTablePieceTest : public QObject
{
    Q_OBJECT

private slots:
    void builtPiecesAreTheirImport_data();
    void builtPiecesAreTheirImport();
    void otherMarkupIsImported_data();
    void otherMarkupIsImported();
};

void PlainTablePieceTest::builtPiecesAreTheirImport_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("page");
    // The most pieces of the page the builder may decline.
    QTest::addColumn<int>("mostImported");

    // The stylesheet shipped with the preview, as text.
    const QString shipped = QString::fromUtf8(PrintPreviewWindow::shippedStyleSheet());
    const QString list = listPage(everyday(), false);
    // Only the first piece, with the page's heading and the table's head, is imported.
    QTest::newRow("list") << shipped << list << 1;
    // Without a stylesheet the builder must still match the import's default look.
    QTest::newRow("list without a stylesheet") << QString() << list << 1;
    // A table for each title, with a line break after it.
    const QString detailed = listPage(everyday(), true);
    QTest::newRow("detailed list") << shipped << detailed << 1;
    QTest::newRow("detailed list without a stylesheet") << QString() << detailed << 1;
    // Whatever is built of these is checked; much is left to the import.
    for (const quint32 seed : {1u, 2u, 3u}) {
        // A limit of 1000 lets any number of these pieces be declined.
        QTest::addRow("mixed values %u", seed) << shipped << listPage(mixed(seed), false) << 1000;
        QTest::addRow("mixed values %u, detailed", seed)
            << shipped << listPage(mixed(seed), true) << 1000;
    }
    // A user's stylesheet restyles the cells, rows by class and the table's borders; built pieces
    // must follow it as the import does.
    QTest::newRow("list, a stylesheet of the user's")
        << u"td { color: red; border: 3px dashed blue; padding: 7px }\n"
           ".lineL2 td { font-size: 14pt; background-color: yellow }\n"
           ".tabL0 { border-collapse: collapse; border: 2px solid green }"_s
        << list << 1;
}

// Each piece built is the document the import makes of it, to every format: the same
// pages, the same look.
void PlainTablePieceTest::builtPiecesAreTheirImport()
{
    QFETCH(QString, styleSheet);
    QFETCH(QString, page);
    QFETCH(int, mostImported);

    // Cut at 2500 characters a piece. Requiring more than four pieces keeps the check from resting
    // on the first piece only.
    const Reports::PagePieces pieces = Reports::splitPage(page, 2500);
    QVERIFY(pieces.chunks.size() > 4);
    // Paths under a folder that does not exist, so the base and stylesheet URLs find nothing on
    // disk and the stylesheet arrives only as text.
    const QUrl folder = QUrl::fromLocalFile(u"/nowhere/"_s);
    const QUrl styleSheetUrl = QUrl::fromLocalFile(u"/nowhere/styles_tab.css"_s);
    // One builder serves every piece of the page; the head and tail wrap each piece.
    const PlainTablePieces plain(pieces.head, pieces.tail, styleSheetUrl, styleSheet, folder);
    int imported = 0;
    for (size_t index = 0; index < pieces.chunks.size(); ++index) {
        // Both sides get the bounded markup, so they start from the same text.
        const QString body = Reports::boundedMarkup(pieces.chunks[index].body);
        const std::unique_ptr<ReportTextDocument> built = plain.build(body);
        // A null result means the builder declined this piece.
        if (!built) {
            ++imported;
            continue;
        }
        // The import gets the same stylesheet, base URL and wrapping as the builder.
        ReportTextDocument import(styleSheetUrl, styleSheet);
        import.setBaseUrl(folder);
        import.setHtml(pieces.head + body + pieces.tail);
        // The import's tables get the grid step too, before the two documents are compared.
        for (QTextFrame* frame : import.rootFrame()->childFrames())
            drawGridBetweenCells(qobject_cast<QTextTable*>(frame));
        const QString different = difference(*built, import);
        QVERIFY2(different.isEmpty(), qPrintable(u"piece %1: "_s.arg(index) + different));
        // The same width for both, so their layouts can be compared size for size.
        built->setTextWidth(700);
        import.setTextWidth(700);
        QCOMPARE(built->documentLayout()->documentSize(), import.documentLayout()->documentSize());
        // Paints a document onto a white image of its own size.
        const auto picture = [](QTextDocument& document) {
            QImage image(document.size().toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            document.drawContents(&painter);
            return image;
        };
        QVERIFY2(picture(*built) == picture(import),
                 qPrintable(u"piece %1 looks different"_s.arg(index)));
    }
    // For the list rows this allows one declined piece, the first.
    QVERIFY2(imported <= mostImported, qPrintable(QString::number(imported)));
}

void PlainTablePieceTest::otherMarkupIsImported_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("styleSheet");

    const QString shipped = QString::fromUtf8(PrintPreviewWindow::shippedStyleSheet());
    // Field values go into the page as they are: the import reads these differently from
    // their letters.
    QTest::newRow("markup") << u"a <U>b</U>"_s << shipped;
    QTest::newRow("unclosed inline tag") << u"<B>Kolja"_s << shipped;
    // Closes the cell and opens one that spans 300 columns.
    QTest::newRow("a very wide row") << u"</TD><TD COLSPAN=\"300\">Kolja"_s << shipped;
    // A whole table nested inside the title's cell.
    QTest::newRow("a table in a cell") << u"<TABLE><TR><TD>a</TD></TR></TABLE>"_s << shipped;
    QTest::newRow("entity") << u"Tom &amp; Jerry"_s << shipped;
    QTest::newRow("ampersand") << u"Tom & Jerry"_s << shipped;
    QTest::newRow("leading space") << u" a"_s << shipped;
    QTest::newRow("line end at the end") << u"a\r\n"_s << shipped;
    // A form feed inside the text.
    QTest::newRow("form feed") << u"a\fb"_s << shipped;
    QTest::newRow("no-break space") << u"a\u00a0b"_s << shipped;
    QTest::newRow("stray <") << u"a < b"_s << shipped;
    // A stylesheet may pick a row by the one before it, which a row alone does not show.
    QTest::newRow("neighbours' selector") << u"Pelíšky"_s << u"tr + tr td { color: red }"_s;
}

void PlainTablePieceTest::otherMarkupIsImported()
{
    QFETCH(QString, value);
    QFETCH(QString, styleSheet);

    // Twelve identical titles except the ninth, whose number cell, <TD>9</TD>, marks the piece
    // that holds the value.
    Catalogue catalogue;
    for (int i = 1; i <= 12; ++i)
        catalogue.add(QString::number(i)).set(MediaField::title, u"Kolja"_s);
    catalogue.titles[8].set(MediaField::title, value);
    // Cut at 1000 characters, at least three pieces.
    const Reports::PagePieces pieces = Reports::splitPage(listPage(catalogue, false), 1000);
    QVERIFY(pieces.chunks.size() > 2);
    const QUrl folder = QUrl::fromLocalFile(u"/nowhere/"_s);
    const PlainTablePieces plain(pieces.head, pieces.tail,
                                 QUrl::fromLocalFile(u"/nowhere/styles_tab.css"_s), styleSheet,
                                 folder);
    // The piece with the value, and in all but the last case only that one.
    int built = 0;
    bool valueBuilt = false;
    // Index 0 is skipped: the first piece, with the page heading and table head, goes to the
    // import anyway.
    for (size_t index = 1; index < pieces.chunks.size(); ++index) {
        const QString& body = pieces.chunks[index].body;
        const bool hasValue = body.contains(u"<TD>9</TD>");
        // built counts the pieces that were built; valueBuilt flags the piece holding the value if
        // it was built.
        const bool made = plain.build(Reports::boundedMarkup(body)) != nullptr;
        built += made;
        valueBuilt = valueBuilt || (made && hasValue);
    }
    // The piece with the value is declined in every row.
    QVERIFY(!valueBuilt);
    // With the neighbour selector no piece is built; with the shipped stylesheet some are.
    QCOMPARE(built > 0, !styleSheet.contains(u'+'));
}

QTEST_MAIN(PlainTablePieceTest)
#include "tst_plain_table_piece.moc"
