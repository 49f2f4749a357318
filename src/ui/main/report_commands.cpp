/*
 * Runs the print, export and PDF commands. Each public command calls run with a body kind and an
 * output. run takes the selected title when the body is a detail, builds the report body from the
 * titles and the current captions under a busy pointer, then wraps it in an export or print page
 * and hands it to the matching flow. Export and PDF remember the chosen folder in the layout
 * settings when those exist and the flow reports success.
 */
#include "ui/main/report_commands.h"

#include "lang/control_captions.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "report_windows/report_flows.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "services/layout_settings.h"
#include "services/platform_services.h"
#include "store/title_list.h"
#include "ui/main/title_selection.h"
#include "widgets/access_keys.h"

#include <QTextDocument>

ReportCommands::ReportCommands(const CatalogueParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts)
{
}

ReportTexts ReportCommands::texts() const
{
    return textsOf(m_parts.texts);
}

// captioned calls the lambda with each caption's key and built-in text; the lambda takes the
// caption from the given texts.
ReportTexts ReportCommands::textsOf(const Texts& source)
{
    ReportTexts texts = ReportTexts::captioned([&source](qint16 key, const QString& builtIn) {
        return ControlCaptions::ofControl(source, key, builtIn);
    });
    // The unit stands beside its field without one of its own, so its label shows no access
    // key markers.
    if (!Qt::mightBeRichText(texts.minutes))
        texts.minutes = AccessKeys::withoutMarkers(texts.minutes);
    return texts;
}

void ReportCommands::run(Body body, Output output)
{
    // Stays -1 for the list bodies, which don't use a row.
    int row = -1;
    if (body == Body::TitleDetail || body == Body::TitleDetailWithLendingSheet) {
        // require already shows the select-first notice, so returning without a further message is
        // enough.
        row = m_parts.selection.require();
        if (row < 0)
            return;
    }

    // The captions are read on every run, so a changed language shows in the next report.
    const ReportTexts words = texts();
    const TitleList& titles = m_parts.titles;
    const auto titleAt = [&titles](qsizetype i) -> const TextRecord& {
        return titles.record(static_cast<int>(i));
    };
    QString heading;
    QString reportBody;
    {
        // Only the body building runs under the busy pointer; it ends at the closing brace, before
        // any file dialog or print flow opens.
        const BusyPointer busy(m_parts.services);
        switch (body) {
        case Body::TitleList:
            reportBody = Reports::titleListBody(words, titles.count(), titleAt);
            heading = words.listHeading;
            break;
        case Body::DetailedList:
            reportBody = Reports::detailedListBody(words, titles.count(), titleAt);
            heading = words.detailedListHeading;
            break;
        // Print and PDF of one title use this body with the lending sheet; export of one title
        // uses the plain detail below.
        case Body::TitleDetailWithLendingSheet:
            reportBody = Reports::titleDetailWithLendingSheet(words, titles.record(row));
            heading = words.detailHeading;
            break;
        case Body::TitleDetail:
            reportBody = Reports::titleDetailBody(words, titles.record(row));
            heading = words.detailHeading;
            break;
        }
    }

    // Export uses the export page kind; PDF and print both use the print page, so a PDF matches
    // the printout.
    if (output == Output::Export) {
        const QString page = Reports::reportPage(Reports::PageKind::Export, heading, reportBody);
        // The remembered folder seeds the dialog and is stored back only when the export reports
        // success and layout settings exist; without settings it starts empty and is not kept.
        QString folder = m_parts.layout ? m_parts.layout->lastExportFolder() : QString();
        if (Reports::exportReport(m_parts.window, m_parts.services, words.allFilesName, page,
                                  m_parts.texts.messages(), &folder) &&
            m_parts.layout)
            m_parts.layout->setLastExportFolder(folder);
    } else if (output == Output::Pdf) {
        const QString page = Reports::reportPage(Reports::PageKind::Print, heading, reportBody);
        QString folder = m_parts.layout ? m_parts.layout->lastExportFolder() : QString();
        // PDF files share the same remembered folder as exports.
        if (Reports::exportReportPdf(m_parts.window, m_parts.folder, m_parts.services,
                                     m_parts.texts.messages(), page, &folder) &&
            m_parts.layout)
            m_parts.layout->setLastExportFolder(folder);
    } else {
        const QString page = Reports::reportPage(Reports::PageKind::Print, heading, reportBody);
        // Printing reads and stores no folder.
        Reports::printReport(m_parts.window, m_parts.folder, m_parts.services, m_parts.texts, page);
    }
}

void ReportCommands::printTitleList()
{
    run(Body::TitleList, Output::Print);
}

void ReportCommands::printDetailedList()
{
    run(Body::DetailedList, Output::Print);
}

void ReportCommands::printTitleDetail()
{
    run(Body::TitleDetailWithLendingSheet, Output::Print);
}

void ReportCommands::exportTitleList()
{
    run(Body::TitleList, Output::Export);
}

void ReportCommands::exportTitleDetail()
{
    run(Body::TitleDetail, Output::Export);
}

void ReportCommands::pdfTitleList()
{
    run(Body::TitleList, Output::Pdf);
}

void ReportCommands::pdfDetailedList()
{
    run(Body::DetailedList, Output::Pdf);
}

// As printed: the detail with its lending sheet.
void ReportCommands::pdfTitleDetail()
{
    run(Body::TitleDetailWithLendingSheet, Output::Pdf);
}
