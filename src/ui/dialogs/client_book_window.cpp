#include "ui/dialogs/client_book_window.h"

#include "lang/message_texts.h"
#include "lang/window_language.h"
#include "platform/access_keys.h"
#include "platform/accessible_names.h"
#include "platform/digit_key_filter.h"
#include "platform/image_button.h"
#include "platform/pick_target.h"
#include "platform/platform_services.h"
#include "platform/record_table_model.h"
#include "platform/twips.h"
#include "platform/up_down_arrows.h"
#include "store/clients_file.h"
#include "store/media_record.h"
#include "ui/form_controls.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

using namespace FormControls;

namespace {

enum class Kind
{
    Caption, // right-aligned light grey label
    Counter, // dark blue figure on the field colour
    Text,    // borderless text field
    Digits,  // text field that takes digits only
    Note,    // multi-line text field
    UpDown,  // the arrows that step the column number
    Search,  // the search picture
    List,
    Button,
    Message, // hidden label holding a message text
};

struct Control
{
    const char16_t* name;
    Kind kind;
    int left, top, width, height; // twips
    const char16_t* text;         // caption, field text, or tooltip of the search picture
    int key;                      // language key; 0: none
    const char16_t* buddy;        // the field a caption's access key leads to
};

// The window's controls in creation order, which is also the Tab order.
constexpr Control Controls[] = {
    {u"lblLab(0)", Kind::Caption, 120, 120, 1695, 255, u"&Hledání:", 67, u"txtSearch"},
    {u"txtSearch", Kind::Text, 1920, 120, 2055, 225, u"", 0, nullptr},
    {u"lblLab(1)", Kind::Caption, 4080, 120, 1695, 255, u"Ve &sloupci::", 68, u"txtCols"},
    {u"txtCols", Kind::Digits, 5880, 120, 360, 225, u"1", 0, nullptr},
    {u"UpDown1", Kind::UpDown, 6241, 120, 255, 225, u"", 0, nullptr},
    {u"imgSearch", Kind::Search, 6720, 90, 240, 240, u"Vyhledat", 0, nullptr},
    {u"lblLab(2)", Kind::Caption, 7200, 120, 1095, 255, u"Klientů:", 83, nullptr},
    {u"lblKlientu", Kind::Counter, 8400, 120, 975, 225, u"0", 0, nullptr},
    {u"lvClient", Kind::List, 120, 480, 9255, 4095, u"", 0, nullptr},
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
    {u"lblMGS(0)", Kind::Message, 120, 6600, 4695, 255,
     u"Nejdříve si musíte zvolit záznam se který chcete pracovat", 90, nullptr},
    {u"lblMGS(1)", Kind::Message, 4560, 6600, 3975, 255,
     u"Chcete uložit databázi klientů před uzavřením?", 91, nullptr},
    // No key of their own: a language file that lacks them must not blank these messages.
    {u"lblMGS(2)", Kind::Message, 120, 6600, 4695, 255,
     u"Databázi klientů se nepodařilo uložit, okno zůstává otevřené.", 0, nullptr},
    {u"lblMGS(3)", Kind::Message, 120, 6600, 4695, 255,
     u"Kniha klientů je plná: víc než 32767 klientů neumí soubor klientů uložit.", 0, nullptr},
};

constexpr int ClientWidth = 9510;  // twips
constexpr int ClientHeight = 6840; // twips

struct ColumnDefinition
{
    const char16_t* header;
    int widthTwips;
    int key;
};

constexpr ColumnDefinition Columns[ClientBookWindow::ColumnCount] = {
    {u"ID", 960, 36},     {u"Přijmení", 1800, 84}, {u"Jméno", 1800, 85},   {u"Ulice", 1800, 86},
    {u"Město", 1560, 87}, {u"Psč", 780, 88},       {u"Telefon", 1800, 89}, {u"Poznámka", 2400, 41},
};

constexpr qint64 FirstColumn = 1;
constexpr qint64 LastColumn = ClientBookWindow::ColumnCount;

// Shown when the main window's own text cannot be found (the book opened on its own).
constexpr const char16_t* EmptySearchDefault = u"Nebyl zadán text pro hledání.";

const QColor CounterColour(0x00, 0x00, 0xC0);

QString text(const char16_t* literal)
{
    return QStringView(literal).toString();
}

// A client row shows in the window-text colour; it has no icon.
RowMarks clientMarks()
{
    RowMarks marks;
    marks.foreground = SystemColour::windowText().rgb() & 0xFFFFFF;
    marks.iconKey.clear();
    return marks;
}

// The number a text begins with, as the column field reads it; 0 for none. Numbers too
// long to matter count as the largest.
qint64 leadingNumber(QStringView text)
{
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        number = qMin<qint64>(number * 10 + (c.unicode() - u'0'), 1'000'000);
    }
    return number;
}

