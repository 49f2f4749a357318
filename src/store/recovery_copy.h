#pragma once

#include "store/file_result.h"
#include "store/record_list.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

// What was changed and not yet saved, kept beside a data file as NAME.recovery in the
// file's own record format, so that the same reader loads it after the program was killed
// or the session ended.
namespace RecoveryCopy {

QString pathOf(const QString& file);
// Writes the rows safely (a temporary file renamed over the last copy), keeping no backup.
FileResult write(const QString& file, int fieldCount, const std::vector<RecordList::Row>& rows);
// Removes the copy; true when there is none afterwards.
bool remove(const QString& file);
// There is a copy, and it was written after the file (or there is no file).
bool isWaiting(const QString& file);
// Keeps a copy the user did not want back as NAME.recovery-YYYYMMDD-HHMMSS (at, local
// time; a number follows when that name is taken). Returns the new name, empty on failure.
QString setAside(const QString& file, const QDateTime& at);

} // namespace RecoveryCopy

// Keeps the recovery copy of one list up to date: a change starts a timer, and when it runs
// out the rows are copied here (cheap: the texts are shared) and written on a worker
// thread, so a large catalogue never stalls the window. Writes and removals run one at a
// time in the order asked, so a removal after a save is never undone by an older write.
class RecoveryWriter final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultInterval{30000};

    RecoveryWriter(const QString& file, int fieldCount, RecordList& list,
                   QObject* parent = nullptr);
    ~RecoveryWriter() override; // waits for a write under way

    const QString& file() const { return m_file; }
    void setInterval(std::chrono::milliseconds interval) { m_timer.setInterval(interval); }

    // The list changed: a copy is written when the interval runs out, once for all the
    // changes till then.
    void changed();
    // Nothing unsaved any more: drops a pending write and removes the copy.
    void discard();
    // Writes the copy now on this thread, after any write under way, when there are unsaved
    // changes: for a signal or the end of the session, when no later chance may come.
    FileResult writeNow();
    // The same as the program is being ended: the copy stays whatever comes after, such as
    // a question the ending answered.
    FileResult writeLast();
    // Waits until the writes and removals asked for so far are done.
    void waitForWorker();

private:
    void writeInBackground();

    QString m_file;
    int m_fieldCount;
    RecordList& m_list;
    QTimer m_timer;
    QThreadPool m_worker;
    bool m_last = false;
};
