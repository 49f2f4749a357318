#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class ChunkedReport;
class Progress;
class QPagedPaintDevice;

namespace ReportPrinting {

// Paints the report onto the printer's pages, as a browser prints a page: 2 cm margins, the
// page's number at the foot, page breaks between table rows where a row fits. The pieces
// are laid out one after the other at the page's width, so memory stays small whatever the
// report's length. Progress, when given, shows pageLabel (with %1 for the page) page by page
// and may stop the job, which then returns false. The painter is started and ended here.
bool paintPages(ChunkedReport& report, QPagedPaintDevice& printer, Progress* progress,
                const QString& pageLabel);

// The report's pages as a PDF document, as paintPages paints them on an A4 printer, with
// the fonts embedded; nothing when the progress was cancelled.
std::optional<QByteArray> pdfPages(ChunkedReport& report, Progress* progress,
                                   const QString& pageLabel);

} // namespace ReportPrinting
