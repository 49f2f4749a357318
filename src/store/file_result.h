#pragma once

#include "store/file_error.h"
#include "store/file_identity.h"

#include <QString>

// Outcome of writing a file: either fine, or why not as a FileError a window words in the
// user's language (FileMessages::reason).
class FileResult
{
public:
    static FileResult success(const QString& path = QString())
    {
        FileResult result;
        result.m_path = path;
        return result;
    }
    static FileResult failure(const QString& path, FileError error)
    {
        FileResult result;
        result.m_path = path;
        result.m_error = std::move(error);
        return result;
    }

    bool ok() const { return m_error.ok(); }
    explicit operator bool() const { return ok(); }
    // The file written, or the one whose step failed (a backup, a kept original).
    const QString& path() const { return m_path; }
    const FileError& error() const { return m_error; }
    // The file changed on disk since it was read or saved, and nothing was written: ask
    // the user, then save again with SaveOptions::overwriteChanged.
    bool changedOnDisk() const { return m_error.kind == FileError::Kind::ChangedOnDisk; }

    // After a successful save of a record file: the file as written, for the next save.
    const FileState& state() const { return m_state; }
    // Where the original of a file that was not read whole was kept; empty when none was.
    const QString& keptOriginal() const { return m_keptOriginal; }
    // Where the previous version now lies (NAME~); empty when there was none.
    const QString& backup() const { return m_backup; }

    void setState(const FileState& state) { m_state = state; }
    void setKeptOriginal(const QString& path) { m_keptOriginal = path; }
    void setBackup(const QString& path) { m_backup = path; }

private:
    QString m_path;
    FileError m_error;
    FileState m_state;
    QString m_keptOriginal;
    QString m_backup;
};
