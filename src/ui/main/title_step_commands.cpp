/*
 * Defines the undo steps. Each step is built with the title list, a callback to show a row, a row
 * and the step text, and keeps the input it was given. Each apply hands that input to the matching
 * TitleList operation on the stored row. ImportTitlesCommand gives its plan to the list on the
 * first apply, then records where the imported titles start and fills its count into its text.
 */
#include "ui/main/title_step_commands.h"

#include <utility>

TitleStepCommand::TitleStepCommand(TitleList& titles, ShowRow showRow, int row, const QString& text)
    : RecordStepCommand(titles, std::move(showRow), row), m_row(row)
{
    setText(text);
}

// selectedRow is the selection when the step was made; apply does not use it and lets
// TitleList::add place the new title.
AddTitleCommand::AddTitleCommand(TitleList& titles, ShowRow showRow, int selectedRow,
                                 const QString& text, const MediaRecord& typed)
    : TitleStepCommand(titles, std::move(showRow), selectedRow, text), m_typed(typed)
{
}

void AddTitleCommand::apply()
{
    titles().add(m_typed);
}

EditTitleCommand::EditTitleCommand(TitleList& titles, ShowRow showRow, int row, const QString& text,
                                   const MediaRecord& typed)
    : TitleStepCommand(titles, std::move(showRow), row, text), m_typed(typed)
{
}

void EditTitleCommand::apply()
{
    titles().edit(row(), m_typed);
}

ChangeTitleCommand::ChangeTitleCommand(TitleList& titles, ShowRow showRow, int row,
                                       const QString& text, const MediaRecord& panel)
    : TitleStepCommand(titles, std::move(showRow), row, text), m_panel(panel)
{
}

void ChangeTitleCommand::apply()
{
    titles().change(row(), m_panel);
}

void ClearTitleCommand::apply()
{
    titles().clear(row());
}

LendTitleCommand::LendTitleCommand(TitleList& titles, ShowRow showRow, int row, const QString& text,
                                   const LendingEntry& typed)
    : TitleStepCommand(titles, std::move(showRow), row, text), m_typed(typed)
{
}

void LendTitleCommand::apply()
{
    titles().lend(row(), m_typed);
}

void ReturnTitleCommand::apply()
{
    titles().returnTitle(row());
}

ReserveTitleCommand::ReserveTitleCommand(TitleList& titles, ShowRow showRow, int row,
                                         const QString& text, const LendingEntry& typed)
    : TitleStepCommand(titles, std::move(showRow), row, text), m_typed(typed)
{
}

void ReserveTitleCommand::apply()
{
    titles().reserve(row(), m_typed);
}

void CancelReservationCommand::apply()
{
    titles().cancelReservation(row());
}

ImportTitlesCommand::ImportTitlesCommand(TitleList& titles, ShowRow showRow, int selectedRow,
                                         const QString& textFormat, TitleImport::Plan plan)
    : TitleStepCommand(titles, std::move(showRow), selectedRow, textFormat),
      m_textFormat(textFormat), m_plan(std::move(plan))
{
}

void ImportTitlesCommand::apply()
{
    // The plan is moved into the list; resetting m_plan leaves a defined empty plan for any later
    // apply.
    const TitleList::ImportChange change = titles().importTitles(std::move(m_plan));
    m_plan = {};
    m_firstRow = change.firstRow;
    // The text gets the total of added and updated titles, e.g. 3 added and 2 updated fill "%1"
    // with 5.
    setText(m_textFormat.arg(change.added + change.updated));
}
