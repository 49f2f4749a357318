/*
 * Builds a scrollable statistics dialog from the catalogue's records and the loan history file.
 * For each breakdown, for what is lent now, for the loans per month and for the top titles and
 * clients, the constructor fills a Section with a heading, column headers and text rows and passes
 * it to addSection. addSection lays out a group box with an optional bar chart, a read-only table
 * and save buttons, then appends the Section to m_sections. Those buttons find their section again
 * by its index in m_sections. saveChart renders a chart at a fixed size to PNG, exportTableAsked
 * writes a section's rows as UTF-8 CSV, and printPage builds one HTML page from the summary, every
 * section and the average-loan line.
 */
#include "ui/dialogs/statistics_window.h"

#include "history/history_file.h"
#include "lang/file_messages.h"
#include "lang/texts.h"
#include "report_windows/report_flows.h"
#include "reports/report_page.h"
#include "services/platform_services.h"
#include "store/csv_file.h"
#include "ui/form_controls.h"
#include "widgets/twips.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace Qt::StringLiterals;
using Statistics::Breakdown;

namespace {

// More bars than this are not told apart: the table beside the chart has them all.
constexpr int MostBars = 15;

// Headings of the breakdown sections. The constructor indexes this array with b and casts the same
// b to Breakdown, so its order must follow the enum's.
constexpr qint16 BreakdownKeys[Statistics::BreakdownCount] = {
    TextKey::StatsByMedium,   TextKey::StatsByFormat,  TextKey::StatsByGenre,
    TextKey::StatsByLanguage, TextKey::StatsByQuality, TextKey::StatsByDecade};

// Makes a one-set bar chart inside a view parented to parent. values and labels pair up by
// position: the first value is the bar over the first label.
QChartView* barChart(const QString& title, const QList<int>& values, const QStringList& labels,
                     QWidget* parent)
{
    auto* set = new QBarSet(title);
    // The theme draws the labels white, which vanishes above the bars on a white page.
    set->setLabelColor(Qt::black);
    // Tracks the largest value for the axis range; it stays 0 when values is empty or all zero.
    int highest = 0;
    for (const int value : values) {
        *set << value;
        highest = qMax(highest, value);
    }
    auto* series = new QBarSeries;
    series->append(set);
    // Value labels show only for 24 bars or fewer. Breakdowns pass at most MostBars, but the
    // loans-per-month section passes every month, so it can go past this limit.
    series->setLabelsVisible(values.size() <= 24);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(QChart::ChartThemeLight);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    // With more than 8 categories the labels are drawn at -45 degrees.
    if (labels.size() > 8)
        categories->setLabelsAngle(-45);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    // Example: with a highest bar of 40 the range is 0 to 40 + 5 + 1 = 46. With no bars or only
    // zeros it is 0 to 1, so the axis never has an empty range.
    auto* axis = new QValueAxis;
    // Whole numbers with room above the highest bar for its label.
    axis->setRange(0, qMax(1, highest + highest / 8 + 1));
    axis->setLabelFormat(u"%d"_s);
    // Nice numbers may widen the range past the computed top to reach round ticks.
    axis->applyNiceNumbers();
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
    chart->setMargins(QMargins(4, 4, 4, 4));

    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(px(7200), px(4200));
    return view;
}

} // namespace

