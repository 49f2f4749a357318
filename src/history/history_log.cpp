#include "history/history_log.h"

#include "store/bounded_read.h"

#include <QHashFunctions>
#include <array>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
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

// The last calendar day met: events come in the order of the saves, many a day, so most
// take their day number from here rather than from the calendar.
struct LastDay
{
    int year = -1; // none yet: no text gives it
    int month = 0;
    int day = 0;
    qint64 daysSince1970 = 0;
};

// "YYYY-MM-DDTHH:MM:SS", optional fractions of a second, then "Z" or "+HH:MM" / "-HH:MM".
// Made by hand because a million QDateTime::fromString calls would take seconds.
bool parseTime(QByteArrayView text, qint64& utcSeconds, qint32& offsetSeconds, LastDay& last)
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
    const bool sameDay = year == last.year && month == last.month && day == last.day;
    if ((!sameDay && !QDate::isValid(year, month, day)) || hour > 23 || minute > 59 || second > 60)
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
    if (!sameDay) {
        constexpr qint64 UnixEpochDay = 2440588;
        last = {year, month, day, QDate(year, month, day).toJulianDay() - UnixEpochDay};
    }
    utcSeconds = last.daysSince1970 * 86400 + qint64(hour) * 3600 + qint64(minute) * 60 + second -
                 offsetSeconds;
    return true;
}

// The groups of the keys met so far. A table of the keys' hashes and where each key's
// compact copy is keeps a lookup within two cache lines, where a map of views into the
// text would reach into the first event of the key somewhere in a hundred megabytes. Both
// lines can be fetched ahead of the lookup.
class GroupIndex final
{
public:
    GroupIndex() : m_slots(1024, Slot{0, NoGroup, 0, 0}) {}

    static quint32 hashOf(QByteArrayView key) { return quint32(qHash(key)); }

    void prefetchSlot(quint32 hash) const { prefetch(&m_slots[hash & (m_slots.size() - 1)]); }
    // Once its slot is at hand: the key it most likely holds.
    void prefetchKey(quint32 hash) const
    {
        const Slot& slot = m_slots[hash & (m_slots.size() - 1)];
        if (slot.group != NoGroup)
            prefetch(m_keys.constData() + slot.keyBegin);
    }

    // The group of key; added is true when the key is new, whose group comes after the last.
    quint32 groupOf(QByteArrayView key, quint32 hash, bool& added)
    {
        size_t slot = hash & (m_slots.size() - 1);
        for (;; slot = (slot + 1) & (m_slots.size() - 1)) {
            const Slot& found = m_slots[slot];
            if (found.group == NoGroup)
                break;
            if (found.hash == hash && found.keySize == key.size() &&
                std::memcmp(m_keys.constData() + found.keyBegin, key.data(), found.keySize) == 0) {
                added = false;
                return found.group;
            }
        }
        const quint32 group = m_groups++;
        m_slots[slot] = {hash, group, quint32(m_keys.size()), quint32(key.size())};
        m_keys.append(key);
        // At most half full, so that a lookup seldom looks past its own slot.
        if (size_t(m_groups) * 2 > m_slots.size())
            grow();
        added = true;
        return group;
    }

private:
    static constexpr quint32 NoGroup = ~quint32(0);
    struct Slot
    {
        quint32 hash;
        quint32 group;
        quint32 keyBegin;
        quint32 keySize;
    };

    static void prefetch(const void* at)
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(at);
#else
        Q_UNUSED(at);
#endif
    }

    void grow()
    {
        std::vector<Slot> wider(m_slots.size() * 2, Slot{0, NoGroup, 0, 0});
        for (const Slot& old : m_slots) {
            if (old.group == NoGroup)
                continue;
            size_t slot = old.hash & (wider.size() - 1);
            while (wider[slot].group != NoGroup)
                slot = (slot + 1) & (wider.size() - 1);
            wider[slot] = old;
        }
        m_slots = std::move(wider);
    }

    std::vector<Slot> m_slots; // a power of two of them
    QByteArray m_keys;
    quint32 m_groups = 0;
};

// Where a line's commas are, when it has no quotes: most lines have none, and then its
// fields are the text between the commas as it stands.
struct PlainLine
{
    bool quoted = false;   // a quote somewhere: only decoding tells the fields
    bool nonAscii = false; // a byte above 127: the line must be checked for UTF-8 (a quoted
                           // line always is)
    int commas = 0;        // up to one more than an event has
    qsizetype comma[HistoryEvents::ColumnCount];
};

