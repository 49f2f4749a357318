#include "report_windows/chunked_report.h"

#include "report_windows/plain_table_piece.h"
#include "report_windows/table_grid.h"
#include "store/code_page.h"

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

// Far above any stylesheet, and above the page of a full catalogue's detailed list (about
// 41 MB): a file beyond these is none of ours.
constexpr qint64 MaxStyleSheetBytes = 1 << 20;
constexpr qint64 MaxPageBytes = qint64(512) << 20;

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    // Only regular files: a FIFO or a device named here would block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(maxBytes);
}

QList<QTextTable*> topLevelTables(const QTextDocument& document)
{
    QList<QTextTable*> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    }
    return tables;
}

// The empty paragraph the text engine keeps before or after a table would open a gap where
// the table was cut: squeeze it to nothing.
void collapseBlock(const QTextBlock& block)
{
    if (!block.isValid() || !block.text().isEmpty())
        return;
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(0);
    format.setBottomMargin(0);
    format.setLineHeight(0, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(format);
    QTextCharFormat chars;
    chars.setFontPointSize(1);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.mergeCharFormat(chars);
}

void joinToPreviousPiece(QTextTable* table)
{
    QTextTableFormat format = table->format();
    // The previous piece ends with the grid's line below its last row: the line above this
    // piece's first row moves up by its width, or the line would be drawn twice where the
    // pieces meet and each cut would make the list a line taller.
    format.setTopMargin(format.border() > 0 ? 0 : -format.cellSpacing());
    table->setFormat(format);
    const QTextDocument* document = table->document();
    collapseBlock(document->findBlock(table->firstPosition()).previous());
}

void joinToNextPiece(QTextTable* table)
{
    QTextTableFormat format = table->format();
    format.setBottomMargin(0);
    table->setFormat(format);
    const QTextDocument* document = table->document();
    collapseBlock(document->findBlock(table->lastPosition()).next());
}

// The widths the layout gave the table's columns, measured from the cells' left edges. The
// layout takes fixed widths in pixels of 96 dpi and scales them to its device, as it does
// those of the page's markup: the measured widths are scaled back.
QList<QTextLength> measureColumns(const QTextTable& table, const QPaintDevice* device)
{
    const QAbstractTextDocumentLayout* layout = table.document()->documentLayout();
    const int columns = table.columns();
    QList<qreal> left(columns, -1);
    for (int row = 0; row < table.rows(); ++row) {
        bool complete = true;
        for (int column = 0; column < columns; ++column) {
            if (left[column] >= 0)
                continue;
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.column() == column && cell.columnSpan() == 1)
                left[column] = layout->blockBoundingRect(cell.firstCursorPosition().block()).left();
            else
                complete = false;
        }
        if (complete)
            break;
    }
    // In pixels of 96 dpi from here on, as the table's format gives its own lengths. A
    // column's width runs from its cells' text to the next column's, padding included; the
    // last one ends at the table's frame, less its cells' padding.
    const qreal scale = device ? device->logicalDpiY() / qreal(96) : 1;
    const QTextTableFormat format = table.format();
    const qreal frameRight =
        layout->frameBoundingRect(const_cast<QTextTable*>(&table)).right() / scale -
        format.cellPadding();
    // Separate borders sit between the columns besides their widths; collapsed ones do not.
    const qreal between = format.borderCollapse() ? 0 : 2 * format.border() + format.cellSpacing();
    QList<QTextLength> widths;
    for (int column = 0; column < columns; ++column) {
        qreal width = -1;
        if (left[column] >= 0) {
            qreal next = frameRight;
            for (int after = column + 1; after < columns; ++after) {
                if (left[after] >= 0) {
                    next = left[after] / scale;
                    break;
                }
            }
            width = next - left[column] / scale - between;
        }
        widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, width) : QTextLength());
    }
    return widths;
}

void applyColumns(QTextTable* table, const QList<QTextLength>& widths)
{
    if (widths.size() != table->columns())
        return;
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

} // namespace

ReportTextDocument::ReportTextDocument(QUrl styleSheetUrl, QString styleSheet, QObject* parent)
    : QTextDocument(parent), m_styleSheetUrl(std::move(styleSheetUrl)),
      m_styleSheet(std::move(styleSheet))
{
    // Shaping each run of text through HarfBuzz was a third of a report's layout. Scripts
    // that need it are still shaped; the others lose only the kerning of letter pairs.
    QFont font = defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    setDefaultFont(font);
}

QVariant ReportTextDocument::loadResource(int type, const QUrl& name)
{
    if (type == StyleSheetResource && !m_styleSheetUrl.isEmpty() &&
        name.adjusted(QUrl::NormalizePathSegments) == m_styleSheetUrl)
        return m_styleSheet;
    m_refused.append(name);
    // Never an invalid answer: the text engine would then open the file itself. A picture
    // gets a transparent dot, anything else nothing; both are kept so they are asked once.
    QVariant answer;
    if (type == ImageResource) {
        QImage dot(1, 1, QImage::Format_ARGB32);
        dot.fill(Qt::transparent);
        answer = dot;
    } else {
        answer = QString();
    }
    addResource(type, name, answer);
    return answer;
}

