#include "about/face_button.h"

#include <QMouseEvent>
#include <QPainter>

FaceButton::FaceButton(const QPixmap& released, const QPixmap& pressed, QWidget* parent)
    : QAbstractButton(parent), m_released(released), m_pressed(pressed)
{
    // A click gives the focus to the bar around the buttons, which takes the page keys; Tab
    // reaches each button.
    setFocusPolicy(Qt::TabFocus);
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
    if (hasFocus()) {
        // Inside the face's rounded edge, in the caption's colour.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void FaceButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedFace = true;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}
