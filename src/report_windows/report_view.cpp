#include "report_windows/report_view.h"

#include "report_windows/chunked_report.h"
#include "report_windows/layout_thread.h"
#include "report_windows/table_grid.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Blank space around the page, as the text browser it replaces left.
constexpr int Margin = 4;
// Laid-out pieces kept for painting: several screens of them.
constexpr size_t CacheSize = 24;
constexpr int LineStep = 20;
// Height per character of a piece not yet measured, before any piece is: about what the
// title list takes.
constexpr qreal DefaultHeightPerChar = 0.18;
// How long one idle step may cut the page before it gives the event loop back.
constexpr int CutMillisecondsPerStep = 15;
// Pieces asked of the layout only to be measured at a time: few, so that a piece the screen
// asks for waits behind no more than these.
constexpr size_t MeasureAhead = 2;

} // namespace

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The page is paper whatever the desktop's colours: white, and its text in the ink the
    // printed pages have.
    QPalette paper = viewport()->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, ReportTextColour);
    viewport()->setPalette(paper);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(LineStep);
    horizontalScrollBar()->setSingleStep(LineStep);
    m_measureTimer.setSingleShot(true);
    m_measureTimer.setInterval(0);
    connect(&m_measureTimer, &QTimer::timeout, this, &ReportView::measureStep);
}

ReportView::~ReportView()
{
    stopLayout();
    m_report.reset();
    // The page's pieces and layouts are many small blocks that the allocator would keep for
    // the program: a long report's tens of megabytes go back to the system with the view.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void ReportView::setReport(std::unique_ptr<ChunkedReport> report)
{
    stopLayout();
    m_report = std::move(report);
    m_followEnd = false;
    m_measuredChars = 0;
    m_earlierHeightPerChar = 0;
    m_topPiece = 0;
    m_topOffset = -Margin;
    m_pieces.clear();
    startLayout();
}

qreal ReportView::layoutWidth() const
{
    return std::max<qreal>(50, viewport()->width() - 2 * Margin);
}

void ReportView::stopLayout()
{
    if (m_layouts) {
        for (auto& [index, document] : m_cache)
            m_layouts->giveBack(std::move(document));
        m_layouts.reset();
    }
    m_cache.clear();
    m_asked.clear();
    m_wanted.clear();
}

void ReportView::startLayout()
{
    // A new width: the piece the layout is busy with may take a while and is of no use now.
    stopLayout();
    // Without an estimate as good as before, the scroll bar could come and go, and with it
    // the width the pieces are laid out at.
    if (m_measuredChars > 0)
        m_earlierHeightPerChar = heightPerChar();
    m_measuredHeight = 0;
    m_measuredChars = 0;
    m_measuredCount = 0;
    m_maxWidth = 0;
    m_nextToMeasure = 0;
    // Heights measured at the old width stay as estimates until measured again.
    for (Piece& piece : m_pieces)
        piece.measured = false;
    m_prefixValid = false;
    if (m_report) {
        m_pieces.resize(static_cast<size_t>(m_report->chunkCount()));
        scheduleMeasuring();
    }
    updateScrollBars();
    viewport()->update();
}

LayoutThread& ReportView::layouts()
{
    if (!m_layouts) {
        m_layouts = std::make_unique<LayoutThread>(
            std::shared_ptr<const ChunkedReport>(m_report), layoutWidth(), nullptr, [this] {
                QMetaObject::invokeMethod(this, &ReportView::takeLaidOut, Qt::QueuedConnection);
            });
    }
    return *m_layouts;
}

const ReportTextDocument* ReportView::cached(int index)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == index) {
            m_cache.splice(m_cache.begin(), m_cache, it);
            return m_cache.front().second.get();
        }
    }
    return nullptr;
}

const ReportTextDocument* ReportView::askShown(int index)
{
    if (const ReportTextDocument* shown = cached(index))
        return shown;
    m_wanted.insert(index);
    if (m_asked.insert(index).second)
        layouts().askFirst(index);
    return nullptr;
}

