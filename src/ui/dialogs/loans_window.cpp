/*
 * Lists lent and reserved titles as a sortable table with overdue rows coloured, and lets the user
 * choose one title, print or export the table, or print and export reminders. The constructor gets
 * the rows from LoansOverview::entries. The nested Model keeps all rows in m_all and the rows
 * shown in m_entries, and rebuilds m_entries after every sort and every change of the overdue
 * filter. Activating a row stores that entry's position and accepts, which is what chooseTitle
 * returns. The table report uses the shown rows and the current headers. Reminders always use all
 * rows, with the clients file read again on each request.
 */
#include "ui/dialogs/loans_window.h"

#include "lang/message_texts.h"
#include "lang/texts.h"
#include "relabel/relabel.h"
#include "relabel/window_language.h"
#include "report_windows/report_flows.h"
#include "reports/reminder_sheet.h"
#include "reports/report_page.h"
#include "services/platform_services.h"
#include "store/clients_file.h"
#include "ui/dialogs/csv_flows.h"
#include "ui/form_controls.h"
#include "widgets/accessible_names.h"
#include "widgets/twips.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

using namespace Qt::StringLiterals;
using LoansOverview::Column;

namespace {

// One column's language key, its built-in Czech caption (null means the built-in text of the key
// is used) and its starting width in twips.
struct ColumnText
{
    qint16 key;
    const char16_t* caption;
    int widthTwips;
};

// The columns share the catalogue's keys where the caption is the same, so a language
// file made for the catalogue re-labels them too.
constexpr std::array<ColumnText, LoansOverview::ColumnCount> Columns = {{
    {22, u"Číslo", 800},
    {25, u"Název", 2400},
    {37, u"Komu", 1700},
    {38, u"Kontakt", 1300},
    {34, u"Půjčeno", 1300},
    {TextKey::LoansDueColumn, nullptr, 1400},
    {TextKey::LoansDaysColumn, nullptr, 600},
    {TextKey::LoansOverdueColumn, nullptr, 1200},
    {40, u"Pro koho", 1700},
    {38, u"Kontakt", 1300},
}};

// Overdue rows stand out in any theme: dark red on a pale red.
const QColor OverdueText = QColor(0x9C, 0x00, 0x06);
const QColor OverdueBackground = QColor(0xFF, 0xD7, 0xD7);

// The starting window size, converted to pixels by px.
constexpr int WidthTwips = 14700;
constexpr int HeightTwips = 6600;

} // namespace

// The overview's rows with their captions and keys; sorting goes to the core's rule.
class LoansWindow::Model final : public QAbstractTableModel
{
public:
    // m_entries starts as a full copy because the overdue filter starts off. A column with a null
    // caption, such as days overdue, takes MessageTexts::builtIn of its key. Tooltips read
    // m_texts, which stays default until the window calls setTexts.
    Model(std::vector<LoansOverview::Entry> entries, const QLocale& locale, QObject* parent)
        : QAbstractTableModel(parent), m_all(std::move(entries)), m_entries(m_all), m_locale(locale)
    {
        for (size_t i = 0; i < Columns.size(); ++i) {
            m_headers[i] = Columns[i].caption ? QString::fromUtf16(Columns[i].caption)
                                              : MessageTexts::builtIn(Columns[i].key);
        }
    }

