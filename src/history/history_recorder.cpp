/*
 * Keeps a snapshot of the catalogue's lending fields as last read or saved, turns its differences
 * from the current titles into history events, and appends them to history.csv in the catalogue's
 * folder. Call catalogueRead after a read, pendingEvents before a save and catalogueSaved after
 * it. Only a successful append moves the snapshot forward.
 */
#include "history/history_recorder.h"

#include "history/history_file.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

HistoryRecorder::HistoryRecorder(const QString& catalogueFile) : m_path(pathBeside(catalogueFile))
{
}

QString HistoryRecorder::pathBeside(const QString& catalogueFile)
{
    // For data/medias.tvd this gives data/history.csv.
    return QFileInfo(catalogueFile).dir().filePath(u"history.csv"_s);
}

void HistoryRecorder::catalogueRead(qsizetype count, const LendingState::RecordAt& recordAt)
{
    m_saved.take(count, recordAt);
}

QList<HistoryEvent> HistoryRecorder::pendingEvents(qsizetype count,
                                                   const LendingState::RecordAt& recordAt) const
{
    return m_saved.events(count, recordAt);
}

FileResult HistoryRecorder::catalogueSaved(const QList<HistoryEvent>& events, qsizetype count,
                                           const LendingState::RecordAt& recordAt,
                                           const QDateTime& time)
{
    FileResult result = HistoryFile::append(m_path, events, time);
    // A failed append leaves the snapshot as it was, so the next pendingEvents yields these events
    // again.
    if (result.ok())
        m_saved.apply(events, count, recordAt);
    return result;
}
