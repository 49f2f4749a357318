/*
 * Runs the client book, a modal dialog that lists the clients of the clients file and edits them.
 * Its controls come from the Controls table, with a tree view over a RecordTableModel of
 * m_clients. Picking a row fills the form fields, and Add and Change are pushed as undo steps that
 * change m_clients. A RecoveryWriter follows the list's change signals. Every close passes through
 * done(), which asks about saving first. The constructor's order matters: the columns exist before
 * relabelling, and the undo stack exists before offerRecoveryCopy() resets it.
 */
#include "ui/dialogs/client_book_window.h"

#include "history/history_recorder.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "lang/window_messages.h"
#include "models/record_table_model.h"
#include "relabel/window_language.h"
#include "services/layout_settings.h"
#include "services/pick_target.h"
#include "services/platform_services.h"
#include "store/client_column_rule.h"
#include "store/media_record.h"
#include "store/recovery_copy.h"
#include "ui/dialogs/history_window.h"
#include "ui/file_steps.h"
#include "ui/form_controls.h"
#include "ui/record_step_command.h"
#include "ui/search_strip.h"
#include "ui/undo_actions.h"
#include "widgets/access_keys.h"
#include "widgets/accessible_names.h"
#include "widgets/digit_key_filter.h"
#include "widgets/image_button.h"
#include "widgets/twips.h"
#include "widgets/up_down_arrows.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QUndoStack>

using namespace Qt::StringLiterals;

using namespace FormControls;

