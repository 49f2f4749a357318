#pragma once

#include <QString>
#include <QStringList>

class PlatformServices;
class ProgramFolder;
class QWidget;

// The help documents among the program's assets, in the order they are opened.
QStringList helpDocumentPaths(const ProgramFolder& folder);

// The message shown when none of the help documents exists: notFoundText, an empty line,
// then every path between "[ " and " ]", one a line; lines end with CR LF.
QString helpNotFoundMessage(const ProgramFolder& folder, const QString& notFoundText);

// Opens every help document that exists with the desktop, in order; when there is none,
// tells the user where they were looked for. notFoundText is the window's own message
// label, so a language file translates it.
void openHelp(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
              const QString& notFoundText);

// Opens the maker's web address with the desktop; whether it opened is not examined.
void openMakerWebsite(PlatformServices& services);
