#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>

class QUndoStack;
class QWidget;
class RecordList;

// Undo and redo over a window's undo stack: two actions with the usual keys (Alt+Backspace;
// Ctrl+Shift+Z and Shift+Alt+Backspace), enabled when there is a step to take back or do
// again, whose texts name it. In a text field that has typing to take back, the keys undo
// the typing first, as the field itself would. The list's modified flag follows the stack:
// back at the last saved step, nothing is left to save; a save marks the step saved.
class UndoActions final : public QObject
{
    Q_OBJECT

public:
    struct Texts
    {
        QString undo;     // with nothing to take back
        QString redo;     // with nothing to do again
        QString undoStep; // "%1": the step's text
        QString redoStep;
    };

    // The actions are the window's menu entries; they get their keys here.
    UndoActions(QUndoStack& stack, RecordList& list, QWidget* window, QAction* undo, QAction* redo,
                const Texts& texts = {});

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    // The texts again, as the language file gave them to the menu.
    void setTexts(const Texts& texts);

private:
    void showTexts();
    void undo();
    void redo();

    QUndoStack& m_stack;
    QWidget* m_window;
    Texts m_texts;
    // The window's children may go before its stack, which empties itself as it goes.
    QPointer<QAction> m_undo;
    QPointer<QAction> m_redo;
};