namespace {

// Undo step that adds the client typed into the fields; the text given is the step's name, set
// through QUndoCommand::setText for the undo actions to show.
class AddClientCommand final : public RecordStepCommand
{
public:
    AddClientCommand(ClientList& clients, ShowRow showRow, int selectedRow, const QString& text,
                     const ClientRecord& typed)
        : RecordStepCommand(clients, std::move(showRow), selectedRow), m_typed(typed)
    {
        setText(text);
    }

protected:
    // The cast holds because the constructor accepts only a ClientList as the list.
    void apply() override { static_cast<ClientList&>(list()).add(m_typed); }

private:
    // Held by value, so editing the fields after the push does not change what redo adds again.
    ClientRecord m_typed;
};

// Undo step that overwrites the client at one row with the values typed into the fields.
class ChangeClientCommand final : public RecordStepCommand
{
public:
    ChangeClientCommand(ClientList& clients, ShowRow showRow, int row, const QString& text,
                        const ClientRecord& typed)
        : RecordStepCommand(clients, std::move(showRow), row), m_row(row), m_typed(typed)
    {
        setText(text);
    }

protected:
    void apply() override { static_cast<ClientList&>(list()).confirm(m_row, m_typed); }

private:
    // The row is fixed when the step is pushed, and apply() always confirms into that row.
    int m_row;
    ClientRecord m_typed;
};

// The window's controls in creation order, which is also the Tab order.
constexpr ControlRow Controls[] = {
    {u"lblLab(0)", Kind::Caption, 120, 120, 1695, 255, u"&Hledání:", 67, u"txtSearch"},
    {u"txtSearch", Kind::Text, 1920, 120, 2055, 225, u"", 0, nullptr},
    {u"lblLab(1)", Kind::Caption, 4080, 120, 1695, 255, u"Ve &sloupci::", 68, u"txtCols"},
    {u"txtCols", Kind::Digits, 5880, 120, 360, 225, u"1", 0, nullptr},
    {u"UpDown1", Kind::Custom, 6241, 120, 255, 225, u"", 0, nullptr},
    {u"imgSearch", Kind::Picture, 6720, 90, 240, 240, u"search", 0, nullptr},
    {u"lblLab(2)", Kind::Caption, 7200, 120, 1095, 255, u"Klientů:", 83, nullptr},
    {u"lblKlientu", Kind::Figure, 8400, 120, 975, 225, u"0", 0, nullptr},
    {u"lvClient", Kind::Custom, 120, 480, 9255, 4095, u"", 0, nullptr},
    {u"lblLab(3)", Kind::Caption, 120, 4680, 1695, 255, u"Příj&mení:", 92, u"txtSurname"},
    {u"txtSurname", Kind::Text, 1920, 4680, 5175, 225, u"", 0, nullptr},
    {u"lblLab(4)", Kind::Caption, 120, 4920, 1695, 255, u"&Jméno:", 93, u"txtName"},
    {u"txtName", Kind::Text, 1920, 4920, 5175, 225, u"", 0, nullptr},
    {u"lblLab(5)", Kind::Caption, 120, 5160, 1695, 255, u"&Ulice:", 94, u"txtStreet"},
    {u"txtStreet", Kind::Text, 1920, 5160, 5175, 225, u"", 0, nullptr},
    {u"lblLab(6)", Kind::Caption, 120, 5400, 1695, 255, u"&Město:", 95, u"txtCity"},
    {u"txtCity", Kind::Text, 1920, 5400, 5175, 225, u"", 0, nullptr},
    {u"lblLab(7)", Kind::Caption, 120, 5640, 1695, 255, u"P&sč:", 96, u"txtPsc"},
    {u"txtPsc", Kind::Text, 1920, 5640, 2055, 225, u"", 0, nullptr},
    {u"lblLab(8)", Kind::Caption, 120, 5880, 1695, 255, u"&Telefon:", 97, u"txtPhone"},
    {u"txtPhone", Kind::Text, 1920, 5880, 5175, 225, u"", 0, nullptr},
    {u"lblLab(9)", Kind::Caption, 120, 6120, 1695, 255, u"P&oznámka:", 98, u"txtNote"},
    {u"txtNote", Kind::Note, 1920, 6120, 5175, 465, u"", 0, nullptr},
    {u"cmdAdd", Kind::Button, 7320, 4680, 1935, 375, u"Přid&at", 99, nullptr},
    {u"cmdEdit", Kind::Button, 7320, 5040, 1935, 375, u"Pot&vrzení změn", 100, nullptr},
    {u"cmdClear", Kind::Button, 7320, 5400, 1935, 375, u"V&yčistit", 101, nullptr},
    {u"cmdUse", Kind::Button, 7320, 5880, 1935, 375, u"&Použít", 102, nullptr},
    {u"cmdCancel", Kind::Button, 7320, 6240, 1935, 375, u"&Zavřít", 103, nullptr},
};

// The list spans 120 to 9375 across, leaving a 135-twip margin to this width. The lowest button
// ends at 6240 + 375 = 6615, which is 225 above this height.
constexpr int ClientWidth = 9510;  // twips
constexpr int ClientHeight = 6840; // twips

// One list column: its built-in header, its width in twips (turned into pixels in setUpList) and
// the language key its header is relabelled from.
struct ColumnDefinition
{
    const char16_t* header;
    // Summed over all columns, the widths come to 12900 twips, which is wider than the 9255-twip
    // list.
    int widthTwips;
    int key;
};

// The order here is the model's column order, and the header indices that sortByHeader receives
// follow it.
constexpr ColumnDefinition Columns[ClientBookWindow::ColumnCount] = {
    {u"ID", 960, 36},     {u"Přijmení", 1800, 84}, {u"Jméno", 1800, 85},   {u"Ulice", 1800, 86},
    {u"Město", 1560, 87}, {u"Psč", 780, 88},       {u"Telefon", 1800, 89}, {u"Poznámka", 2400, 41},
};

// Compilation fails if this table and the search-column rule stop agreeing on the number of
// columns.
static_assert(ClientColumnRule::Last == ClientBookWindow::ColumnCount);

// Shown when the main window's own text cannot be found (the book opened on its own).

const QColor CounterColour(0x00, 0x00, 0xC0);

} // namespace

