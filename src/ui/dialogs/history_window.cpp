/*
 * Reads the history log once and shows its events in a filtered, read-only list. The Model holds
 * only the indexes of the events that pass the filter and fetches their text from the log when
 * shown; applyFilter replaces those indexes whenever a filter control changes. Activating a row
 * stores that event's title number and accepts the window, and chooseTitle hands the number back
 * to its caller. Printing and CSV export both walk the indexes shown now, so they cover exactly
 * the filtered events.
 */
#include "ui/dialogs/history_window.h"

#include "history/history_file.h"
#include "lang/file_messages.h"
#include "lang/texts.h"
#include "report_windows/report_flows.h"
#include "reports/report_page.h"
#include "services/platform_services.h"
#include "store/csv_file.h"
#include "ui/form_controls.h"
#include "widgets/twips.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Describes one list column: the text key of its caption and its width in twips.
struct ColumnText
{
    qint16 key;
    int widthTwips;
};

// headerData and buildControls index this by column number, so entry i belongs to column i.
constexpr std::array<ColumnText, HistoryEvents::ColumnCount> Columns = {{
    {TextKey::HistoryTimeColumn, 1800},
    {TextKey::HistoryEventColumn, 1500},
    {TextKey::HistoryNumberColumn, 800},
    {TextKey::HistoryTitleColumn, 2800},
    {TextKey::HistoryClientIdColumn, 700},
    {TextKey::HistoryNameColumn, 2000},
    {TextKey::HistoryContactColumn, 1400},
    {TextKey::HistoryLentDateColumn, 1300},
    {TextKey::HistoryLentUntilColumn, 1100},
}};

// eventName indexes this by the event kind's value, so the order must follow those values; the
// event chooser lists the kinds in the same order after its "all" item.
constexpr qint16 EventKeys[HistoryEvents::KindCount] = {TextKey::EventLend, TextKey::EventReturn,
                                                        TextKey::EventReserve, TextKey::EventCancel,
                                                        TextKey::EventChange};

// "2026-03-02T10:00:00+01:00" as "2026-03-02 10:00": the time where it was recorded.
QString shownTime(QByteArrayView time)
{
    // Keeps at most the first 16 characters, the date through the minutes; the separator at index
    // 10 becomes a space, and a text of 10 characters or fewer is kept as it is.
    QString text = QString::fromUtf8(time.first(qMin<qsizetype>(16, time.size())));
    if (text.size() > 10)
        text[10] = u' ';
    return text;
}

QString unreadableText(const MessageTexts& texts, int lines)
{
    // Czech counts one, two to four, and five or more.
    const qint16 key = lines == 1                   ? TextKey::HistoryUnreadableOne
                       : (lines >= 2 && lines <= 4) ? TextKey::HistoryUnreadableFew
                                                    : TextKey::HistoryUnreadableMany;
    // A count of 1 takes the One text, 3 the Few text, and 0, 5 or 12 the Many text.
    return texts.text(key).arg(lines);
}

} // namespace

// A flat table over the log: m_rows holds event indexes, and each cell is looked up when shown. It
// keeps references to the window's log and to the window, which owns the model, so both outlive
// it.
class HistoryWindow::Model final : public QAbstractTableModel
{
public:
    Model(const HistoryLog& log, const HistoryWindow& window, QObject* parent)
        : QAbstractTableModel(parent), m_log(log), m_window(window)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent would be a row, and rows have no children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : HistoryEvents::ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display text is given; every other role gets an empty value.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return text(m_rows[size_t(index.row())], static_cast<HistoryColumn>(index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= HistoryEvents::ColumnCount)
            return {};
        return m_window.m_texts.text(Columns[size_t(section)].key);
    }

