#pragma once

#include "store/text_record.h"

#include <QString>
#include <QStringView>
#include <vector>

// The quoted, comma-separated record text shared by the catalogue and clients files.
namespace RecordFormat {

// Where reading stopped.
enum class ReadStop
{
    End,         // at the end of the text
    CutShort,    // at a record cut short by the end of the text, which was dropped
    RecordLimit, // at the record limit, with more records after it
    Damaged,     // at a record that is not well formed, which was dropped (strict rules)
};

// Why a record is not well formed.
enum class Damage
{
    None,
    WrongFieldCount, // a line end outside quotes before the last field, or a comma after it
    NulByte,         // the writer never writes one; over a quote it shifts every field
    TextAfterQuote,  // other than blanks between a closing quote and the delimiter
    NotANumber,      // the number field holds other than decimal digits
};

// What a reader accepts beyond the reading rules.
struct ReadRules
{
    // Stop at the first record the writer could not have written (see Damage) instead of
    // reading on from wherever its fields happen to end: what follows is guessed, not read.
    bool strict = false;
    int numberField = -1; // under strict rules, a field that holds digits only (or nothing)
};

struct ReadResult
{
    std::vector<TextRecord> records;
    // Not everything the text holds is in the records, so writing them back would lose
    // some of it: reading stopped early, or stray text was dropped.
    bool damaged = false;
    ReadStop stop = ReadStop::End;
    // Text the writer would not give back: text between a closing quote and the next
    // delimiter (dropped), or a quote inside an unquoted field (written as an apostrophe).
    bool strayText = false;
    // For ReadStop::Damaged: why, and where the record begins (in characters, which in a
    // single-byte code page are the file's bytes).
    Damage damage = Damage::None;
    qsizetype damageOffset = -1;
};

// Reads records of fieldCount fields as a stream of fields, ignoring where lines end.
// Never fails: stops at a record cut short and keeps what came before it.
//
// Beyond what the writer produces: a line end is CR LF, a lone LF or a lone CR; line ends
// and blanks between records are skipped; text between a closing quote and the next
// delimiter is dropped; blanks after an unquoted field belong to it.
ReadResult read(QStringView text, int fieldCount, qsizetype maxRecords,
                const ReadRules& rules = {});

// Appends one record: quoted fields joined by commas, ended by CR LF. A double quote in a
// field, which the text cleaning rule keeps out of records, is written as an apostrophe so
// that the file never loses its structure.
void append(QString& out, const TextRecord& record);
// The same with exactly fieldCount fields: missing ones are written empty, extra ones left out.
void append(QString& out, const TextRecord& record, int fieldCount);

// The length append() adds for the record, to size the output once.
qsizetype appendedSize(const TextRecord& record, int fieldCount);

} // namespace RecordFormat
