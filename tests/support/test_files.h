#pragma once

// File helpers the tests share: fixtures are written as bytes and results read back byte
// for byte. Header-only, so the core tests, which do not link the GUI test support, can use
// it as well.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

namespace TestFiles {

// The whole file; empty when it cannot be read, which the comparison that follows shows.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file with the bytes; false unless every byte was written.
inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One record as the record text format writes it: every field quoted, commas between,
// CR LF after. The fields are taken as they are; a fixture that needs a quote inside a
// field writes the bytes itself.
inline QString recordLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += QLatin1Char('"') + fields.at(i) + QLatin1Char('"');
    }
    return line + QStringLiteral("\r\n");
}

// Text in the files' code page, encoded by Qt directly rather than by the program's code
// page, so that a fault there cannot hide in fixtures made with it.
inline QByteArray windows1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

} // namespace TestFiles
