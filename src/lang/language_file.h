#pragma once

#include <QHash>
#include <QString>
#include <optional>

// lang.abc: one text a line, "KKKK text"; the key is everything up to and including the
// first blank read as a 16-bit integer, the text starts at the sixth character.
class LanguageFile
{
public:
    struct Error
    {
        QString path;
        int line = 0; // 1-based
        QString what;
        QString message() const; // names the file, the line and the fault
    };

    // Parses the whole file once; a line the rules reject is an error.
    static std::optional<LanguageFile> load(const QString& path, Error* error);
    static std::optional<LanguageFile> parse(QStringView text, const QString& path, Error* error);

    // The text of the last line with the key; "??????" when that text is empty; an empty
    // text when no line has the key.
    QString text(qint16 key) const;
    bool contains(qint16 key) const { return m_texts.contains(key); }

private:
    QHash<qint16, QString> m_texts;
};