QString toShownNote(QString stored)
{
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return stored;
}

// Line breaks are stored as the files keep them, CR LF.
QString toStoredNote(QString shown)
{
    shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return shown;
}

} // namespace

ClientBookWindow::ClientBookWindow(const ProgramFolder& folder, PlatformServices& services,
                                   QWidget* parent)
    : QDialog(parent), m_folder(folder), m_services(services)
{
    setObjectName(QStringLiteral("frmClients"));
    setLanguageKey(this, 104);
    setWindowTitle(QStringLiteral("  Kniha klientů půjčovny..."));
    setUpDialog(this, ClientWidth, ClientHeight);
    m_ascending.fill(true);

    // Start-up: the columns must exist before the language is applied, since their
    // headers are relabelled from the keys they keep.
    BusyPointer busy(m_services);
    m_modified = false;
    buildControls();
    setUpList();
    relabelWindow(this, m_folder, m_services);
    const MessageTexts texts = MessageTexts::forFolder(m_folder);
    AccessibleNames::nameControls(
        this, {{QStringLiteral("UpDown1"), texts.text(TextKey::ColumnStepName)},
               {QStringLiteral("lvClient"), texts.text(TextKey::ClientListName)}});
    AccessKeys::install(this);
    loadClients();
    m_searchPos = 0;
}

ClientBookWindow::~ClientBookWindow() = default;

std::optional<PickedClient> ClientBookWindow::pickClient(QWidget* parent,
                                                         const ProgramFolder& folder,
                                                         PlatformServices& services, qint16 target)
{
    mMain::pickTarget = target;
    ClientBookWindow book(folder, services, parent);
    book.exec();
    return book.pickedClient();
}

void ClientBookWindow::buildControls()
{
    NamedControls controls;

    for (const Control& control : Controls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case Kind::Caption: {
            QLabel* label = makeCaption(this, text(control.text));
            if (control.buddy)
                controls.setBuddyLater(label, text(control.buddy));
            widget = label;
            break;
        }
        case Kind::Counter: {
            auto* label = new QLabel(text(control.text), this);
            fillWithFieldColour(label, CounterColour);
            m_counterLabel = label;
            widget = label;
            break;
        }
        case Kind::Text:
            widget = makeEntryField(this, text(control.text));
            break;
        case Kind::Digits: {
            QLineEdit* field = makeEntryField(this, text(control.text));
            DigitKeyFilter::install(field, m_services);
            widget = field;
            break;
        }
        case Kind::Note:
            m_note = makeNoteField(this);
            widget = m_note;
            break;
        case Kind::UpDown: {
            auto* upDown = new UpDownArrows(this);
            setColours(upDown, QPalette::Button, SystemColour::inactiveBorder(),
                       QPalette::ButtonText, SystemColour::buttonText());
            connect(upDown, &UpDownArrows::stepped, this, &ClientBookWindow::stepColumn);
            widget = upDown;
            break;
        }
        case Kind::Search: {
            auto* button = new ImageButton(this);
            button->setImageKey(QStringLiteral("search"));
            button->setToolTip(text(control.text));
            m_searchButton = button;
            widget = button;
            break;
        }
        case Kind::List:
            m_list = new QTreeView(this);
            widget = m_list;
            break;
        case Kind::Button:
            // Enter in the search field searches and does nothing else.
            widget = makeButton(this, text(control.text));
            break;
        case Kind::Message: {
            auto* label = new QLabel(text(control.text), this);
            label->hide();
            m_messages.append(label);
            widget = label;
            break;
        }
        }

        controls.add(widget, text(control.name),
                     twipsRect(control.left, control.top, control.width, control.height),
                     control.key);
    }
    controls.linkBuddies();

    const auto field = [&controls](const char16_t* name) { return controls.find<QLineEdit>(name); };
    m_search = field(u"txtSearch");
    m_columnField = field(u"txtCols");
    m_fields = {field(u"txtSurname"), field(u"txtName"), field(u"txtStreet"),
                field(u"txtCity"),    field(u"txtPsc"),  field(u"txtPhone")};
    const auto button = [&controls](const char16_t* name) {
        return controls.find<QPushButton>(name);
    };

    connect(button(u"cmdAdd"), &QPushButton::clicked, this, &ClientBookWindow::addClient);
    connect(button(u"cmdEdit"), &QPushButton::clicked, this, &ClientBookWindow::confirmChanges);
    connect(button(u"cmdClear"), &QPushButton::clicked, this, &ClientBookWindow::clearFields);
    connect(button(u"cmdUse"), &QPushButton::clicked, this, &ClientBookWindow::useClient);
    connect(button(u"cmdCancel"), &QPushButton::clicked, this, &QDialog::reject);

    connect(m_searchButton, &ImageButton::clicked, this, &ClientBookWindow::search);
    connect(m_searchButton, &ImageButton::rightReleased, this, [this] { m_searchPos = 0; });
    connect(m_columnField, &QLineEdit::textChanged, this, &ClientBookWindow::applyColumnRule);
    m_search->installEventFilter(this);
    // The arrow keys in the column field step it, as the up-down control beside it does.
    m_columnField->installEventFilter(this);
}

