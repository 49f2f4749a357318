#include "relabel/window_language.h"

#include "lang/texts.h"
#include "relabel/relabel.h"
#include "services/platform_services.h"

#include <QWidget>

bool relabelWindow(QWidget* window, Texts& texts, PlatformServices& services)
{
    texts.refresh();
    // Qt's own words inside the window (month and day names) speak the program's language.
    window->setLocale(texts.locale());
    if (texts.error()) {
        showLanguageError(window, texts, services);
        return false;
    }
    if (texts.language())
        applyLanguage(window, *texts.language());
    return true;
}

void showLanguageError(QWidget* parent, const Texts& texts, PlatformServices& services)
{
    services.message(parent, languageErrorText(*texts.error(), texts), MessageButtons::Ok,
                     MessageIcon::Error, languageErrorTitle());
}

QString languageErrorText(const LanguageFile::Error& error, const Texts& texts)
{
    // The file went away between the test for it and the reading.
    if (error.kind == LanguageFile::Error::Kind::NotFound)
        return QStringLiteral("File Not Found.\r\nMust Have at least one Language File!");
    return texts.languageErrorMessage(error);
}

QString languageErrorTitle()
{
    return QStringLiteral("Errore While Loading");
}
