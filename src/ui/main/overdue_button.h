#pragma once

#include <QPushButton>

// "Po termínu: N" beside the menus: how many lent titles are past their due date, which
// opens the loans overview with only those. It reads as text, red and bold when any title
// is overdue, takes the focus with Tab and presses with Enter as well as Space, so it works
// without a mouse.
class OverdueButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit OverdueButton(QWidget* parent);

    // text: the caption with the count in it; it is also the name assistive technology reads.
    void setCount(int count, const QString& text);
    int count() const { return m_count; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_count = 0;
};