    // A flat table: no index has children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : LoansOverview::ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Rows index the shown entries, not m_all.
        const LoansOverview::Entry& entry = m_entries[static_cast<size_t>(index.row())];
        const auto column = static_cast<Column>(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return entry.text(column);
        case Qt::TextAlignmentRole:
            // The number and the two day counts are right-aligned; every other column uses the
            // view's default.
            if (column == Column::Number || column == Column::DaysLent ||
                column == Column::DaysOverdue)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::ForegroundRole:
            // The colours depend only on whether daysOverdue holds a value, so a value of zero is
            // coloured too.
            return entry.daysOverdue ? QVariant(OverdueText) : QVariant();
        case Qt::BackgroundRole:
            return entry.daysOverdue ? QVariant(OverdueBackground) : QVariant();
        case Qt::ToolTipRole:
            // On the days-lent cell, the lent-in-the-future tooltip takes priority over the
            // overdue one.
            if (column == Column::DaysLent && entry.lentInFuture)
                return m_texts.text(TextKey::LoansLentInFuture);
            if (entry.daysOverdue) {
                return m_texts.text(TextKey::LoansOverdueRow)
                    .arg(QString::number(*entry.daysOverdue), entry.due);
            }
            return {};
        case Qt::FontRole:
            // Lent rows are bold; rows that are only reserved use the default font.
            if (entry.lent) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
        }
    }

    // The display caption comes from m_headers, which setHeaderData may have replaced.
    // ColumnKeyRole exposes each column's language key.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= LoansOverview::ColumnCount)
            return {};
        if (role == Qt::DisplayRole)
            return m_headers[static_cast<size_t>(section)];
        if (role == LanguageKey::ColumnKeyRole)
            return static_cast<int>(Columns[static_cast<size_t>(section)].key);
        return {};
    }

    // Only the horizontal display caption can be changed; anything else returns false and leaves
    // the header alone.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= LoansOverview::ColumnCount)
            return false;
        m_headers[static_cast<size_t>(section)] = value.toString();
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // The positions under the persistent indexes are saved first, m_all is sorted by the core's
    // rule and filtered again, and then each old index is moved to the row with the same position.
    // The filter does not change during a sort, so every saved position is still shown.
    void sort(int column, Qt::SortOrder order) override
    {
        if (column < 0 || column >= LoansOverview::ColumnCount)
            return;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        std::vector<qsizetype> positions;
        for (const QModelIndex& index : before)
            positions.push_back(m_entries[static_cast<size_t>(index.row())].position);
        LoansOverview::sort(m_all, static_cast<Column>(column), order, m_locale);
        // m_entries is a separate copy, so it must be rebuilt from the sorted m_all or the view
        // would keep the old order.
        m_entries = shownOf(m_all);
        // Positions are unique, so each kept index finds its row again.
        QModelIndexList after;
        for (qsizetype i = 0; i < before.size(); ++i) {
            const auto found = std::find_if(
                m_entries.cbegin(), m_entries.cend(),
                [&](const LoansOverview::Entry& e) { return e.position == positions[size_t(i)]; });
            after.append(index(static_cast<int>(found - m_entries.cbegin()), before[i].column()));
        }
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Shows only the overdue rows, or all again, in the order they are sorted in.
    void setOnlyOverdue(bool only)
    {
        // Returns early when the filter is unchanged. Otherwise it resets the model, because rows
        // appear or vanish and no persistent index can be kept.
        if (only == m_onlyOverdue)
            return;
        beginResetModel();
        m_onlyOverdue = only;
        m_entries = shownOf(m_all);
        endResetModel();
    }
    void setTexts(const MessageTexts& texts) { m_texts = texts; }

    const std::vector<LoansOverview::Entry>& entries() const { return m_entries; }
    const std::vector<LoansOverview::Entry>& allEntries() const { return m_all; }
    std::array<QString, LoansOverview::ColumnCount> headers() const { return m_headers; }

private:
    // copy_if keeps the order of m_all, so filtered rows stay in their sort order.
    std::vector<LoansOverview::Entry> shownOf(const std::vector<LoansOverview::Entry>& all) const
    {
        if (!m_onlyOverdue)
            return all;
        std::vector<LoansOverview::Entry> shown;
        std::copy_if(all.cbegin(), all.cend(), std::back_inserter(shown),
                     [](const LoansOverview::Entry& e) { return e.daysOverdue.has_value(); });
        return shown;
    }

    std::vector<LoansOverview::Entry> m_all;     // sorted, overdue or not
    std::vector<LoansOverview::Entry> m_entries; // shown
    bool m_onlyOverdue = false;
    MessageTexts m_texts;
    QLocale m_locale;
    std::array<QString, LoansOverview::ColumnCount> m_headers;
};

