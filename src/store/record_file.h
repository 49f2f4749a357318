#pragma once

#include "store/file_identity.h"
#include "store/file_result.h"
#include "store/load_report.h"
#include "store/record_format.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Whole-file reading and safe writing of record files.
namespace RecordFile {

template <typename Record> struct Loaded
{
    std::vector<Record> records; // in file order
    // Not everything the file holds is in the records: see report.
    bool damaged = false;
    LoadReport report;
    // Hand it to the next save: it refuses to overwrite a file changed since, and keeps
    // the original of a file that was not read whole.
    FileState state;
};

// Reads a regular file of at most 256 MiB; anything else reads as empty, with the report
// saying why. Record is TextRecord, MediaRecord or ClientRecord.
template <typename Record>
Loaded<Record> loadAs(const QString& path, int fieldCount, qsizetype maxRecords,
                      const RecordFormat::ReadRules& rules = {});

inline Loaded<TextRecord> load(const QString& path, int fieldCount, qsizetype maxRecords)
{
    return loadAs<TextRecord>(path, fieldCount, maxRecords);
}

struct SaveOptions
{
    // The file as it was last read or saved (Loaded::state, FileResult::state()). Without
    // it the file is replaced whatever it holds.
    std::optional<FileState> basis;
    // Replace a file that changed on disk since basis, after the user agreed.
    bool overwriteChanged = false;
};

// Writes count records of fieldCount fields each, in the code page, to a temporary file
// that then replaces the file atomically, keeping the previous version as NAME~; on any
// failure the old file stays exactly as it was. Creates the missing parent folder.
FileResult save(const QString& path, int fieldCount, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt,
                const SaveOptions& options = {});

// The same for a file that counts its records in 16 bits: more than maxRecords records are
// refused (tooMany says which kind of record), so a save never leaves a file the next load
// cuts.
FileResult saveAtMost(const QString& path, int fieldCount, qsizetype maxRecords,
                      FileError::Kind tooMany, qsizetype count,
                      const std::function<const TextRecord&(qsizetype)>& recordAt,
                      const SaveOptions& options = {});

// For tests and fuzzing: what load() reads from a file of these bytes, handed to the reader
// piece bytes at a time; and the bytes save() writes for these records.
RecordFormat::ReadResult readInPieces(QByteArrayView bytes, int fieldCount, qsizetype maxRecords,
                                      qsizetype piece, const RecordFormat::ReadRules& rules = {});
QByteArray encodeRecords(int fieldCount, qsizetype count,
                         const std::function<const TextRecord&(qsizetype)>& recordAt);

// The same safe write, without a backup, for any finished text (report pages, print page).
FileResult writeText(const QString& path, QStringView text);

// The same for bytes already encoded.
FileResult writeBytes(const QString& path, const QByteArray& bytes);

} // namespace RecordFile