ClientBookWindow::ClientBookWindow(const ProgramFolder& folder, PlatformServices& services,
                                   Texts& texts, QWidget* parent, LayoutSettings* layout)
    : QDialog(parent), m_folder(folder), m_services(services), m_texts(texts), m_layout(layout)
{
    setObjectName(QStringLiteral("frmClients"));
    setLanguageKey(this, 104);
    setWindowTitle(QStringLiteral("  Kniha klientů půjčovny..."));
    setUpDialog(this, ClientWidth, ClientHeight);

    // Start-up: the columns must exist before the language is applied, since their
    // headers are relabelled from the keys they keep.
    BusyPointer busy(m_services);
    // Cleared before the recovery connections below exist, so this reset never reaches the writer.
    m_clients.setModified(false);
    // Creates m_model and m_list, which setUpList and relabelWindow need.
    buildControls();
    setUpList();
    relabelWindow(this, m_texts, m_services);
    // Must come before offerRecoveryCopy(), which calls resetClean on the stack made here.
    setUpUndo();
    AccessibleNames::nameControls(
        this, {{QStringLiteral("UpDown1"), texts.text(TextKey::ColumnStepName)},
               {QStringLiteral("lvClient"), texts.text(TextKey::ClientListName)}});
    AccessKeys::install(this);
    // Undoing back to the saved clients leaves nothing to recover either.
    m_recovery =
        new RecoveryWriter(m_folder.clientsFile(), ClientRecord::FieldCount, m_clients, this);
    // The flag's signal covers the switch between saved and unsaved. The row signals below also
    // report each later edit.
    connect(&m_clients, &RecordList::modifiedChanged, m_recovery,
            [this](bool modified) { modified ? m_recovery->changed() : m_recovery->discard(); });
    for (const auto changed :
         {&RecordList::rowChanged, &RecordList::rowInserted, &RecordList::rowRemoved})
        connect(&m_clients, changed, m_recovery, &RecoveryWriter::changed);
    // The saved file is read first, and only then is a waiting recovery copy offered over it.
    loadClients();
    offerRecoveryCopy();
    m_clients.resetSearch();
    // Runs after setUpList has set the default widths, so remembered widths take their place.
    if (m_layout)
        m_layout->restoreClientBook(*this, *m_list->header());
}

ClientBookWindow::~ClientBookWindow()
{
    // The clients go before the list that shows them, which closing still asks for rows.
    m_list->setModel(nullptr);
}

// The book lives on the stack only for this call. exec() blocks until it closes, and the picked
// client is copied out before it is destroyed.
std::optional<PickedClient> ClientBookWindow::pickClient(QWidget* parent,
                                                         const ProgramFolder& folder,
                                                         PlatformServices& services, Texts& texts,
                                                         qint16 target, LayoutSettings* layout)
{
    ClientBookWindow book(folder, services, texts, parent, layout);
    book.setPickTarget(target);
    book.exec();
    return book.pickedClient();
}

// Makes the model before the controls so that setUpList can attach it. It then wires the buttons,
// the search strip and the column field.
void ClientBookWindow::buildControls()
{
    QList<RecordTableModel::Column> columns;
    for (const ColumnDefinition& column : Columns)
        columns.append({QString::fromUtf16(column.header), column.widthTwips, column.key});
    m_model = new RecordTableModel(m_clients, columns, this);

    NamedControls controls;
    // Only the two Custom rows reach this factory, so any row that is not lvClient gets the
    // up-down arrows of UpDown1.
    build(this, Controls, m_services, controls, [this](QWidget* parent, const ControlRow& row) {
        if (QStringView(row.name) == u"lvClient")
            return static_cast<QWidget*>(new QTreeView(parent));
        return makeUpDown(parent);
    });

    const auto field = [&controls](const char16_t* name) { return controls.find<QLineEdit>(name); };
    m_list = controls.find<QTreeView>(u"lvClient");
    m_search = field(u"txtSearch");
    m_columnField = field(u"txtCols");
    // Must stay in ClientField order from surname. showSelectedRow and enteredClient map entry i
    // to field surname + i.
    m_fields = {field(u"txtSurname"), field(u"txtName"), field(u"txtStreet"),
                field(u"txtCity"),    field(u"txtPsc"),  field(u"txtPhone")};
    m_note = controls.find<QPlainTextEdit>(u"txtNote");
    m_counterLabel = controls.find<QLabel>(u"lblKlientu");
    fillWithFieldColour(m_counterLabel, CounterColour);
    auto* searchButton = controls.find<ImageButton>(u"imgSearch");
    searchButton->setToolTip(QStringLiteral("Vyhledat"));

    const auto button = [&controls](const char16_t* name) {
        return controls.find<QPushButton>(name);
    };
    connect(button(u"cmdAdd"), &QPushButton::clicked, this, &ClientBookWindow::addClient);
    connect(button(u"cmdEdit"), &QPushButton::clicked, this, &ClientBookWindow::confirmChanges);
    connect(button(u"cmdClear"), &QPushButton::clicked, this, &ClientBookWindow::clearFields);
    connect(button(u"cmdUse"), &QPushButton::clicked, this, &ClientBookWindow::useClient);
    connect(button(u"cmdCancel"), &QPushButton::clicked, this, &QDialog::reject);

    // The column and empty-search text are fetched by lambdas, so each search reads the column
    // field as it is at that moment.
    m_searchStrip = new SearchStrip(
        m_search, searchButton, m_services, this,
        {&m_clients, [this] { return searchColumn(); }, [this] { return emptySearchText(); }});
    // Does what selectRow does, and also moves focus to the list so the found row can be stepped
    // from by keyboard.
    connect(m_searchStrip, &SearchStrip::found, this, [this](int row) {
        const QModelIndex index = m_model->index(row, 0);
        m_list->scrollTo(index);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        m_list->setFocus(Qt::OtherFocusReason);
        showSelectedRow();
    });
    // Each edit of the column field is corrected to the rule and restarts the search.
    connect(m_columnField, &QLineEdit::textChanged, this, &ClientBookWindow::applyColumnRule);
    // The arrow keys in the column field step it, as the up-down control beside it does.
    m_columnField->installEventFilter(this);
    // Keeps the figure beside the caption in step with the list's own counter.
    connect(&m_clients, &ClientList::counterChanged, this,
            [this](int counter) { m_counterLabel->setText(QString::number(counter)); });
}

