#pragma once

#include <QBasicTimer>
#include <QWidget>

// The classic up-down control: two arrow buttons one above the other, drawn by the style
// at any size (a tool button's arrow vanishes in a box this small). A press on the upper
// half steps up, on the lower half down, and holding it repeats the step. It takes no
// focus: the field it belongs to steps with the arrow keys instead.
class UpDownArrows final : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // +1 while the upper arrow is held down, -1 for the lower one, 0 otherwise.
    int heldStep() const { return m_held; }

signals:
    void stepped(int delta); // +1 up, -1 down

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect arrowRect(int step) const;
    void release();

    int m_held = 0;
    QBasicTimer m_repeat;
};
