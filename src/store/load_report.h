#pragma once

#include "store/file_error.h"
#include "store/record_format.h"

#include <QString>
#include <QtGlobal>

// How reading a record file went, for the window to tell the user at once which file it
// was, how many records were read and why the rest could not be (FileMessages::loadProblem).
struct LoadReport
{
    enum class Outcome
    {
        Whole,          // every byte of the file is in the records
        NoFile,         // there was no file: an empty list, nothing to tell
        Unreadable,     // nothing could be read: error says why
        CutShort,       // the file ends inside a record, which was dropped
        TooManyRecords, // more records than limit; the rest were not read
        StrayText,      // text outside the record form was dropped or changed
        Damaged,        // a record not well formed ended the reading: damage, damageOffset
    };

    QString path;
    Outcome outcome = Outcome::NoFile;
    qsizetype recordsRead = 0;
    qsizetype limit = 0; // the file's record limit
    FileError error;     // for Unreadable
    // For Damaged: why, and the byte offset where the record begins; it is record number
    // recordsRead + 1.
    RecordFormat::Damage damage = RecordFormat::Damage::None;
    qint64 damageOffset = -1;

    // Nothing the file holds was left out: a save loses nothing.
    bool complete() const { return outcome == Outcome::Whole || outcome == Outcome::NoFile; }
};