// The model is built before buildControls, which attaches and sorts it. Texts that come from the
// language are set only after relabelWindow.
LoansWindow::LoansWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                         const QString& allFilesName, qsizetype count, const RecordAt& recordAt,
                         QWidget* parent, QDate today, const QLocale& locale)
    : QDialog(parent), m_folder(folder), m_services(services), m_texts(texts),
      m_allFilesName(allFilesName), m_locale(locale)
{
    setObjectName(u"frmLoans"_s);
    FormControls::setLanguageKey(this, TextKey::LoansCaption);
    setWindowTitle(MessageTexts::builtIn(TextKey::LoansCaption));
    resize(px(WidthTwips), px(HeightTwips));

    m_model = new Model(LoansOverview::entries(count, recordAt, today, locale), locale, this);
    buildControls();
    relabelWindow(this, m_texts, m_services);

    AccessibleNames::nameControls(this, {{u"lvLoans"_s, m_texts.text(TextKey::LoansListName)}});
    m_model->setTexts(m_texts.messages());
    m_onlyOverdue->setText(m_texts.text(TextKey::LoansOnlyOverdue));
    m_reminders->setText(m_texts.text(TextKey::LoansReminders));
    m_printReminders->setText(m_texts.text(TextKey::RemindersPrint));
    m_exportReminders->setText(m_texts.text(TextKey::RemindersExportHtml));
    m_exportRemindersCsv->setText(m_texts.text(TextKey::RemindersExportCsv));
    // Enabled when any row is overdue, whether or not that row is shown.
    m_reminders->setEnabled(
        std::any_of(m_model->allEntries().cbegin(), m_model->allEntries().cend(),
                    [](const LoansOverview::Entry& e) { return e.daysOverdue.has_value(); }));
    // Counted over the shown rows, which at this point are all rows because the filter starts off.
    const auto lent = std::count_if(m_model->entries().cbegin(), m_model->entries().cend(),
                                    [](const LoansOverview::Entry& e) { return e.lent; });
    const auto reserved = std::count_if(m_model->entries().cbegin(), m_model->entries().cend(),
                                        [](const LoansOverview::Entry& e) { return e.reserved; });
    m_count->setText(
        m_texts.text(TextKey::LoansCount).arg(QString::number(lent), QString::number(reserved)));

    // The first row becomes current so that Enter can choose a title without a click.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
    m_list->setFocus();
}

LoansWindow::~LoansWindow() = default;

std::optional<qsizetype> LoansWindow::chooseTitle(QWidget* parent, const ProgramFolder& folder,
                                                  PlatformServices& services, Texts& texts,
                                                  const QString& allFilesName, qsizetype count,
                                                  const RecordAt& recordAt, bool onlyOverdue)
{
    // Opens with the constructor's default date and locale.
    LoansWindow window(folder, services, texts, allFilesName, count, recordAt, parent);
    // Set before exec. The checkbox's toggled handler applies the filter and selects the first
    // row.
    window.showOnlyOverdue(onlyOverdue);
    window.exec();
    // Empty when the window was closed without choosing a row.
    return window.chosenPosition();
}

const std::vector<LoansOverview::Entry>& LoansWindow::entries() const
{
    return m_model->entries();
}

void LoansWindow::showOnlyOverdue(bool only)
{
    // QCheckBox emits toggled only when the state changes, so passing the current state filters
    // nothing.
    m_onlyOverdue->setChecked(only);
}

void LoansWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    m_list = new QTreeView(this);
    m_list->setObjectName(u"lvLoans"_s);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setModel(m_model);
    // Overdue titles first, the most overdue at the top; the others by number.
    m_model->sort(static_cast<int>(Column::Number), Qt::AscendingOrder);
    m_list->header()->setSortIndicator(static_cast<int>(Column::DaysOverdue), Qt::DescendingOrder);
    m_list->setSortingEnabled(true);
    // Columns cannot be moved, so view column numbers stay equal to the Column values that data
    // and sort cast to.
    m_list->header()->setSectionsMovable(false);
    for (size_t i = 0; i < Columns.size(); ++i)
        m_list->setColumnWidth(static_cast<int>(i), px(Columns[i].widthTwips));
    layout->addWidget(m_list);

    auto* bottom = new QHBoxLayout;
    m_onlyOverdue = new QCheckBox(MessageTexts::builtIn(TextKey::LoansOnlyOverdue), this);
    m_onlyOverdue->setObjectName(u"chkOverdue"_s);
    bottom->addWidget(m_onlyOverdue);
    bottom->addSpacing(px(240));
    m_count = new QLabel(this);
    m_count->setObjectName(u"lblCount"_s);
    bottom->addWidget(m_count);
    bottom->addStretch();
    // Each button gets the built-in text of its key, the same key for relabelling, and a minimum
    // width of 1400 twips.
    const auto button = [this, bottom](const QString& name, qint16 key) {
        // Enter chooses the title; it must press no button.
        QPushButton* pushButton = FormControls::makeButton(this, MessageTexts::builtIn(key));
        pushButton->setObjectName(name);
        FormControls::setLanguageKey(pushButton, key);
        pushButton->setMinimumWidth(px(1400));
        bottom->addWidget(pushButton);
        return pushButton;
    };
    m_reminders = button(u"cmdReminders"_s, TextKey::LoansReminders);
    // The menu is a child of the reminders button, so it is destroyed with it.
    auto* reminderMenu = new QMenu(m_reminders);
    reminderMenu->setObjectName(u"mnuReminders"_s);
    const auto reminderAction = [reminderMenu](const QString& name, qint16 key) {
        QAction* action = reminderMenu->addAction(MessageTexts::builtIn(key));
        action->setObjectName(name);
        return action;
    };
    m_printReminders = reminderAction(u"mRemindersPrint"_s, TextKey::RemindersPrint);
    m_exportReminders = reminderAction(u"mRemindersHtml"_s, TextKey::RemindersExportHtml);
    m_exportRemindersCsv = reminderAction(u"mRemindersCsv"_s, TextKey::RemindersExportCsv);
    m_reminders->setMenu(reminderMenu);
    m_print = button(u"cmdPrint"_s, TextKey::LoansPrint);
    m_export = button(u"cmdExport"_s, TextKey::LoansExport);
    m_close = button(u"cmdClose"_s, TextKey::LoansClose);
    layout->addLayout(bottom);

    // activated covers Enter and the platform's activation click on a row.
    connect(m_list, &QAbstractItemView::activated, this, &LoansWindow::choose);
    connect(m_print, &QPushButton::clicked, this, &LoansWindow::printList);
    connect(m_export, &QPushButton::clicked, this, &LoansWindow::exportList);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Filtering resets the model and clears the current row, so the first row is made current
    // again when there is one.
    connect(m_onlyOverdue, &QCheckBox::toggled, this, [this](bool only) {
        m_model->setOnlyOverdue(only);
        if (m_model->rowCount() > 0)
            m_list->setCurrentIndex(m_model->index(0, 0));
    });
    connect(m_printReminders, &QAction::triggered, this, &LoansWindow::printReminders);
    connect(m_exportReminders, &QAction::triggered, this, &LoansWindow::exportReminders);
    connect(m_exportRemindersCsv, &QAction::triggered, this, &LoansWindow::exportRemindersCsv);
}

