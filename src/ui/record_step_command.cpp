#include "ui/record_step_command.h"

#include <utility>

RecordStepCommand::RecordStepCommand(RecordList& list, ShowRow showRow, int selectedRow)
    : m_list(list), m_showRow(std::move(showRow))
{
    if (list.isValidRow(selectedRow))
        m_selectedBefore = list.idOf(selectedRow);
}

void RecordStepCommand::redo()
{
    if (!m_applied) {
        // The window shows what the operation did itself the first time.
        m_list.beginStep();
        apply();
        m_step = m_list.endStep();
        m_applied = true;
        return;
    }
    m_list.redoStep(m_step);
    show(m_step.firstId() ? m_step.firstId() : m_selectedBefore);
}

void RecordStepCommand::undo()
{
    m_list.undoStep(m_step);
    // The title that was selected before, which for a change is the changed one.
    show(m_selectedBefore ? m_selectedBefore : m_step.firstId());
}

void RecordStepCommand::show(std::optional<quint32> id) const
{
    if (m_showRow)
        m_showRow(id ? m_list.rowOf(*id) : -1);
}