// The arrows step the same column field as Up and Down typed in it.
QWidget* ClientBookWindow::makeUpDown(QWidget* parent)
{
    auto* upDown = new UpDownArrows(parent);
    // Shares the list's inactive-border background.
    setColours(upDown, QPalette::Button, SystemColour::inactiveBorder(), QPalette::ButtonText,
               SystemColour::buttonText());
    connect(upDown, &UpDownArrows::stepped, this, &ClientBookWindow::stepColumn);
    return upDown;
}

// Sets the tree up as a flat, read-only list with one selected row at a time.
void ClientBookWindow::setUpList()
{
    m_list->setModel(m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAllColumnsShowFocus(true);
    setColours(m_list, QPalette::Base, SystemColour::inactiveBorder(), QPalette::Text,
               SystemColour::windowText());

    // Sorting follows the book's own direction flags, not the header's toggle.
    m_list->setSortingEnabled(false);
    QHeaderView* header = m_list->header();
    // Clickable sections are needed for sectionClicked, even though the view's own sorting is off.
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(true);
    // Widths are kept in twips and converted with px, so that 960 twips for ID scale with the
    // screen.
    for (int column = 0; column < ColumnCount; ++column)
        header->resizeSection(column, px(m_model->columnWidthTwips(column)));
    header->setSortIndicator(0, Qt::AscendingOrder);

    // The list chooses the direction, and the indicator is then copied from sortOrder so it always
    // shows what the list did.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        m_clients.sortByHeader(column);
        m_list->header()->setSortIndicator(column, m_clients.sortOrder());
    });
    // Mouse clicks refill the fields here, and keyboard moves refill them through the KeyRelease
    // filter.
    connect(m_list, &QTreeView::clicked, this, &ClientBookWindow::showSelectedRow);
    m_list->installEventFilter(this);

    // The selected client's lending history, from the list's context menu.
    auto* history = new QAction(m_texts.text(TextKey::ClientHistory), m_list);
    // Named so that the relabelling and access-key code can find the action.
    history->setObjectName(u"mClientHistory"_s);
    m_list->addAction(history);
    // Shows the list's actions, here only the history entry, as its context menu.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(history, &QAction::triggered, this, &ClientBookWindow::showClientHistory);
}

// Opens the lending history, filtered to the selected client's ID. It reads the history file
// beside the catalogue file and does nothing when no row is selected.
void ClientBookWindow::showClientHistory()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const ClientRecord client = m_clients.client(row);
    HistoryFilter filter;
    filter.client = client.text(ClientField::id);
    HistoryWindow window(m_folder, m_services, m_texts,
                         HistoryRecorder::pathBeside(m_folder.catalogueFile()), filter, this);
    window.exec();
}