StatisticsWindow::StatisticsWindow(const ProgramFolder& folder, PlatformServices& services,
                                   Texts& texts, qsizetype count,
                                   const Statistics::RecordAt& recordAt, const QString& historyFile,
                                   QWidget* parent, QDate today)
    : QDialog(parent), m_folder(folder), m_services(services), m_texts(texts)
{
    // The busy pointer lives to the end of the constructor, which reads the history file and goes
    // through the whole collection.
    const BusyPointer busy(m_services);
    setObjectName(u"frmStatistics"_s);
    setWindowTitle(m_texts.text(TextKey::StatisticsCaption));
    // Child widgets inherit this 8-point font unless they set their own.
    QFont uiFont = font();
    uiFont.setPointSize(8);
    setFont(uiFont);

    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"scrStatistics"_s);
    // A resizable widget makes the page follow the scroll area's width; scroll bars appear only
    // when the sections are taller than the window.
    scroll->setWidgetResizable(true);
    auto* pageWidget = new QWidget(scroll);
    pageWidget->setObjectName(u"pageStatistics"_s);
    pageWidget->setAccessibleName(m_texts.text(TextKey::StatsPageName));
    auto* page = new QVBoxLayout(pageWidget);
    scroll->setWidget(pageWidget);
    outer->addWidget(scroll, 1);

    // The warning is shown over parent, because this dialog is not on screen yet. Building carries
    // on with whatever log read returned.
    const HistoryLog log = HistoryFile::read(historyFile);
    if (!log.error().ok()) {
        m_services.message(
            parent,
            m_texts.text(TextKey::HistoryNotRead)
                .arg(QDir::toNativeSeparators(historyFile), m_texts.fileReason(log.error())),
            MessageButtons::Ok, MessageIcon::Warning);
    }
    // Figures are grouped as the window's language writes them.
    const QLocale locale = m_texts.locale();
    // m_summary is kept because printPage puts the same line at the top of the printed page. Both
    // numbers are grouped by the window's locale.
    m_summary = m_texts.text(TextKey::StatsTitleCount)
                    .arg(locale.toString(qlonglong(count)), locale.toString(qlonglong(log.size())));
    auto* summary = new QLabel(m_summary, pageWidget);
    summary->setObjectName(u"lblStatsSummary"_s);
    page->addWidget(summary);

    const QStringList countHeaders = {m_texts.text(TextKey::StatsValue),
                                      m_texts.text(TextKey::StatsCount)};
    // One section per breakdown, in enum order. The table lists every value, while the chart takes
    // only the first MostBars of them, in the order collection returns them.
    for (int b = 0; b < Statistics::BreakdownCount; ++b) {
        const QList<Statistics::Count> counts =
            Statistics::collection(static_cast<Breakdown>(b), count, recordAt);
        // chart and table stay null here; addSection creates them and sets them before storing the
        // section.
        Section section{m_texts.text(BreakdownKeys[b]), countHeaders, {}, nullptr, nullptr};
        QList<int> values;
        QStringList labels;
        for (const Statistics::Count& c : counts) {
            // valueText shows an empty value under the StatsEmptyValue caption, in the table and
            // on the chart alike.
            section.rows.append({valueText(c.value), locale.toString(c.count)});
            if (values.size() < MostBars) {
                values.append(c.count);
                labels.append(valueText(c.value));
            }
        }
        addSection(page, std::move(section), values, labels);
    }

    // Lent, reserved and overdue are counted against today, the constructor's argument.
    const Statistics::LendingNow now = Statistics::lendingNow(count, recordAt, today);
    {
        Section section{m_texts.text(TextKey::StatsLendingNow), countHeaders, {}, nullptr, nullptr};
        section.rows = {{m_texts.text(TextKey::StatsLent), locale.toString(now.lent)},
                        {m_texts.text(TextKey::StatsReserved), locale.toString(now.reserved)},
                        {m_texts.text(TextKey::StatsOverdue), locale.toString(now.overdue)}};
        // Three bars with the same captions as the three table rows.
        const QList<int> values = {now.lent, now.reserved, now.overdue};
        const QStringList labels = {m_texts.text(TextKey::StatsLent),
                                    m_texts.text(TextKey::StatsReserved),
                                    m_texts.text(TextKey::StatsOverdue)};
        addSection(page, std::move(section), values, labels);
    }

    const Statistics::HistoryFigures figures = Statistics::fromHistory(log, today);
    {
        Section section{m_texts.text(TextKey::StatsLoansPerMonth),
                        {m_texts.text(TextKey::StatsMonth), m_texts.text(TextKey::StatsLoans)},
                        {},
                        nullptr,
                        nullptr};
        QList<int> values;
        QStringList labels;
        for (const Statistics::MonthCount& month : figures.loansPerMonth) {
            // The table shows the month with a four-digit year; the chart label uses a two-digit
            // year to keep the labels narrow. Every month in loansPerMonth becomes a bar.
            const QString name = locale.toString(month.month, u"MM/yyyy"_s);
            section.rows.append({name, locale.toString(month.loans)});
            values.append(month.loans);
            labels.append(locale.toString(month.month, u"MM/yy"_s));
        }
        addSection(page, std::move(section), values, labels);
    }
    // The top lists get a table but no chart: the empty labels make addSection skip the chart and
    // its PNG button. Here c.value is shown as it is, without valueText.
    const auto topSection = [&](qint16 heading, qint16 what, const QList<Statistics::Count>& top) {
        Section section{m_texts.text(heading),
                        {m_texts.text(what), m_texts.text(TextKey::StatsLoans)},
                        {},
                        nullptr,
                        nullptr};
        for (const Statistics::Count& c : top)
            section.rows.append({c.value, locale.toString(c.count)});
        addSection(page, std::move(section), {}, {});
    };
    topSection(TextKey::StatsTopTitles, TextKey::StatsTitle, figures.mostLentTitles);
    topSection(TextKey::StatsTopClients, TextKey::StatsClient, figures.mostActiveClients);

    // With no measured loan, averageLoanDays is empty and the fallback text is used. Otherwise the
    // average is shown with one decimal, followed by the number of loans measured. printPage
    // reuses m_averageLoan.
    m_averageLoan = figures.averageLoanDays
                        ? m_texts.text(TextKey::StatsAverageLoan)
                              .arg(locale.toString(*figures.averageLoanDays, 'f', 1),
                                   locale.toString(figures.loansMeasured))
                        : m_texts.text(TextKey::StatsNoLoansMeasured);
    auto* average = new QLabel(m_averageLoan, pageWidget);
    average->setObjectName(u"lblStatsAverageLoan"_s);
    page->addWidget(average);
    // The stretch keeps the sections at the top when they are shorter than the scroll area.
    page->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton* print = FormControls::makeButton(this, m_texts.text(TextKey::StatsPrint));
    print->setObjectName(u"cmdStatsPrint"_s);
    QPushButton* close = FormControls::makeButton(this, m_texts.text(TextKey::StatsClose));
    close->setObjectName(u"cmdStatsClose"_s);
    bottom->addWidget(print);
    bottom->addWidget(close);
    outer->addLayout(bottom);
    connect(print, &QPushButton::clicked, this, &StatisticsWindow::printPage);
    // Close rejects the dialog; printing leaves it open.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(px(15000), px(10500));
}

