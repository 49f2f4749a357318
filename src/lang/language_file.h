#pragma once

#include "store/file_error.h"
#include "store/file_identity.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <optional>

// lang.abc: one text a line, "KKKK text"; the key is everything up to and including the
// first blank read as a 16-bit integer, the text starts at the sixth character.
class LanguageFile
{
public:
    struct Error
    {
        enum class Kind
        {
            BadLine,    // a line the rules reject
            NotFound,   // no file at the path
            Unreadable, // there, but it cannot be opened or read
        };
        // What is wrong with a BadLine.
        enum class Fault
        {
            OnlyBlanks,
            LeadingBlank,
            NoBlank,
            KeyOutOfRange, // key holds the key as written
            KeyNotNumber,  // key holds the key as written
        };

        QString path;
        int line = 0; // 1-based; 0 when the file as a whole failed
        QString what;
        Kind kind = Kind::BadLine;
        Fault fault = Fault::NoBlank;
        QString key;             // the key as written, for the key faults
        FileError fileError;     // why an Unreadable file could not be read
        QString message() const; // names the file, the line and the fault, in English
        // The same in Czech when language is Czech, else in English; reason words why an
        // Unreadable file could not be read.
        QString message(const QLocale& language, const QString& reason) const;
    };

    // Parses the whole file once; a line the rules reject is an error.
    // version, when given, receives the version of the file read.
    static std::optional<LanguageFile> load(const QString& path, Error* error,
                                            FileIdentity* version = nullptr);
    static std::optional<LanguageFile> parse(QStringView text, const QString& path, Error* error);

    // A key written as a whole: an optional sign and decimal digits, leading zeros allowed,
    // within the 16-bit range. Nothing when the text is anything else.
    static std::optional<qint16> keyFromText(QStringView text);

    // The text of the last line with the key; "??????" when that text is empty; an empty
    // text when no line has the key.
    QString text(qint16 key) const;
    bool contains(qint16 key) const { return m_texts.contains(key); }

private:
    QHash<qint16, QString> m_texts;
};
