/*
 * Walks a window's Tab chain and reads, through Qt's accessibility interface, the name each
 * reachable control gives to assistive technology. unnamedStops and sharedNames each rebuild that
 * chain with focusChain and then filter it, so both judge the same set of stops.
 */
#include "support/accessibility_check.h"

#include <QAccessible>
#include <QMap>
#include <QWidget>

namespace AccessibilityCheck {

QString nameOf(QWidget* control)
{
    // Null when Qt has no accessible interface for the widget; the name is then empty, and
    // unnamedStops lists that control.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QList<Stop> focusChain(QWidget* window)
{
    QList<Stop> stops;
    // The focus chain is circular, so starting after window and stopping on return to it visits
    // each widget once; a null next link ends the walk early.
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        // Widgets of another top-level window are dropped, and so is a widget with a focus proxy,
        // because Tab lands on the proxy instead.
        const bool reached = widget->window() == window && widget->isVisibleTo(window) &&
                             widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
                             !widget->focusProxy();
        if (reached)
            stops.append({widget, widget->objectName(), nameOf(widget)});
    }
    return stops;
}

QStringList unnamedStops(QWidget* window)
{
    QStringList unnamed;
    const QList<Stop> stops = focusChain(window);
    for (const Stop& stop : stops) {
        // A name of spaces only counts as empty.
        if (stop.name.trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1 (%2)").arg(
                stop.objectName, QString::fromLatin1(stop.widget->metaObject()->className())));
    }
    return unnamed;
}

QStringList sharedNames(QWidget* window)
{
    // QMap keeps its keys sorted, so the report comes out in name order rather than Tab order.
    QMap<QString, QStringList> byName;
    const QList<Stop> stops = focusChain(window);
    for (const Stop& stop : stops) {
        const QString name = stop.name.trimmed();
        if (!name.isEmpty())
            byName[name].append(stop.objectName);
    }
    QStringList shared;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it.value().size() > 1)
            shared.append(QStringLiteral("%1: %2").arg(it.key(), it.value().join(u", ")));
    }
    return shared;
}

} // namespace AccessibilityCheck
