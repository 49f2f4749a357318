#include "store/data_folder_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

DataFolderLock::DataFolderLock(const QString& dataRoot)
    : m_path(QDir(dataRoot).filePath(fileName())), m_lock(m_path)
{
    // The program holds its lock for hours: age alone must not make a live holder's lock
    // stale. QLockFile still takes over the lock of a process that is gone.
    m_lock.setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

DataFolderLock::State DataFolderLock::acquire()
{
    if (m_state == State::Locked)
        return m_state;
    m_holder = {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock.tryLock(0))
            return m_state = State::Locked;
        switch (m_lock.error()) {
        case QLockFile::NoError:
        case QLockFile::LockFailedError:
            break;
        case QLockFile::PermissionError:
            return m_state = State::ReadOnly;
        case QLockFile::UnknownError:
            return m_state = State::Failed;
        }
        if (attempt == 0 && heldFromAnotherComputerAndStale() && m_lock.removeStaleLockFile())
            continue;
        break;
    }
    m_lock.getLockInfo(&m_holder.processId, &m_holder.hostName, &m_holder.programName);
    return m_state = State::HeldByAnother;
}

bool DataFolderLock::heldFromAnotherComputerAndStale() const
{
    qint64 processId = 0;
    QString hostName;
    QString programName;
    if (!m_lock.getLockInfo(&processId, &hostName, &programName))
        return false;
    if (hostName.isEmpty() || hostName == QSysInfo::machineHostName())
        return false;
    const QDateTime touched = QFileInfo(m_path).lastModified().toUTC();
    return touched.isValid() &&
           touched.msecsTo(QDateTime::currentDateTimeUtc()) > m_staleAfter.count();
}

bool DataFolderLock::refresh()
{
    if (m_state != State::Locked)
        return false;
    QFile file(m_path);
    // Opening for writing without truncating keeps the holder's details in it.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}
