#pragma once

#include <QLocale>

namespace QtTranslations {

// Qt's own texts (standard buttons, the file and print dialogs) follow the program's
// language, Texts::locale().
// Loads Qt's translation for the locale from Qt's translations folder into the running
// application. False when there is none, as for English, which needs none.
bool install(const QLocale& locale);

} // namespace QtTranslations
