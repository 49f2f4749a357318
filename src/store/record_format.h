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
ReadResult read(QStringView text, int fieldCount, qsizetype maxRecords);

// Appends one record: quoted fields joined by commas, ended by CR LF.
void append(QString& out, const TextRecord& record);

} // namespace RecordFormat
