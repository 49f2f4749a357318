#include "ui/main/title_commands.h"

#include "lang/message_texts.h"
#include "lang/texts.h"
#include "services/platform_services.h"
#include "store/title_list.h"
#include "ui/dialogs/title_dialog.h"
#include "ui/main/detail_panel.h"
#include "ui/main/title_selection.h"
#include "ui/main/title_step_commands.h"

#include <QUndoStack>

TitleCommands::TitleCommands(const CatalogueParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts)
{
}

void TitleCommands::add()
{
    // The file counts its records in 16 bits: a title beyond that could never be saved, so
    // it is refused before anything is typed.
    if (m_parts.titles.isFull()) {
        const MessageTexts& texts = m_parts.texts.messages();
        m_parts.services.message(m_parts.window,
                                 texts.text(TextKey::CatalogueFull).arg(MediaRecord::MaxTitles),
                                 MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    TitleDialog dialog(TitleDialog::Mode::Add, m_parts.folder, m_parts.services, m_parts.texts,
                       m_parts.window);
    dialog.setNumber(QString::number(m_parts.titles.nextNumber()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const BusyPointer busy(m_parts.services);
    m_parts.undoStack.push(
        new AddTitleCommand(m_parts.titles, m_parts.showRow, m_parts.selection.row(),
                            stepText(TextKey::StepAddTitle, -1), dialog.enteredTitle()));
}

void TitleCommands::edit()
{
    const int row = m_parts.selection.require();
    if (row < 0)
        return;
    TitleDialog dialog(TitleDialog::Mode::Edit, m_parts.folder, m_parts.services, m_parts.texts,
                       m_parts.window);
    dialog.setRecord(m_parts.titles.title(row));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const BusyPointer busy(m_parts.services);
    // The dialog is modal, so the selection is still the title it was opened for. The
    // detail panel keeps showing the old texts until the title is shown again.
    const int selected = m_parts.selection.row();
    m_parts.undoStack.push(new EditTitleCommand(m_parts.titles, m_parts.showRow, selected,
                                                stepText(TextKey::StepEditTitle, selected),
                                                dialog.enteredTitle()));
}

void TitleCommands::change()
{
    const int row = m_parts.selection.require();
    if (row < 0)
        return;
    m_parts.undoStack.push(new ChangeTitleCommand(m_parts.titles, m_parts.showRow, row,
                                                  stepText(TextKey::StepChangeTitle, row),
                                                  m_parts.panel.enteredTitle()));
}

void TitleCommands::clear()
{
    // The panel keeps showing the former texts, so a Change right after puts them back.
    const int row = m_parts.selection.require();
    if (row < 0)
        return;
    m_parts.undoStack.push(new ClearTitleCommand(m_parts.titles, m_parts.showRow, row,
                                                 stepText(TextKey::StepClearTitle, row)));
}

QString TitleCommands::stepText(qint16 key, int row) const
{
    const QString number = row < 0 ? QString::number(m_parts.titles.nextNumber())
                                   : m_parts.titles.title(row).text(MediaField::number);
    return m_parts.texts.messages().text(key).arg(number);
}
