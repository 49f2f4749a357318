#pragma once

#include "store/file_result.h"
#include "store/load_report.h"

#include <QString>
#include <functional>

class MessageTexts;
class PlatformServices;
class QWidget;

// What the windows that hold a data file say about reading and saving it.
namespace FileSteps {

// Tells at once about a file that was not read whole: which file, how many records were
// read, that the rest could not be and that the original will be kept. Nothing for a file
// read whole or not there at all.
void reportLoad(QWidget* window, PlatformServices& services, const MessageTexts& texts,
                const LoadReport& report);

// Saves with save(overwriteChanged). A file changed on disk since it was read or saved is
// replaced only when the user agrees; "No" saves nothing. A failure is shown with the
// window's own text (failureKey: "%1" the file, "%2" the reason), and where the original
// of a file not read whole was kept is told. True when the file was written.
bool save(QWidget* window, PlatformServices& services, const MessageTexts& texts, qint16 failureKey,
          const std::function<FileResult(bool overwriteChanged)>& save);

} // namespace FileSteps
