#include "report_windows/report_printer.h"

#include "report_windows/chunked_report.h"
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
#include <condition_variable>
#include <deque>
#include <mutex>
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
        const QTextTableFormat format = table->format();
        const qreal above = format.cellPadding() + format.border();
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

// A printer's measures, read once: what the text layout asks of its device. The layout runs
// on a thread of its own while the printer paints on this one.
class DeviceMeasures final : public QPaintDevice
{
public:
    explicit DeviceMeasures(const QPaintDevice& device)
    {
        for (int id = PdmWidth; id <= PdmDevicePixelRatioScaled; ++id)
            m_values[id] = read(device, static_cast<PaintDeviceMetric>(id));
    }

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric id) const override
    {
        return id >= PdmWidth && id <= PdmDevicePixelRatioScaled ? m_values[id] : 0;
    }

private:
    static int read(const QPaintDevice& device, PaintDeviceMetric id)
    {
        switch (id) {
        case PdmWidth:
            return device.width();
        case PdmHeight:
            return device.height();
        case PdmWidthMM:
            return device.widthMM();
        case PdmHeightMM:
            return device.heightMM();
        case PdmNumColors:
            return device.colorCount();
        case PdmDepth:
            return device.depth();
        case PdmDpiX:
            return device.logicalDpiX();
        case PdmDpiY:
            return device.logicalDpiY();
        case PdmPhysicalDpiX:
            return device.physicalDpiX();
        case PdmPhysicalDpiY:
            return device.physicalDpiY();
        case PdmDevicePixelRatio:
            return device.devicePixelRatio();
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(device.devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

    int m_values[PdmDevicePixelRatioScaled + 1] = {};
};

// Lays the pieces out in order on a thread of its own, a few ahead of the one being painted:
// layout and painting cost about the same, and each gets a core. The pieces go back to that
// thread to be destroyed, as their layouts' timers belong to it.
class LayoutAhead final
{
public:
    LayoutAhead(const ChunkedReport& report, qreal width, const QPaintDevice& device)
        : m_device(device), m_count(report.chunkCount())
    {
        m_thread.reset(QThread::create([this, &report, width] { run(report, width); }));
        m_thread->start();
    }

    ~LayoutAhead()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_wake.notify_all();
        }
        m_thread->wait();
    }

    int count() const { return m_count; }

    // The next piece laid out, waiting for it when it is not ready yet.
    std::unique_ptr<ReportTextDocument> next()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_ready.empty(); });
        std::unique_ptr<ReportTextDocument> document = std::move(m_ready.front());
        m_ready.pop_front();
        m_wake.notify_all();
        return document;
    }

    // A piece painted: back to the layout's thread.
    void finished(std::unique_ptr<ReportTextDocument> document)
    {
        std::lock_guard lock(m_mutex);
        m_finished.push_back(std::move(document));
        m_wake.notify_all();
    }

private:
    using Documents = std::deque<std::unique_ptr<ReportTextDocument>>;

    void run(const ChunkedReport& report, qreal width)
    {
        ChunkLayout layout(report, width, &m_device);
        int index = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this, index] {
                return m_stop || !m_finished.empty() || (index < m_count && m_ready.size() < Ahead);
            });
            Documents destroy;
            destroy.swap(m_finished);
            if (m_stop) {
                for (auto& document : m_ready)
                    destroy.push_back(std::move(document));
                m_ready.clear();
                lock.unlock();
                return;
            }
            const bool layOutNext = index < m_count && m_ready.size() < Ahead;
            lock.unlock();
            destroy.clear();
            std::unique_ptr<ReportTextDocument> document;
            if (layOutNext)
                document = layout.layOut(index++);
            lock.lock();
            if (document) {
                m_ready.push_back(std::move(document));
                m_wake.notify_all();
            }
        }
    }

    static constexpr size_t Ahead = 4;

    DeviceMeasures m_device;
    int m_count;
    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Documents m_ready;
    Documents m_finished;
    bool m_stop = false;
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
    LayoutAhead layouts(report, pages.width(), printer);
    const int count = layouts.count();
    bool finished = true;
    for (int index = 0; index < count && finished; ++index) {
        std::unique_ptr<ReportTextDocument> document = layouts.next();
        finished = pages.paint(*document);
        layouts.finished(std::move(document));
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
