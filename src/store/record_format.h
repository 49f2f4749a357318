#pragma once

#include "store/text_record.h"

#include <QString>
#include <QStringView>
#include <vector>

// The quoted, comma-separated record text shared by the catalogue and clients files.
namespace RecordFormat {

struct ReadResult
{
    std::vector<TextRecord> records;
    // A record cut short by the end of the text was dropped, or the record limit was hit.
    bool damaged = false;
};

// Reads records of fieldCount fields as a stream of fields, ignoring where lines end.
// Never fails: stops at a record cut short and keeps what came before it.
//
// Beyond what the writer produces: a line end is CR LF, a lone LF or a lone CR; line ends
// and blanks between records are skipped; text between a closing quote and the next
// delimiter is dropped; blanks after an unquoted field belong to it.
ReadResult read(QStringView text, int fieldCount, qsizetype maxRecords);

// Appends one record: quoted fields joined by commas, ended by CR LF. A double quote in a
// field, which the text cleaning rule keeps out of records, is written as an apostrophe so
// that the file never loses its structure.
void append(QString& out, const TextRecord& record);
// The same with exactly fieldCount fields: missing ones are written empty, extra ones left out.
void append(QString& out, const TextRecord& record, int fieldCount);

// The length append() adds for the record, to size the output once.
qsizetype appendedSize(const TextRecord& record, int fieldCount);

} // namespace RecordFormat
