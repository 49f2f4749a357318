#include "ui/pick_lists.h"

#include "store/pick_list_file.h"
#include "store/program_folder.h"
#include "widgets/image_button.h"
#include "widgets/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {
// A list box whose current entry is its selected entry, as the user sees it: Qt gives a
// list focused by keyboard a current row of its own, which would count as a pick.
class PickListBox final : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QListWidget::focusInEvent(event);
        if (selectedItems().isEmpty())
            selectionModel()->clearCurrentIndex();
    }
};
} // namespace

PickLists::PickLists(QWidget* container, const Geometry& geometry, const QList<QLineEdit*>& fields,
                     const QList<ImageButton*>& buttons, const QList<QWidget*>& successors)
    : QObject(container), m_geometry(geometry), m_fields(fields), m_buttons(buttons),
      m_successors(successors)
{
    Q_ASSERT(fields.size() == Count && buttons.size() == Count && successors.size() == Count);
    for (int i = 0; i < Count; ++i) {
        QListWidget* list = new PickListBox(container);
        list->setObjectName(QStringLiteral("lstData(%1)").arg(i));
        list->setProperty("index", i);
        list->setFrameShape(QFrame::Box);
        list->setAutoFillBackground(true);
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, SystemColour::inactiveBorder());
        palette.setColor(QPalette::Text, SystemColour::buttonText());
        list->setPalette(palette);
        list->hide();
        list->installEventFilter(this);
        m_lists.append(list);

        // A pick is a change of the selected entry, by mouse or arrow keys.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, i] {
            const QList<QListWidgetItem*> picked = m_lists[i]->selectedItems();
            if (!picked.isEmpty())
                m_fields[i]->setText(picked.first()->text());
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { hideAll(); });

        m_fields[i]->installEventFilter(this);
        // A click on the button must not take the focus from the field, or every click
        // would reopen the list through the field's focus rule; Tab still reaches it, and
        // Space then works as a click.
        m_buttons[i]->setFocusPolicy(Qt::TabFocus);
        connect(m_buttons[i], &ImageButton::clicked, this, [this, i] { toggleFromButton(i); });
    }
}

void PickLists::hideOnFocusOf(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets) {
        m_hideOnFocus.append(widget);
        widget->installEventFilter(this);
    }
}

void PickLists::hideOnFocusLossOf(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets) {
        m_hideOnFocusLoss.append(widget);
        widget->installEventFilter(this);
    }
}

void PickLists::loadList(const ProgramFolder& folder, const QString& baseName, int index)
{
    QListWidget* list = m_lists.value(index);
    if (!list)
        return;
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(PickListFile::load(folder.pickListFile(baseName)));
}

void PickLists::loadAll(const ProgramFolder& folder)
{
    const QStringList& names = PickListFile::baseNames();
    for (int i = 0; i < Count; ++i)
        loadList(folder, names[i], i);
}

void PickLists::hideAll()
{
    for (int i = 0; i < Count; ++i)
        hideList(i);
}

void PickLists::hideList(int index)
{
    QListWidget* list = m_lists[index];
    if (!list->isVisible())
        return;
    // Hiding a focused list would pass the focus on to the next control in the chain and
    // perhaps open that control's list; hand it back to the list's own field instead.
    if (list->hasFocus()) {
        m_handingFocusBack = true;
        m_fields[index]->setFocus(Qt::OtherFocusReason);
        m_handingFocusBack = false;
    }
    list->hide();
}

QWidget* PickLists::nextAfterField(int index) const
{
    QLineEdit* field = m_fields[index];
    for (QWidget* widget = field->nextInFocusChain(); widget && widget != field;
         widget = widget->nextInFocusChain()) {
        const bool takesTab = (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
                              widget->isVisible() && widget->window() == field->window() &&
                              !widget->focusProxy();
        if (takesTab && widget != m_buttons[index] &&
            !m_lists.contains(qobject_cast<QListWidget*>(widget)))
            return widget;
    }
    return field;
}

int PickLists::shownIndex() const
{
    for (int i = 0; i < Count; ++i) {
        if (m_lists[i]->isVisible())
            return i;
    }
    return -1;
}

void PickLists::place(int index)
{
    m_lists[index]->setGeometry(twipsRect(m_geometry.fieldLeft, m_geometry.shownTop[index],
                                          m_geometry.listWidth, m_geometry.listHeight));
    m_lists[index]->raise();
}

void PickLists::showThroughField(int index)
{
    hideAll();
    place(index);
    m_lists[index]->show();
}

void PickLists::openWithFocus(int index)
{
    if (!m_lists[index]->isVisible()) {
        hideAll();
        place(index);
        m_lists[index]->show();
    }
    m_lists[index]->setFocus(Qt::OtherFocusReason);
}

void PickLists::toggleFromButton(int index)
{
    // Only the keyboard gives the button the focus (Tab, then Space): the list opens with
    // the focus in it, so the arrows can choose at once.
    if (m_buttons[index]->hasFocus()) {
        openWithFocus(index);
        return;
    }
    place(index);
    m_lists[index]->setVisible(!m_lists[index]->isVisible());
    // When the field gains the focus now, its focus rule shows the list again.
    m_fields[index]->setFocus(Qt::OtherFocusReason);
}

bool PickLists::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto fieldIndex = m_fields.indexOf(qobject_cast<QLineEdit*>(watched));
        if (m_handingFocusBack)
            break;
        if (fieldIndex >= 0)
            showThroughField(static_cast<int>(fieldIndex));
        else if (m_hideOnFocus.contains(watched))
            hideAll();
        break;
    }
    case QEvent::FocusOut: {
        if (m_hideOnFocusLoss.contains(watched))
            hideAll();
        else if (const auto index = m_lists.indexOf(qobject_cast<QListWidget*>(watched));
                 index >= 0 && !m_handingFocusBack)
            m_lists[index]->hide();
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto fieldIndex = m_fields.indexOf(qobject_cast<QLineEdit*>(watched));
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        // Down, or Alt+Down as in a combo box, leads from the field into its list.
        if (fieldIndex >= 0 && key->key() == Qt::Key_Down &&
            (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier)) {
            openWithFocus(static_cast<int>(fieldIndex));
            return true;
        }
        if (fieldIndex >= 0 && key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier &&
            m_lists[fieldIndex]->isVisible()) {
            hideList(static_cast<int>(fieldIndex));
            return true;
        }
        const auto index = m_lists.indexOf(qobject_cast<QListWidget*>(watched));
        if (index >= 0 && key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            hideList(static_cast<int>(index));
            return true;
        }
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (index < 0 || !tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            break;
        // A list the mouse put the focus in stands for its field: Tab goes on from the
        // field, past the field's own button, and Shift+Tab goes back to the field.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        const int i = static_cast<int>(index);
        QWidget* target = back ? m_fields[i] : nextAfterField(i);
        hideAll();
        target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    case QEvent::KeyRelease: {
        auto* list = qobject_cast<QListWidget*>(watched);
        const auto index = m_lists.indexOf(list);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter, and the keypad's Enter, which stands in for the separator key.
        if (index >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            hideAll();
            m_successors[index]->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