// The row maps into the shown entries, so the stored position is that entry's position field, not
// the row number.
void LoansWindow::choose(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_chosen = m_model->entries()[static_cast<size_t>(index.row())].position;
    accept();
}

// Uses the shown rows and the headers as they are now, relabelled ones included; forPrint only
// chooses the page kind.
QString LoansWindow::page(bool forPrint) const
{
    const QString body = LoansOverview::reportBody(m_model->headers(), m_model->entries());
    return Reports::reportPage(forPrint ? Reports::PageKind::Print : Reports::PageKind::Export,
                               windowTitle(), body);
}

void LoansWindow::printList()
{
    Reports::printReport(this, m_folder, m_services, m_texts, page(true));
}

void LoansWindow::exportList()
{
    Reports::exportReport(this, m_services, m_allFilesName, page(false), m_texts.messages());
}

// The clients file is loaded on every call. The reminders are built from all rows, so hiding rows
// with the filter does not change them.
std::vector<ReminderSheet::Client> LoansWindow::reminderClients() const
{
    const ClientsFile::Contents book = ClientsFile::load(m_folder.clientsFile());
    return ReminderSheet::clients(m_model->allEntries(), book.records, m_locale);
}

// The captions come from consecutive keys: caption 0 is ReminderClient, caption 1 is
// ReminderClient + 1, and so on up to CaptionCount.
ReminderSheet::Captions LoansWindow::reminderCaptions(const MessageTexts& texts)
{
    ReminderSheet::Captions captions;
    for (int i = 0; i < ReminderSheet::CaptionCount; ++i)
        captions[size_t(i)] = texts.text(static_cast<qint16>(TextKey::ReminderClient + i));
    return captions;
}

QString LoansWindow::reminderPage(bool forPrint) const
{
    const MessageTexts& texts = m_texts.messages();
    const QString body = ReminderSheet::htmlBody(reminderCaptions(texts), reminderClients());
    return Reports::reportPage(forPrint ? Reports::PageKind::Print : Reports::PageKind::Export,
                               texts.text(TextKey::RemindersCaption), body);
}

void LoansWindow::printReminders()
{
    Reports::printReport(this, m_folder, m_services, m_texts, reminderPage(true));
}

void LoansWindow::exportReminders()
{
    Reports::exportReport(this, m_services, m_allFilesName, reminderPage(false),
                          m_texts.messages());
}

void LoansWindow::exportRemindersCsv()
{
    const MessageTexts& texts = m_texts.messages();
    // rows stays alive until exportRecords returns, which keeps the reference captured by the
    // accessor valid. The accessor hands back row i out of rows.size().
    const std::vector<TextRecord> rows = ReminderSheet::csvRows(reminderClients());
    CsvFlows::exportRecords(
        this, m_services, texts, ReminderSheet::csvHeaders(reminderCaptions(texts)),
        static_cast<qsizetype>(rows.size()),
        [&rows](qsizetype i) -> const TextRecord& { return rows[static_cast<size_t>(i)]; });
}