void ReportView::waitFor(int index)
{
    if (askShown(index))
        return;
    while (!cached(index)) {
        LayoutThread::LaidOut piece = layouts().next();
        accept(piece.index, std::move(piece.document));
    }
    afterLaidOut();
}

void ReportView::takeLaidOut()
{
    if (!m_layouts)
        return;
    std::deque<LayoutThread::LaidOut> pieces = m_layouts->takeReady();
    if (pieces.empty())
        return;
    for (LayoutThread::LaidOut& piece : pieces)
        accept(piece.index, std::move(piece.document));
    afterLaidOut();
}

void ReportView::accept(int index, std::unique_ptr<ReportTextDocument> document)
{
    m_asked.erase(index);
    record(index, *document);
    // A piece measured just below the top is kept as well: the screen may want it next.
    const bool wanted =
        m_wanted.erase(index) > 0 ||
        (index >= m_topPiece && index - m_topPiece < static_cast<int>(CacheSize / 2));
    if (!wanted || cached(index)) {
        m_layouts->giveBack(std::move(document));
        return;
    }
    m_cache.emplace_front(index, std::move(document));
    if (m_cache.size() > CacheSize) {
        m_layouts->giveBack(std::move(m_cache.back().second));
        m_cache.pop_back();
    }
}

void ReportView::afterLaidOut()
{
    if (m_followEnd)
        scrollToEnd();
    else
        updateScrollBars();
    viewport()->update();
    emit measured(m_measuredCount, static_cast<int>(m_pieces.size()));
    askToMeasure();
}

void ReportView::record(int index, const ReportTextDocument& document)
{
    Piece& piece = m_pieces[static_cast<size_t>(index)];
    const QSizeF size = document.documentLayout()->documentSize();
    m_maxWidth = std::max(m_maxWidth, size.width());
    if (piece.measured)
        return;
    piece.measured = true;
    piece.known = true;
    piece.height = size.height();
    m_measuredHeight += piece.height;
    m_measuredChars += m_report->chunk(index).body.size();
    ++m_measuredCount;
    m_prefixValid = false;
}

const ReportTextDocument* ReportView::pieceDocument(int index)
{
    if (!m_report || index < 0)
        return nullptr;
    while (index >= m_report->chunkCount() && !m_report->complete())
        m_report->splitMore();
    if (index >= m_report->chunkCount())
        return nullptr;
    growPieces();
    waitFor(index);
    return cached(index);
}

void ReportView::growPieces()
{
    if (m_pieces.size() != static_cast<size_t>(m_report->chunkCount())) {
        m_pieces.resize(static_cast<size_t>(m_report->chunkCount()));
        m_prefixValid = false;
    }
}

QPointF ReportView::mapFromPiece(int index, const QPointF& point)
{
    if (!pieceDocument(index))
        return {};
    const qreal top = pieceTop(index) - pieceTop(m_topPiece) - m_topOffset;
    return {point.x() + Margin - horizontalScrollBar()->value(), top + point.y()};
}

bool ReportView::isFullyMeasured() const
{
    return !m_report || (m_report->complete() && m_measuredCount == m_report->chunkCount());
}

void ReportView::measureAll()
{
    if (!m_report)
        return;
    m_report->splitAll();
    growPieces();
    for (int index = 0; index < static_cast<int>(m_pieces.size()); ++index) {
        if (!m_pieces[static_cast<size_t>(index)].measured && m_asked.insert(index).second)
            layouts().ask(index);
    }
    while (m_layouts && m_layouts->busy()) {
        LayoutThread::LaidOut piece = m_layouts->next();
        accept(piece.index, std::move(piece.document));
    }
    afterLaidOut();
}

