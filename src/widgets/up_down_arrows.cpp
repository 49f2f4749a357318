/*
 * Paints two stacked arrow buttons and turns presses on them into stepped signals. A press stores
 * the held step, emits it once and starts the timer with the style's threshold delay; each tick
 * restarts it at the repeat rate and emits again. A release, a hide or a tick with nothing held
 * stops the timer.
 */
#include "widgets/up_down_arrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimerEvent>

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize UpDownArrows::sizeHint() const
{
    return QSize(17, 15);
}

QRect UpDownArrows::arrowRect(int step) const
{
    // The upper half gets height/2 rows and the lower one the rest: at height 15 the up arrow has
    // 7 rows and the down arrow 8.
    const int upper = height() / 2;
    return step > 0 ? QRect(0, 0, width(), upper) : QRect(0, upper, width(), height() - upper);
}

void UpDownArrows::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor arrowColour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    // The style's arrows shrink to a speck in a half this low: a solid triangle of whole
    // pixels, as wide as the height allows.
    const int rows = qBound(2, height() / 2 - 4, 4);
    for (const int step : {1, -1}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = arrowRect(step);
        button.state |= m_held == step ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);

        const QRect half = button.rect;
        // Centres the triangle vertically and drops it one pixel while held: in the lower half 8
        // high with 3 rows, top is 3 rows down, or 4 when pressed.
        const int top = half.top() + (half.height() - rows + 1) / 2 + (m_held == step ? 1 : 0);
        const int centre = half.left() + (half.width() - 1) / 2;
        for (int row = 0; row < rows; ++row) {
            // The up arrow widens row by row and the down arrow narrows; with 3 rows the up arrow
            // spans 1, 3 and 5 pixels.
            const int halfWidth = step > 0 ? row : rows - 1 - row;
            painter.fillRect(QRect(centre - halfWidth, top + row, 2 * halfWidth + 1, 1),
                             arrowColour);
        }
    }
}

void UpDownArrows::mousePressEvent(QMouseEvent* event)
{
    // A second press while one is held is ignored, so the held step and the timer stay with the
    // first press.
    if (event->button() != Qt::LeftButton || m_held != 0) {
        event->ignore();
        return;
    }
    m_held = arrowRect(1).contains(event->position().toPoint()) ? 1 : -1;
    update();
    emit stepped(m_held);
    m_repeat.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this),
                   this);
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    release();
}

void UpDownArrows::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_repeat.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_held == 0) {
        m_repeat.stop();
        return;
    }
    // The first tick comes after the threshold delay and every later one at the repeat rate.
    m_repeat.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this), this);
    emit stepped(m_held);
}

void UpDownArrows::hideEvent(QHideEvent* event)
{
    release();
    QWidget::hideEvent(event);
}

void UpDownArrows::release()
{
    m_repeat.stop();
    if (m_held != 0) {
        m_held = 0;
        update();
    }
}
