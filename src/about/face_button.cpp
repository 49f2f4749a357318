#include "about/face_button.h"

#include <QMouseEvent>
#include <QPainter>

FaceButton::FaceButton(const QPixmap& released, const QPixmap& pressed, QWidget* parent)
    : QAbstractButton(parent), m_released(released), m_pressed(pressed)
{
    // The bar around the buttons takes the keys; the buttons themselves never hold focus.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        m_pressedFace = false;
        update();
    });
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), showsPressedFace() ? m_pressed : m_released);
}

void FaceButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedFace = true;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}
