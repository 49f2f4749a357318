#include "store/atomic_file.h"

#include "store/bounded_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The file a chain of symbolic links ends at, even when that file does not exist yet.
QString followLinks(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status;
        if (::lstat(encoded(current).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        const QString target = QFileInfo(current).symLinkTarget();
        if (target.isEmpty())
            return current;
        current = target;
    }
    return current; // a loop: the open below reports it
}

QString withRandomSuffix(const QString& path)
{
    return path + QLatin1Char('.') +
           QString::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36);
}

// Creates a file that did not exist under a fresh name beside base; -1 and errno on failure.
int createFresh(const QString& base, QString& name, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = withRandomSuffix(base);
        const int fd = ::open(encoded(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const char* data, qsizetype size, qint64& written)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (done == 0) {
            errno = 0; // the system took nothing and said nothing
            return false;
        }
        written += done;
        data += done;
        size -= done;
    }
    return true;
}

// Renames from to to unless to exists (EEXIST then).
bool renameToFreeName(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot promise it: looked at first, a narrow window instead of none.
    struct stat status;
    if (::lstat(to.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

// Copies from into a fresh file beside to's name and returns that file's name, synced;
// empty and errno set on failure. Stands in for a hard link where the disk has none.
QString copyBeside(const QString& from, const QString& to)
{
    const int in = ::open(encoded(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return {};
    QString name;
    const int out =
        createFresh(QFileInfo(to).dir().filePath(u'.' + QFileInfo(to).fileName()), name, 0666);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        errno = error;
        return {};
    }
    QByteArray buffer(qsizetype(256) * 1024, Qt::Uninitialized);
    bool ok = true;
    qint64 written = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!writeAll(out, buffer.constData(), got, written)) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(out) == 0;
    const int error = errno;
    ::close(in);
    if (::close(out) != 0)
        ok = false;
    if (!ok) {
        ::unlink(encoded(name).constData());
        errno = error;
        return {};
    }
    return name;
}

// Makes to a second name of from: a hard link, or a copy where the disk allows no link.
// Fails with EEXIST when to exists, so nothing is ever overwritten.
bool linkOrCopy(const QString& from, const QString& to)
{
    if (::link(encoded(from).constData(), encoded(to).constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const QString copy = copyBeside(from, to);
    if (copy.isEmpty())
        return false;
    // link() of the finished copy, so an existing `to` still stays; where the disk has no
    // links at all, a rename that replaces nothing.
    const QByteArray copyName = encoded(copy);
    const QByteArray toName = encoded(to);
    if (::link(copyName.constData(), toName.constData()) == 0) {
        ::unlink(copyName.constData());
        return true;
    }
    if (errno != EEXIST && renameToFreeName(copyName, toName))
        return true;
    const int error = errno;
    ::unlink(copyName.constData());
    errno = error;
    return false;
}

// A fresh hidden name beside backup for the file at from: a hard link, or a copy where the
// disk has none. Empty and errno set on failure.
QString secondName(const QString& from, const QString& backup)
{
    const QString base = QFileInfo(backup).dir().filePath(u'.' + QFileInfo(backup).fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = withRandomSuffix(base);
        if (::link(encoded(from).constData(), encoded(name).constData()) == 0)
            return name;
        if (errno != EEXIST)
            return copyBeside(from, backup); // makes a name of the same form
    }
    errno = EEXIST;
    return {};
}

// Whether b is a second name of a, or a copy of it.
bool sameFile(const QString& a, const QString& b)
{
    struct stat first;
    struct stat second;
    if (::stat(encoded(a).constData(), &first) != 0 ||
        ::lstat(encoded(b).constData(), &second) != 0 || !S_ISREG(second.st_mode))
        return false;
    if (first.st_ino == second.st_ino && first.st_dev == second.st_dev)
        return true;
    if (first.st_size != second.st_size)
        return false;
    QFile one(a);
    QFile other(b);
    if (!one.open(QIODevice::ReadOnly) || !other.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Piece = qint64(256) * 1024;
    while (!one.atEnd()) {
        const QByteArray piece = one.read(Piece);
        if (piece.isEmpty() || piece != other.read(Piece))
            return false;
    }
    return other.atEnd();
}

bool sameStat(const FileIdentity& a, const FileIdentity& b)
{
    return a.exists == b.exists &&
           (!a.exists ||
            (a.size == b.size && a.modifiedNs == b.modifiedNs &&
             a.statusChangedNs == b.statusChangedNs && a.inode == b.inode && a.device == b.device));
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename is made; a failure here cannot be undone anyway
    ::close(fd);
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : AtomicFile(path, Options()) {}

AtomicFile::AtomicFile(const QString& path, Options options)
    : m_path(path), m_target(followLinks(path)), m_options(options)
{
}

AtomicFile::~AtomicFile()
{
    dropTemporary();
}

void AtomicFile::dropTemporary()
{
    restoreBackup();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
    }
}

bool AtomicFile::fail(const QString& path, FileError error)
{
    dropTemporary();
    FileResult failure = FileResult::failure(path, std::move(error));
    failure.setKeptOriginal(m_result.keptOriginal()); // still there: worth telling
    m_result = failure;
    return false;
}

bool AtomicFile::failErrno(const QString& path)
{
    const int error = errno; // before anything else can change it
    FileError failure = FileError::fromErrno(error);
    if (error == 0) {
        failure = FileError::of(FileError::Kind::ShortWrite);
        failure.amount = m_written;
    }
    return fail(path, std::move(failure));
}

bool AtomicFile::unchangedOnDisk()
{
    if (!m_options.basis || m_options.overwriteChanged)
        return true;
    if (sameVersion(m_options.basis->identity, m_target, BoundedRead::RecordFileCap)) {
        m_atOpen = FileIdentity::ofPathStat(m_target);
        return true;
    }
    return fail(m_path, FileError::of(FileError::Kind::ChangedOnDisk));
}

bool AtomicFile::unchangedSinceOpen()
{
    if (!m_options.basis || m_options.overwriteChanged)
        return true;
    // The bytes were compared at opening; any write since moves the size or a time.
    if (sameStat(FileIdentity::ofPathStat(m_target), m_atOpen))
        return true;
    return fail(m_path, FileError::of(FileError::Kind::ChangedOnDisk));
}

bool AtomicFile::open()
{
    const QString folder = QFileInfo(m_target).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        FileError error = FileError::of(FileError::Kind::FolderNotCreated);
        error.path = QDir::toNativeSeparators(folder);
        return fail(m_path, std::move(error));
    }

    mode_t mode = 0666; // less the umask, as for any new file
    struct stat status;
    if (::lstat(encoded(m_target).constData(), &status) == 0) {
        if (FileError type = FileError::forFileType(status.st_mode); !type.ok())
            return fail(m_path, std::move(type));
        // A file made read-only says it is not to be written, even where the folder allows.
        if (::access(encoded(m_target).constData(), W_OK) != 0)
            return failErrno(m_path);
        m_exists = true;
        mode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        return failErrno(m_path);
    }
    if (!unchangedOnDisk())
        return false;

    if (m_options.keepBackup)
        removeLeftovers(m_target); // of a save that was killed: only one instance writes here
    if (!atStep(Step::Opening))
        return failErrno(m_path);
    const QString base = QDir(folder).filePath(u'.' + QFileInfo(m_target).fileName());
    QString name;
    m_fd = createFresh(base, name, 0666);
    if (m_fd < 0)
        return failErrno(m_path);
    m_temporary = name;
    if (m_exists && ::fchmod(m_fd, mode) != 0)
        return failErrno(m_path);
    return true;
}

bool AtomicFile::write(const char* data, qsizetype size)
{
    if (m_fd < 0)
        return false;
    if (!atStep(Step::Writing) || !writeAll(m_fd, data, size, m_written))
        return failErrno(m_path);
    m_hash.add(QByteArrayView(data, size));
    // Starts the disk on what is written so far, so it works while the rest is encoded and
    // the sync at the end waits for the last piece only. Any failure shows in that sync.
    constexpr qint64 StartEvery = qint64(1024) * 1024;
    if (m_written - m_started >= StartEvery) {
        ::sync_file_range(m_fd, m_started, m_written - m_started, SYNC_FILE_RANGE_WRITE);
        m_started = m_written;
    }
    return true;
}

bool AtomicFile::keepOriginal()
{
    if (!m_options.basis || !m_options.basis->keepOriginal || !m_exists)
        return true;
    struct stat original;
    if (::stat(encoded(m_target).constData(), &original) != 0)
        return true; // gone meanwhile, and the caller chose to write anyway
    const QString base = m_target + QStringLiteral(".damaged");
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? base : base + u'.' + QString::number(number);
        struct stat kept;
        if (::lstat(encoded(name).constData(), &kept) == 0) {
            // Kept already by a save that failed later: the same file under both names.
            if (kept.st_ino == original.st_ino && kept.st_dev == original.st_dev) {
                m_result.setKeptOriginal(name);
                return true;
            }
            continue;
        }
        if (linkOrCopy(m_target, name)) {
            m_result.setKeptOriginal(name);
            return true;
        }
        if (errno != EEXIST)
            return failErrno(name);
    }
    return fail(base, FileError::fromErrno(EEXIST));
}

// The current file gets a second name first, which then trades places with the last
// backup in one step: NAME~ is a whole version throughout, and the last backup is kept
// under the second name until the new file is in place, so a rename that fails can still
// put it back.
bool AtomicFile::keepBackup()
{
    if (!m_options.keepBackup || !m_exists)
        return true;
    const QString backup = m_target + u'~';
    const QByteArray backupName = encoded(backup);
    struct stat current;
    struct stat last;
    if (::stat(encoded(m_target).constData(), &current) != 0)
        return failErrno(m_path);
    const bool hasLast = ::lstat(backupName.constData(), &last) == 0;
    if (hasLast && S_ISDIR(last.st_mode)) {
        errno = EISDIR; // what a rename over it says; trading places would hide the folder
        return failErrno(backup);
    }
    if (hasLast && last.st_ino == current.st_ino && last.st_dev == current.st_dev) {
        m_result.setBackup(backup); // already a second name of the current file
        return true;
    }
    const QString second = secondName(m_target, backup);
    if (second.isEmpty())
        return failErrno(backup);
    m_parked = second;
    if (!atStep(Step::BackupLinked))
        return failErrno(backup);
    const QByteArray secondBytes = encoded(second);
    if (hasLast) {
        if (::renameat2(AT_FDCWD, secondBytes.constData(), AT_FDCWD, backupName.constData(),
                        RENAME_EXCHANGE) == 0) {
            m_exchanged = true; // the parked file is now the last backup
        } else if ((errno == EINVAL || errno == ENOSYS) &&
                   ::rename(secondBytes.constData(), backupName.constData()) == 0) {
            m_parked.clear(); // no exchange here: the last backup is gone already
        } else {
            return failErrno(backup);
        }
    } else {
        if (!renameToFreeName(secondBytes, backupName))
            return failErrno(backup);
        m_parked.clear();
        m_newBackup = true;
    }
    m_result.setBackup(backup);
    return true;
}

// Puts the last backup back as NAME~ when the new file could not take its place.
void AtomicFile::restoreBackup()
{
    if (m_newBackup) {
        ::unlink(encoded(m_target + u'~').constData()); // there was none before
        m_newBackup = false;
        m_result.setBackup(QString());
    }
    if (m_exchanged) {
        ::renameat2(AT_FDCWD, encoded(m_parked).constData(), AT_FDCWD,
                    encoded(m_target + u'~').constData(), RENAME_EXCHANGE);
        m_exchanged = false;
        m_result.setBackup(QString());
    }
    dropParked();
}

void AtomicFile::dropParked()
{
    if (m_parked.isEmpty())
        return;
    const QByteArray name = encoded(m_parked);
    m_parked.clear();
    // Freeing the blocks of a large file takes milliseconds that nothing needs to wait
    // for: its name goes now, its blocks when the last descriptor closes, on a thread of
    // its own.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    ::unlink(name.constData());
    if (fd < 0)
        return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd); // no thread to be had: freed here then
    }
}

bool AtomicFile::atStep(Step step)
{
    if (!stepHook() || stepHook()(step))
        return true;
    if (errno == 0)
        errno = EIO;
    return false;
}

AtomicFile::StepHook& AtomicFile::stepHook()
{
    static StepHook hook;
    return hook;
}

void AtomicFile::setStepHook(StepHook hook)
{
    stepHook() = std::move(hook);
}

FileResult AtomicFile::commit()
{
    if (m_fd >= 0 && finish()) {
        FileState state;
        state.identity = FileIdentity::ofPathStat(m_target);
        state.identity.size = m_written;
        state.identity.hash = m_hash.value();
        FileResult done = FileResult::success(m_path);
        done.setState(state);
        done.setKeptOriginal(m_result.keptOriginal());
        done.setBackup(m_result.backup());
        m_result = done;
    }
    return m_result;
}

bool AtomicFile::finish()
{
    if (!atStep(Step::Syncing) || ::fsync(m_fd) != 0)
        return failErrno(m_path);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return failErrno(m_path);

    // Once more just before the rename: the check at opening may be long past.
    if (!unchangedSinceOpen())
        return false;
    struct stat status;
    m_exists = ::lstat(encoded(m_target).constData(), &status) == 0;
    if (m_exists) {
        if (FileError type = FileError::forFileType(status.st_mode); !type.ok())
            return fail(m_path, std::move(type));
    }
    if (!keepOriginal() || !keepBackup())
        return false;
    if (!atStep(Step::BackupKept) ||
        ::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0) {
        const int error = errno;
        restoreBackup();
        errno = error;
        return failErrno(m_path);
    }
    m_temporary.clear();
    m_exchanged = false;
    m_newBackup = false;
    atStep(Step::Renamed); // too late to fail: a stop point only
    dropParked();
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void AtomicFile::removeLeftovers(const QString& path)
{
    const QString target = followLinks(path);
    const QFileInfo info(target);
    const QString name = info.fileName();
    // Only the names this class makes: NAME or NAME~ or NAME.damaged[.N], a dot before, and
    // a dot and a random suffix after.
    static const QRegularExpression suffix(
        QStringLiteral("^(~|\\.damaged(\\.[0-9]+)?)?\\.[0-9a-z]{1,5}$"));
    const QDir folder = info.dir();
    const QStringList names =
        folder.entryList({u'.' + name + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    struct stat current;
    const bool hasCurrent = ::stat(encoded(target).constData(), &current) == 0;
    const QByteArray backupName = encoded(target + u'~');
    for (const QString& candidate : names) {
        const QStringView rest = QStringView(candidate).mid(1 + name.size());
        if (!suffix.match(rest.toString()).hasMatch())
            continue;
        const QByteArray bytes = encoded(folder.filePath(candidate));
        struct stat status;
        if (::lstat(bytes.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid())
            continue;
        // Killed after the backups traded places and before the new file took its name:
        // NAME~ is the current file again (a second name or a copy), and this one the
        // backup to put back.
        if (rest.startsWith(u'~') && hasCurrent && status.st_ino != current.st_ino &&
            sameFile(target, target + u'~') &&
            ::rename(bytes.constData(), backupName.constData()) == 0)
            continue;
        ::unlink(bytes.constData());
    }
}

void ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}
