#pragma once

// Steps the GUI tests share: acting inside a modal window while the code under test waits
// in its exec(), and triggering a window's menu action by name. Header-only.

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace GuiSteps {

// The owner of the pending whenModal() timers; it goes with the application.
inline QObject& modalActions()
{
    static QPointer<QObject> owner;
    if (!owner)
        owner = new QObject(QCoreApplication::instance());
    return *owner;
}

// Drops the actions still waiting for their window, so that none outlives the test that
// set it up; call it from init().
inline void cancelModalActions()
{
    qDeleteAll(modalActions().findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly));
}

// Runs action on the active modal window as soon as one that `wanted` accepts is up and
// visible. Gives up after timeoutMs and sets *timedOut, so a window that never opens cannot
// hang the test; a window that opens and stays open is closed then.
inline void whenModal(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> action,
                      bool* timedOut = nullptr, int timeoutMs = 5000)
{
    auto* timer = new QTimer(&modalActions());
    timer->setInterval(5);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && wanted(modal)) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        *waited += timer->interval();
        if (*waited >= timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (timedOut)
                *timedOut = true;
            if (modal)
                modal->close();
        }
    });
    timer->start();
}

// The same for the modal window of that object name; any modal window for an empty name.
inline void whenModal(const QString& name, std::function<void(QWidget*)> action,
                      bool* timedOut = nullptr, int timeoutMs = 5000)
{
    whenModal([name](QWidget* modal) { return name.isEmpty() || modal->objectName() == name; },
              std::move(action), timedOut, timeoutMs);
}

// The same for the first modal window of class T.
template <typename T>
void whenModalOf(std::function<void(T*)> action, bool* timedOut = nullptr, int timeoutMs = 5000)
{
    whenModal([](QWidget* modal) { return qobject_cast<T*>(modal) != nullptr; },
              [action](QWidget* modal) { action(qobject_cast<T*>(modal)); }, timedOut, timeoutMs);
}

// Triggers the window's action of that object name, as its menu entry or shortcut does.
// False, with the reason logged, when the window has no such action or it is disabled:
//     QVERIFY(GuiSteps::triggerAction(window, u"mTadd"_s));
[[nodiscard]] inline bool triggerAction(QWidget* window, const QString& name)
{
    QAction* action = window->findChild<QAction*>(name);
    if (!action) {
        qWarning("no action named %s", qPrintable(name));
        return false;
    }
    if (!action->isEnabled()) {
        qWarning("the action %s is disabled", qPrintable(name));
        return false;
    }
    action->trigger();
    return true;
}

} // namespace GuiSteps
