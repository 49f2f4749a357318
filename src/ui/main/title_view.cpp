#include "ui/main/title_view.h"

#include "platform/record_table_model.h"
#include "platform/twips.h"
#include "ui/form_controls.h"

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
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0x60, 0x60, 0x60));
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
    for (int column = 0; column < model->columnCount(); ++column)
        columns->resizeSection(column, px(model->columnWidthTwips(column)));

    connect(this, &QTreeView::clicked, this, &TitleView::showSelectedTitle);
}

void TitleView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit showSelectedTitle();
}

void TitleView::mousePressEvent(QMouseEvent* event)
{
    // The right button leaves the selection alone: Change from the menu must not write one
    // title's panel into another.
    if (event->button() == Qt::RightButton) {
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
        emit contextMenuWanted(event->globalPosition().toPoint());
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}