ChunkedReport::ChunkedReport(QString page, const QString& pageFolder, QString styleSheet,
                             qsizetype chunkSize, const Reports::MarkupBounds& bounds)
    : m_splitter(std::move(page), chunkSize),
      m_baseUrl(QUrl::fromLocalFile(QDir(pageFolder).absolutePath() + u'/')),
      m_styleSheetUrl(
          QUrl::fromLocalFile(QDir(pageFolder).absoluteFilePath(StyleSheetName.toString()))),
      m_styleSheet(std::move(styleSheet)), m_bounds(bounds)
{
    m_plainTables = std::make_unique<PlainTablePieces>(m_splitter.head(), m_splitter.tail(),
                                                       m_styleSheetUrl, m_styleSheet, m_baseUrl);
    splitMore();
}

ChunkedReport::~ChunkedReport() = default;

std::unique_ptr<ChunkedReport> ChunkedReport::fromFile(const QString& pagePath)
{
    const std::optional<QByteArray> bytes = readRegularFile(pagePath, MaxPageBytes);
    if (!bytes)
        return nullptr;
    // The page names its charset; Windows-1250 is what the program writes.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(*bytes);
    QString page = decoder.isValid() ? decoder.decode(*bytes) : CodePage::decode(*bytes);
    return fromText(std::move(page), QFileInfo(pagePath).absolutePath());
}

std::unique_ptr<ChunkedReport> ChunkedReport::fromText(QString page, const QString& pageFolder)
{
    return std::make_unique<ChunkedReport>(std::move(page), pageFolder, readStyleSheet(pageFolder));
}

void ChunkedReport::splitMore(int count)
{
    for (int made = 0; made < count && !m_splitter.atEnd(); ++made) {
        Reports::PageChunk chunk = m_splitter.next();
        const std::lock_guard lock(m_chunksMutex);
        m_chunks.push_back(std::move(chunk));
    }
}

QString ChunkedReport::readStyleSheet(const QString& pageFolder)
{
    const std::optional<QByteArray> bytes =
        readRegularFile(QDir(pageFolder).filePath(StyleSheetName.toString()), MaxStyleSheetBytes);
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

std::unique_ptr<ReportTextDocument> ChunkedReport::parse(int index) const
{
    // Bounded for the layout's sake; pages the program makes pass unchanged.
    const QString body = Reports::boundedMarkup(chunk(index).body, m_bounds);
    if (std::unique_ptr<ReportTextDocument> built = m_plainTables->build(body))
        return built;
    auto document = std::make_unique<ReportTextDocument>(m_styleSheetUrl, m_styleSheet);
    document->setBaseUrl(m_baseUrl);
    document->setUndoRedoEnabled(false);
    document->setHtml(m_splitter.head() + body + m_splitter.tail());
    for (QTextTable* table : topLevelTables(*document))
        drawGridBetweenCells(table);
    return document;
}

ChunkLayout::ChunkLayout(const ChunkedReport& report, qreal width, QPaintDevice* device)
    : m_report(report), m_width(width), m_device(device)
{
}

std::unique_ptr<ReportTextDocument> ChunkLayout::layOut(int index)
{
    std::unique_ptr<ReportTextDocument> document = m_report.parse(index);
    // Every format is set before the document has a layout: each change after that lays the
    // whole piece out again, which cost several layouts per piece.
    document->setDocumentMargin(0);
    const Reports::PageChunk chunk = m_report.chunk(index);
    const QList<QTextTable*> tables = topLevelTables(*document);
    if (chunk.continuesTable && !tables.isEmpty()) {
        joinToPreviousPiece(tables.constFirst());
        applyColumns(tables.constFirst(), columnWidths(chunk.tableStart));
    }
    if (chunk.tableContinues && !tables.isEmpty())
        joinToNextPiece(tables.constLast());

    const bool startsTable = chunk.tableContinues && !tables.isEmpty() &&
                             (!chunk.continuesTable || tables.constLast() != tables.constFirst());
    const auto known = m_columnWidths.find(index);
    if (startsTable && known != m_columnWidths.end())
        applyColumns(tables.constLast(), known->second);

    // An empty page while the layout is made, so that it lays nothing out until it knows its
    // device and width: it takes only an empty one for none, and laid each piece out twice.
    document->setPageSize(QSizeF(0, 0));
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    if (m_device) {
        // The text engine gives each run of text a font for the device's resolution. Fonts
        // made for another one were copied anew for every run and their engines looked up
        // again, a twentieth of a printed report's layout; fonts that the document's own
        // default font already made for the device are shared as they are.
        document->setDefaultFont(QFont(document->defaultFont(), m_device));
        layout->setPaintDevice(m_device);
        // A paragraph's layout lets its shaped text go once its lines are made, and painting
        // it shaped it all again: a tenth of the painting of a printed report, on the one
        // thread that paints. A piece for a printer is painted once, soon, and then let go.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
    }
    document->setTextWidth(m_width);
    layout->documentSize();

    if (startsTable && known == m_columnWidths.end()) {
        // The widths the table takes by itself, kept for its other pieces; applied here too
        // so that this piece lays out as it will when it is laid out again.
        const QList<QTextLength>& widths =
            m_columnWidths.emplace(index, measureColumns(*tables.constLast(), m_device))
                .first->second;
        applyColumns(tables.constLast(), widths);
        layout->documentSize();
    }
    return document;
}

const QList<QTextLength>& ChunkLayout::columnWidths(int tableStart)
{
    if (!m_columnWidths.contains(tableStart))
        layOut(tableStart);
    return m_columnWidths[tableStart];
}