// Asks only when a copy is waiting. Yes restores it into the list, and any other answer sets it
// aside.
void ClientBookWindow::offerRecoveryCopy()
{
    const QString file = m_folder.clientsFile();
    if (!RecoveryCopy::isWaiting(file))
        return;
    const MessageAnswer answer =
        m_services.message(this, m_texts.text(TextKey::RestoreClientsRecoveryCopy),
                           MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageAnswer::Yes) {
        // Kept under a name of its own, so that the next opening does not ask again.
        RecoveryCopy::setAside(file, QDateTime::currentDateTime());
        return;
    }
    // The report from reading the copy is shown the same way as that of a normal load.
    const ClientsFile::Contents read = m_clients.restore(RecoveryCopy::pathOf(file));
    // The restored changes are in no step: no undo leads back to the saved file.
    m_undoStack->resetClean();
    FileSteps::reportLoad(this, m_services, m_texts.messages(), read.report);
}

// Sets the flag first, so the done() that follows skips the save question and does not discard the
// copy written here.
FileResult ClientBookWindow::endFromOutside()
{
    m_endedFromOutside = true;
    return m_recovery->writeLast();
}

// Load problems go through reportLoad, which decides what the user is told.
void ClientBookWindow::loadClients()
{
    const ClientsFile::Contents read = m_clients.load(m_folder.clientsFile());
    FileSteps::reportLoad(this, m_services, m_texts.messages(), read.report);
}

