#pragma once

#include "store/csv_format.h"
#include "store/file_result.h"
#include "store/text_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

// CSV files as the program writes and reads them: the text of CsvFormat in UTF-8 (with a
// byte order mark, so spreadsheets recognise it) or in Windows-1250 like the program's own
// files. Reading also takes UTF-8 without the mark and UTF-16 with one.
namespace CsvFile {

enum class Encoding
{
    Utf8,
    Windows1250,
    Utf16,
};

// Larger files are refused before they are read: a catalogue of 32767 titles is about 10 MB.
inline constexpr qint64 MaxBytes = qint64(256) * 1024 * 1024;

// The header row, then one row per record in the given order, CR LF after each.
QString text(const QStringList& headers, qsizetype count,
             const std::function<const TextRecord&(qsizetype)>& recordAt);
// The text as the file's bytes: UTF-8 with its mark, or Windows-1250 with '?' for what it
// lacks (UTF-16 is read only and encodes as UTF-8).
QByteArray encode(QStringView text, Encoding encoding);
// Writes headers and records through the program's safe save: a temporary file that
// replaces the old one only when every byte was written.
FileResult write(const QString& path, Encoding encoding, const QStringList& headers,
                 qsizetype count, const std::function<const TextRecord&(qsizetype)>& recordAt);

enum class ReadError
{
    None,
    CannotOpen,     // missing, unreadable: reason() says why
    NotRegularFile, // a folder, a device, a pipe
    TooLarge,       // beyond MaxBytes
    Empty,          // no byte, or nothing but blanks and line ends
    Binary,         // zero bytes or many control codes: not text
};

struct Bytes
{
    QByteArray bytes;
    ReadError error = ReadError::None;
    QString reason; // the system's words, for CannotOpen
};

// The whole file, refusing what is no regular file or larger than maxBytes, then checked
// for being text at all.
Bytes readBytes(const QString& path, qint64 maxBytes = MaxBytes);
// Empty or Binary for bytes that hold no text; None otherwise.
ReadError checkText(QByteArrayView bytes);

// A byte order mark decides; otherwise bytes that are valid UTF-8 are UTF-8 (plain ASCII
// reads the same either way), and anything else is Windows-1250, which takes every byte.
Encoding detectEncoding(QByteArrayView bytes);

struct Decoded
{
    QString text;
    // Byte sequences that were not valid in the encoding and became U+FFFD: a sign of the
    // wrong encoding.
    bool hadInvalidBytes = false;
};
// The text without its byte order mark.
Decoded decode(QByteArrayView bytes, Encoding encoding);

} // namespace CsvFile
