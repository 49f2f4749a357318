/*
 * Puts a focusable count button over an empty placeholder in the menu bar's top-right corner. The
 * placeholder is fixed to the button's size, so the menu bar keeps that room free. An event filter
 * on the placeholder moves the button, a child of the window, onto it whenever the placeholder
 * moves, resizes or shows. setCount sets the caption, colour and weight, then refits the
 * placeholder.
 */
#include "ui/main/overdue_button.h"

#include "widgets/twips.h"

#include <QKeyEvent>
#include <QMenuBar>

namespace {

const QColor OverdueColour = QColor::fromRgb(fromBgr(0x0000C0));

// The menu bar gives a corner widget the room its size hint asks for.
class CornerRoom final : public QWidget
{
public:
    using QWidget::QWidget;
    // Returns minimumSize, which fitCorner fixes to the button's size, so the menu bar reserves
    // exactly the button's room.
    QSize sizeHint() const override { return minimumSize(); }
};

} // namespace

OverdueButton::OverdueButton(QMenuBar* menuBar, QWidget* window)
    : QPushButton(window), m_corner(new CornerRoom(menuBar))
{
    // Keeps the button no taller than the menu bar; fitCorner bounds the size hint by this
    // maximum.
    setMaximumHeight(menuBar->sizeHint().height());
    menuBar->setCornerWidget(m_corner, Qt::TopRightCorner);
    m_corner->installEventFilter(this);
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
    // The menu bar's colours, as it lies on the menu bar.
    QPalette colours = m_corner->parentWidget()->palette();
    if (count > 0)
        colours.setColor(QPalette::ButtonText, OverdueColour);
    setPalette(colours);
    QFont bold = font();
    bold.setBold(count > 0);
    setFont(bold);
    fitCorner();
}

void OverdueButton::fitCorner()
{
    // The size hint bounded by the maximum height; if the placeholder already has this size,
    // nothing is re-laid out.
    const QSize size = sizeHint().boundedTo(maximumSize());
    if (m_corner->size() == size)
        return;
    m_corner->setFixedSize(size);
    resize(size);
    // The menu bar lays out its corner again only when the corner is set.
    if (auto* menuBar = qobject_cast<QMenuBar*>(m_corner->parentWidget()))
        menuBar->setCornerWidget(m_corner, Qt::TopRightCorner);
}

bool OverdueButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_corner && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                event->type() == QEvent::Show)) {
        // The placeholder's origin mapped into the window's coordinates; raise keeps the button
        // above the window's other children.
        setGeometry(QRect(m_corner->mapTo(parentWidget(), QPoint(0, 0)), m_corner->size()));
        raise();
    }
    return QPushButton::eventFilter(watched, event);
}

void OverdueButton::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are accepted and click the button, so they act like Space and are not
    // passed on to other handlers.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
