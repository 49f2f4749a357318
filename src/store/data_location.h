#pragma once

#include "store/file_result.h"
#include "store/program_folder.h"

#include <QString>

// Where the program keeps its data, decided once at start.
enum class DataMode
{
    Portable,  // data/, print/ and lang.abc beside the executable
    Installed, // the same in the per-user data folder; assets from share/tavrino
    Given,     // in the folder named on the command line (--data)
};

struct DataLocationInput
{
    QString programFolder; // the executable's folder
    bool programFolderWritable = true;
    QString installedAssets; // share/tavrino as reached from the executable
    QString perUserFolder;   // the per-user data folder of this program
    QString givenFolder;     // --data; empty when not given
};

struct DataLocation
{
    DataMode mode = DataMode::Portable;
    ProgramFolder folder;
};

// The rule: --data wins. Otherwise a program folder that holds data/ runs in place, as one
// that can be written to does, unless it belongs to an installation (share/tavrino beside
// it): the program installed in /usr/bin must not write there, even for root. Assets come
// from share/tavrino when there is one, else from the program folder.
DataLocation chooseDataLocation(const DataLocationInput& input);

// Gives a per-user or named data folder that has no data/ yet what the program needs to
// start: data/ with the sample pick lists and an empty catalogue and client book (zero-byte
// files), and print/ with the stylesheet, both taken from the assets' samples. data/ appears
// whole or not at all, so a start that is cut short is simply repeated. A data folder that
// has data/ is left exactly as it is.
FileResult prepareDataFolder(const ProgramFolder& folder);