qreal ReportView::heightPerChar() const
{
    if (m_measuredChars > 0)
        return m_measuredHeight / static_cast<qreal>(m_measuredChars);
    return m_earlierHeightPerChar > 0 ? m_earlierHeightPerChar : DefaultHeightPerChar;
}

qreal ReportView::estimatedHeight(int index) const
{
    const Piece& piece = m_pieces[static_cast<size_t>(index)];
    if (piece.known)
        return piece.height;
    return heightPerChar() * static_cast<qreal>(m_report->chunk(index).body.size());
}

void ReportView::updatePrefix() const
{
    if (m_prefixValid)
        return;
    m_prefix.resize(m_pieces.size() + 1);
    qreal top = Margin;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        m_prefix[i] = top;
        top += estimatedHeight(static_cast<int>(i));
    }
    m_prefix[m_pieces.size()] = top;
    m_prefixValid = true;
}

qreal ReportView::pieceTop(int index) const
{
    updatePrefix();
    return m_prefix[static_cast<size_t>(index)];
}

qreal ReportView::totalHeight() const
{
    if (!m_report)
        return 0;
    updatePrefix();
    const qsizetype uncut = m_report->bodySize() - m_report->bodyDone();
    return m_prefix.back() + heightPerChar() * static_cast<qreal>(uncut) + Margin;
}

void ReportView::updateScrollBars()
{
    const int shown = viewport()->height();
    const int total = static_cast<int>(std::ceil(totalHeight()));
    const int wanted =
        m_report ? static_cast<int>(std::lround(pieceTop(m_topPiece) + m_topOffset)) : 0;
    const int maximum = std::max(0, total - shown);
    {
        const QSignalBlocker quiet(verticalScrollBar());
        m_settingScrollBar = true;
        verticalScrollBar()->setPageStep(shown);
        verticalScrollBar()->setRange(0, maximum);
        verticalScrollBar()->setValue(std::clamp(wanted, 0, maximum));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(m_maxWidth)) +
                                                           2 * Margin - viewport()->width()));
        m_settingScrollBar = false;
    }
    // The page got shorter than where the view stood: show its end.
    if (m_report && wanted > maximum) {
        scrollToY(maximum);
        viewport()->update();
    }
}

void ReportView::scrollToY(qreal y)
{
    if (!m_report)
        return;
    growPieces();
    updatePrefix();
    // Beyond the pieces cut so far: cut on until the place is reached.
    while (!m_report->complete() && y >= m_prefix.back()) {
        m_report->splitMore(16);
        growPieces();
        updatePrefix();
    }
    if (m_pieces.empty()) {
        m_topPiece = 0;
        m_topOffset = y - Margin;
        return;
    }
    auto after = std::upper_bound(m_prefix.begin(), m_prefix.end() - 1, y);
    const int index = std::max(0, static_cast<int>(std::distance(m_prefix.begin(), after)) - 1);
    m_topPiece = index;
    m_topOffset = y - m_prefix[static_cast<size_t>(index)];
}

void ReportView::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dx);
    Q_UNUSED(dy);
    if (m_settingScrollBar)
        return;
    m_followEnd = false;
    // The bar's value, not the step: the view sets the bar quietly as pieces get measured.
    scrollToY(verticalScrollBar()->value());
    viewport()->update();
}

void ReportView::scheduleMeasuring()
{
    if (m_report && !m_report->complete() && !m_measureTimer.isActive())
        m_measureTimer.start();
    askToMeasure();
}

void ReportView::measureStep()
{
    if (!m_report)
        return;
    // Cutting is cheap beside laying out, and the scroll bar wants every piece's length.
    QElapsedTimer clock;
    clock.start();
    while (!m_report->complete() && clock.elapsed() < CutMillisecondsPerStep)
        m_report->splitMore(8);
    growPieces();
    updateScrollBars();
    emit measured(m_measuredCount, static_cast<int>(m_pieces.size()));
    scheduleMeasuring();
}

