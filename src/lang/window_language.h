#pragma once

#include "lang/language_file.h"

#include <optional>

class PlatformServices;
class ProgramFolder;
class QWidget;

// Re-labels a window while it loads from lang.abc in the program's folder. Without the
// file the window keeps its built-in texts and nothing is said. When the file is there but
// cannot be used, the window keeps its built-in texts, the user is told why and the result
// is false; otherwise true.
bool relabelWindow(QWidget* window, const ProgramFolder& folder, PlatformServices& services);

// Start-up check, before the main window is built: why lang.abc cannot be used, or nothing
// when it is absent or sound. main() shows the error (showLanguageError) and ends.
std::optional<LanguageFile::Error> checkLanguageFile(const ProgramFolder& folder);

// The message about an unusable language file: error icon, OK, "Errore While Loading".
void showLanguageError(QWidget* parent, const LanguageFile::Error& error,
                       PlatformServices& services);
QString languageErrorText(const LanguageFile::Error& error);
QString languageErrorTitle();
