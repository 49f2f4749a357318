#pragma once

#include <QString>
#include <QtGlobal>

// Why a file operation failed, as a value a window can word in the user's language
// (FileMessages::reason): the kind, with the figures and the system's own text it needs.
struct FileError
{
    enum class Kind
    {
        None,
        NoSpace,            // the disk or the quota is full
        PermissionDenied,   // the file or its folder may not be read or written
        NotFound,           // the file or a folder on its path is missing
        IsFolder,           // a folder stands where the file should be
        ReadOnlyFileSystem, // the disk is mounted read-only
        FileSizeLimit,      // the file would outgrow the size limit set for the program
        NotRegularFile,     // a FIFO, device or socket stands where the file should be
        TooBigToRead,       // larger than the cap of its kind of file: amount is the cap
        ChangedOnDisk,      // changed since it was read or saved: written only when told to
        FolderNotCreated,   // the missing folder (path) could not be made
        ShortWrite,         // the system took only amount bytes without saying why
        TooManyTitles,      // amount titles, the catalogue file holds at most limit
        TooManyClients,     // amount clients, the clients file holds at most limit
        Other,              // anything else: systemText says what
    };
    enum class Type
    {
        Unknown,
        Fifo,
        Device,
        Socket,
    };

    Kind kind = Kind::None;
    Type type = Type::Unknown; // what stands there, for NotRegularFile
    int systemCode = 0;        // errno of the failing call, 0 when there was none
    QString systemText;        // the system's own words for systemCode
    qint64 amount = 0;
    qint64 limit = 0;
    QString path; // the folder of FolderNotCreated

    bool ok() const { return kind == Kind::None; }
    // The kind an errno stands for, with the system's text; captured right after the call.
    static FileError fromErrno(int code);
    static FileError of(Kind kind)
    {
        FileError error;
        error.kind = kind;
        return error;
    }
    // NotRegularFile or IsFolder for the file type bits of st_mode; None for a regular file.
    static FileError forFileType(unsigned mode);
};
