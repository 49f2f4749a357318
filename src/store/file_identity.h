#pragma once

#include "store/file_error.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// A fast hash of a file's bytes, fed in pieces of any size: the same bytes give the same
// value however they were split. It only tells whether a file still holds the bytes this
// process read or wrote, so it need not be stable across runs.
class ContentHash final
{
public:
    void add(QByteArrayView bytes);
    quint64 value() const;

private:
    static constexpr qsizetype Block = qsizetype(64) * 1024;
    void addBlock(const char* data, qsizetype size);

    quint64 m_value = 0x9e3779b97f4a7c15ULL;
    char m_partial[Block];
    qsizetype m_partialSize = 0;
};

// What identifies a file's version on disk: its inode, size, times and the hash of its
// bytes. A missing file is an identity too, so a file that appears counts as
// a change.
struct FileIdentity
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 statusChangedNs = 0; // ctime: moves with every write, and nobody can set it
    quint64 hash = 0;
    // When it was looked at. File times are only as fine as the kernel's tick, so a file
    // changed in place soon after may keep its size and time: up to a while after its
    // time, only the hash tells (as git treats a racily clean index).
    qint64 seenNs = 0;

    // The file at path (a symbolic link followed) as stat() sees it, without its hash.
    static FileIdentity ofPathStat(const QString& path);
    static qint64 nowNs();
};

// What the program knows of a file since it last read or wrote it. A caller keeps it with
// the data it read and hands it to the next save, which then refuses to overwrite a file
// changed since, and keeps the original of a file that could not be read whole.
struct FileState
{
    FileIdentity identity;
    // The bytes on disk hold more than was read: the next save first keeps them beside the
    // file as NAME.damaged (or NAME.damaged.2 ...).
    bool keepOriginal = false;
};
