/*
 * Sets up a tree view as a flat, read-only, single-selection report list over a RecordTableModel,
 * with a local delegate drawing grid lines between cells. A click, or the release of a key that is
 * not an auto-repeat, emits showSelectedTitle. Right-button press and double-click are swallowed
 * so the selection stays put, and the right button's release emits contextMenuWanted at the screen
 * position. When the model has no rows, the text stored by setEmptyHint is drawn centred over the
 * viewport, and fitDateColumns widens the given columns to fit a measured sample date.
 */
#include "ui/main/title_view.h"

#include "models/record_table_model.h"
#include "ui/form_controls.h"
#include "widgets/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The list keeps its cells apart with thin lines, as the list control's grid does.
class GridDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The base paint comes first so the lines land on top of the cell's background and
        // selection highlight; save and restore keep the grey pen out of the view's later
        // painting.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0x60, 0x60, 0x60));
        // Only the right and bottom edges are drawn, so each border shared by two cells is drawn
        // once and the neighbouring cells complete the grid.
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

TitleView::TitleView(RecordTableModel* model, QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("lvMedia"));
    setModel(model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The list control's two options: full-row select and grid lines.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setItemDelegate(new GridDelegate(this));
    setIconSize(QSize(16, 16));
    // The view raises no context-menu events and does not pass them to its parent; the menu is
    // asked for through contextMenuWanted in mouseReleaseEvent instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFrameShape(QFrame::NoFrame);
    FormControls::setColours(this, QPalette::Base, SystemColour::darkShadow3D(), QPalette::Text,
                             QColor::fromRgb(fromBgr(0xFFFFFF)));

    QHeaderView* columns = header();
    columns->setStretchLastSection(false);
    columns->setSectionsClickable(true);
    columns->setSectionsMovable(false);
    columns->setSortIndicatorShown(true);
    columns->setSortIndicator(0, Qt::AscendingOrder);
    // Column count is read once here; each width comes from the model in twips and goes through px
    // before it is applied.
    for (int column = 0; column < model->columnCount(); ++column)
        columns->resizeSection(column, px(model->columnWidthTwips(column)));

    // QTreeView emits clicked on a release over the same index it was pressed on, and this
    // forwards it as showSelectedTitle.
    connect(this, &QTreeView::clicked, this, &TitleView::showSelectedTitle);
}

void TitleView::keyReleaseEvent(QKeyEvent* event)
{
    // The base handler runs first, so the current row has already moved when the signal goes out;
    // holding an arrow key gives one emit, on the final real release.
    QTreeView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit showSelectedTitle();
}

void TitleView::mousePressEvent(QMouseEvent* event)
{
    // The right button leaves the selection alone: Change from the menu must not write one
    // title's panel into another.
    if (event->button() == Qt::RightButton) {
        // Accepting without calling the base keeps QTreeView from moving the current row or the
        // selection.
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TitleView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void TitleView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        // Screen coordinates are sent so the receiver can pop the menu up at that point while the
        // selection is unchanged.
        emit contextMenuWanted(event->globalPosition().toPoint());
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void TitleView::setEmptyHint(const QString& hint)
{
    m_emptyHint = hint;
    // Repaints at once, so a hint that is set or cleared shows without waiting for other changes.
    viewport()->update();
}

void TitleView::fitDateColumns(const QList<int>& columns, const QString& widestDate)
{
    // The delegate's own measure, with the style's margins, of a cell with that text: in the
    // list's font and in the bold font lent titles get from the model, whichever is wider.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = widestDate;
    option.features |= QStyleOptionViewItem::HasDisplay;
    QFont listBold = option.font;
    listBold.setBold(true);
    // A default-constructed QFont made bold, measured alongside the list's own font made bold.
    QFont rowBold;
    rowBold.setBold(true);
    int wanted = 0;
    for (const QFont& font : {listBold, rowBold}) {
        option.font = font;
        option.fontMetrics = QFontMetrics(font);
        wanted = qMax(
            wanted,
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width());
    }
    // Columns are only ever widened: with wanted 95, a section of 80 becomes 95 and one of 120
    // stays at 120.
    for (const int column : columns) {
        if (header()->sectionSize(column) < wanted)
            header()->resizeSection(column, wanted);
    }
}

void TitleView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // The hint is drawn only when there is hint text, a model, and zero rows.
    if (m_emptyHint.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    // The text wraps inside the viewport inset by 240 twips on each side.
    const QRect room = viewport()->rect().adjusted(px(240), px(240), -px(240), -px(240));
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
}
