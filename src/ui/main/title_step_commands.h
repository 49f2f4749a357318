#pragma once

#include "store/title_list.h"
#include "ui/record_step_command.h"

#include <vector>

// The catalogue's operations as steps on the undo stack, one class for each. Each keeps the
// typed texts it was given, and, once done, only the rows it changed.

class TitleStepCommand : public RecordStepCommand
{
public:
    TitleStepCommand(TitleList& titles, ShowRow showRow, int row, const QString& text);

protected:
    TitleList& titles() const { return static_cast<TitleList&>(list()); }
    int row() const { return m_row; }

private:
    int m_row;
};

class AddTitleCommand final : public TitleStepCommand
{
public:
    AddTitleCommand(TitleList& titles, ShowRow showRow, int selectedRow, const QString& text,
                    const MediaRecord& typed);

protected:
    void apply() override;

private:
    MediaRecord m_typed;
};

class EditTitleCommand final : public TitleStepCommand
{
public:
    EditTitleCommand(TitleList& titles, ShowRow showRow, int row, const QString& text,
                     const MediaRecord& typed);

protected:
    void apply() override;

private:
    MediaRecord m_typed;
};

class ChangeTitleCommand final : public TitleStepCommand
{
public:
    ChangeTitleCommand(TitleList& titles, ShowRow showRow, int row, const QString& text,
                       const MediaRecord& panel);

protected:
    void apply() override;

private:
    MediaRecord m_panel;
};

class ClearTitleCommand final : public TitleStepCommand
{
public:
    using TitleStepCommand::TitleStepCommand;

protected:
    void apply() override;
};

class LendTitleCommand final : public TitleStepCommand
{
public:
    LendTitleCommand(TitleList& titles, ShowRow showRow, int row, const QString& text,
                     const LendingEntry& typed);

protected:
    void apply() override;

private:
    LendingEntry m_typed;
};

class ReturnTitleCommand final : public TitleStepCommand
{
public:
    using TitleStepCommand::TitleStepCommand;

protected:
    void apply() override;
};

class ReserveTitleCommand final : public TitleStepCommand
{
public:
    ReserveTitleCommand(TitleList& titles, ShowRow showRow, int row, const QString& text,
                        const LendingEntry& typed);

protected:
    void apply() override;

private:
    LendingEntry m_typed;
};

class CancelReservationCommand final : public TitleStepCommand
{
public:
    using TitleStepCommand::TitleStepCommand;

protected:
    void apply() override;
};

// textFormat: "%1" stands for the number of titles the import added or updated.
class ImportTitlesCommand final : public TitleStepCommand
{
public:
    ImportTitlesCommand(TitleList& titles, ShowRow showRow, int selectedRow,
                        const QString& textFormat, TitleImport::Plan plan);

    // Where the file's first added or updated title went when first done; -1 for none.
    int firstRow() const { return m_firstRow; }

protected:
    void apply() override;

private:
    QString m_textFormat;
    TitleImport::Plan m_plan; // given to the list when first done
    int m_firstRow = -1;
};
