#pragma once

#include "history/history_event.h"
#include "history/history_log.h"
#include "store/file_result.h"

#include <QDateTime>
#include <QList>
#include <QString>

// data/history.csv: UTF-8 without a byte-order mark, comma-separated as RFC 4180 has it,
// a header row, one event a line. It is only ever appended to, never rewritten: a line
// that cannot be read is skipped and counted by the reader and stays as it is.
namespace HistoryFile {

// A history this large is not read (nor added to), as the data files are not.
inline constexpr qint64 SizeCap = qint64(1024) * 1024 * 1024;

// The header row, with its CR LF.
QByteArray header();
// The events' lines at that time (ISO 8601 with its offset from UTC), each ended by CR LF.
// A line break inside a text becomes a blank, so that one event is always one line.
QByteArray lines(const QList<HistoryEvent>& events, const QDateTime& time);

// Appends the events at that time and syncs them to the disk; makes the file, with its
// header, when it is missing. A file that does not end with a line break (a line cut
// short) gets one first, so the cut line never swallows the first new event. Only a regular
// file of at most SizeCap bytes is added to. Nothing is written for no events.
FileResult append(const QString& path, const QList<HistoryEvent>& events,
                  const QDateTime& time = QDateTime::currentDateTime());

// Reads the whole file; a missing file is an empty history. error() tells why a file
// could not be read at all.
HistoryLog read(const QString& path);

} // namespace HistoryFile
