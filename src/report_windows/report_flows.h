#pragma once

#include "lang/message_texts.h"

#include <QString>
#include <QStringList>
#include <optional>

class ChunkedReport;
class PlatformServices;
class ProgramFolder;
class Texts;
class QWidget;

// The two ways a finished report page leaves the program. The catalogue window builds the
// page (Reports::reportPage around one of the report bodies) and hands it to one of these.
namespace Reports {

// The export dialog's twelve filters in the order offered, the first named by the catalogue
// window's all-files word (key 79). Each is its display text followed by its pattern in
// parentheses.
QStringList exportFilters(const QString& allFilesName);

// Asks where to save the page (overwrite question, no read-only box, default suffix
// "htm") and writes it there in Windows-1250, followed by CR LF. Cancelling writes nothing;
// a page that cannot be written is reported with its path and the reason, in texts.
// lastFolder, when given, is where the dialog opens and becomes the written page's folder.
// True when the page was written.
bool exportReport(QWidget* parent, PlatformServices& services, const QString& allFilesName,
                  const QString& page, const MessageTexts& texts, QString* lastFolder = nullptr);

// Writes the page, followed by CR LF, to print/preview.htm below the program folder
// (making the folder and placing the stylesheet there when missing) and shows it in the
// print preview window, modal over parent, until the user closes it. A page that cannot
// be written is reported and no preview opens.
void printReport(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
                 Texts& texts, const QString& page);

// Asks where to save a report as PDF (overwrite question, default suffix "pdf"); nothing
// when the user cancelled. lastFolder, when given, is where the dialog opens.
std::optional<QString> askPdfPath(QWidget* parent, PlatformServices& services,
                                  const QString& lastFolder = QString());

// Lays out the report's pages as they print, with a progress that can stop it, and writes
// them as a PDF file through the safe write path. Cancelling writes nothing; a file that
// cannot be written is reported with its path and the reason. True when written.
bool saveReportPdf(QWidget* parent, PlatformServices& services, ChunkedReport& report,
                   const QString& path, const MessageTexts& texts);

// The print page (as printReport shows it, with the print folder's stylesheet or the
// program's own) saved as a PDF file the user names. lastFolder as in exportReport.
bool exportReportPdf(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
                     const MessageTexts& texts, const QString& page, QString* lastFolder = nullptr);

} // namespace Reports
