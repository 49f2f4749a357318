/*
 * Finds the data folder and takes it for this run. openDataFolder creates the folder unless it is
 * portable, takes its lock, clears what earlier saves left and prepares the folder. Each failure
 * is printed, shown in a message box and answered with null, so the caller ends before any window
 * opens.
 */
#include "app/start_up.h"

#include "lang/message_texts.h"
#include "lang/texts.h"
#include "services/platform_services.h"
#include "store/atomic_file.h"
#include "store/recovery_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace StartUp {
namespace {

void tell(PlatformServices& services, const QString& text)
{
    // Printed before the message box, which waits for the user.
    std::fputs(qPrintable(text + u'\n'), stderr);
    services.message(nullptr, text, MessageButtons::Ok, MessageIcon::Error);
}

} // namespace

DataLocation dataLocation(const QString& givenFolder)
{
    DataLocationInput input;
    input.programFolder = QCoreApplication::applicationDirPath();
    input.programFolderWritable = QFileInfo(input.programFolder).isWritable();
    input.installedAssets =
        QDir(input.programFolder).filePath(QStringLiteral(TAVRINO_INSTALLED_ASSETS));
    input.perUserFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!givenFolder.isEmpty())
        input.givenFolder = QDir(givenFolder).absolutePath();
    return chooseDataLocation(input);
}

std::unique_ptr<DataFolderLock> openDataFolder(const DataLocation& location,
                                               PlatformServices& services, const Texts& texts)
{
    const ProgramFolder& folder = location.folder;
    const QString shown = QDir::toNativeSeparators(folder.dataRoot());

    // The lock lives in the data folder, so a new one is made first; nothing else is
    // written before the lock is ours.
    if (location.mode != DataMode::Portable && !QDir().mkpath(folder.dataRoot())) {
        tell(services, texts.text(TextKey::DataFolderNotPrepared)
                           .arg(shown, shown, texts.text(TextKey::FolderCannotBeCreated)));
        return nullptr;
    }

    auto lock = std::make_unique<DataFolderLock>(folder.dataRoot());
    switch (lock->acquire()) {
    case DataFolderLock::State::Locked:
        // Ours now, so what a save left beside the data files belongs to no running save.
        // A recovery copy itself is kept: the catalogue window offers it back.
        for (const QString& file : {folder.catalogueFile(), folder.clientsFile(),
                                    RecoveryCopy::pathOf(folder.catalogueFile())})
            AtomicFile::removeLeftovers(file);
        break;
    // Without the lock a save may still be running elsewhere, so nothing beside the data files is
    // removed.
    case DataFolderLock::State::ReadOnly:
        break;
    case DataFolderLock::State::HeldByAnother: {
        const DataFolderLock::Holder& holder = lock->holder();
        // The holder's process id and host name let the user find the other running program.
        tell(services, texts.text(TextKey::DataFolderInUse)
                           .arg(shown, QString::number(holder.processId), holder.hostName));
        return nullptr;
    }
    case DataFolderLock::State::Unlocked:
    // Both states give the same message.
    case DataFolderLock::State::Failed:
        tell(services, texts.text(TextKey::DataFolderNotLocked)
                           .arg(shown, QDir::toNativeSeparators(lock->path()),
                                texts.text(TextKey::LockFileNotCreated)));
        return nullptr;
    }

    // A portable folder is opened as it is; only the other modes are prepared.
    if (location.mode != DataMode::Portable) {
        if (const FileResult prepared = prepareDataFolder(folder); !prepared) {
            tell(services, texts.text(TextKey::DataFolderNotPrepared)
                               .arg(shown, QDir::toNativeSeparators(prepared.path()),
                                    texts.fileReason(prepared.error())));
            return nullptr;
        }
    }
    // The caller keeps the lock for as long as it uses the folder.
    return lock;
}

} // namespace StartUp
