#pragma once

#include "store/file_error.h"
#include "store/file_identity.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reading outside files safely: only regular files are opened (a FIFO, device, socket or
// folder is refused before it can block or stream without end), and never more bytes than
// the cap of the file's kind.
namespace BoundedRead {

inline constexpr qint64 RecordFileCap = qint64(256) * 1024 * 1024; // catalogue, clients
inline constexpr qint64 SmallFileCap = qint64(1024) * 1024;        // pick lists, lang.abc, licence

// Whether a reading hashes the bytes for the file's identity, which only a file that is
// later told apart from its next version needs.
enum class Hashing
{
    Content,
    None,
};

// A regular file opened for reading, taken in pieces; it counts and hashes what it reads.
class File final
{
public:
    explicit File(Hashing hashing = Hashing::Content) : m_hashing(hashing) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Refuses what is no regular file or is larger than cap; error() says why.
    bool open(const QString& path, qint64 cap);
    // Up to size bytes into to; 0 at the end, -1 on a failure (error() says why), which
    // includes the file growing past the cap while it is read.
    qint64 read(char* to, qint64 size);
    // The size stat() gave at opening: room to read it in one go.
    qint64 sizeAtOpen() const { return m_identity.size; }
    const FileError& error() const { return m_error; }
    // The version read: inode and time at opening, size and hash of the bytes read so far.
    FileIdentity identity() const;

private:
    int m_fd = -1;
    qint64 m_cap = 0;
    qint64 m_read = 0;
    FileIdentity m_identity;
    ContentHash m_hash;
    FileError m_error;
    Hashing m_hashing = Hashing::Content;
};

struct Result
{
    QByteArray bytes;
    FileError error;       // None when the whole file was read
    FileIdentity identity; // of the bytes read; exists is false for a missing file
    bool ok() const { return error.ok(); }
};

// The whole file, or why not. A missing file gives NotFound. Without hashing, the
// identity's hash stays 0.
Result readFile(const QString& path, qint64 cap, Hashing hashing = Hashing::Content);

// Asks the kernel to back a large buffer not yet touched with huge pages where it can:
// faulting in a hundred megabytes page by page costs more than reading them.
void preferHugePages(void* data, size_t size);

} // namespace BoundedRead

// Whether the file at path still is the version identity describes. Size, inode and time
// decide without reading; only a file whose time alone moved is read again to compare its
// hash (capped at maxBytes). A failure to tell counts as a change.
bool sameVersion(const FileIdentity& identity, const QString& path, qint64 maxBytes);

// A version last seen so soon after its time that a change may have left the time as it
// was can only be told by its bytes. Once its time is old enough (after untilConfirmable()
// nanoseconds; 0 when it already is, or when there is nothing to confirm), one read of the
// bytes confirms it: the identity returned is seen now, so that later checks tell any
// change by the file's status alone. Nullopt when the file is no longer that version, or
// its time is still too recent.
qint64 untilConfirmable(const FileIdentity& identity);
std::optional<FileIdentity> confirmedVersion(const FileIdentity& identity, const QString& path,
                                             qint64 maxBytes);
