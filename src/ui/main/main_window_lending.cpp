#include "platform/pick_target.h"
#include "platform/platform_services.h"
#include "platform/record_table_model.h"
#include "store/row_marks.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_dialog.h"
#include "ui/main/main_window.h"

#include <optional>

// Lending, returning and reservations, and the client book of the detail panel.

namespace {

// In the order of the dialogs' fields; the panel shows each in the field of its number.
constexpr MediaField LendingFields[] = {MediaField::lentDate, MediaField::lentUntil,
                                        MediaField::lentClientId, MediaField::lentTo,
                                        MediaField::lentContact};
constexpr MediaField ReservationFields[] = {MediaField::reservedDate, MediaField::reservedClientId,
                                            MediaField::reservedFor, MediaField::reservedContact};

struct DialogAnswer
{
    int row;
    LendingDialog::Entry entry;
};

// Opens the lending or reservation dialog over the selected title. Nothing when no title is
// selected (the user is told), the dialog was closed without its action or the selection
// has gone meanwhile.
std::optional<DialogAnswer> askAboutSelectedTitle(MainWindow& window, LendingDialog::Kind kind)
{
    if (window.requireSelection() < 0)
        return std::nullopt;
    LendingDialog dialog(kind, MediaRecord(window.model()->row(window.selectedRow()).record),
                         window.programFolder(), window.services(), &window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int row = window.selectedRow();
    if (row < 0)
        return std::nullopt;
    return DialogAnswer{row, dialog.entry()};
}

// Stores the typed texts, cleaned, into the row's fields and shows them in the panel as
// typed: Change would clean them when it stores them. Returns the stored record.
template <size_t N>
MediaRecord storeTyped(MainWindow& window, int row, const MediaField (&fields)[N],
                       const QString (&typed)[N])
{
    MediaRecord record(window.model()->row(row).record);
    for (size_t i = 0; i < N; ++i)
        record.set(fields[i], cleanText(typed[i]));
    window.model()->setRecord(row, record);
    for (size_t i = 0; i < N; ++i)
        window.setPanelText(fields[i], typed[i]);
    return record;
}

// Empties the fields in the row's record and in the panel. Returns the stored record.
template <size_t N>
MediaRecord emptyFields(MainWindow& window, int row, const MediaField (&fields)[N])
{
    MediaRecord record(window.model()->row(row).record);
    for (const MediaField field : fields)
        record.set(field, QStringView());
    window.model()->setRecord(row, record);
    for (const MediaField field : fields)
        window.setPanelText(field, QString());
    return record;
}

} // namespace

void MainWindow::lendTitle()
{
    const std::optional<DialogAnswer> answer =
        askAboutSelectedTitle(*this, LendingDialog::Kind::Lend);
    if (!answer)
        return;

    BusyPointer busy(services());
    const LendingDialog::Entry& entry = answer->entry;
    const QString typed[] = {entry.date, entry.until, entry.clientId, entry.to, entry.contact};
    storeTyped(*this, answer->row, LendingFields, typed);
    // Lent marks even when every field was left empty: the user said it is lent.
    model()->setMarks(answer->row, marksFor(TitleStatus::Lent));
    setModified(true);
    recountLent();
}

void MainWindow::returnTitle()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const MediaRecord record = emptyFields(*this, row, LendingFields);
    model()->setMarks(
        row, marksFor(hasReservationFields(record) ? TitleStatus::Reserved : TitleStatus::Free));
    // A return is a change like any other: it is offered for saving and the lent counter
    // follows it.
    setModified(true);
    recountLent();
}

void MainWindow::reserveTitle()
{
    const std::optional<DialogAnswer> answer =
        askAboutSelectedTitle(*this, LendingDialog::Kind::Reserve);
    if (!answer)
        return;

    BusyPointer busy(services());
    const LendingDialog::Entry& entry = answer->entry;
    const QString typed[] = {entry.date, entry.clientId, entry.to, entry.contact};
    const MediaRecord record = storeTyped(*this, answer->row, ReservationFields, typed);
    // Bold, in the lent colour while the title is lent; the icon stays as it was.
    RowMarks marks = model()->row(answer->row).marks;
    marks.bold = true;
    marks.foreground =
        marksFor(hasLendingFields(record) ? TitleStatus::Lent : TitleStatus::Reserved).foreground;
    model()->setMarks(answer->row, marks);
    setModified(true);
}

void MainWindow::cancelReservation()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const MediaRecord record = emptyFields(*this, row, ReservationFields);
    // A lent title keeps its lent marks.
    if (!hasLendingFields(record))
        model()->setMarks(row, marksFor(TitleStatus::Free));
    setModified(true);
    recountLent();
}

void MainWindow::openClientBook(qint16 target)
{
    const std::optional<PickedClient> client =
        ClientBookWindow::pickClient(this, programFolder(), services(), target);
    if (!client)
        return;
    switch (client->target) {
    case mMain::PanelLendClient:
        setPanelText(MediaField::lentClientId, client->id);
        setPanelText(MediaField::lentTo, client->name);
        setPanelText(MediaField::lentContact, client->contact);
        break;
    case mMain::PanelReserveClient:
        setPanelText(MediaField::reservedClientId, client->id);
        setPanelText(MediaField::reservedFor, client->name);
        setPanelText(MediaField::reservedContact, client->contact);
        break;
    default:
        // The lending and reservation dialogs fill their own fields.
        break;
    }
}
