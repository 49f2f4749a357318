#pragma once

#include "lang/message_texts.h"

#include <QString>
#include <QStringList>

class PlatformServices;
class ProgramFolder;
class Texts;
class QWidget;

// The two ways a finished report page leaves the program. The catalogue window builds the
// page (Reports::reportPage around one of the report bodies) and hands it to one of these.
namespace Reports {

// The export dialog's twelve filters in the order offered, the first named by the caption
// of lblMGS(7). Each is its display text followed by its pattern in parentheses.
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

} // namespace Reports
