#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <QUrl>
#include <list>
#include <memory>
#include <vector>

class ChunkLayout;
class ChunkedReport;
class ReportTextDocument;

// Shows a report page of any length the way a browser shows it, without laying out more
// than the screen needs: the page is cut into pieces (ChunkedReport), the pieces on screen
// are laid out at once, and the others are measured one by one while the event loop is
// idle, so the scroll bar settles to the page's true height. Until then a piece's height is
// estimated from its length. Links report their address; nothing else a page names is
// loaded but its stylesheet.
class ReportView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // Shows the report from its start; null shows nothing.
    void setReport(std::unique_ptr<ChunkedReport> report);
    ChunkedReport* report() const { return m_report.get(); }

    // The piece laid out as the view shows it (laid out now when it is not), for a look at
    // what is shown; null for a piece that does not exist.
    const ReportTextDocument* pieceDocument(int index);
    int pieceCount() const { return static_cast<int>(m_pieces.size()); }
    // Where a point of a piece lies in the viewport, shown or not.
    QPointF mapFromPiece(int index, const QPointF& point);
    // True once every piece is cut and measured at the present width.
    bool isFullyMeasured() const;
    // Lays out and measures every piece now instead of in idle time.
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
    ReportTextDocument* document(int index);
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

    std::unique_ptr<ChunkedReport> m_report;
    std::unique_ptr<ChunkLayout> m_layout;
    std::vector<Piece> m_pieces;
    // Pieces laid out lately, the most recent first; a few screens' worth.
    std::list<std::pair<int, std::unique_ptr<ReportTextDocument>>> m_cache;
    mutable std::vector<qreal> m_prefix; // top of each piece, and the end
    mutable bool m_prefixValid = false;
    qreal m_measuredHeight = 0;
    qsizetype m_measuredChars = 0;
    int m_measuredCount = 0;
    qreal m_maxWidth = 0;
    // What the view shows at its top: a piece and how far down in it.
    int m_topPiece = 0;
    qreal m_topOffset = 0;
    int m_nextToMeasure = 0;
    bool m_settingScrollBar = false;
    QTimer m_measureTimer;
    QString m_pressedAnchor;
};
