#include "relabel/relabel.h"

#include "lang/message_texts.h"
#include "widgets/access_keys.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>
#include <optional>

namespace {

QString tagOf(const QObject* object)
{
    return object->property(LanguageKey::TagProperty).toString();
}

// A tag read as a whole ("0115", "115"); nothing for an empty or non-numeric tag or one
// beyond 16 bits, and the element then keeps its text.
std::optional<qint16> wholeKey(const QString& text)
{
    return LanguageFile::keyFromText(QStringView(text).trimmed());
}

// The number a text begins with; 0 when it begins with none or the number is beyond 16 bits.
qint16 leadingKey(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    return LanguageFile::keyFromText(text.sliced(start, i - start)).value_or(0);
}

// Widgets whose children are their own parts (viewports, scroll bars, the calendar's
// month menu, a combo box's popup) rather than controls of the window.
bool isWholeControl(const QWidget* widget)
{
    if (qobject_cast<const QScrollArea*>(widget))
        return false;
    return qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QCalendarWidget*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           qobject_cast<const QProgressBar*>(widget);
}

class Relabeller final
{
public:
    explicit Relabeller(const LanguageFile& language) : m_language(language) {}

    // Whether the element of that key takes a text from the file: the keys of the program's
    // own range keep their built-in text when the file has none for them.
    bool replaces(int key) const
    {
        return !MessageTexts::isOwnKey(key) || m_language.contains(static_cast<qint16>(key));
    }

    void window(QWidget* window)
    {
        if (const std::optional<qint16> key = wholeKey(tagOf(window)); key && replaces(*key))
            window->setWindowTitle(m_language.text(*key));
        children(window);
    }

private:
    // Depth first in creation order, which is the window's own order of controls.
    void children(QWidget* parent)
    {
        // Over a copy, so that nothing done on the way changes the list under the loop.
        for (QObject* object : QObjectList(parent->children())) {
            if (auto* widget = qobject_cast<QWidget*>(object))
                control(widget);
        }
    }

    void control(QWidget* widget)
    {
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            menuEntries(bar->actions());
            return;
        }
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            menuEntries(menu->actions());
            return;
        }
        // Another window (a dialog kept as a child) re-labels itself when it loads.
        if (widget->isWindow())
            return;

        if (qobject_cast<QPushButton*>(widget)) {
            if (const std::optional<qint16> key = wholeKey(tagOf(widget)); key && replaces(*key))
                static_cast<QPushButton*>(widget)->setText(m_language.text(*key));
            return;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (const std::optional<qint16> key = wholeKey(tagOf(widget)); key && replaces(*key)) {
                label->setText(m_language.text(*key));
                AccessKeys::dropMarkersWithoutBuddy(label);
            }
            return;
        }
        if (auto* toolBar = qobject_cast<QToolBar*>(widget)) {
            toolBarButtons(toolBar);
            return;
        }
        if (qobject_cast<QTreeView*>(widget) || qobject_cast<QTableView*>(widget)) {
            columns(static_cast<QAbstractItemView*>(widget));
            return;
        }
        otherControl(widget);
        if (!isWholeControl(widget))
            children(widget);
    }

    void menuEntries(const QList<QAction*>& actions)
    {
        for (QAction* action : actions) {
            if (m_done.contains(action))
                continue;
            m_done.insert(action);
            menuEntry(action);
            if (QMenu* menu = action->menu())
                menuEntries(menu->actions());
        }
    }

    // Every menu entry has a help-context number, 0 unless given, and is looked up by it.
    void menuEntry(QAction* action)
    {
        QVariant number = action->property(LanguageKey::HelpContextProperty);
        if (!number.isValid() && action->menu())
            number = action->menu()->property(LanguageKey::HelpContextProperty);
        qint16 key = 0;
        if (number.isValid()) {
            bool ok = false;
            const int value = number.toInt(&ok);
            if (!ok || value != static_cast<qint16>(value))
                return;
            key = static_cast<qint16>(value);
        }
        if (!replaces(key))
            return;
        const QString text = m_language.text(key);
        // A menu entry whose caption is "-" is a separator; any other caption makes a
        // separator an ordinary entry (key 1 holds "-" for the separators to stay). A
        // separator keeps no text: the style would draw it at the line's left.
        const bool separator = !action->menu() && text == u"-";
        if (!action->menu())
            action->setSeparator(separator);
        action->setText(separator ? QString() : text);
    }

    // The key of a toolbar button is its tag followed by its position (1 for the first).
    void toolBarButtons(QToolBar* toolBar)
    {
        const QList<QAction*> actions = toolBar->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const std::optional<qint16> key = wholeKey(tagOf(actions[i]) + QString::number(i + 1));
            if (key && replaces(*key))
                actions[i]->setToolTip(m_language.text(*key));
        }
    }

    void columns(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        for (int section = 0; section < model->columnCount(); ++section) {
            const QVariant stored =
                model->headerData(section, Qt::Horizontal, LanguageKey::ColumnKeyRole);
            qint16 key = 0;
            if (stored.isValid()) {
                bool ok = false;
                const int value = stored.toInt(&ok);
                if (!ok || value != static_cast<qint16>(value))
                    continue;
                key = static_cast<qint16>(value);
            }
            if (replaces(key))
                model->setHeaderData(section, Qt::Horizontal, m_language.text(key),
                                     Qt::DisplayRole);
        }
    }

    // Check boxes, image buttons, text fields, list boxes, panels and whatever else: the
    // caption key is the number the tag begins with, and members of control arrays also
    // get a tooltip key from the tag followed by their index. Of these kinds only buttons
    // with a caption (check and option boxes, tool buttons) and group boxes (their title)
    // show a caption; image buttons, text fields (their content is data), list boxes,
    // tab widgets, scroll areas and panels have none. Their parts are still walked.
    void otherControl(QWidget* widget)
    {
        const QString tag = tagOf(widget);
        const qint16 captionKey = leadingKey(tag);
        if (captionKey > 0 && replaces(captionKey)) {
            if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                group->setTitle(m_language.text(captionKey));
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                       button && !button->inherits("ImageButton")) {
                button->setText(m_language.text(captionKey));
            }
        }

        const QVariant index = widget->property(LanguageKey::IndexProperty);
        if (!index.isValid())
            return;
        bool ok = false;
        const int member = index.toInt(&ok);
        if (!ok)
            return;
        const qint16 toolTipKey = leadingKey(QString(tag + QString::number(member)));
        if (toolTipKey > 0 && replaces(toolTipKey))
            widget->setToolTip(m_language.text(toolTipKey));
    }

    const LanguageFile& m_language;
    QSet<QAction*> m_done;
};

} // namespace

void applyLanguage(QWidget* window, const LanguageFile& language)
{
    if (window)
        Relabeller(language).window(window);
}
