#pragma once

#include "store/record_list.h"

#include <QUndoCommand>
#include <functional>
#include <optional>

// One change to a record list that can be taken back and done again. The first time, the
// operation runs while the list records what it changed; after that the recorded step is
// put back or applied again, so that the rules run once and the records come back exactly.
// The list's modified flag is left to the stack's clean state.
class RecordStepCommand : public QUndoCommand
{
public:
    // Shows a row of the list (selects it and shows its record); -1 for none.
    using ShowRow = std::function<void(int row)>;

    RecordStepCommand(RecordList& list, ShowRow showRow, int selectedRow);

    void undo() override;
    void redo() override;

    const RecordList::Step& step() const { return m_step; }

protected:
    // The operation itself, as the user asked for it.
    virtual void apply() = 0;
    RecordList& list() const { return m_list; }

private:
    void show(std::optional<quint32> id) const;

    RecordList& m_list;
    ShowRow m_showRow;
    std::optional<quint32> m_selectedBefore;
    RecordList::Step m_step;
    bool m_applied = false;
};
