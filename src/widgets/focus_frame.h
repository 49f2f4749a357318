#pragma once

#include <QFocusFrame>

// A frame drawn over a borderless field while it has the keyboard focus, so that the user
// sees where typing goes: the field keeps its own colours and size. It lies on top of the
// field, lets the mouse through and shows only while the field has the focus. Being a
// QFocusFrame keeps it out of what assistive technology is told about the field.
class FocusFrame final : public QFocusFrame
{
    Q_OBJECT

public:
    // Gives field a frame of its own, owned by the field.
    static FocusFrame* install(QWidget* field);
    // A frame for every borderless single-line and multi-line text field of window.
    static void installOnBorderlessFields(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusFrame(QWidget* field);
    void follow();

    QWidget* m_field;
};
