#include "report_windows/report_printer.h"

#include "report_windows/chunked_report.h"
#include "report_windows/layout_thread.h"
#include "report_windows/table_grid.h"
#include "services/platform_services.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

namespace ReportPrinting {
namespace {

// Where a page may end inside a piece: above each top-level paragraph and each row of a
// top-level table, and at the piece's end.
std::vector<qreal> breakPoints(const QTextDocument& document)
{
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    std::vector<qreal> points;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const QTextBlock block = it.currentBlock(); block.isValid()) {
            points.push_back(layout->blockBoundingRect(block).top());
            continue;
        }
        auto* table = qobject_cast<QTextTable*>(it.currentFrame());
        if (!table) {
            if (QTextFrame* frame = it.currentFrame())
                points.push_back(layout->frameBoundingRect(frame).top());
            continue;
        }
        // A page starts with the line above the row: its border, or the spacing that draws it.
        const QTextTableFormat format = table->format();
        const qreal above = format.cellPadding() + format.border() + format.cellSpacing();
        for (int row = 0; row < table->rows(); ++row) {
            const QTextTableCell cell = table->cellAt(row, 0);
            if (cell.row() != row)
                continue;
            points.push_back(layout->blockBoundingRect(cell.firstCursorPosition().block()).top() -
                             above);
        }
    }
    points.push_back(layout->documentSize().height());
    std::sort(points.begin(), points.end());
    return points;
}

class PagePainter final
{
public:
    PagePainter(QPagedPaintDevice& printer, Progress* progress, const QString& label)
        : m_printer(printer), m_progress(progress), m_label(label)
    {
        const qreal dpi = printer.logicalDpiY();
        m_margin = 2 / 2.54 * dpi;
        m_area = QRectF(m_margin, m_margin, printer.width() - 2 * m_margin,
                        printer.height() - 2 * m_margin);
    }

    bool begin() { return m_painter.begin(&m_printer); }
    qreal width() const { return m_area.width(); }

    // Paints the piece on the pages from where the last one ended; false when cancelled.
    bool paint(const QTextDocument& document)
    {
        const std::vector<qreal> points = breakPoints(document);
        const qreal height = points.back();
        qreal from = 0;
        while (from < height - 0.5) {
            const qreal room = m_area.height() - m_used;
            auto fits = std::upper_bound(points.begin(), points.end(), from + room);
            qreal to = fits == points.begin() ? from : *std::prev(fits);
            if (to <= from + 0.5) {
                // Not even the next row fits: a fresh page, or a cut through a row that is
                // taller than a whole page.
                if (m_used > 0) {
                    if (!nextPage())
                        return false;
                    continue;
                }
                to = std::min(height, from + room);
            }
            paintSlice(document, from, to);
            from = to;
        }
        return !cancelled();
    }

    bool startPage()
    {
        ++m_page;
        m_used = 0;
        if (m_progress)
            m_progress->setLabel(m_label.arg(m_page));
        return !cancelled();
    }

    void end()
    {
        paintPageNumber();
        m_painter.end();
    }

private:
    bool cancelled() const { return m_progress && m_progress->wasCancelled(); }

    bool nextPage()
    {
        paintPageNumber();
        m_printer.newPage();
        return startPage();
    }

    void paintSlice(const QTextDocument& document, qreal from, qreal to)
    {
        m_painter.save();
        m_painter.translate(m_area.left(), m_area.top() + m_used - from);
        const QRectF clip(0, from, m_area.width(), to - from);
        m_painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, ReportTextColour);
        document.documentLayout()->draw(&m_painter, context);
        m_painter.restore();
        m_used += to - from;
    }

    void paintPageNumber()
    {
        const QString number = QString::number(m_page);
        const QFontMetricsF metrics(m_painter.font(), &m_printer);
        m_painter.drawText(
            QPointF(m_area.right() - metrics.horizontalAdvance(number),
                    m_area.bottom() + metrics.ascent() + 5 * m_printer.logicalDpiY() / 72.0),
            number);
    }

    QPagedPaintDevice& m_printer;
    Progress* m_progress;
    QString m_label;
    QPainter m_painter;
    qreal m_margin = 0;
    QRectF m_area;
    qreal m_used = 0;
    int m_page = 0;
};

} // namespace

bool paintPages(ChunkedReport& report, QPagedPaintDevice& printer, Progress* progress,
                const QString& pageLabel)
{
    PagePainter pages(printer, progress, pageLabel);
    // A printer that cannot start says so itself; that is no cancelled job.
    if (!pages.begin())
        return true;
    if (!pages.startPage())
        return false;
    report.splitAll();
    // Laying the pieces out costs more than painting them: each core lays out, up to a few
    // (each holds some pieces ahead), the pieces dealt to the layouts in turn so that each
    // layout's next piece is the one to paint. A layout measures the first piece of a table
    // itself when it did not lay it out.
    constexpr int MostLayouts = 4;
    std::vector<std::unique_ptr<LayoutThread>> layouts;
    const int threads = std::clamp(QThread::idealThreadCount(), 1, MostLayouts);
    layouts.reserve(static_cast<size_t>(threads));
    for (int thread = 0; thread < threads; ++thread)
        layouts.push_back(std::make_unique<LayoutThread>(report, pages.width(), &printer));
    const int count = report.chunkCount();
    const auto layoutOf = [&layouts](int index) -> LayoutThread& {
        return *layouts[static_cast<size_t>(index) % layouts.size()];
    };
    for (int index = 0; index < count; ++index)
        layoutOf(index).ask(index);
    bool finished = true;
    for (int index = 0; index < count && finished; ++index) {
        LayoutThread::LaidOut piece = layoutOf(index).next();
        finished = pages.paint(*piece.document);
        layoutOf(index).giveBack(std::move(piece.document));
        if (progress)
            progress->setValue(index + 1, count);
        finished = finished && !(progress && progress->wasCancelled());
    }
    pages.end();
    return finished;
}

std::optional<QByteArray> pdfPages(ChunkedReport& report, Progress* progress,
                                   const QString& pageLabel)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tavrino"));
        writer.setTitle(QStringLiteral("Tavrino"));
        // The page a printer without a layout of its own gives: A4, its margins inside the
        // paintable area as paintPages leaves them.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(1200);
        if (!paintPages(report, writer, progress, pageLabel))
            return std::nullopt;
    }
    return bytes;
}

} // namespace ReportPrinting
