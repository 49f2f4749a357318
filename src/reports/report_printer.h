#pragma once

#include <QString>

class ChunkedReport;
class Progress;
class QPrinter;

namespace ReportPrinting {

// Paints the report onto the printer's pages, as a browser prints a page: 2 cm margins, the
// page's number at the foot, page breaks between table rows where a row fits. The pieces
// are laid out one after the other at the page's width, so memory stays small whatever the
// report's length. Progress, when given, shows pageLabel (with %1 for the page) page by page
// and may stop the job, which then returns false. The painter is started and ended here.
bool paintPages(ChunkedReport& report, QPrinter& printer, Progress* progress,
                const QString& pageLabel);

} // namespace ReportPrinting
