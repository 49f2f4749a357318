#pragma once

#include "store/file_result.h"
#include "store/record_format.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Whole-file reading and safe writing of record files.
namespace RecordFile {

// A file that cannot be opened reads as empty.
RecordFormat::ReadResult load(const QString& path, int fieldCount, qsizetype maxRecords);

// Writes count records of fieldCount fields each, in the code page, to a temporary file
// that then replaces the file atomically; on any failure the old file stays exactly as it
// was. Creates the missing parent folder.
FileResult save(const QString& path, int fieldCount, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt);

// The same safe write for any finished text (report pages, print page).
FileResult writeText(const QString& path, QStringView text);

// The same for bytes already encoded.
FileResult writeBytes(const QString& path, const QByteArray& bytes);

} // namespace RecordFile
