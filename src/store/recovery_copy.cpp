/*
 * Keeps a data file's unsaved rows in a copy named after the file with ".recovery" added, and
 * RecoveryWriter decides when that copy is written or removed. A single-shot timer batches
 * changes, and the writes and removals run on a one-thread pool so they finish in the order
 * started. writeNow and writeLast stop the timer and wait for that pool before writing on the
 * calling thread. Once writeLast has run, changed and discard do nothing.
 */
#include "store/recovery_copy.h"

#include "store/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

using namespace Qt::StringLiterals;

namespace RecoveryCopy {

QString pathOf(const QString& file)
{
    return file + u".recovery"_s;
}

FileResult write(const QString& file, int fieldCount, const std::vector<RecordList::Row>& rows)
{
    const QByteArray bytes = RecordFile::encodeRecords(
        fieldCount, qsizetype(rows.size()),
        [&rows](qsizetype i) -> const TextRecord& { return rows[size_t(i)].record; });
    return RecordFile::writeBytes(pathOf(file), bytes);
}

bool remove(const QString& file)
{
    const QString copy = pathOf(file);
    // QFile::remove fails when there is nothing to remove, so a failure still counts as success
    // when no file is left at that path.
    return QFile::remove(copy) || !QFileInfo::exists(copy);
}

bool isWaiting(const QString& file)
{
    const QFileInfo copy(pathOf(file));
    if (!copy.isFile())
        return false;
    const QFileInfo original(file);
    // A copy that is not newer than the file does not count as waiting, since the file was written
    // after it.
    return !original.exists() || copy.lastModified() > original.lastModified();
}

QString setAside(const QString& file, const QDateTime& at)
{
    // For data.csv saved at 14:05:09 the first try is data.csv.recovery-DATE-140509, then the same
    // name with .2, .3 and so on up to .999; when all are taken the result is empty.
    const QString base = pathOf(file) + u'-' + at.toString(u"yyyyMMdd-HHmmss"_s);
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? base : base + u'.' + QString::number(number);
        if (QFileInfo::exists(name))
            continue;
        return QFile::rename(pathOf(file), name) ? name : QString();
    }
    return {};
}

} // namespace RecoveryCopy

RecoveryWriter::RecoveryWriter(const QString& file, int fieldCount, RecordList& list,
                               QObject* parent)
    : QObject(parent), m_file(file), m_fieldCount(fieldCount), m_list(list)
{
    m_worker.setMaxThreadCount(1); // one at a time, in the order asked
    m_timer.setSingleShot(true);
    m_timer.setInterval(DefaultInterval);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryWriter::writeInBackground);
}

RecoveryWriter::~RecoveryWriter()
{
    m_worker.waitForDone();
}

void RecoveryWriter::changed()
{
    // A timer already running covers this change too: at most one copy an interval.
    if (!m_last && m_list.isModified() && !m_timer.isActive())
        m_timer.start();
}

void RecoveryWriter::discard()
{
    if (m_last)
        return;
    m_timer.stop();
    // The removal goes through the same one-thread pool, so it runs after any write already queued
    // and that write cannot bring the copy back.
    m_worker.start([file = m_file] { RecoveryCopy::remove(file); });
}

FileResult RecoveryWriter::writeNow()
{
    m_timer.stop();
    // Waiting first lets a queued background write finish, so this newer write is the one left on
    // disk.
    m_worker.waitForDone();
    if (!m_list.isModified())
        return FileResult::success();
    return RecoveryCopy::write(m_file, m_fieldCount, m_list.rows());
}

FileResult RecoveryWriter::writeLast()
{
    // Set before writing, so that no later changed or discard can restart the timer or remove this
    // copy.
    m_last = true;
    return writeNow();
}

void RecoveryWriter::waitForWorker()
{
    m_worker.waitForDone();
}

void RecoveryWriter::writeInBackground()
{
    if (!m_list.isModified())
        return;
    m_worker.start([file = m_file, fieldCount = m_fieldCount, rows = m_list.rows()] {
        // Nobody waits for it: a copy that could not be written is tried again after the
        // next change, and the catalogue itself is untouched.
        RecoveryCopy::write(file, fieldCount, rows);
    });
}
