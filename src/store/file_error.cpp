/*
 * Turns a failing call's errno, or a file's st_mode type bits, into a FileError. fromErrno keeps
 * the code and the system's text and sorts the code into a kind, with any code it does not know
 * ending as Other; forFileType leaves a regular file's error at None.
 */
#include "store/file_error.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

FileError FileError::fromErrno(int code)
{
    FileError error;
    error.systemCode = code;
    error.systemText = QString::fromLocal8Bit(std::strerror(code));
    switch (code) {
    // Zero means no system reason, so it is Other, while systemText still holds strerror's text
    // for 0.
    case 0:
        error.kind = Kind::Other;
        break;
    case ENOSPC:
    case EDQUOT:
        error.kind = Kind::NoSpace;
        break;
    case EACCES:
    case EPERM:
        error.kind = Kind::PermissionDenied;
        break;
    case ENOENT:
    case ENOTDIR:
        error.kind = Kind::NotFound;
        break;
    case EISDIR:
        error.kind = Kind::IsFolder;
        break;
    case EROFS:
        error.kind = Kind::ReadOnlyFileSystem;
        break;
    case EFBIG:
        error.kind = Kind::FileSizeLimit;
        break;
    case ENXIO: // opening a socket, or a device without its driver
        error.kind = Kind::NotRegularFile;
        break;
    default:
        error.kind = Kind::Other;
        break;
    }
    return error;
}

FileError FileError::forFileType(unsigned mode)
{
    FileError error;
    // S_IFMT keeps only the type bits: a folder gets IsFolder with type Unknown, and a FIFO,
    // device, socket or any other type falls through to NotRegularFile.
    switch (mode & S_IFMT) {
    case S_IFREG:
        return error;
    case S_IFDIR:
        error.kind = Kind::IsFolder;
        return error;
    case S_IFIFO:
        error.type = Type::Fifo;
        break;
    case S_IFCHR:
    case S_IFBLK:
        error.type = Type::Device;
        break;
    case S_IFSOCK:
        error.type = Type::Socket;
        break;
    default:
        break;
    }
    error.kind = Kind::NotRegularFile;
    return error;
}
