#pragma once

#include "lang/language_file.h"

class PlatformServices;
class QWidget;
class Texts;

// Re-labels a window while it loads from lang.abc of the data folder, read again first when
// it changed on disk (Texts::refresh). Without the file the window keeps its built-in
// texts and nothing is said. When the file is there but cannot be used, the window keeps
// its built-in texts, the user is told why and the result is false; otherwise true.
bool relabelWindow(QWidget* window, Texts& texts, PlatformServices& services);

// The message about an unusable language file (Texts::error()): error icon, OK,
// "Errore While Loading", worded in the desktop's language.
void showLanguageError(QWidget* parent, const Texts& texts, PlatformServices& services);
QString languageErrorText(const LanguageFile::Error& error, const Texts& texts);
QString languageErrorTitle();