// Refills the fields after keys in the list, and turns Up and Down in the column field into steps.
bool ClientBookWindow::eventFilter(QObject* watched, QEvent* event)
{
    // KeyRelease comes after the key press has moved the selection, so the fields show the new
    // row.
    if (watched == m_list && event->type() == QEvent::KeyRelease) {
        showSelectedRow();
    } else if (watched == m_columnField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Up steps by +1 and Down by -1. Returning true keeps the key from the field itself.
            stepColumn(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// -1 when nothing is selected. Single selection means the first selected row is the only one.
int ClientBookWindow::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Copies the selected client into the fields. With nothing selected, the fields keep what they
// hold.
void ClientBookWindow::showSelectedRow()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const ClientRecord client = m_clients.client(row);
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(client.fieldText(static_cast<int>(ClientField::surname) + i));
    // The note goes through noteForField, unlike the single-line fields, before it reaches the
    // multi-line edit.
    m_note->setPlainText(noteForField(client.value(ClientField::note)));
}

// Builds a fresh record from the fields. Only surname to phone and the note are set here.
ClientRecord ClientBookWindow::enteredClient() const
{
    ClientRecord client;
    for (int i = 0; i < m_fields.size(); ++i)
        client.setField(static_cast<int>(ClientField::surname) + i, m_fields[i]->text());
    client.set(ClientField::note, noteForRecord(m_note));
    return client;
}

// Refuses when the list is full. Otherwise it pushes an add step, which QUndoStack applies at
// once.
void ClientBookWindow::addClient()
{
    // The clients file counts its records in 16 bits: one more could never be saved.
    if (m_clients.isFull()) {
        m_services.message(this, m_texts.messages().text(TextKey::ClientBookFull),
                           MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    BusyPointer busy(m_services);
    // The step is named with the counter plus one, so a book holding 41 clients names its step 42.
    const QString text =
        m_texts.messages().text(TextKey::StepAddClient).arg(m_clients.counter() + 1);
    // The callback lets the step select the row it touched; the current selection is passed along
    // with it.
    m_undoStack->push(new AddClientCommand(
        m_clients, [this](int row) { selectRow(row); }, selectedRow(), text, enteredClient()));
}

// Needs a selected row. The step is named with that client's ID, taken before the change.
void ClientBookWindow::confirmChanges()
{
    const int row = selectedRow();
    if (row < 0) {
        m_services.message(this, WindowMessages::text(m_texts, WindowMessages::SelectClientFirst),
                           MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const QString text = m_texts.messages()
                             .text(TextKey::StepChangeClient)
                             .arg(m_clients.client(row).value(ClientField::id));
    m_undoStack->push(new ChangeClientCommand(
        m_clients, [this](int row) { selectRow(row); }, row, text, enteredClient()));
}

// Selects and shows a row a step points at. Negative rows are ignored.
void ClientBookWindow::selectRow(int row)
{
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_list->scrollTo(index);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    showSelectedRow();
}

// Steps are kept only while the book is open. Beyond 500, QUndoStack drops the oldest steps.
void ClientBookWindow::setUpUndo()
{
    m_undoStack = new QUndoStack(this);
    m_undoStack->setUndoLimit(500);
    auto* undo = new QAction(this);
    auto* redo = new QAction(this);
    undo->setObjectName(QStringLiteral("clientUndo"));
    redo->setObjectName(QStringLiteral("clientRedo"));
    // Added to the dialog so that their shortcuts work while the book has focus.
    addAction(undo);
    addAction(redo);
    const Texts& texts = m_texts;
    new UndoActions(*m_undoStack, m_clients, this, undo, redo,
                    {texts.text(TextKey::MenuUndo), texts.text(TextKey::MenuRedo),
                     texts.text(TextKey::MenuUndoStep), texts.text(TextKey::MenuRedoStep)});
}

// Empties the fields only. The selection and the list stay as they are.
void ClientBookWindow::clearFields()
{
    for (QLineEdit* field : std::as_const(m_fields))
        field->clear();
    m_note->clear();
}

// Needs a selected row. accept() runs done(), so the save question can still stop the close.
void ClientBookWindow::useClient()
{
    const int row = selectedRow();
    if (row < 0) {
        m_services.message(this, WindowMessages::text(m_texts, WindowMessages::SelectClientFirst),
                           MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const ClientRecord client = m_clients.client(row);
    const qint16 target = m_pickTarget;
    // Targets outside the client field groups still close the book, but hand nothing back.
    if (target >= mMain::LendDialogClient && target <= mMain::PanelReserveClient) {
        m_picked = PickedClient{client.text(ClientField::id),
                                client.text(ClientField::surname) + QLatin1Char(' ') +
                                    client.text(ClientField::name),
                                client.text(ClientField::phone), target};
    }
    accept();
    // A closing the save question cancelled hands nothing over.
    if (isVisible())
        m_picked.reset();
}

int ClientBookWindow::searchColumn() const
{
    // The rule turns the field's text into the column the search strip looks in.
    return ClientColumnRule::searchColumn(m_columnField->text());
}

void ClientBookWindow::applyColumnRule()
{
    // The text is rewritten only when the rule returns a correction.
    if (const std::optional<QString> text = ClientColumnRule::corrected(m_columnField->text()))
        m_columnField->setText(*text);
    m_clients.resetSearch();
}

void ClientBookWindow::stepColumn(int delta)
{
    // Setting the text fires textChanged, so the stepped value also passes through
    // applyColumnRule.
    m_columnField->setText(ClientColumnRule::stepped(m_columnField->text(), delta));
}

// The empty-search notice is the catalogue window's text, so one language entry serves both.
QString ClientBookWindow::emptySearchText() const
{
    // Fetched through a lambda each time the search strip needs it.
    return WindowMessages::text(m_texts, WindowMessages::NoSearchText);
}

// Returns whether the close may go ahead. Cancel keeps the book open. An answer that is neither
// Yes nor Cancel closes without saving and drops the recovery copy.
bool ClientBookWindow::saveBeforeClosing()
{
    // An unchanged list, or an end from outside, closes without asking.
    if (!m_clients.isModified() || m_endedFromOutside)
        return true;
    const MessageAnswer answer = m_services.askYesNoCancel(
        this, WindowMessages::text(m_texts, WindowMessages::SaveClientsBeforeClosing),
        m_texts.messages().text(TextKey::CancelClosing));
    if (answer == MessageAnswer::Cancel)
        return false;
    if (answer != MessageAnswer::Yes) {
        m_recovery->discard();
        return true;
    }
    // A save that fails, or is not wanted over another program's change, keeps the window
    // open, so that no client is lost.
    return FileSteps::save(this, m_services, m_texts.messages(), TextKey::ClientsNotSaved,
                           [this](bool overwriteChanged) {
                               return m_clients.save(m_folder.clientsFile(), overwriteChanged);
                           });
}

// The layout is saved only when the close actually goes ahead.
void ClientBookWindow::done(int result)
{
    if (!saveBeforeClosing())
        return;
    if (m_layout)
        m_layout->saveClientBook(*this, *m_list->header());
    QDialog::done(result);
}
