#include "widgets/access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTextDocument>
#include <QTimer>

namespace {

// A control that answers an access key: a field that takes the focus, or a menu of the
// menu bar. position orders them: menus first (-1), controls by their place in the Tab
// order.
struct Target
{
    QWidget* focus = nullptr;
    QMenuBar* bar = nullptr;
    QAction* menu = nullptr;
    int position = -1;
};

bool isAccessKey(const QKeySequence& key)
{
    return key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier;
}

QWidget* focusTarget(QWidget* widget)
{
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool takesFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible() &&
           widget->focusPolicy() != Qt::NoFocus;
}

QMenuBar* menuBarOf(QWidget* window)
{
    return window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Qt already cycles through controls that share a key, but in the order their shortcuts
// were registered (which re-labelling reshuffles, and which puts the menu bar last), from
// wherever the previous press left off rather than from the focus. This takes over the
// ambiguous presses of one window and decides by the window's own order.
class AccessKeyCycler final : public QObject
{
public:
    explicit AccessKeyCycler(QWidget* window) : QObject(window), m_window(window)
    {
        // The shortcut events go to the controls that own the keys, so the filter has to
        // see the events of every object; it ends with the window.
        qApp->installEventFilter(this);
        if (menuBarOf(window)) {
            auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
            f10->setContext(Qt::WindowShortcut);
            connect(f10, &QShortcut::activated, this, &AccessKeyCycler::openFirstMenu);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        const auto* owner = qobject_cast<QWidget*>(watched);
        if (!shortcut->isAmbiguous() || !owner || owner->window() != m_window ||
            !isAccessKey(shortcut->key()))
            return false;
        const QList<Target> found = targets(shortcut->key());
        if (found.isEmpty())
            return false;
        if (found.size() == 1) {
            // Qt counted a hidden or disabled control too: the one that is left answers
            // as a key of its own does.
            press(found.first());
        } else {
            moveOn(found);
        }
        return true;
    }

private:
    QList<Target> targets(const QKeySequence& key) const
    {
        QList<Target> found;
        if (QMenuBar* bar = menuBarOf(m_window); bar && bar->isVisible()) {
            const QList<QAction*> menus = bar->actions();
            for (QAction* action : menus) {
                if (action->menu() && action->isVisible() && action->isEnabled() &&
                    QKeySequence::mnemonic(action->text()) == key)
                    found.append({nullptr, bar, action, -1});
            }
        }
        int position = 0;
        for (QWidget* widget = m_window->nextInFocusChain(); widget && widget != m_window;
             widget = widget->nextInFocusChain(), ++position) {
            if (widget->window() != m_window || !widget->isVisible() || !widget->isEnabled())
                continue;
            QWidget* target = nullptr;
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                if (label->buddy() && QKeySequence::mnemonic(label->text()) == key)
                    target = focusTarget(label->buddy());
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                if (QKeySequence::mnemonic(button->text()) == key)
                    target = focusTarget(button);
            }
            if (takesFocus(target))
                found.append({target, nullptr, nullptr, position});
        }
        return found;
    }

    int focusPosition() const
    {
        const QWidget* focus = m_window->focusWidget();
        int position = 0;
        for (QWidget* widget = m_window->nextInFocusChain(); widget && widget != m_window;
             widget = widget->nextInFocusChain(), ++position) {
            if (widget == focus)
                return position;
        }
        return -2; // before the menus: the first press opens the first of them
    }

    void moveOn(const QList<Target>& found)
    {
        QWidget* popup = QApplication::activePopupWidget();
        // An open menu hands an Alt key it has no use for back to the window, closing
        // itself first: the press still comes from that menu.
        QWidget* openMenu = popup ? popup : m_justClosed.data();
        qsizetype current = -1;
        for (qsizetype i = 0; i < found.size() && current < 0; ++i) {
            if (found[i].menu && openMenu && found[i].menu->menu() == openMenu)
                current = i;
        }
        for (qsizetype i = 0; i < found.size() && current < 0 && !openMenu; ++i) {
            if (found[i].focus && found[i].focus == m_window->focusWidget())
                current = i;
        }
        qsizetype next = 0;
        if (current >= 0) {
            next = (current + 1) % found.size();
        } else {
            const int focus = focusPosition();
            for (qsizetype i = 0; i < found.size(); ++i) {
                if (found[i].position > focus) {
                    next = i;
                    break;
                }
            }
        }

        if (popup)
            popup->close();
        const Target& target = found[next];
        if (target.menu) {
            showMenu(target);
        } else {
            target.focus->setFocus(Qt::ShortcutFocusReason);
            m_window->setAttribute(Qt::WA_KeyboardFocusChange);
        }
    }

    void press(const Target& target)
    {
        if (target.menu) {
            showMenu(target);
            return;
        }
        target.focus->setFocus(Qt::ShortcutFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(target.focus))
            button->animateClick();
        m_window->setAttribute(Qt::WA_KeyboardFocusChange);
    }

    void showMenu(const Target& target)
    {
        if (QMenu* menu = target.menu->menu())
            connect(menu, &QMenu::aboutToHide, this, &AccessKeyCycler::menuHidden,
                    Qt::UniqueConnection);
        target.bar->setActiveAction(target.menu);
    }

    // Remembered until the key press that closed the menu has been handled.
    void menuHidden()
    {
        m_justClosed = qobject_cast<QMenu*>(sender());
        QTimer::singleShot(0, this, [this] { m_justClosed = nullptr; });
    }

    void openFirstMenu()
    {
        QMenuBar* bar = menuBarOf(m_window);
        if (!bar || !bar->isVisible())
            return;
        const QList<QAction*> menus = bar->actions();
        for (QAction* action : menus) {
            if (action->menu() && action->isVisible() && action->isEnabled()) {
                bar->setActiveAction(action);
                return;
            }
        }
    }

    QWidget* m_window;
    QPointer<QMenu> m_justClosed;
};

} // namespace

namespace AccessKeys {

QString withoutMarkers(QStringView caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            shown += u'&';
            ++i;
        }
    }
    return shown;
}

void dropMarkersWithoutBuddy(QLabel* label)
{
    if (!label || label->buddy() || label->isHidden())
        return;
    const QString text = label->text();
    if (!text.contains(u'&'))
        return;
    const Qt::TextFormat format = label->textFormat();
    if (format != Qt::AutoText || Qt::mightBeRichText(text))
        return;
    label->setText(withoutMarkers(text));
}

void install(QWidget* window)
{
    if (window)
        new AccessKeyCycler(window);
}

} // namespace AccessKeys
