#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <QUrl>
#include <list>
#include <memory>
#include <set>
#include <vector>

class ChunkedReport;
class LayoutThread;
class ReportTextDocument;

// Shows a report page of any length the way a browser shows it, without laying out more
// than the screen needs: the page is cut into pieces (ChunkedReport), laid out on a thread
// of their own (LayoutThread) so that no piece, however hostile its markup, keeps this
// window from answering, closing or showing another page. The pieces on screen are laid out
// first, the others are measured one by one after them, so the scroll bar settles to the
// page's true height; until then a piece's height is estimated from its length, and a piece
// not laid out yet is left blank.
// Links report their address; nothing else a page names is loaded but its stylesheet.
class ReportView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // Shows the report from its start; null shows nothing.
    void setReport(std::unique_ptr<ChunkedReport> report);
    ChunkedReport* report() const { return m_report.get(); }

    // The piece laid out as the view shows it (waiting for its layout when it is not laid
    // out yet), for a look at what is shown; null for a piece that does not exist.
    const ReportTextDocument* pieceDocument(int index);
    int pieceCount() const { return static_cast<int>(m_pieces.size()); }
    // Where a point of a piece lies in the viewport, shown or not.
    QPointF mapFromPiece(int index, const QPointF& point);
    // True once every piece is cut and measured at the present width.
    bool isFullyMeasured() const;
    // Waits until every piece is cut and measured.
    void measureAll();

signals:
    // A link was clicked: its address, resolved against the page's folder.
    void linkActivated(const QUrl& url);
    // Pieces measured at the present width so far, of those cut so far.
    void measured(int done, int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Piece
    {
        qreal height = 0;
        bool known = false;    // height from a layout, maybe at an earlier width
        bool measured = false; // laid out at the present width
    };

    qreal layoutWidth() const;
    void startLayout();
    // The layout at the present width stops, without waiting for the piece it lays out.
    void stopLayout();
    // The layout at the present width, started when a piece is first asked for, so that
    // none is laid out at the width of a window not shown yet.
    LayoutThread& layouts();
    // The piece laid out for the screen, or null while it is not; askShown asks for it then.
    const ReportTextDocument* cached(int index);
    const ReportTextDocument* askShown(int index);
    void waitFor(int index);
    // Laid-out pieces from the layout's thread.
    void takeLaidOut();
    void accept(int index, std::unique_ptr<ReportTextDocument> document);
    void afterLaidOut();
    void askToMeasure();
    void scrollToEnd();
    void record(int index, const ReportTextDocument& document);
    void growPieces();
    qreal heightPerChar() const;
    qreal estimatedHeight(int index) const;
    qreal pieceTop(int index) const;
    qreal totalHeight() const;
    void updatePrefix() const;
    void updateScrollBars();
    void measureStep();
    void scheduleMeasuring();
    void scrollToY(qreal y);
    // The piece under a point of the viewport and the point in its own coordinates.
    int pieceAt(const QPoint& point, QPointF* inPiece);
    QString anchorAt(const QPoint& point);

    // Shared with the layouts, which may finish a piece after they have been stopped.
    std::shared_ptr<ChunkedReport> m_report;
    std::unique_ptr<LayoutThread> m_layouts;
    // Pieces asked of the layout and not back yet, and those of them the screen waits for.
    std::set<int> m_asked;
    std::set<int> m_wanted;
    std::vector<Piece> m_pieces;
    // Pieces laid out lately, the most recent first; a few screens' worth.
    std::list<std::pair<int, std::unique_ptr<ReportTextDocument>>> m_cache;
    mutable std::vector<qreal> m_prefix; // top of each piece, and the end
    mutable bool m_prefixValid = false;
    // Height per character at the width before, for estimates until a piece is measured.
    qreal m_earlierHeightPerChar = 0;
    qreal m_measuredHeight = 0;
    qsizetype m_measuredChars = 0;
    int m_measuredCount = 0;
    qreal m_maxWidth = 0;
    // What the view shows at its top: a piece and how far down in it.
    int m_topPiece = 0;
    qreal m_topOffset = 0;
    int m_nextToMeasure = 0;
    bool m_settingScrollBar = false;
    // End was pressed: the view stays at the end while the pieces there get their heights.
    bool m_followEnd = false;
    QTimer m_measureTimer;
    QString m_pressedAnchor;
};
