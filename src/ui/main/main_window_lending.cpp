#include "platform/pick_target.h"
#include "platform/platform_services.h"
#include "platform/record_table_model.h"
#include "store/row_marks.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_dialog.h"
#include "ui/main/main_window.h"

#include <iterator>
#include <optional>

// Lending, returning and reservations, and the client book of the detail panel.

namespace {

// In the order of the dialogs' fields; the panel shows each in the field of its number.
constexpr MediaField LendingFields[] = {MediaField::lentDate, MediaField::lentUntil,
                                        MediaField::lentClientId, MediaField::lentTo,
                                        MediaField::lentContact};
constexpr MediaField ReservationFields[] = {MediaField::reservedDate, MediaField::reservedClientId,
                                            MediaField::reservedFor, MediaField::reservedContact};

template <size_t N> void emptyFields(MediaRecord& record, const MediaField (&fields)[N])
{
    for (const MediaField field : fields)
        record.set(field, QStringView());
}

} // namespace

void MainWindow::lendTitle()
{
    if (requireSelection() < 0)
        return;
    LendingDialog dialog(LendingDialog::Kind::Lend, MediaRecord(model()->row(selectedRow()).record),
                         programFolder(), services(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int row = selectedRow();
    if (row < 0)
        return;

    BusyPointer busy(services());
    const LendingDialog::Entry entry = dialog.entry();
    const QString typed[] = {entry.date, entry.until, entry.clientId, entry.to, entry.contact};
    MediaRecord record(model()->row(row).record);
    for (size_t i = 0; i < std::size(LendingFields); ++i)
        record.set(LendingFields[i], cleanText(typed[i]));
    model()->setRecord(row, record);
    // Lent marks even when every field was left empty: the user said it is lent.
    model()->setMarks(row, marksFor(TitleStatus::Lent));
    setModified(true);
    recountLent();
    // The panel shows the texts as typed; Change would clean them when it stores them.
    for (size_t i = 0; i < std::size(LendingFields); ++i)
        setPanelText(LendingFields[i], typed[i]);
}

void MainWindow::returnTitle()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    MediaRecord record(model()->row(row).record);
    emptyFields(record, LendingFields);
    model()->setRecord(row, record);
    for (const MediaField field : LendingFields)
        setPanelText(field, QString());
    model()->setMarks(
        row, marksFor(hasReservationFields(record) ? TitleStatus::Reserved : TitleStatus::Free));
    // A return is a change like any other: it is offered for saving and the lent counter
    // follows it.
    setModified(true);
    recountLent();
}

void MainWindow::reserveTitle()
{
    if (requireSelection() < 0)
        return;
    LendingDialog dialog(LendingDialog::Kind::Reserve,
                         MediaRecord(model()->row(selectedRow()).record), programFolder(),
                         services(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int row = selectedRow();
    if (row < 0)
        return;

    BusyPointer busy(services());
    const LendingDialog::Entry entry = dialog.entry();
    const QString typed[] = {entry.date, entry.clientId, entry.to, entry.contact};
    MediaRecord record(model()->row(row).record);
    for (size_t i = 0; i < std::size(ReservationFields); ++i)
        record.set(ReservationFields[i], cleanText(typed[i]));
    model()->setRecord(row, record);
    // Bold, in the lent colour while the title is lent; the icon stays as it was.
    RowMarks marks = model()->row(row).marks;
    marks.bold = true;
    marks.foreground =
        marksFor(hasLendingFields(record) ? TitleStatus::Lent : TitleStatus::Reserved).foreground;
    model()->setMarks(row, marks);
    setModified(true);
    for (size_t i = 0; i < std::size(ReservationFields); ++i)
        setPanelText(ReservationFields[i], typed[i]);
}

void MainWindow::cancelReservation()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    MediaRecord record(model()->row(row).record);
    emptyFields(record, ReservationFields);
    model()->setRecord(row, record);
    for (const MediaField field : ReservationFields)
        setPanelText(field, QString());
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