void ClientBookWindow::setUpList()
{
    QList<RecordTableModel::Column> columns;
    for (const ColumnDefinition& column : Columns)
        columns.append({text(column.header), column.widthTwips, column.key});
    m_model = new RecordTableModel(columns, this);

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

    // Sorting follows the window's own direction flags, not the header's toggle.
    m_list->setSortingEnabled(false);
    QHeaderView* header = m_list->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(true);
    for (int column = 0; column < ColumnCount; ++column)
        header->resizeSection(column, px(m_model->columnWidthTwips(column)));
    m_model->sort(0, Qt::AscendingOrder);
    header->setSortIndicator(0, Qt::AscendingOrder);

    connect(header, &QHeaderView::sectionClicked, this, &ClientBookWindow::sortByColumn);
    connect(m_list, &QTreeView::clicked, this, &ClientBookWindow::showSelectedRow);
    m_list->installEventFilter(this);
}

void ClientBookWindow::loadClients()
{
    ClientsFile::Contents contents = ClientsFile::load(m_folder.clientsFile());
    std::vector<RecordTableModel::Row> rows;
    rows.reserve(contents.records.size());
    for (ClientRecord& record : contents.records)
        rows.push_back({std::move(record), clientMarks()});
    const int count = static_cast<int>(rows.size());
    m_model->resetRows(std::move(rows));
    // The next id comes from the counter, so it never stays below the rows shown.
    setCounter(qMax(contents.counter, count));
}

