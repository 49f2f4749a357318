#pragma once

#include <QLocale>

class ProgramFolder;

namespace QtTranslations {

// The language of Qt's own texts (standard buttons, the file and print dialogs), which
// should match the program's: Czech like the built-in texts when there is no lang.abc; the
// language a lang.abc names under TextKey::QtLanguage ("en" in the shipped English file);
// the desktop's language for a lang.abc that names none.
QLocale localeFor(const ProgramFolder& folder, const QLocale& desktop = QLocale::system());

// Loads Qt's translation for the locale from Qt's translations folder into the running
// application. False when there is none, as for English, which needs none.
bool install(const QLocale& locale);

} // namespace QtTranslations
