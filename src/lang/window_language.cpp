#include "lang/window_language.h"

#include "lang/relabel.h"
#include "platform/platform_services.h"
#include "store/program_folder.h"

#include <QFileInfo>

namespace {

// The file counts when a directory listing of the program's folder would show it: a folder
// of that name is no language file.
bool isPresent(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace

bool relabelWindow(QWidget* window, const ProgramFolder& folder, PlatformServices& services)
{
    const QString path = folder.languageFile();
    if (!isPresent(path))
        return true;
    LanguageFile::Error error;
    const std::optional<LanguageFile> language = LanguageFile::load(path, &error);
    if (!language) {
        showLanguageError(window, error, services);
        return false;
    }
    applyLanguage(window, *language);
    return true;
}

std::optional<LanguageFile::Error> checkLanguageFile(const ProgramFolder& folder)
{
    const QString path = folder.languageFile();
    if (!isPresent(path))
        return std::nullopt;
    LanguageFile::Error error;
    if (LanguageFile::load(path, &error))
        return std::nullopt;
    return error;
}

void showLanguageError(QWidget* parent, const LanguageFile::Error& error,
                       PlatformServices& services)
{
    services.message(parent, languageErrorText(error), MessageButtons::Ok, MessageIcon::Error,
                     languageErrorTitle());
}

QString languageErrorText(const LanguageFile::Error& error)
{
    // The file went away between the test for it and the reading.
    if (error.kind == LanguageFile::Error::Kind::NotFound)
        return QStringLiteral("File Not Found.\r\nMust Have at least one Language File!");
    return error.message();
}

QString languageErrorTitle()
{
    return QStringLiteral("Errore While Loading");
}
