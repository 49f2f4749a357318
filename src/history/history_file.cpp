/*
 * Writes and reads the history file with POSIX calls. append checks the path's type and size and
 * opens it for appending. It puts the header before a new file's first lines, or a line break
 * after a cut last line, then writes the lines that header and lines build. It then syncs the data
 * and, for a new file, its folder. read hands the bounded read's bytes to HistoryLog::parse.
 */
#include "history/history_file.h"

#include "store/bounded_read.h"
#include "store/csv_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HistoryFile {

namespace {

// Owns one file descriptor and closes it when it leaves scope, so every early return from append
// closes the file; a negative descriptor is not closed.
class Descriptor final
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

FileError tooBig()
{
    FileError error = FileError::of(FileError::Kind::TooBigToRead);
    error.amount = SizeCap;
    return error;
}

// Writes until every byte is out, going on after a partial write and after EINTR. A write of zero
// bytes gives ShortWrite with the count already written: for 100 bytes written as 60 and then 0,
// amount is 60.
FileError writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FileError::fromErrno(errno);
        }
        if (written == 0) {
            FileError error = FileError::of(FileError::Kind::ShortWrite);
            error.amount = at - bytes.constData();
            return error;
        }
        at += written;
        left -= written;
    }
    return {};
}

// A newly made file's name is on the disk only once its folder is synced.
void syncFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// CR LF is replaced first, so that it becomes one blank rather than two.
QString oneLine(const QString& text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString line = text;
    line.replace(u"\r\n"_qs, u" "_qs).replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

} // namespace

QByteArray header()
{
    QByteArray bytes;
    for (int i = 0; i < HistoryEvents::ColumnCount; ++i) {
        if (i > 0)
            bytes += ',';
        bytes += HistoryEvents::columnName(static_cast<HistoryColumn>(i));
    }
    return bytes + "\r\n";
}

QByteArray lines(const QList<HistoryEvent>& events, const QDateTime& time)
{
    // Set to its own offset from UTC, the time is written by ISODate with that offset after it.
    const QString when = time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
    QString text;
    for (const HistoryEvent& event : events) {
        const QString kind = QString::fromLatin1(HistoryEvents::kindName(event.kind));
        const QString fields[] = {when,
                                  kind,
                                  oneLine(event.number),
                                  oneLine(event.title),
                                  oneLine(event.clientId),
                                  oneLine(event.name),
                                  oneLine(event.contact),
                                  oneLine(event.lentDate),
                                  oneLine(event.lentUntil)};
        // fields owns the strings the views point into, so it must live until appendRow has
        // returned.
        QStringView views[std::size(fields)];
        for (size_t i = 0; i < std::size(fields); ++i)
            views[i] = fields[i];
        CsvFormat::appendRow(text, views);
    }
    return text.toUtf8();
}

FileResult append(const QString& path, const QList<HistoryEvent>& events, const QDateTime& time)
{
    // Returns before any system call, so an empty list neither makes the file nor writes its
    // header.
    if (events.isEmpty())
        return FileResult::success(path);
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening, so a FIFO or a device is never opened.
    struct stat status;
    // A missing file (ENOENT) is no error here, since O_CREAT makes it below; any other stat
    // failure is one.
    if (::stat(name.constData(), &status) == 0) {
        if (FileError error = FileError::forFileType(status.st_mode); !error.ok())
            return FileResult::failure(path, error);
    } else if (errno != ENOENT) {
        return FileResult::failure(path, FileError::fromErrno(errno));
    }
    // O_NONBLOCK keeps the open from waiting should a FIFO have taken the path since stat, and the
    // fstat below checks the opened file's type again.
    const Descriptor file(::open(
        name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    if (file.fd() < 0)
        return FileResult::failure(path, FileError::fromErrno(errno));
    if (::fstat(file.fd(), &status) != 0)
        return FileResult::failure(path, FileError::fromErrno(errno));
    if (FileError error = FileError::forFileType(status.st_mode); !error.ok())
        return FileResult::failure(path, error);
    const qint64 sizeBefore = qint64(status.st_size);
    if (sizeBefore > SizeCap)
        return FileResult::failure(path, tooBig());

    QByteArray bytes;
    if (sizeBefore == 0) {
        bytes = header();
    } else {
        char last = 0;
        if (::pread(file.fd(), &last, 1, sizeBefore - 1) != 1) {
            // Opened for writing only; a second descriptor reads the last byte.
            const int reader = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (reader < 0 || ::pread(reader, &last, 1, sizeBefore - 1) != 1) {
                const FileError error = FileError::fromErrno(errno);
                if (reader >= 0)
                    ::close(reader);
                return FileResult::failure(path, error);
            }
            ::close(reader);
        }
        // A last byte other than LF means the last line was cut: CR LF closes it before the new
        // lines.
        if (last != '\n')
            bytes = "\r\n";
    }
    bytes += lines(events, time);
    if (FileError error = writeAll(file.fd(), bytes); !error.ok()) {
        // A part of a line would be read as a damaged one: take it back where possible.
        if (::ftruncate(file.fd(), sizeBefore) != 0) {
            // Nothing more to do: the next append starts on a line of its own.
        }
        return FileResult::failure(path, error);
    }
    // fdatasync flushes the appended bytes and the new size; its failure is reported although the
    // bytes were written.
    if (::fdatasync(file.fd()) != 0)
        return FileResult::failure(path, FileError::fromErrno(errno));
    if (sizeBefore == 0)
        syncFolder(path);
    return FileResult::success(path);
}

// A missing file gives an empty history with no error; any other read failure gives a failed log
// carrying that error.
HistoryLog read(const QString& path)
{
    BoundedRead::Result file = BoundedRead::readFile(path, SizeCap, BoundedRead::Hashing::None);
    if (!file.ok()) {
        if (file.error.kind == FileError::Kind::NotFound)
            return HistoryLog();
        return HistoryLog::failed(file.error);
    }
    return HistoryLog::parse(std::move(file.bytes));
}

} // namespace HistoryFile