void ReportView::askToMeasure()
{
    // Measured once the page is cut, so that the pieces on screen come first.
    if (!m_report || !m_report->complete())
        return;
    const int count = static_cast<int>(m_pieces.size());
    while (m_asked.size() < MeasureAhead && m_nextToMeasure < count) {
        const int index = m_nextToMeasure++;
        if (!m_pieces[static_cast<size_t>(index)].measured && m_asked.insert(index).second)
            layouts().ask(index);
    }
}

void ReportView::scrollToEnd()
{
    scrollToY(totalHeight() - viewport()->height());
    updateScrollBars();
    viewport()->update();
}

void ReportView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_report)
        return;
    QPainter painter(viewport());
    const int height = viewport()->height();
    const qreal left = Margin - horizontalScrollBar()->value();
    growPieces();
    // Pieces whose height is still a guess may be many on one screen: not more asked than
    // the cache keeps.
    size_t missing = 0;
    int index = m_topPiece;
    qreal y = -m_topOffset;
    while (y < height) {
        if (index >= static_cast<int>(m_pieces.size())) {
            if (m_report->complete())
                break;
            m_report->splitMore();
            growPieces();
            continue;
        }
        const ReportTextDocument* shown = askShown(index);
        const qreal pieceHeight = estimatedHeight(index);
        if (!shown && ++missing > CacheSize / 2)
            break;
        if (shown && y + pieceHeight > 0) {
            painter.save();
            painter.translate(left, y);
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette = viewport()->palette();
            context.clip = QRectF(-left, -y, viewport()->width(), height);
            painter.setClipRect(context.clip);
            shown->documentLayout()->draw(&painter, context);
            painter.restore();
        }
        y += pieceHeight;
        ++index;
    }
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_layouts && std::abs(m_layouts->width() - layoutWidth()) > 0.5) {
        startLayout();
        return;
    }
    updateScrollBars();
}

void ReportView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home) {
        m_followEnd = false;
        verticalScrollBar()->setValue(0);
        return;
    }
    if (event->key() == Qt::Key_End && m_report) {
        // The end of the page: every piece cut, the last screenful asked for first.
        m_report->splitAll();
        growPieces();
        qreal filled = 0;
        for (int index = static_cast<int>(m_pieces.size()) - 1;
             index >= 0 && filled < viewport()->height(); --index) {
            askShown(index);
            filled += estimatedHeight(index);
        }
        m_followEnd = true;
        scrollToEnd();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

int ReportView::pieceAt(const QPoint& point, QPointF* inPiece)
{
    if (!m_report)
        return -1;
    qreal y = -m_topOffset;
    for (int index = m_topPiece; index < static_cast<int>(m_pieces.size()); ++index) {
        const qreal pieceHeight = estimatedHeight(index);
        if (point.y() < y + pieceHeight) {
            *inPiece = QPointF(point.x() - Margin + horizontalScrollBar()->value(), point.y() - y);
            return index;
        }
        y += pieceHeight;
    }
    return -1;
}

QString ReportView::anchorAt(const QPoint& point)
{
    QPointF inPiece;
    const int index = pieceAt(point, &inPiece);
    const ReportTextDocument* shown = index < 0 ? nullptr : cached(index);
    return shown ? shown->documentLayout()->anchorAt(inPiece) : QString();
}

void ReportView::mousePressEvent(QMouseEvent* event)
{
    m_pressedAnchor =
        event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QAbstractScrollArea::mousePressEvent(event);
}

void ReportView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_pressedAnchor.isEmpty() &&
        anchorAt(event->position().toPoint()) == m_pressedAnchor) {
        const QUrl target = m_report->baseUrl().resolved(QUrl(m_pressedAnchor));
        m_pressedAnchor.clear();
        emit linkActivated(target);
        return;
    }
    m_pressedAnchor.clear();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ReportView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton) {
        const bool onLink = !anchorAt(event->position().toPoint()).isEmpty();
        viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}
