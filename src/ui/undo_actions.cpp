/*
 * Drives a window's undo and redo actions. Each action first goes to the focused, editable text
 * field's own history when that field has a step to take, and otherwise to the QUndoStack.
 * showTexts keeps the actions' enabled state and labels in step with the stack's index. The list's
 * modified flag mirrors the stack's clean state in both directions, and replacing the list's rows
 * clears the stack.
 */
#include "ui/undo_actions.h"

#include "store/record_list.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <QWidget>

namespace {

// The text field with the focus inside the window, when it can take back (or do again)
// typing of its own.
QWidget* editingField(QWidget* window, bool redo)
{
    // Focus outside the window, or no focus at all, sends the action to the stack.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !window->isAncestorOf(focus))
        return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // A read-only field, or one with nothing to take back, falls through to the stack, so Undo
        // in an untouched field undoes the last record step.
        if (!line->isReadOnly() && (redo ? line->isRedoAvailable() : line->isUndoAvailable()))
            return line;
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) {
        const QTextDocument* document = text->document();
        if (!text->isReadOnly() &&
            (redo ? document->isRedoAvailable() : document->isUndoAvailable()))
            return text;
    }
    return nullptr;
}

} // namespace

UndoActions::UndoActions(QUndoStack& stack, RecordList& list, QWidget* window, QAction* undo,
                         QAction* redo, const Texts& texts)
    : QObject(window), m_stack(stack), m_window(window), m_texts(texts), m_undo(undo), m_redo(redo)
{
    m_undo->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                          QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace)});
    connect(m_undo, &QAction::triggered, this, &UndoActions::undo);
    connect(m_redo, &QAction::triggered, this, &UndoActions::redo);
    connect(&m_stack, &QUndoStack::indexChanged, this, &UndoActions::showTexts);
    // Leaving the clean index marks the list modified, and returning to it clears the mark.
    connect(&m_stack, &QUndoStack::cleanChanged, &list,
            [&list](bool clean) { list.setModified(!clean); });
    // A save clears the flag: the step it saved is the clean one from then on.
    connect(&list, &RecordList::modifiedChanged, &m_stack, [this](bool modified) {
        // Only a false value acts; a true one, including the one raised by the cleanChanged
        // handler above, leaves the stack as it is.
        if (!modified)
            m_stack.setClean();
    });
    // Rows read anew have new ids: no step before applies to them.
    connect(&list, &RecordList::rowsReplaced, &m_stack, [this] { m_stack.clear(); });
    // Gives the actions their state and labels before the stack has changed at all.
    showTexts();
}

void UndoActions::setTexts(const Texts& texts)
{
    m_texts = texts;
    showTexts();
}

void UndoActions::showTexts()
{
    if (!m_undo || !m_redo)
        return;
    const bool canUndo = m_stack.canUndo();
    const bool canRedo = m_stack.canRedo();
    m_undo->setEnabled(canUndo);
    m_redo->setEnabled(canRedo);
    // The step pattern takes the command's text as its argument, so a pattern "Undo %1" with undo
    // text "Delete" gives "Undo Delete"; with nothing to undo the plain label is shown.
    m_undo->setText(canUndo ? m_texts.undoStep.arg(m_stack.undoText()) : m_texts.undo);
    m_redo->setText(canRedo ? m_texts.redoStep.arg(m_stack.redoText()) : m_texts.redo);
}

void UndoActions::undo()
{
    if (QWidget* field = editingField(m_window, false)) {
        // editingField returns only a QLineEdit or a QPlainTextEdit, so the else branch always
        // holds the latter.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->undo();
        else
            static_cast<QPlainTextEdit*>(field)->undo();
        return;
    }
    m_stack.undo();
}

void UndoActions::redo()
{
    if (QWidget* field = editingField(m_window, true)) {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->redo();
        else
            static_cast<QPlainTextEdit*>(field)->redo();
        return;
    }
    m_stack.redo();
}
