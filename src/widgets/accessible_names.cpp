/*
 * Gives assistive-technology names to a window's controls in passes over one list of its child
 * widgets: names set by an earlier run are cleared, each caption's buddy is named from the
 * caption, the listed entries are applied, and controls left without any name take their tooltip.
 * giveName sets the name unconditionally, so a later pass overrides an earlier one for the same
 * control. It also marks each name with a property, which is how the next run knows what to clear,
 * and copies the name to the part that takes the focus.
 */
#include "widgets/accessible_names.h"

#include "widgets/access_keys.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

namespace {
// Marks the names given here, so that a later run works them out afresh.
constexpr char NamedHereProperty[] = "accessibleNameFromWindow";

void giveName(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
    control->setProperty(NamedHereProperty, true);
    // A composite control (a calendar) takes the keyboard focus in one of its parts.
    QWidget* part = control->focusProxy();
    // Follows the proxy chain to the innermost part, the one that actually receives the keyboard
    // focus.
    while (part && part->focusProxy())
        part = part->focusProxy();
    // A part's name set elsewhere is kept; only a part with no name, or one named by an earlier
    // run here, is renamed.
    if (part && part != control &&
        (part->accessibleName().isEmpty() || part->property(NamedHereProperty).toBool())) {
        part->setAccessibleName(name);
        part->setProperty(NamedHereProperty, true);
    }
}

} // namespace

namespace AccessibleNames {

QString fromCaption(QStringView caption)
{
    // Trimming before and after the colons handles a blank before the colon: "&Název :" becomes
    // "Název :", then "Název ", then "Název".
    QString name = AccessKeys::withoutMarkers(caption).trimmed();
    while (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

QString nameOf(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

void nameControls(QWidget* window, const QList<Name>& names)
{
    if (!window)
        return;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Clearing first means a control whose caption or tooltip has gone loses its old name, and
        // the tooltip pass sees it as unnamed again.
        if (widget->property(NamedHereProperty).toBool()) {
            widget->setAccessibleName(QString());
            widget->setProperty(NamedHereProperty, false);
        }
    }

    for (QWidget* widget : widgets) {
        const auto* caption = qobject_cast<QLabel*>(widget);
        if (caption && caption->buddy())
            giveName(caption->buddy(), fromCaption(caption->text()));
    }

    for (const Name& entry : names) {
        QWidget* control = window->findChild<QWidget*>(entry.control);
        if (!control)
            continue;
        QString text = entry.text;
        // Text without "%1" is used as it is; a missing `from` control fills "%1" with an empty
        // string.
        if (!entry.from.isEmpty() && text.contains(u"%1")) {
            QWidget* from = window->findChild<QWidget*>(entry.from);
            text = text.arg(from ? nameOf(from) : QString());
        }
        giveName(control, text);
    }

    for (QWidget* widget : widgets) {
        // nameOf also covers names Qt derives itself, such as a button's text, so those controls
        // keep theirs.
        if (widget->isWindow() || widget->toolTip().isEmpty() ||
            !widget->accessibleName().isEmpty() || !nameOf(widget).isEmpty())
            continue;
        giveName(widget, widget->toolTip());
    }
}

} // namespace AccessibleNames