// Looks at the line [from, end) sixteen bytes at a time; readEnd is where the text that
// may be looked at (but beyond end is no part of the line) ends.
PlainLine scanLine(const char* const from, const char* const end, const char* const readEnd)
{
    PlainLine line;
    const auto take = [&line, from](const char* at, unsigned found) {
        for (; found != 0 && !line.quoted; found &= found - 1) {
            const char* const stop = at + std::countr_zero(found);
            if (*stop == '"') {
                line.quoted = true;
            } else if (line.commas < HistoryEvents::ColumnCount) {
                line.comma[line.commas++] = stop - from;
            }
        }
    };
    const char* at = from;
#ifdef __SSE2__
    const __m128i commas = _mm_set1_epi8(',');
    const __m128i quotes = _mm_set1_epi8('"');
    while (at < end && readEnd - at >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Only the bytes of the line count in its last block.
        const unsigned inLine = end - at >= 16 ? 0xFFFFu : (1u << (end - at)) - 1;
        const unsigned nonAscii = unsigned(_mm_movemask_epi8(block)) & inLine;
        line.nonAscii = line.nonAscii || nonAscii != 0;
        take(at, unsigned(_mm_movemask_epi8(
                     _mm_or_si128(_mm_cmpeq_epi8(block, commas), _mm_cmpeq_epi8(block, quotes)))) &
                     inLine);
        if (line.quoted)
            return line;
        at += 16;
    }
#endif
    for (; at < end && !line.quoted; ++at) {
        if (*at == ',' || *at == '"')
            take(at, 1);
        line.nonAscii = line.nonAscii || static_cast<unsigned char>(*at) > 127;
    }
    return line;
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
    BoundedRead::preferHugePages(log.m_events.data(), log.m_events.capacity() * sizeof(Event));
    GroupIndex titleGroups;
    GroupIndex clientGroups;
    // Events wait a little for their groups, while the table's lines they need are fetched.
    struct WaitingEvent
    {
        quint32 event;
        quint32 titleHash;
        quint32 clientHash;
        QByteArrayView titleKey;
        QByteArrayView clientKey;
    };
    constexpr quint32 Lookahead = 16;
    std::array<WaitingEvent, Lookahead> waiting;
    const auto resolve = [&log, &titleGroups, &clientGroups](const WaitingEvent& waited) {
        Event& event = log.m_events[waited.event];
        bool added = false;
        event.titleGroup = titleGroups.groupOf(waited.titleKey, waited.titleHash, added);
        if (added)
            log.m_titleGroupFirst.push_back(waited.event);
        event.clientGroup = clientGroups.groupOf(waited.clientKey, waited.clientHash, added);
        if (added)
            log.m_clientGroupFirst.push_back(waited.event);
    };

    LastDay lastDay;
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
        const PlainLine plain = scanLine(lineStart, lineEnd, textEnd);
        if ((plain.quoted || plain.nonAscii) && !line.isValidUtf8()) {
            ++log.m_unreadable;
            continue;
        }
        if (plain.quoted) {
            // Decoded in place: a field's text is never longer than the field as written.
            char* const to = base + (lineStart - base);
            if (!decodeFields(lineStart, lineEnd, to, base, event.start, event.end)) {
                ++log.m_unreadable;
                continue;
            }
        } else {
            if (plain.commas != HistoryEvents::ColumnCount - 1) {
                ++log.m_unreadable;
                continue;
            }
            // The fields are the line as it stands, each ended by its comma.
            const quint32 at = quint32(lineStart - base);
            event.start[0] = at;
            for (int i = 0; i < plain.commas; ++i)
                event.start[i + 1] = at + quint32(plain.comma[i]) + 1;
            event.end = quint32(lineEnd - base);
        }
        const auto fieldView = [&](Column c) {
            const int i = column(c);
            const quint32 end =
                i + 1 < HistoryEvents::ColumnCount ? event.start[i + 1] - 1 : event.end;
            return QByteArrayView(base + event.start[i], end - event.start[i]);
        };
        const std::optional<HistoryEventKind> kind =
            HistoryEvents::kindFromName(fieldView(Column::Event));
        if (!kind ||
            !parseTime(fieldView(Column::Time), event.utcSeconds, event.offsetSeconds, lastDay)) {
            ++log.m_unreadable;
            continue;
        }
        event.kind = *kind;
        // A key is its fields with what ends each: a comma, or a zero byte in a decoded line.
        // A text written both plain and quoted so makes two groups of the same texts, which
        // the filters and counts treat alike.
        const auto key = [&](Column from, Column to) {
            return QByteArrayView(base + event.start[column(from)],
                                  event.start[column(to)] - event.start[column(from)]);
        };
        const quint32 number = quint32(log.m_events.size());
        // The oldest event waiting takes its groups, in the order of the events, so that
        // groups are numbered as their first events come; a newer one's lines are fetched.
        if (number >= Lookahead)
            resolve(waiting[number % Lookahead]);
        if (number >= Lookahead / 2) {
            const WaitingEvent& halfway = waiting[(number - Lookahead / 2) % Lookahead];
            titleGroups.prefetchKey(halfway.titleHash);
            clientGroups.prefetchKey(halfway.clientHash);
        }
        WaitingEvent& next = waiting[number % Lookahead];
        next.event = number;
        next.titleKey = key(Column::Number, Column::ClientId);
        next.clientKey = key(Column::ClientId, Column::LentDate);
        next.titleHash = GroupIndex::hashOf(next.titleKey);
        next.clientHash = GroupIndex::hashOf(next.clientKey);
        titleGroups.prefetchSlot(next.titleHash);
        clientGroups.prefetchSlot(next.clientHash);
        log.m_events.push_back(event);
    }
    const quint32 count = quint32(log.m_events.size());
    for (quint32 number = count > Lookahead ? count - Lookahead : 0; number < count; ++number)
        resolve(waiting[number % Lookahead]);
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