bool ClientBookWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_list && type == QEvent::KeyRelease) {
        showSelectedRow();
    } else if (watched == m_columnField && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepColumn(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    } else if (watched == m_search && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            // Only an Enter pressed here searches: the release of the Enter that closed
            // the empty-search message must not ask again.
            if (type == QEvent::KeyPress) {
                m_enterPressedInSearch = true;
            } else if (m_enterPressedInSearch) {
                m_enterPressedInSearch = false;
                search();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

int ClientBookWindow::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ClientBookWindow::showSelectedRow()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const TextRecord& record = m_model->row(row).record;
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(record.fieldText(static_cast<int>(ClientField::surname) + i));
    m_note->setPlainText(toShownNote(record.fieldText(static_cast<int>(ClientField::note))));
}

ClientRecord ClientBookWindow::recordFromFields(ClientRecord record) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        record.setField(static_cast<int>(ClientField::surname) + i, cleanText(m_fields[i]->text()));
    record.set(ClientField::note, cleanText(toStoredNote(m_note->toPlainText())));
    return record;
}

void ClientBookWindow::addClient()
{
    // The clients file counts its records in 16 bits: one more could never be saved.
    if (m_model->rowCount() >= ClientRecord::MaxClients || m_counter >= ClientRecord::MaxClients) {
        m_services.message(this, messageText(3), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    BusyPointer busy(m_services);
    const int id = m_counter + 1;
    ClientRecord record;
    record.set(ClientField::id, QString::number(id));
    m_model->addRow({recordFromFields(record), clientMarks()});
    setCounter(id);
    m_modified = true;
}

void ClientBookWindow::confirmChanges()
{
    const int row = selectedRow();
    if (row < 0) {
        m_services.message(this, messageText(0), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    m_model->setRecord(row, recordFromFields(ClientRecord(m_model->row(row).record)));
    m_modified = true;
}

void ClientBookWindow::clearFields()
{
    for (QLineEdit* field : std::as_const(m_fields))
        field->clear();
    m_note->clear();
}

void ClientBookWindow::useClient()
{
    const int row = selectedRow();
    if (row < 0) {
        m_services.message(this, messageText(0), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const ClientRecord client(m_model->row(row).record);
    const qint16 target = mMain::pickTarget;
    if (target >= mMain::LendDialogClient && target <= mMain::PanelReserveClient) {
        m_picked = PickedClient{client.text(ClientField::id),
                                client.text(ClientField::surname) + QLatin1Char(' ') +
                                    client.text(ClientField::name),
                                client.text(ClientField::phone), target};
    }
    accept();
}

void ClientBookWindow::sortByColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    if (column == m_model->sortColumn())
        m_ascending[static_cast<size_t>(column)] = !m_ascending[static_cast<size_t>(column)];
    const Qt::SortOrder order =
        m_ascending[static_cast<size_t>(column)] ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_model->sort(column, order);
    m_list->header()->setSortIndicator(column, order);
}

void ClientBookWindow::applyColumnRule()
{
    const QString typed = m_columnField->text();
    const qint64 number = leadingNumber(typed);
    if (number < FirstColumn)
        m_columnField->setText(QString::number(FirstColumn));
    else if (number > LastColumn)
        m_columnField->setText(QString::number(LastColumn));
    m_searchPos = 0;
}

void ClientBookWindow::stepColumn(int delta)
{
    const qint64 number = leadingNumber(m_columnField->text()) + delta;
    m_columnField->setText(QString::number(qBound<qint64>(FirstColumn, number, LastColumn)));
}

void ClientBookWindow::search()
{
    {
        BusyPointer busy(m_services);
        const QString wanted = m_search->text();
        if (wanted.isEmpty()) {
            m_services.message(this, emptySearchText(), MessageButtons::Ok, MessageIcon::Question);
        } else {
            const int rows = m_model->rowCount();
            int start = m_searchPos + 1;
            if (start > rows)
                start = 1;
            const int column = static_cast<int>(qBound<qint64>(
                                   FirstColumn, leadingNumber(m_columnField->text()), LastColumn)) -
                               1;
            m_searchPos = 0;
            if (const int row = m_model->findRow(column, wanted, start - 1); row >= 0) {
                const QModelIndex index = m_model->index(row, 0);
                m_list->scrollTo(index);
                m_list->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                m_list->setFocus(Qt::OtherFocusReason);
                showSelectedRow();
                m_searchPos = static_cast<qint16>(RecordTableModel::position(row));
            }
        }
    }
    m_searchButton->showNormal();
}

void ClientBookWindow::setCounter(int counter)
{
    m_counter = counter;
    m_counterLabel->setText(QString::number(counter));
}

QString ClientBookWindow::messageText(int index) const
{
    return m_messages.value(index) ? m_messages.value(index)->text() : QString();
}

// The empty-search notice is the main window's text, so one language entry serves both.
QString ClientBookWindow::emptySearchText() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window->objectName() != u"frmMedia")
            continue;
        if (const auto* label = window->findChild<QLabel*>(QStringLiteral("lblMGS(4)")))
            return label->text();
    }
    return text(EmptySearchDefault);
}

bool ClientBookWindow::saveBeforeClosing()
{
    if (!m_modified)
        return true;
    if (m_services.message(this, messageText(1), MessageButtons::YesNo, MessageIcon::None) !=
        MessageAnswer::Yes)
        return true;

    FileResult saved;
    {
        BusyPointer busy(m_services);
        saved = ClientsFile::save(m_folder.clientsFile(), m_model->rowCount(),
                                  [this](qsizetype row) -> const TextRecord& {
                                      return m_model->row(static_cast<int>(row)).record;
                                  });
    }
    if (saved) {
        m_modified = false;
        return true;
    }
    m_services.message(this,
                       messageText(2) + QLatin1Char('\n') + saved.path() + QStringLiteral(": ") +
                           saved.reason(),
                       MessageButtons::Ok, MessageIcon::Error);
    return false;
}

void ClientBookWindow::done(int result)
{
    if (!saveBeforeClosing())
        return;
    QDialog::done(result);
}