StatisticsWindow::~StatisticsWindow() = default;

QString StatisticsWindow::valueText(const QString& value) const
{
    return value.isEmpty() ? m_texts.text(TextKey::StatsEmptyValue) : value;
}

// index is the position the section will take in m_sections, since it is appended at the end. The
// button lambdas capture that index, so sections must not be removed or reordered later. section
// comes by value so its chart and table can be set before it is stored.
void StatisticsWindow::addSection(QVBoxLayout* page, Section section, const QList<int>& chartValues,
                                  const QStringList& chartLabels)
{
    const int index = int(m_sections.size());
    auto* box = new QGroupBox(section.heading, page->parentWidget());
    box->setObjectName(u"grpStats(%1)"_s.arg(index));
    auto* row = new QHBoxLayout(box);
    // A chart is made only when there are labels.
    if (!chartLabels.isEmpty()) {
        section.chart = barChart(section.heading, chartValues, chartLabels, box);
        section.chart->setObjectName(u"chartStats(%1)"_s.arg(index));
        section.chart->setAccessibleName(section.heading);
        row->addWidget(section.chart, 3);
    }
    auto* side = new QVBoxLayout;
    // The table's size comes from the counts of rows and headers.
    section.table = new QTableWidget(int(section.rows.size()), int(section.headers.size()), box);
    section.table->setObjectName(u"tblStats(%1)"_s.arg(index));
    section.table->setAccessibleName(section.heading);
    section.table->setHorizontalHeaderLabels(section.headers);
    section.table->verticalHeader()->hide();
    section.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    section.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < section.rows.size(); ++r) {
        for (int c = 0; c < section.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(section.rows[r][c]);
            // Every column after the first holds a count, so those cells are aligned right.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            section.table->setItem(r, c, item);
        }
    }
    section.table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    section.table->setMinimumWidth(px(4200));
    // Tables with no chart beside them get a smaller minimum height.
    section.table->setMinimumHeight(px(chartLabels.isEmpty() ? 3600 : 4200));
    side->addWidget(section.table, 1);
    auto* buttons = new QHBoxLayout;
    if (section.chart) {
        QPushButton* png = FormControls::makeButton(box, m_texts.text(TextKey::StatsSavePng));
        png->setObjectName(u"cmdStatsPng(%1)"_s.arg(index));
        buttons->addWidget(png);
        connect(png, &QPushButton::clicked, this, [this, index] { saveChartAsked(index); });
    }
    QPushButton* csv = FormControls::makeButton(box, m_texts.text(TextKey::StatsExportCsv));
    csv->setObjectName(u"cmdStatsCsv(%1)"_s.arg(index));
    buttons->addWidget(csv);
    connect(csv, &QPushButton::clicked, this, [this, index] { exportTableAsked(index); });
    side->addLayout(buttons);
    // The chart and the table side share the row's width 3 to 2.
    row->addLayout(side, 2);
    page->addWidget(box);
    m_sections.append(std::move(section));
}

