#pragma once

#include "history/history_event.h"
#include "store/file_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <vector>

// The events of a history file as read, oldest first. The file's text is kept once, as
// read, and the events point into it; only a line with quotes is decoded, in place: a
// history of a million events takes little more memory than its file.
class HistoryLog final
{
public:
    HistoryLog() = default;
    // Reads the text of a history file: the header row is skipped, and a line that is no
    // event (cut short, the wrong number of fields, not UTF-8, an unknown event or time) is
    // counted and skipped.
    static HistoryLog parse(QByteArray text);
    static HistoryLog failed(FileError error);

    qsizetype size() const { return qsizetype(m_events.size()); }
    bool isEmpty() const { return m_events.empty(); }
    // Why the file could not be read at all; None when it was, or was missing.
    const FileError& error() const { return m_error; }
    // Lines of the file that were skipped because they were no event.
    int unreadableLines() const { return m_unreadable; }

    QByteArrayView field(qsizetype event, HistoryColumn column) const;
    QString text(qsizetype event, HistoryColumn column) const
    {
        return QString::fromUtf8(field(event, column));
    }
    HistoryEventKind kind(qsizetype event) const { return m_events[size_t(event)].kind; }
    // Seconds since 1970 in UTC, for ordering and spans.
    qint64 utcSeconds(qsizetype event) const { return m_events[size_t(event)].utcSeconds; }
    // The calendar day where the event was recorded, in the offset it was recorded with.
    QDate localDate(qsizetype event) const;

    // Events of one title (the same number and title) share a title group, and events of
    // one client (the same id, name and contact) a client group: filters and counts work
    // per group rather than per event.
    quint32 titleGroup(qsizetype event) const { return m_events[size_t(event)].titleGroup; }
    quint32 clientGroup(qsizetype event) const { return m_events[size_t(event)].clientGroup; }
    qsizetype titleGroupCount() const { return qsizetype(m_titleGroupFirst.size()); }
    qsizetype clientGroupCount() const { return qsizetype(m_clientGroupFirst.size()); }
    // An event of the group, to read its texts from.
    qsizetype titleGroupEvent(quint32 group) const { return m_titleGroupFirst[group]; }
    qsizetype clientGroupEvent(quint32 group) const { return m_clientGroupFirst[group]; }

private:
    struct Event
    {
        // Where each field begins in m_text; each ends one byte before the next begins (at
        // its comma, or the zero byte a decoded line has there), the last where the event's
        // end says.
        quint32 start[HistoryEvents::ColumnCount];
        quint32 end;
        qint64 utcSeconds;
        qint32 offsetSeconds;
        quint32 titleGroup;
        quint32 clientGroup;
        HistoryEventKind kind;
    };

    QByteArray m_text;
    std::vector<Event> m_events;
    std::vector<quint32> m_titleGroupFirst;
    std::vector<quint32> m_clientGroupFirst;
    int m_unreadable = 0;
    FileError m_error;
};
