/*
 * Runs the lending and reservation commands on the selected title. Lend and Reserve first ask
 * through LendingDialog, then push an undoable command and copy the typed values into the detail
 * panel's fields. Return and Cancel reservation push their command at once and empty those fields.
 * The panel's client book buttons lead to pickClientForPanel, which copies the picked client into
 * the matching group of panel fields. showLoans reports the row chosen in the loans window through
 * titleChosen.
 */
#include "ui/main/lending_commands.h"

#include "lang/message_texts.h"
#include "lang/texts.h"
#include "lang/window_messages.h"
#include "services/pick_target.h"
#include "services/platform_services.h"
#include "store/title_list.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_dialog.h"
#include "ui/dialogs/loans_window.h"
#include "ui/main/detail_panel.h"
#include "ui/main/title_selection.h"
#include "ui/main/title_step_commands.h"

#include <QUndoStack>
#include <optional>

namespace {

// Each order must match the texts that lend() and reserve() pass to showInPanel: date, until,
// client ID, name, contact, with no "until" for a reservation.
constexpr MediaField LendingFields[] = {MediaField::lentDate, MediaField::lentUntil,
                                        MediaField::lentClientId, MediaField::lentTo,
                                        MediaField::lentContact};
constexpr MediaField ReservationFields[] = {MediaField::reservedDate, MediaField::reservedClientId,
                                            MediaField::reservedFor, MediaField::reservedContact};

// The dialog over the selected title: nothing when no title is selected (the user is told)
// or the dialog was closed without its action.
std::optional<LendingEntry> askAboutSelectedTitle(const CatalogueParts& parts,
                                                  LendingDialog::Kind kind)
{
    const int row = parts.selection.require();
    if (row < 0)
        return std::nullopt;
    LendingDialog dialog(kind, parts.titles.title(row), parts.folder, parts.services, parts.texts,
                         parts.window);
    // The selection is checked again after the modal dialog; if it was lost in the meantime, the
    // entry is dropped and nothing changes.
    if (dialog.exec() != QDialog::Accepted || parts.selection.row() < 0)
        return std::nullopt;
    return dialog.entry();
}

} // namespace

LendingCommands::LendingCommands(const CatalogueParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts)
{
}

void LendingCommands::lend()
{
    const std::optional<LendingEntry> typed =
        askAboutSelectedTitle(m_parts, LendingDialog::Kind::Lend);
    if (!typed)
        return;
    const BusyPointer busy(m_parts.services);
    const int row = m_parts.selection.row();
    // QUndoStack::push runs the command's redo at once, so the titles change here and Undo can
    // take the step back.
    m_parts.undoStack.push(new LendTitleCommand(m_parts.titles, m_parts.showRow, row,
                                                stepText(TextKey::StepLendTitle, row), *typed));
    showInPanel(LendingFields,
                {typed->date, typed->until, typed->clientId, typed->name, typed->contact});
}

void LendingCommands::returnTitle()
{
    const int row = m_parts.selection.row();
    if (row < 0)
        return;
    m_parts.undoStack.push(new ReturnTitleCommand(m_parts.titles, m_parts.showRow, row,
                                                  stepText(TextKey::StepReturnTitle, row)));
    // An empty list empties every lending field, because QStringList::value returns an empty
    // string for any index past the end.
    showInPanel(LendingFields, {});
}

void LendingCommands::reserve()
{
    const std::optional<LendingEntry> typed =
        askAboutSelectedTitle(m_parts, LendingDialog::Kind::Reserve);
    if (!typed)
        return;
    const BusyPointer busy(m_parts.services);
    const int row = m_parts.selection.row();
    m_parts.undoStack.push(new ReserveTitleCommand(
        m_parts.titles, m_parts.showRow, row, stepText(TextKey::StepReserveTitle, row), *typed));
    showInPanel(ReservationFields, {typed->date, typed->clientId, typed->name, typed->contact});
}

void LendingCommands::cancelReservation()
{
    const int row = m_parts.selection.row();
    if (row < 0)
        return;
    m_parts.undoStack.push(new CancelReservationCommand(
        m_parts.titles, m_parts.showRow, row, stepText(TextKey::StepCancelReservation, row)));
    showInPanel(ReservationFields, {});
}

QString LendingCommands::stepText(qint16 key, int row) const
{
    // arg fills the step text's placeholder with the title's number, so each step in the undo menu
    // names the title it changed.
    return m_parts.texts.messages().text(key).arg(
        m_parts.titles.title(row).value(MediaField::number));
}

void LendingCommands::showInPanel(std::span<const MediaField> fields, const QStringList& texts)
{
    // The panel shows the texts as typed: Change cleans them when it stores them.
    for (size_t i = 0; i < fields.size(); ++i)
        m_parts.panel.setText(fields[i], texts.value(static_cast<qsizetype>(i)));
}

void LendingCommands::pickClientForPanel(qint16 pickTarget)
{
    const std::optional<PickedClient> client = ClientBookWindow::pickClient(
        m_parts.window, m_parts.folder, m_parts.services, m_parts.texts, pickTarget);
    if (!client)
        return;
    const bool lending = client->target == mMain::PanelLendClient;
    // Targets other than the two panel groups belong to the dialogs, which fill their own fields,
    // so the panel is left as it is.
    if (!lending && client->target != mMain::PanelReserveClient)
        return; // the dialogs fill their own fields
    m_parts.panel.setText(lending ? MediaField::lentClientId : MediaField::reservedClientId,
                          client->id);
    m_parts.panel.setText(lending ? MediaField::lentTo : MediaField::reservedFor, client->name);
    m_parts.panel.setText(lending ? MediaField::lentContact : MediaField::reservedContact,
                          client->contact);
}

void LendingCommands::showLoans(bool onlyOverdue)
{
    const TitleList& titles = m_parts.titles;
    // The window gets the list's row count and a row accessor; the row it returns is emitted for
    // the main window to select.
    const std::optional<qsizetype> chosen = LoansWindow::chooseTitle(
        m_parts.window, m_parts.folder, m_parts.services, m_parts.texts,
        WindowMessages::text(m_parts.texts, WindowMessages::AllFiles), titles.count(),
        [&titles](qsizetype row) -> const TextRecord& { return titles.record(int(row)); },
        onlyOverdue);
    if (chosen)
        emit titleChosen(static_cast<int>(*chosen));
}
