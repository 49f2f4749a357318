#pragma once

#include "lang/language_file.h"
#include "lang/message_texts.h"
#include "store/file_identity.h"
#include "store/program_folder.h"

#include <QLocale>
#include <QString>
#include <optional>

struct FileError;

// Every text a person sees or hears, in the user's language: lang.abc of the data folder
// over the built-in Czech. Loaded once at start and handed to every window, like the
// platform services; it reads lang.abc again only when the file changed on disk (refresh(),
// which each window calls as it re-labels itself on opening).
//
// A language file that lacks one of the program's own keys (MessageTexts::isOwnKey), as an
// older file does, takes that text from the shipped language file of its own language
// (key QtLanguage, else the desktop's language) before falling back to Czech.
class Texts final
{
public:
    // The built-in Czech texts, with no language file.
    Texts();
    // Reads lang.abc of the folder; desktop is the desktop's language.
    explicit Texts(const ProgramFolder& folder, const QLocale& desktop = QLocale::system());

    // The text of a key (TextKey, or any key a window control carries).
    QString text(qint16 key) const { return m_messages.text(key); }
    const MessageTexts& messages() const { return m_messages; }
    // Why a file operation failed, in words.
    QString fileReason(const FileError& error) const;

    // lang.abc as last read: nothing when there is none or it cannot be used.
    const std::optional<LanguageFile>& language() const { return m_language; }
    // Why lang.abc cannot be used; nothing when it is absent or sound.
    const std::optional<LanguageFile::Error>& error() const { return m_error; }
    // The language of Qt's own texts and of month and day names: Czech without a language
    // file, else the one it names under QtLanguage, else the desktop's.
    QLocale locale() const { return m_locale; }
    // The language of messages shown before any text can be trusted, such as an unusable
    // language file at start: the desktop's.
    const QLocale& desktop() const { return m_desktop; }

    // Why a language file cannot be used, in the desktop's language: Czech for a Czech
    // desktop, else English with the shipped language file's words for a file's failure.
    QString languageErrorMessage(const LanguageFile::Error& error) const;

    // Reads lang.abc again when it changed since it was last read; true when it did.
    bool refresh();

private:
    void load();

    std::optional<ProgramFolder> m_folder;
    QLocale m_desktop;
    FileIdentity m_version;
    std::optional<LanguageFile> m_language;
    std::optional<LanguageFile::Error> m_error;
    MessageTexts m_messages;
    QLocale m_locale;
};
