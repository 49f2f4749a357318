#include "ui/main/overdue_button.h"

#include "widgets/twips.h"

#include <QKeyEvent>

namespace {

const QColor OverdueColour = QColor::fromRgb(fromBgr(0x0000C0));

} // namespace

OverdueButton::OverdueButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void OverdueButton::setCount(int count, const QString& text)
{
    m_count = count;
    setText(text);
    setAccessibleName(text);
    QPalette colours = parentWidget() ? parentWidget()->palette() : QPalette();
    if (count > 0)
        colours.setColor(QPalette::ButtonText, OverdueColour);
    setPalette(colours);
    QFont bold = font();
    bold.setBold(count > 0);
    setFont(bold);
}

void OverdueButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
