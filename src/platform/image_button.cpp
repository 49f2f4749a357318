#include "platform/image_button.h"

#include "platform/images.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

namespace {
constexpr int PictureSize = 16;
}

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent)
{
    // A picture, not a control the keyboard can reach.
    setFocusPolicy(Qt::NoFocus);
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
    if (m_shown.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const int side = qMin(PictureSize, qMin(width(), height()));
    if (m_pixmap.isNull() || !qFuzzyCompare(m_pixmap.devicePixelRatio(), ratio) ||
        m_pixmap.deviceIndependentSize().toSize() != QSize(side, side)) {
        m_pixmap = Images::pixmap(m_shown, qCeil(side * ratio));
        m_pixmap.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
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

void ImageButton::mouseMoveEvent(QMouseEvent* event)
{
    // The pressed picture does not follow the pointer; only the release decides.
    event->accept();
}
