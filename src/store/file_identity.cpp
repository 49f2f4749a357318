/*
 * Feeds a file's bytes into ContentHash in fixed 64 KiB blocks, buffering what is left over, and
 * reads a path's stat() fields into a FileIdentity stamped with the clock time it was seen.
 */
#include "store/file_identity.h"

#include <QFile>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

void ContentHash::addBlock(const char* data, qsizetype size)
{
    // Qt's hash runs on the processor's AES instructions where it has them, so hashing
    // costs a small part of reading the bytes. Each block's hash seeds the next.
    m_value = qHashBits(data, size_t(size), size_t(m_value) | 1);
}

void ContentHash::add(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    const char* from = bytes.data();
    qsizetype left = bytes.size();
    // Bytes kept from an earlier call are topped up to a whole block first, so blocks always start
    // at the same offsets; e.g. 70 KiB then 60 KiB: the first call hashes one block and keeps 6
    // KiB, and the second adds 58 KiB, hashes that block and keeps 2 KiB.
    if (m_partialSize > 0) {
        const qsizetype take = qMin(left, Block - m_partialSize);
        std::memcpy(m_partial + m_partialSize, from, size_t(take));
        m_partialSize += take;
        from += take;
        left -= take;
        if (m_partialSize < Block)
            return;
        addBlock(m_partial, Block);
        m_partialSize = 0;
    }
    while (left >= Block) {
        addBlock(from, Block);
        from += Block;
        left -= Block;
    }
    if (left > 0) {
        std::memcpy(m_partial, from, size_t(left));
        m_partialSize = left;
    }
}

quint64 ContentHash::value() const
{
    // The kept tail is hashed into the answer without changing the state, so add can go on after
    // value.
    if (m_partialSize == 0)
        return m_value;
    return qHashBits(m_partial, size_t(m_partialSize), size_t(m_value) | 1);
}

FileIdentity FileIdentity::ofPathStat(const QString& path)
{
    FileIdentity identity;
    struct stat status;
    // A path stat() cannot reach gives the missing-file identity: exists false, every field zero.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return identity;
    identity.exists = true;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.statusChangedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    identity.seenNs = nowNs();
    return identity;
}

qint64 FileIdentity::nowNs()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
