#pragma once

#include <QPushButton>

class QMenuBar;

// "Po termínu: N" beside the menus: how many lent titles are past their due date, which
// opens the loans overview with only those. It reads as text, red and bold when any title
// is overdue, takes the focus with Tab and presses with Enter as well as Space, so it works
// without a mouse.
//
// It shows at the menu bar's right end, but as a child of the window: a menu bar tells
// assistive technology only of its menus, so a corner widget could take the focus unheard.
// An empty corner widget keeps its room in the menu bar and tells it where to lie.
class OverdueButton final : public QPushButton
{
    Q_OBJECT

public:
    OverdueButton(QMenuBar* menuBar, QWidget* window);

    // text: the caption with the count in it; it is also the name assistive technology reads.
    void setCount(int count, const QString& text);
    int count() const { return m_count; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitCorner();

    QWidget* m_corner;
    int m_count = 0;
};
