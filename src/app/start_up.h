#pragma once

#include "store/data_folder_lock.h"
#include "store/data_location.h"

#include <memory>

class PlatformServices;
class Texts;

namespace StartUp {

// The data location of this run: --data, or what the executable's place says, with the
// per-user data folder and share/tavrino found from the executable.
DataLocation dataLocation(const QString& givenFolder);

// Makes the data folder ready for this run: takes its lock, then gives a per-user or named
// folder that is new its first files. When another program holds the folder, or it cannot
// be locked or made ready, the user is told (message box and error output) and the result
// is empty: the program then ends without having touched a file. A folder nobody can write
// to is opened without a lock.
std::unique_ptr<DataFolderLock> openDataFolder(const DataLocation& location,
                                               PlatformServices& services, const Texts& texts);

} // namespace StartUp
