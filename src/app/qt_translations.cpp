#include "app/qt_translations.h"

#include "lang/language_file.h"
#include "lang/message_texts.h"
#include "store/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace QtTranslations {

QLocale localeFor(const ProgramFolder& folder, const QLocale& desktop)
{
    const QString path = folder.languageFile();
    if (!QFileInfo(path).isFile())
        return QLocale(MessageTexts::builtIn(TextKey::QtLanguage));
    // An unusable file ends the program before a window shows; until then any answer does.
    const std::optional<LanguageFile> language = LanguageFile::load(path, nullptr);
    if (!language || !language->contains(TextKey::QtLanguage))
        return desktop;
    const QLocale named(language->text(TextKey::QtLanguage).trimmed());
    return named.language() == QLocale::C ? desktop : named;
}

bool install(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace QtTranslations
