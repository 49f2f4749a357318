#pragma once

#include "store/file_result.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Replaces a file safely: the bytes go to a temporary file beside it, which is synced and
// renamed over the old one, so the old file stays whole until the new one is complete, and
// any failure on the way leaves it as it was and says why. Only a regular file is replaced
// (or the one a symbolic link points at, keeping the link); the missing parent folder is
// created.
class AtomicFile final
{
public:
    struct Options
    {
        // The file as it was last read or written. When given, a file changed since is not
        // replaced (ChangedOnDisk) unless overwriteChanged, and a file that was not read
        // whole is first kept beside itself as NAME.damaged (NAME.damaged.2 ...).
        std::optional<FileState> basis;
        bool overwriteChanged = false;
        // Keep the previous version as NAME~, one generation, made before the rename so
        // that the old file always exists under one of the names; a save that fails leaves
        // NAME~ as it was. Also removes what a killed save of this file left behind, so
        // only for a file that one process at a time writes (the data folder's lock).
        bool keepBackup = false;
    };

    explicit AtomicFile(const QString& path);
    AtomicFile(const QString& path, Options options);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile(); // drops the temporary file of a write that was not committed

    bool open();
    bool write(const char* data, qsizetype size);
    bool write(QByteArrayView bytes) { return write(bytes.data(), bytes.size()); }
    FileResult commit();
    // Why the last step failed.
    const FileResult& result() const { return m_result; }

    // Removes the hidden temporary files and second names a killed save of path left
    // beside it, and puts back a last backup that such a save had set aside. Only for a
    // file that no other running process is saving.
    static void removeLeftovers(const QString& path);

    // For tests: called at each step of a save; returning false makes the step fail (with
    // errno, else EIO), and a test may end the process there to play a kill.
    enum class Step
    {
        Opening,      // before the temporary file is made
        Writing,      // before each write
        Syncing,      // before the temporary file is synced
        BackupLinked, // the current file has a second hidden name
        BackupKept,   // NAME~ holds the current file; the rename comes next
        Renamed,      // the new file is in place; the last backup is dropped next
    };
    using StepHook = std::function<bool(Step)>;
    static void setStepHook(StepHook hook);

private:
    bool fail(const QString& path, FileError error);
    bool failErrno(const QString& path);
    bool unchangedOnDisk();
    bool unchangedSinceOpen();
    bool keepOriginal();
    bool keepBackup();
    void restoreBackup();
    void dropParked();
    bool finish();
    void dropTemporary();
    static bool atStep(Step step);
    static StepHook& stepHook();

    QString m_path;   // as the caller named it
    QString m_target; // the regular file it stands for, links followed
    Options m_options;
    bool m_exists = false;
    QString m_temporary;
    QString m_parked;         // a second name of the current file, then of the last backup
    bool m_exchanged = false; // m_parked holds the last backup and NAME~ the current file
    bool m_newBackup = false; // NAME~ was made by this save, where there was none
    int m_fd = -1;
    qint64 m_written = 0;
    qint64 m_started = 0; // bytes the disk was told to start writing
    ContentHash m_hash;
    FileIdentity m_atOpen; // the file as it was when its bytes were found unchanged
    FileResult m_result;
};

// Makes a write beyond the file-size limit (RLIMIT_FSIZE) fail with EFBIG, which a save
// reports, instead of ending the process with SIGXFSZ. Called once at the start of main().
void ignoreFileSizeSignal();
