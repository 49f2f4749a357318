#pragma once

#include "history/lending_state.h"
#include "store/file_result.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Keeps data/history.csv in step with the catalogue file: told when the catalogue was read
// and when it was saved, it appends the events that save made.
class HistoryRecorder final
{
public:
    // catalogueFile: data/medias.tvd; the history lies beside it.
    explicit HistoryRecorder(const QString& catalogueFile);

    static QString pathBeside(const QString& catalogueFile);
    const QString& path() const { return m_path; }

    // The titles as the file now holds them.
    void catalogueRead(qsizetype count, const LendingState::RecordAt& recordAt);
    // What a save of the titles would record; taken before the save, since the save
    // itself changes nothing the events depend on.
    QList<HistoryEvent> pendingEvents(qsizetype count,
                                      const LendingState::RecordAt& recordAt) const;
    // After the catalogue was saved: appends the events. Until they are appended they stay
    // pending, so a failed append is made good by the next save.
    FileResult catalogueSaved(const QList<HistoryEvent>& events, qsizetype count,
                              const LendingState::RecordAt& recordAt,
                              const QDateTime& time = QDateTime::currentDateTime());

private:
    QString m_path;
    LendingState m_saved;
};
