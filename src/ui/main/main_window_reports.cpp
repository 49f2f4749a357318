/*
 * All five print and export commands go through runReport, which picks a body builder and heading
 * by ReportBody and a page kind and flow by ReportOutput. reportTexts collects the captions again
 * on each run, so a replaced caption shows in the next report. The built body stays in
 * m_reportHtml after the call.
 */
#include "platform/platform_services.h"
#include "platform/record_table_model.h"
#include "reports/report_flows.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "ui/main/main_window.h"

// The print and export commands. Each builds its body in reportHtml from the title list in
// shown order and the captions as they stand now (a language file may have replaced them),
// wraps it in the page frame and hands the page to the print or export flow.

namespace {
// Message numbers read through messageText for the report captions.
enum MessageLabel
{
    Yes = 1,
    No = 2,
    ListHeading = 5,
    DetailHeading = 6,
    AllFiles = 7,
    DetailedListHeading = 8
};
// Read through labelText, not messageText, so it is kept apart from the message numbers.
constexpr int MinutesLabel = 11;
} // namespace

ReportTexts MainWindow::reportTexts() const
{
    ReportTexts texts;
    // One header per record field, taken from the model so the list's current captions are used.
    for (int column = 0; column < MediaRecord::FieldCount; ++column)
        texts.columnHeaders[static_cast<size_t>(column)] = m_model->headerText(column);
    texts.yes = messageText(Yes);
    texts.no = messageText(No);
    texts.listHeading = messageText(ListHeading);
    texts.detailHeading = messageText(DetailHeading);
    texts.allFilesName = messageText(AllFiles);
    texts.detailedListHeading = messageText(DetailedListHeading);
    texts.minutes = labelText(MinutesLabel);
    return texts;
}

void MainWindow::runReport(ReportBody body, ReportOutput output)
{
    // Stays -1 for the list bodies, which read every row through recordAt instead.
    int row = -1;
    if (body == ReportBody::TitleDetail || body == ReportBody::TitleDetailExport) {
        // A negative answer means no title is selected, so no report is built.
        row = requireSelection();
        if (row < 0)
            return;
    }

    const ReportTexts texts = reportTexts();
    // Gives the list builders each row's record by its shown index, so the report follows the
    // list's order.
    const auto recordAt = [this](qsizetype i) -> const TextRecord& {
        return m_model->row(static_cast<int>(i)).record;
    };
    QString heading;
    // Emptied before building, so what the previous report left is not kept.
    m_reportHtml.clear();
    {
        // The busy pointer lasts only while the body is built and is gone before the print or
        // export flow starts.
        const BusyPointer busy(m_services);
        switch (body) {
        case ReportBody::List:
            m_reportHtml = Reports::fExpTabList(texts, m_model->rowCount(), recordAt);
            heading = texts.listHeading;
            break;
        case ReportBody::DetailedList:
            m_reportHtml = Reports::fExpTabDetail(texts, m_model->rowCount(), recordAt);
            heading = texts.detailedListHeading;
            break;
        case ReportBody::TitleDetail:
            m_reportHtml = Reports::fExpTabDetail2(texts, m_model->row(row).record);
            heading = texts.detailHeading;
            break;
        case ReportBody::TitleDetailExport:
            m_reportHtml = Reports::fExpTabDetail3(texts, m_model->row(row).record);
            heading = texts.detailHeading;
            break;
        }
    }

    // Only the export flow is given the all-files caption.
    if (output == ReportOutput::Export) {
        const QString page = Reports::reportPage(Reports::PageKind::Export, heading, m_reportHtml);
        Reports::exportReport(this, m_services, texts.allFilesName, page);
    } else {
        const QString page = Reports::reportPage(Reports::PageKind::Print, heading, m_reportHtml);
        Reports::printReport(this, m_folder, m_services, page);
    }
}

void MainWindow::printTitleList()
{
    runReport(ReportBody::List, ReportOutput::Print);
}

void MainWindow::printDetailedList()
{
    runReport(ReportBody::DetailedList, ReportOutput::Print);
}

void MainWindow::printTitleDetail()
{
    runReport(ReportBody::TitleDetail, ReportOutput::Print);
}

void MainWindow::exportTitleList()
{
    runReport(ReportBody::List, ReportOutput::Export);
}

void MainWindow::exportTitleDetail()
{
    runReport(ReportBody::TitleDetailExport, ReportOutput::Export);
}
