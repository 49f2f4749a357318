/*
 * Turns the outcome of reading or saving a data file into messages for the user through
 * PlatformServices, with the wording taken from FileMessages and the window's texts. reportLoad
 * warns only when FileMessages gives a non-empty problem. save calls the caller's save function at
 * most twice: first without overwriting a file changed on disk, then with overwriting once the
 * user answers Yes. After that it reports a failure or a kept original.
 */
#include "ui/file_steps.h"

#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "services/platform_services.h"

#include <QDir>

namespace FileSteps {

void reportLoad(QWidget* window, PlatformServices& services, const MessageTexts& texts,
                const LoadReport& report)
{
    const QString problem = FileMessages::loadProblem(report, texts);
    if (!problem.isEmpty())
        services.message(window, problem, MessageButtons::Ok, MessageIcon::Warning);
}

bool save(QWidget* window, PlatformServices& services, const MessageTexts& texts, qint16 failureKey,
          const std::function<FileResult(bool overwriteChanged)>& save)
{
    // The busy pointer lives in an inner scope, so it is gone before any message box opens. The
    // second attempt does the same, with its scope ending at the if's closing brace.
    FileResult result;
    {
        const BusyPointer busy(services);
        result = save(false);
    }
    if (result.changedOnDisk()) {
        // Another program changed the file: overwriting it loses its change, not saving
        // keeps ours in the window; the user decides.
        if (services.message(window, FileMessages::changedOnDiskQuestion(result.path(), texts),
                             MessageButtons::YesNoDefaultNo,
                             MessageIcon::Warning) != MessageAnswer::Yes)
            return false;
        const BusyPointer busy(services);
        // The overwriting result replaces the first, so a failure here is reported below like any
        // other.
        result = save(true);
    }
    // Reached after the first attempt when nothing changed on disk, or after an overwrite the user
    // confirmed.
    if (!result.ok()) {
        services.message(window,
                         texts.text(failureKey)
                             .arg(QDir::toNativeSeparators(result.path()),
                                  FileMessages::reason(result.error(), texts)),
                         MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    const QString kept = FileMessages::keptOriginal(result, texts);
    if (!kept.isEmpty())
        services.message(window, kept, MessageButtons::Ok, MessageIcon::Information);
    return true;
}

} // namespace FileSteps
