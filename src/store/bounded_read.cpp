#include "store/bounded_read.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedRead {

namespace {

FileError tooBig(qint64 cap)
{
    FileError error = FileError::of(FileError::Kind::TooBigToRead);
    error.amount = cap;
    return error;
}

} // namespace

File::~File()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool File::open(const QString& path, qint64 cap)
{
    m_cap = cap;
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening, so a device is never opened (some act on open alone) ...
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        m_error = FileError::fromErrno(errno);
        return false;
    }
    if (m_error = FileError::forFileType(status.st_mode); !m_error.ok())
        return false;
    // ... and again after, in case something else took the name between the two; a FIFO
    // put there meanwhile cannot block the opening without a writer.
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        m_error = FileError::fromErrno(errno);
        return false;
    }
    if (::fstat(m_fd, &status) != 0) {
        m_error = FileError::fromErrno(errno);
        return false;
    }
    if (m_error = FileError::forFileType(status.st_mode); !m_error.ok())
        return false;
    if (status.st_size > cap) {
        m_error = tooBig(cap);
        return false;
    }
    m_identity.exists = true;
    m_identity.device = quint64(status.st_dev);
    m_identity.inode = quint64(status.st_ino);
    m_identity.size = qint64(status.st_size);
    m_identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    m_identity.statusChangedNs =
        qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    m_identity.seenNs = FileIdentity::nowNs();
    return true;
}

qint64 File::read(char* to, qint64 size)
{
    if (m_fd < 0 || !m_error.ok())
        return -1;
    // One byte past the cap tells a file that grew beyond it from one that just fits.
    size = qMin(size, m_cap + 1 - m_read);
    if (size <= 0) {
        m_error = tooBig(m_cap);
        return -1;
    }
    for (;;) {
        const ssize_t got = ::read(m_fd, to, size_t(size));
        if (got >= 0) {
            if (m_read + got > m_cap) {
                m_error = tooBig(m_cap);
                return -1;
            }
            m_read += got;
            if (m_hashing == Hashing::Content)
                m_hash.add(QByteArrayView(to, qsizetype(got)));
            return qint64(got);
        }
        if (errno != EINTR) {
            m_error = FileError::fromErrno(errno);
            return -1;
        }
    }
}

FileIdentity File::identity() const
{
    FileIdentity identity = m_identity;
    identity.size = m_read;
    identity.hash = m_hashing == Hashing::Content ? m_hash.value() : 0;
    return identity;
}

void preferHugePages(void* data, size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr size_t HugePage = size_t(2) * 1024 * 1024;
    // Only whole huge pages inside the buffer: the advice applies to every page it covers.
    void* begin = data;
    size_t room = size;
    if (std::align(HugePage, HugePage, begin, room))
        ::madvise(begin, room / HugePage * HugePage, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

Result readFile(const QString& path, qint64 cap, Hashing hashing)
{
    Result result;
    File file(hashing);
    if (!file.open(path, cap)) {
        result.error = file.error();
        return result;
    }
    // Sized from stat() once; a file that grows meanwhile is read on up to the cap.
    qint64 room = file.sizeAtOpen() + 1;
    result.bytes.resize(qsizetype(room));
    preferHugePages(result.bytes.data(), size_t(room));
    qint64 filled = 0;
    for (;;) {
        if (filled == room) {
            room = qMin(room * 2, cap + 1);
            result.bytes.resize(qsizetype(room));
        }
        const qint64 got = file.read(result.bytes.data() + filled, room - filled);
        if (got < 0) {
            result.error = file.error();
            result.bytes.clear();
            return result;
        }
        if (got == 0)
            break;
        filled += got;
    }
    result.bytes.truncate(qsizetype(filled));
    result.identity = file.identity();
    return result;
}

} // namespace BoundedRead

namespace {
// How long after a file's time a change may still leave the time as it was; far more
// than any kernel tick.
constexpr qint64 RacyNs = qint64(2) * 1000000000;

bool sameStatus(const FileIdentity& a, const FileIdentity& b)
{
    return a.size == b.size && a.modifiedNs == b.modifiedNs &&
           a.statusChangedNs == b.statusChangedNs && a.inode == b.inode && a.device == b.device;
}

bool tooRecent(const FileIdentity& identity)
{
    return identity.seenNs - identity.statusChangedNs <= RacyNs;
}

// Whether the bytes at path are the ones identity hashed; read in pieces into one small
// buffer, as nothing of them is kept.
bool sameBytes(const FileIdentity& identity, const QString& path, qint64 maxBytes)
{
    BoundedRead::File file;
    if (!file.open(path, maxBytes))
        return false;
    QByteArray piece(qsizetype(std::min<qint64>(qint64(256) * 1024, file.sizeAtOpen() + 1)),
                     Qt::Uninitialized);
    qint64 got = 0;
    while ((got = file.read(piece.data(), piece.size())) > 0) {
    }
    const FileIdentity read = file.identity();
    return got == 0 && read.size == identity.size && read.hash == identity.hash;
}

} // namespace

bool sameVersion(const FileIdentity& identity, const QString& path, qint64 maxBytes)
{
    const FileIdentity now = FileIdentity::ofPathStat(path);
    if (now.exists != identity.exists)
        return false;
    if (!now.exists)
        return true;
    if (now.size != identity.size)
        return false;
    if (sameStatus(now, identity) && !tooRecent(identity))
        return true;
    // Touched, replaced by a copy of the same size, or too recent to tell: the bytes decide.
    return sameBytes(identity, path, maxBytes);
}

qint64 untilConfirmable(const FileIdentity& identity)
{
    if (!identity.exists || !tooRecent(identity))
        return 0;
    return std::max<qint64>(1, identity.statusChangedNs + RacyNs + 1 - FileIdentity::nowNs());
}

std::optional<FileIdentity> confirmedVersion(const FileIdentity& identity, const QString& path,
                                             qint64 maxBytes)
{
    if (!identity.exists || !tooRecent(identity))
        return std::nullopt;
    // Looked at first: a change after this look moves the time, as the time is old enough
    // now; a change before it shows in the bytes read after.
    const FileIdentity now = FileIdentity::ofPathStat(path);
    if (!now.exists || !sameStatus(now, identity) || tooRecent(now) ||
        !sameBytes(identity, path, maxBytes))
        return std::nullopt;
    FileIdentity confirmed = identity;
    confirmed.seenNs = now.seenNs;
    return confirmed;
}