    // Shared by the view and by printing. The time and the event kind are formatted for people;
    // every other column is the log's text as stored.
    QString text(quint32 event, HistoryColumn column) const
    {
        if (column == HistoryColumn::Time)
            return shownTime(m_log.field(event, column));
        if (column == HistoryColumn::Event)
            return m_window.eventName(m_log.kind(event));
        return m_log.text(event, column);
    }
    void setRows(std::vector<quint32> rows)
    {
        // A model reset tells the view that all rows changed at once.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<quint32>& rows() const { return m_rows; }

private:
    const HistoryLog& m_log;
    const HistoryWindow& m_window;
    std::vector<quint32> m_rows;
};

HistoryWindow::HistoryWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                             const QString& historyFile, const HistoryFilter& initial,
                             QWidget* parent)
    : QDialog(parent), m_folder(folder), m_services(services), m_texts(texts)
{
    setObjectName(u"frmHistory"_s);
    setWindowTitle(m_texts.text(TextKey::HistoryCaption));
    QFont uiFont = font();
    uiFont.setPointSize(8);
    setFont(uiFont);
    {
        // The pointer shows busy only while the file is read.
        const BusyPointer busy(m_services);
        m_log = HistoryFile::read(historyFile);
    }
    // The model is made before buildControls, which hands it to the list view.
    m_model = new Model(m_log, *this, this);
    buildControls();
    if (!m_log.error().ok()) {
        // The reading error is shown over the opener because this window is not on screen yet; the
        // window still opens after the message.
        m_services.message(
            parent,
            m_texts.text(TextKey::HistoryNotRead)
                .arg(QDir::toNativeSeparators(historyFile), m_texts.fileReason(m_log.error())),
            MessageButtons::Ok, MessageIcon::Warning);
    }
    if (m_log.unreadableLines() > 0)
        m_unreadable->setText(unreadableText(m_texts.messages(), m_log.unreadableLines()));
    // The unreadable-lines label is hidden when every line was read.
    m_unreadable->setVisible(m_log.unreadableLines() > 0);
    // setFilter fills the controls from the initial filter and then applies it, which fills the
    // list.
    setFilter(initial);
    resize(px(14400), px(8400));
    m_list->setFocus();
}

HistoryWindow::~HistoryWindow() = default;

std::optional<QString> HistoryWindow::chooseTitle(QWidget* parent, const ProgramFolder& folder,
                                                  PlatformServices& services, Texts& texts,
                                                  const QString& historyFile,
                                                  const HistoryFilter& initial)
{
    // The window runs modally; chosenNumber holds what choose stored when a row was activated
    // before the window closed.
    HistoryWindow window(folder, services, texts, historyFile, initial, parent);
    window.exec();
    return window.chosenNumber();
}

const std::vector<quint32>& HistoryWindow::shownEvents() const
{
    return m_model->rows();
}

QString HistoryWindow::eventName(HistoryEventKind kind) const
{
    // kind must be below KindCount because it indexes EventKeys.
    return m_texts.text(EventKeys[static_cast<int>(kind)]);
}

void HistoryWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    const auto label = [this](qint16 key, QWidget* buddy) {
        auto* caption = new QLabel(m_texts.text(key), this);
        caption->setBuddy(buddy);
        return caption;
    };
    m_title = new QLineEdit(this);
    m_title->setObjectName(u"txtHistoryTitle"_s);
    m_client = new QLineEdit(this);
    m_client->setObjectName(u"txtHistoryClient"_s);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cboHistoryEvent"_s);
    m_kind->addItem(m_texts.text(TextKey::HistoryAllEvents));
    for (int kind = 0; kind < HistoryEvents::KindCount; ++kind)
        m_kind->addItem(eventName(static_cast<HistoryEventKind>(kind)));
    // Each date starts on today and stays disabled until its check box is ticked; filter() reads a
    // date only while its box is ticked.
    const auto dateField = [this](const QString& name, QCheckBox*& on, QDateEdit*& date) {
        on = new QCheckBox(this);
        on->setObjectName(name + u"On"_s);
        date = new QDateEdit(QDate::currentDate(), this);
        date->setObjectName(name);
        date->setCalendarPopup(true);
        date->setEnabled(false);
        connect(on, &QCheckBox::toggled, date, &QWidget::setEnabled);
    };
    dateField(u"dtHistoryFrom"_s, m_fromOn, m_from);
    dateField(u"dtHistoryTo"_s, m_toOn, m_to);
    m_fromOn->setText(m_texts.text(TextKey::HistoryFilterFrom));
    m_toOn->setText(m_texts.text(TextKey::HistoryFilterTo));
    // The accessible names drop the '&' that marks the shortcut letter in the shown text.
    m_fromOn->setAccessibleName(m_texts.text(TextKey::HistoryFilterFrom).remove(u'&'));
    m_toOn->setAccessibleName(m_texts.text(TextKey::HistoryFilterTo).remove(u'&'));

    filters->addWidget(label(TextKey::HistoryFilterTitle, m_title), 0, 0);
    filters->addWidget(m_title, 0, 1);
    filters->addWidget(label(TextKey::HistoryFilterClient, m_client), 0, 2);
    filters->addWidget(m_client, 0, 3);
    filters->addWidget(label(TextKey::HistoryFilterEvent, m_kind), 1, 0);
    filters->addWidget(m_kind, 1, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_fromOn);
    dates->addWidget(m_from);
    dates->addWidget(m_toOn);
    dates->addWidget(m_to);
    dates->addStretch();
    filters->addLayout(dates, 1, 2, 1, 2);
    layout->addLayout(filters);

    m_list = new QTreeView(this);
    m_list->setObjectName(u"lvHistory"_s);
    m_list->setAccessibleName(m_texts.text(TextKey::HistoryListName));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setModel(m_model);
    m_list->header()->setSectionsMovable(false);
    for (size_t i = 0; i < Columns.size(); ++i)
        m_list->setColumnWidth(int(i), px(Columns[i].widthTwips));
    layout->addWidget(m_list, 1);

    auto* bottom = new QHBoxLayout;
    auto* counts = new QVBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(u"lblHistoryCount"_s);
    m_unreadable = new QLabel(this);
    m_unreadable->setObjectName(u"lblHistoryUnreadable"_s);
    counts->addWidget(m_count);
    counts->addWidget(m_unreadable);
    bottom->addLayout(counts);
    bottom->addStretch();
    const auto button = [this, bottom](const QString& name, qint16 key) {
        // Enter chooses the event's title; it must press no button.
        QPushButton* pushButton = FormControls::makeButton(this, m_texts.text(key));
        pushButton->setObjectName(name);
        pushButton->setMinimumWidth(px(1400));
        bottom->addWidget(pushButton);
        return pushButton;
    };
    QPushButton* print = button(u"cmdHistoryPrint"_s, TextKey::HistoryPrint);
    QPushButton* exportButton = button(u"cmdHistoryExport"_s, TextKey::HistoryExport);
    QPushButton* close = button(u"cmdHistoryClose"_s, TextKey::HistoryClose);
    layout->addLayout(bottom);

    // While setFilter fills the controls, each change would refilter the list; the flag holds
    // those calls back so the list is filtered once, at the end.
    const auto filterChanged = [this] {
        if (!m_settingFilter)
            applyFilter();
    };
    connect(m_title, &QLineEdit::textChanged, this, filterChanged);
    connect(m_client, &QLineEdit::textChanged, this, filterChanged);
    connect(m_kind, &QComboBox::currentIndexChanged, this, filterChanged);
    connect(m_fromOn, &QCheckBox::toggled, this, filterChanged);
    connect(m_toOn, &QCheckBox::toggled, this, filterChanged);
    connect(m_from, &QDateEdit::dateChanged, this, filterChanged);
    connect(m_to, &QDateEdit::dateChanged, this, filterChanged);
    // activated comes from a double-click or from Enter on a row.
    connect(m_list, &QAbstractItemView::activated, this, &HistoryWindow::choose);
    connect(print, &QPushButton::clicked, this, &HistoryWindow::printEvents);
    connect(exportButton, &QPushButton::clicked, this, &HistoryWindow::exportCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

HistoryFilter HistoryWindow::filter() const
{
    HistoryFilter filter;
    filter.title = m_title->text();
    filter.client = m_client->text();
    // Combo item 0 means all events, so item k+1 stands for kind k.
    if (m_kind->currentIndex() > 0)
        filter.kind = static_cast<HistoryEventKind>(m_kind->currentIndex() - 1);
    if (m_fromOn->isChecked())
        filter.from = m_from->date();
    if (m_toOn->isChecked())
        filter.to = m_to->date();
    return filter;
}

void HistoryWindow::setFilter(const HistoryFilter& filter)
{
    m_settingFilter = true;
    m_title->setText(filter.title);
    m_client->setText(filter.client);
    m_kind->setCurrentIndex(filter.kind ? static_cast<int>(*filter.kind) + 1 : 0);
    // An invalid date means no bound: the box is cleared and the date edit keeps its old date.
    m_fromOn->setChecked(filter.from.isValid());
    if (filter.from.isValid())
        m_from->setDate(filter.from);
    m_toOn->setChecked(filter.to.isValid());
    if (filter.to.isValid())
        m_to->setDate(filter.to);
    m_settingFilter = false;
    applyFilter();
}

void HistoryWindow::applyFilter()
{
    m_model->setRows(HistoryFilters::matching(m_log, filter()));
    const QLocale locale = m_texts.locale();
    // Shows how many events are shown against the log's total, with both numbers formatted by the
    // window's locale.
    m_count->setText(m_texts.text(TextKey::HistoryCount)
                         .arg(locale.toString(qlonglong(m_model->rowCount())),
                              locale.toString(qlonglong(m_log.size()))));
    // The first row becomes current so the keyboard starts on it.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

void HistoryWindow::choose(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The title number is read from the log event that the row stands for, because the row number
    // is only a position in the filtered list.
    m_chosen = m_log.text(m_model->rows()[size_t(index.row())], HistoryColumn::Number);
    accept();
}

void HistoryWindow::exportCsv()
{
    SaveFileRequest request;
    request.caption = windowTitle();
    request.filters = {m_texts.text(TextKey::CsvFilesFilter),
                       m_texts.text(TextKey::AllFilesFilter)};
    request.defaultSuffix = u"csv"_s;
    const std::optional<QString> path = m_services.saveFileName(this, request);
    if (!path)
        return;
    // The headers are the fixed column names from HistoryEvents, not the translated captions.
    QStringList headers;
    for (int column = 0; column < HistoryEvents::ColumnCount; ++column)
        headers.append(
            QString::fromLatin1(HistoryEvents::columnName(static_cast<HistoryColumn>(column))));
    // Only the events shown now are written, with the log's stored text, so the time and event
    // columns are not formatted as they are in the list.
    const std::vector<quint32>& rows = m_model->rows();
    // One record is refilled and returned for each row, so no copy of all rows is built; each call
    // overwrites what the previous one returned.
    TextRecord row(HistoryEvents::ColumnCount);
    const BusyPointer busy(m_services);
    const FileResult written =
        CsvFile::write(*path, CsvFile::Encoding::Utf8, headers, qsizetype(rows.size()),
                       [this, &rows, &row](qsizetype i) -> const TextRecord& {
                           for (int column = 0; column < HistoryEvents::ColumnCount; ++column)
                               row.setField(column, m_log.text(rows[size_t(i)],
                                                               static_cast<HistoryColumn>(column)));
                           return row;
                       });
    // A failed write reports the path named in the result together with the reason.
    if (!written.ok()) {
        m_services.message(
            this,
            m_texts.text(TextKey::CsvNotSaved)
                .arg(QDir::toNativeSeparators(written.path()), m_texts.fileReason(written.error())),
            MessageButtons::Ok, MessageIcon::Warning);
    }
}

void HistoryWindow::printEvents()
{
    // Builds an HTML table of the events shown now, with the translated captions and the list's
    // formatted cell text; every text is escaped so that a '<' in a title stays text.
    QString body = u"<table class=\"list\">\r\n<tr>"_s;
    for (const ColumnText& column : Columns)
        body += u"<th>"_s + m_texts.text(column.key).toHtmlEscaped() + u"</th>"_s;
    body += u"</tr>\r\n"_s;
    for (const quint32 event : m_model->rows()) {
        body += u"<tr>"_s;
        for (int column = 0; column < HistoryEvents::ColumnCount; ++column)
            body += u"<td>"_s +
                    m_model->text(event, static_cast<HistoryColumn>(column)).toHtmlEscaped() +
                    u"</td>"_s;
        body += u"</tr>\r\n"_s;
    }
    body += u"</table>"_s;
    // The table goes to the report printing as a print page under the window title.
    Reports::printReport(this, m_folder, m_services, m_texts,
                         Reports::reportPage(Reports::PageKind::Print, windowTitle(), body));
}
