#pragma once

#include <QAbstractButton>
#include <QPixmap>

// An image used as a button, drawn with one of two faces: the pressed face from the moment
// a mouse button goes down on it until its click, the released face otherwise. Released
// outside, it keeps the pressed face until it is next clicked. Tab reaches it and Space
// presses it; a mouse click leaves the focus where it is. It shows a focus frame while it
// has the focus.
class FaceButton final : public QAbstractButton
{
    Q_OBJECT

public:
    FaceButton(const QPixmap& released, const QPixmap& pressed, QWidget* parent = nullptr);

    bool showsPressedFace() const { return m_pressedFace || isDown(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap m_released;
    QPixmap m_pressed;
    bool m_pressedFace = false;
};
