/*
 * Draws a one-pixel outline in the palette's highlight colour over a borderless text field while
 * that field has the focus. install creates at most one frame per field as the field's child. The
 * constructor filters the field's events, so focus changes and resizes go through follow, which
 * places the frame and shows or hides it.
 */
#include "widgets/focus_frame.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>

namespace {

bool isBorderlessField(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->hasFrame();
    const auto* frame = qobject_cast<const QFrame*>(widget);
    // QPlainTextEdit and QTextEdit are QFrame subclasses; they are matched here by class name.
    return frame && frame->frameShape() == QFrame::NoFrame &&
           (widget->inherits("QPlainTextEdit") || widget->inherits("QTextEdit"));
}

} // namespace

FocusFrame* FocusFrame::install(QWidget* field)
{
    if (!field)
        return nullptr;
    // A second install returns the existing frame, so installOnBorderlessFields may run again
    // without stacking frames.
    if (auto* existing = field->findChild<FocusFrame*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new FocusFrame(field);
}

void FocusFrame::installOnBorderlessFields(QWidget* window)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (isBorderlessField(widget))
            install(widget);
    }
}

FocusFrame::FocusFrame(QWidget* field) : QFocusFrame(field), m_field(field)
{
    setObjectName(QStringLiteral("focusFrame"));
    // No background is painted, so the field shows through inside the outline.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    field->installEventFilter(this);
    follow();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
    }
    // Always returns false, so the field still receives every event it is sent.
    return false;
}

void FocusFrame::follow()
{
    // The field's own rect fits, because the frame is the field's child and uses its coordinates.
    setGeometry(m_field->rect());
    if (m_field->hasFocus()) {
        // Above the field's own parts (a note field's text area and scroll bar).
        raise();
        show();
    } else {
        hide();
    }
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_field->palette().color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one keeps the right and bottom edges inside: a 100 x 20 frame draws from 0,0 to
    // 99,19.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
