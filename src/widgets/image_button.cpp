#include "widgets/image_button.h"

#include "widgets/images.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QtMath>

namespace {
constexpr int PictureSize = 16;
constexpr int FocusRing = 2; // pixels
} // namespace

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent)
{
    // Tab reaches it, a click does not move the focus: a pick-list button must leave the
    // focus in its field.
    setFocusPolicy(Qt::TabFocus);
}

void ImageButton::setImageKey(const QString& key)
{
    m_key = key;
    showNormal();
}

void ImageButton::showNormal()
{
    showImage(m_key.isEmpty() ? QString() : m_key + u'1');
}

QSize ImageButton::sizeHint() const
{
    return QSize(PictureSize, PictureSize);
}

void ImageButton::showImage(const QString& imageName)
{
    if (imageName == m_shown)
        return;
    m_shown = imageName;
    m_pixmap = QPixmap();
    update();
}

void ImageButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // With the focus the picture steps back to make room for a ring round it: the style's
    // dotted rectangle, or a line over the picture's edge, is lost on a 16-pixel picture.
    const int ring = hasFocus() ? FocusRing : 0;
    if (ring > 0) {
        const QColor colour = palette().color(QPalette::Highlight);
        painter.fillRect(0, 0, width(), ring, colour);
        painter.fillRect(0, height() - ring, width(), ring, colour);
        painter.fillRect(0, ring, ring, height() - 2 * ring, colour);
        painter.fillRect(width() - ring, ring, ring, height() - 2 * ring, colour);
    }
    if (m_shown.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const int side = qMax(1, qMin(PictureSize, qMin(width(), height()) - 2 * ring));
    if (m_pixmap.isNull() || !qFuzzyCompare(m_pixmap.devicePixelRatio(), ratio) ||
        m_pixmap.deviceIndependentSize().toSize() != QSize(side, side)) {
        m_pixmap = Images::pixmap(m_shown, qCeil(side * ratio));
        m_pixmap.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(QPoint((width() - side) / 2, (height() - side) / 2), m_pixmap);
}

void ImageButton::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if ((button != Qt::LeftButton && button != Qt::RightButton) || m_held != Qt::NoButton) {
        event->ignore();
        return;
    }
    m_held = button;
    if (!m_key.isEmpty())
        showImage(m_key + u'2');
    setDown(true);
    emit pressed();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != m_held || m_held == Qt::NoButton) {
        event->ignore();
        return;
    }
    const Qt::MouseButton button = m_held;
    m_held = Qt::NoButton;
    setDown(false);
    emit released();
    // Released outside: no click, and the pressed picture stays until the next click.
    if (!rect().contains(event->position().toPoint()))
        return;
    QPointer<ImageButton> alive(this);
    if (button == Qt::RightButton)
        emit rightReleased();
    if (!alive)
        return;
    emit clicked(false);
    // After the handlers, so a button whose click opens a modal window keeps its pressed
    // look until that window has closed.
    if (alive)
        showNormal();
}

void ImageButton::keyPressEvent(QKeyEvent* event)
{
    QAbstractButton::keyPressEvent(event);
    // Space held down shows the pressed picture, as a mouse button held on it does.
    if (isDown() && m_held == Qt::NoButton && !m_key.isEmpty())
        showImage(m_key + u'2');
}

void ImageButton::keyReleaseEvent(QKeyEvent* event)
{
    const bool wasDown = isDown() && m_held == Qt::NoButton;
    QPointer<ImageButton> alive(this);
    // Releasing Space clicks; the normal picture comes back once the click is handled.
    QAbstractButton::keyReleaseEvent(event);
    if (alive && wasDown && !isDown())
        showNormal();
}

void ImageButton::mouseMoveEvent(QMouseEvent* event)
{
    // The pressed picture does not follow the pointer; only the release decides.
    event->accept();
}