// Returns false for a section with no chart. An out-of-range index gives the same result, since
// QList::value returns a default Section whose chart is null.
bool StatisticsWindow::saveChart(int section, const QString& path) const
{
    QChartView* chart = m_sections.value(section).chart;
    if (!chart)
        return false;
    // The size it has on a printed page, whatever the window's size.
    const QSize size = chart->size();
    // The chart is resized only for the grab and then set back, so the window's layout is
    // unchanged. The result of saving is returned.
    chart->resize(px(10800), px(5400));
    const bool saved = chart->grab().save(path, "PNG");
    chart->resize(size);
    return saved;
}

// Indexes with operator[], so section must be valid; the buttons pass their own index. Nothing
// happens when the save dialog is cancelled, and a warning appears only when saving fails.
void StatisticsWindow::saveChartAsked(int section)
{
    SaveFileRequest request;
    request.caption = m_sections[section].heading;
    request.filters = {m_texts.text(TextKey::PngFilter), m_texts.text(TextKey::AllFilesFilter)};
    request.defaultSuffix = u"png"_s;
    const std::optional<QString> path = m_services.saveFileName(this, request);
    if (path && !saveChart(section, *path)) {
        m_services.message(
            this, m_texts.text(TextKey::ImageNotSaved).arg(QDir::toNativeSeparators(*path)),
            MessageButtons::Ok, MessageIcon::Warning);
    }
}

void StatisticsWindow::exportTableAsked(int section)
{
    const Section& part = m_sections[section];
    SaveFileRequest request;
    request.caption = part.heading;
    request.filters = {m_texts.text(TextKey::CsvFilesFilter),
                       m_texts.text(TextKey::AllFilesFilter)};
    request.defaultSuffix = u"csv"_s;
    const std::optional<QString> path = m_services.saveFileName(this, request);
    if (!path)
        return;
    // One TextRecord is reused for every row. The callback overwrites its fields and returns a
    // reference to it, so CsvFile::write has to use each row before asking for the next.
    TextRecord row(int(part.headers.size()));
    const FileResult written =
        CsvFile::write(*path, CsvFile::Encoding::Utf8, part.headers, part.rows.size(),
                       [&part, &row](qsizetype i) -> const TextRecord& {
                           for (int c = 0; c < part.rows[i].size(); ++c)
                               row.setField(c, part.rows[i][c]);
                           return row;
                       });
    // The message names written.path(), the path the writer reports, rather than the one that was
    // asked for.
    if (!written.ok()) {
        m_services.message(
            this,
            m_texts.text(TextKey::CsvNotSaved)
                .arg(QDir::toNativeSeparators(written.path()), m_texts.fileReason(written.error())),
            MessageButtons::Ok, MessageIcon::Warning);
    }
}

void StatisticsWindow::printPage()
{
    // The charts go beside the page as images, where the preview finds them.
    QDir().mkpath(m_folder.printFolder());
    // Every text on the page is HTML-escaped, and lines end in CRLF.
    QString body = u"<p>"_s + m_summary.toHtmlEscaped() + u"</p>\r\n"_s;
    for (int i = 0; i < m_sections.size(); ++i) {
        const Section& section = m_sections[i];
        body += u"<h2>"_s + section.heading.toHtmlEscaped() + u"</h2>\r\n"_s;
        if (section.chart) {
            // Images are named by section index; the third section, for example, gives
            // statistics-2.png. They are written into the print folder and linked by that relative
            // name. If saving fails, the image is left out and the table is still printed.
            const QString image = u"statistics-%1.png"_s.arg(i);
            if (saveChart(i, QDir(m_folder.printFolder()).filePath(image)))
                body += u"<p><img src=\""_s + image + u"\" width=\"640\"></p>\r\n"_s;
        }
        body += u"<table class=\"list\">\r\n<tr>"_s;
        for (const QString& header : section.headers)
            body += u"<th>"_s + header.toHtmlEscaped() + u"</th>"_s;
        body += u"</tr>\r\n"_s;
        for (const QStringList& row : section.rows) {
            body += u"<tr>"_s;
            for (const QString& cell : row)
                body += u"<td>"_s + cell.toHtmlEscaped() + u"</td>"_s;
            body += u"</tr>\r\n"_s;
        }
        body += u"</table>\r\n"_s;
    }
    body += u"<p>"_s + m_averageLoan.toHtmlEscaped() + u"</p>"_s;
    // The body is wrapped as a print page titled like the window and passed to the shared print
    // flow.
    Reports::printReport(this, m_folder, m_services, m_texts,
                         Reports::reportPage(Reports::PageKind::Print, windowTitle(), body));
}
