/*
 * Loads lang.abc from the data folder into the texts every window shows, and picks the locale for
 * Qt's own texts. load() resets all state, reads the file, takes the locale it names and pairs its
 * texts with the shipped file of that language as a fallback. refresh() runs load() again only
 * when the file's identity on disk has changed.
 */
#include "lang/texts.h"

#include "lang/file_messages.h"
#include "store/bounded_read.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The shipped language file that speaks the language, for the keys a user's older file
// lacks.
std::optional<LanguageFile> shippedFileFor(const ProgramFolder& folder, QLocale::Language language)
{
    // Files are tried in name order. The first readable one whose QtLanguage names the language
    // wins, and files that fail to load are skipped.
    const QDir shipped(folder.languageFilesFolder());
    const QStringList names =
        shipped.entryList({QStringLiteral("*.abc")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        std::optional<LanguageFile> file = LanguageFile::load(shipped.filePath(name), nullptr);
        if (file && file->contains(TextKey::QtLanguage) &&
            QLocale(file->text(TextKey::QtLanguage).trimmed()).language() == language)
            return file;
    }
    return std::nullopt;
}

} // namespace

// With no folder, refresh() always returns false and load() never runs.
Texts::Texts() : m_locale(MessageTexts::builtIn(TextKey::QtLanguage)) {}

Texts::Texts(const ProgramFolder& folder, const QLocale& desktop)
    : m_folder(folder), m_desktop(desktop)
{
    load();
}

QString Texts::fileReason(const FileError& error) const
{
    return FileMessages::reason(error, m_messages);
}

QString Texts::languageErrorMessage(const LanguageFile::Error& error) const
{
    QString reason;
    // Only Unreadable errors get a file reason. A Czech desktop gets the built-in Czech words,
    // other desktops get the shipped English file's words when one is found, and otherwise the
    // reason stays empty.
    if (error.kind == LanguageFile::Error::Kind::Unreadable) {
        if (m_desktop.language() == QLocale::Czech) {
            reason = FileMessages::reason(error.fileError, MessageTexts());
        } else if (std::optional<LanguageFile> shipped =
                       m_folder ? shippedFileFor(*m_folder, QLocale::English) : std::nullopt) {
            reason = FileMessages::reason(error.fileError,
                                          MessageTexts(LanguageFile(), std::move(shipped)));
        }
    }
    return error.message(m_desktop, reason);
}

bool Texts::refresh()
{
    if (!m_folder || sameVersion(m_version, m_folder->languageFile(), BoundedRead::SmallFileCap))
        return false;
    load();
    return true;
}

void Texts::load()
{
    const QString path = m_folder->languageFile();
    // Everything is reset first, so a reload that finds the file gone or broken keeps nothing from
    // the previous file. The identity is taken even when the file is absent, so refresh() notices
    // when it appears.
    m_language.reset();
    m_error.reset();
    m_messages = MessageTexts();
    m_locale = QLocale(MessageTexts::builtIn(TextKey::QtLanguage));
    m_version = FileIdentity::ofPathStat(path);
    // The file counts when a directory listing of the data folder would show it: a folder
    // of that name is no language file.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return;

    LanguageFile::Error error;
    m_language = LanguageFile::load(path, &error, &m_version);
    if (!m_language) {
        m_error = error;
        m_locale = m_desktop;
        return;
    }
    m_locale = m_desktop;
    if (m_language->contains(TextKey::QtLanguage)) {
        const QLocale named(m_language->text(TextKey::QtLanguage).trimmed());
        // QLocale::C means the name was not understood, so the desktop's language stays.
        if (named.language() != QLocale::C)
            m_locale = named;
    }
    std::optional<LanguageFile> fallback;
    // Czech needs no fallback because the built-in texts are Czech.
    if (m_locale.language() != QLocale::Czech)
        fallback = shippedFileFor(*m_folder, m_locale.language());
    m_messages = MessageTexts(*m_language, std::move(fallback));
}
