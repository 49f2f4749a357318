#include "history/history_log.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

using Column = HistoryColumn;

constexpr int column(Column c)
{
    return static_cast<int>(c);
}

bool twoDigits(const char* at, int& value)
{
    if (at[0] < '0' || at[0] > '9' || at[1] < '0' || at[1] > '9')
        return false;
    value = (at[0] - '0') * 10 + (at[1] - '0');
    return true;
}

// "YYYY-MM-DDTHH:MM:SS", optional fractions of a second, then "Z" or "+HH:MM" / "-HH:MM".
// Made by hand because a million QDateTime::fromString calls would take seconds.
bool parseTime(QByteArrayView text, qint64& utcSeconds, qint32& offsetSeconds)
{
    const char* s = text.data();
    const qsizetype size = text.size();
    if (size < 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return false;
    int century = 0, yearInCentury = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!twoDigits(s, century) || !twoDigits(s + 2, yearInCentury) || !twoDigits(s + 5, month) ||
        !twoDigits(s + 8, day) || !twoDigits(s + 11, hour) || !twoDigits(s + 14, minute) ||
        !twoDigits(s + 17, second))
        return false;
    const int year = century * 100 + yearInCentury;
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 60)
        return false;
    qsizetype at = 19;
    if (s[at] == '.') {
        ++at;
        while (at < size && s[at] >= '0' && s[at] <= '9')
            ++at;
    }
    if (at == size - 1 && s[at] == 'Z') {
        offsetSeconds = 0;
    } else {
        int offsetHours = 0, offsetMinutes = 0;
        if (at != size - 6 || (s[at] != '+' && s[at] != '-') || s[at + 3] != ':' ||
            !twoDigits(s + at + 1, offsetHours) || !twoDigits(s + at + 4, offsetMinutes) ||
            offsetHours > 23 || offsetMinutes > 59)
            return false;
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (s[at] == '-' ? -1 : 1);
    }
    constexpr qint64 UnixEpochDay = 2440588;
    const qint64 days = QDate(year, month, day).toJulianDay() - UnixEpochDay;
    utcSeconds = days * 86400 + qint64(hour) * 3600 + qint64(minute) * 60 + second - offsetSeconds;
    return true;
}

// Decodes the fields of one line (without its line break) into to, each followed by a
// zero byte, as RFC 4180 has them. to may be the line's own bytes: what is written never
// gets ahead of what is read. False when the line is not exactly the fields of an event.
bool decodeFields(const char* from, const char* end, char* to, char* const base, quint32* starts,
                  quint32& eventEnd)
{
    int field = 0;
    for (;;) {
        if (field == HistoryEvents::ColumnCount)
            return false;
        starts[field] = quint32(to - base);
        if (from < end && *from == '"') {
            ++from;
            for (;;) {
                if (from == end)
                    return false; // a quote left open: the line was cut
                if (*from == '"') {
                    if (from + 1 < end && from[1] == '"') {
                        *to++ = '"';
                        from += 2;
                        continue;
                    }
                    ++from;
                    break;
                }
                *to++ = *from++;
            }
            if (from < end && *from != ',')
                return false;
        } else {
            while (from < end && *from != ',') {
                if (*from == '"')
                    return false;
                *to++ = *from++;
            }
        }
        ++field;
        if (from == end) {
            eventEnd = quint32(to - base);
            *to = '\0';
            return field == HistoryEvents::ColumnCount;
        }
        *to++ = '\0';
        ++from; // the comma
    }
}

} // namespace

HistoryLog HistoryLog::failed(FileError error)
{
    HistoryLog log;
    log.m_error = std::move(error);
    return log;
}

HistoryLog HistoryLog::parse(QByteArray text)
{
    HistoryLog log;
    log.m_text = std::move(text);
    char* const base = log.m_text.data();
    const char* const textEnd = base + log.m_text.size();

    QByteArray header;
    for (int i = 0; i < HistoryEvents::ColumnCount; ++i) {
        if (i > 0)
            header += ',';
        header += HistoryEvents::columnName(static_cast<Column>(i));
    }

    // A history grows about 100 bytes an event.
    log.m_events.reserve(size_t(log.m_text.size() / 90 + 1));
    std::unordered_map<std::string_view, quint32> titleGroups;
    std::unordered_map<std::string_view, quint32> clientGroups;

    char* write = base;
    const char* read = base;
    bool firstLine = true;
    while (read < textEnd) {
        const char* newline =
            static_cast<const char*>(std::memchr(read, '\n', size_t(textEnd - read)));
        if (!newline) {
            // The last line has no line break: its writing was cut short.
            ++log.m_unreadable;
            break;
        }
        const char* lineEnd = newline;
        if (lineEnd > read && lineEnd[-1] == '\r')
            --lineEnd;
        const QByteArrayView line(read, lineEnd - read);
        const bool wasFirst = std::exchange(firstLine, false);
        const char* lineStart = read;
        read = newline + 1;
        if (line.isEmpty() || (wasFirst && line == QByteArrayView(header)))
            continue;
        Event event;
        if (!line.isValidUtf8() ||
            !decodeFields(lineStart, lineEnd, write, base, event.start, event.end)) {
            ++log.m_unreadable;
            continue;
        }
        const auto fieldView = [&](Column c) {
            const int i = column(c);
            const quint32 end =
                i + 1 < HistoryEvents::ColumnCount ? event.start[i + 1] - 1 : event.end;
            return QByteArrayView(base + event.start[i], end - event.start[i]);
        };
        const std::optional<HistoryEventKind> kind =
            HistoryEvents::kindFromName(fieldView(Column::Event));
        if (!kind || !parseTime(fieldView(Column::Time), event.utcSeconds, event.offsetSeconds)) {
            ++log.m_unreadable;
            continue;
        }
        event.kind = *kind;
        const auto group = [&](std::unordered_map<std::string_view, quint32>& groups,
                               std::vector<quint32>& first, Column from, Column to) {
            const std::string_view key(base + event.start[column(from)],
                                       event.start[column(to)] - event.start[column(from)]);
            const auto [found, added] = groups.try_emplace(key, quint32(first.size()));
            if (added)
                first.push_back(quint32(log.m_events.size()));
            return found->second;
        };
        event.titleGroup =
            group(titleGroups, log.m_titleGroupFirst, Column::Number, Column::ClientId);
        event.clientGroup =
            group(clientGroups, log.m_clientGroupFirst, Column::ClientId, Column::LentDate);
        write = base + event.end + 1;
        log.m_events.push_back(event);
    }
    log.m_text.truncate(write - base);
    return log;
}

QByteArrayView HistoryLog::field(qsizetype event, HistoryColumn c) const
{
    const Event& e = m_events[size_t(event)];
    const int i = column(c);
    const quint32 end = i + 1 < HistoryEvents::ColumnCount ? e.start[i + 1] - 1 : e.end;
    return QByteArrayView(m_text.constData() + e.start[i], end - e.start[i]);
}

QDate HistoryLog::localDate(qsizetype event) const
{
    const Event& e = m_events[size_t(event)];
    constexpr qint64 UnixEpochDay = 2440588;
    const qint64 local = e.utcSeconds + e.offsetSeconds;
    return QDate::fromJulianDay(UnixEpochDay +
                                (local >= 0 ? local / 86400 : (local - 86399) / 86400));
}
