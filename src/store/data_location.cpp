#include "store/data_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The folder could not be made (or cleared for a new start).
FileResult folderFailure(const QString& folder)
{
    FileError error = FileError::of(FileError::Kind::FolderNotCreated);
    error.path = folder;
    return FileResult::failure(folder, error);
}

// Why the file operation just made failed: the system's reason while errno still holds it,
// else Qt's words for it.
FileResult fileFailure(const QString& path, const QFile& file)
{
    const int code = errno;
    FileError error = FileError::fromErrno(code);
    if (code == 0) {
        error = FileError::of(FileError::Kind::Other);
        error.systemText = file.errorString();
    }
    return FileResult::failure(path, error);
}

// Copies every file of one samples folder that the target lacks.
FileResult copySamples(const QString& from, const QString& to)
{
    const QDir samples(from);
    const QStringList names = samples.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const QString target = QDir(to).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        QFile source(samples.filePath(name));
        errno = 0;
        if (!source.copy(target))
            return fileFailure(target, source);
        // The copy takes the sample's permission bits, read-only in an installation.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return FileResult::success();
}

FileResult createEmptyFile(const QString& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fileFailure(path, file);
    return FileResult::success();
}

} // namespace

DataLocation chooseDataLocation(const DataLocationInput& input)
{
    const bool installed = isFolder(input.installedAssets);
    const QString assets = installed ? input.installedAssets : input.programFolder;

    if (!input.givenFolder.isEmpty())
        return {DataMode::Given, ProgramFolder(input.givenFolder, assets)};

    const bool holdsData = isFolder(QDir(input.programFolder).filePath(u"data"_s));
    if (holdsData || (input.programFolderWritable && !installed))
        return {DataMode::Portable, ProgramFolder(input.programFolder, assets)};
    return {DataMode::Installed, ProgramFolder(input.perUserFolder, assets)};
}

FileResult prepareDataFolder(const ProgramFolder& folder)
{
    const QString& root = folder.dataRoot();
    if (!QDir().mkpath(root))
        return folderFailure(root);

    const QString print = folder.printFolder();
    if (!QDir().mkpath(print))
        return folderFailure(print);
    if (FileResult copied = copySamples(folder.samplesFolder() + u"/print"_s, print); !copied)
        return copied;

    const QString data = folder.dataFolder();
    if (QFileInfo::exists(data))
        return FileResult::success();

    // Filled beside its place and renamed into it at the end. A folder of that name is
    // what a start cut short left behind.
    QDir staging(QDir(root).filePath(u".data-preparing"_s));
    if (staging.exists() && !staging.removeRecursively())
        return folderFailure(staging.path());
    if (!QDir().mkdir(staging.path()))
        return folderFailure(staging.path());
    if (FileResult copied = copySamples(folder.samplesFolder() + u"/data"_s, staging.path());
        !copied)
        return copied;
    for (const QString& name : {u"medias.tvd"_s, u"clients.tvd"_s}) {
        if (FileResult created = createEmptyFile(staging.filePath(name)); !created)
            return created;
    }
    if (!QDir().rename(staging.path(), data))
        return folderFailure(data);
    return FileResult::success();
}
