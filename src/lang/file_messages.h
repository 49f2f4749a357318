#pragma once

#include "store/file_error.h"
#include "store/file_result.h"
#include "store/load_report.h"

#include <QString>

class MessageTexts;

// The words for what happened to a file, in the user's language (MessageTexts). Windows
// put them into their own messages; paths are shown with native separators.
namespace FileMessages {

// Why the operation failed. For a reason the program does not name itself, its own text
// comes first and the system's text after it.
QString reason(const FileError& error, const MessageTexts& texts);

// For a load that did not read the whole file: which file, how many records were read,
// that the rest could not be, why, and that the first save keeps the original. Empty when
// the whole file was read or there was none.
QString loadProblem(const LoadReport& report, const MessageTexts& texts);

// After a save: where the original of a file that was not read whole was kept; empty when
// nothing was kept.
QString keptOriginal(const FileResult& result, const MessageTexts& texts);

// The question before saving over a file that changed on disk (FileResult::changedOnDisk()).
QString changedOnDiskQuestion(const QString& path, const MessageTexts& texts);

} // namespace FileMessages
