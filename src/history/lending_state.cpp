/*
 * Holds, by title number, a shared copy of each catalogue record as the file last held it, and
 * derives history events by comparing the current records with those copies. take replaces the
 * whole snapshot after a read. events only reads it, comparing the lending and reservation fields.
 * apply refreshes just the titles the recorded events name. A plain number indexes a vector that
 * grows as needed; any other number text keys a hash.
 */
#include "history/lending_state.h"

#include "store/media_record.h"

#include <QSet>
#include <algorithm>

namespace {

// The order here fixes the Fields indices: 0 lent date, 1 lent until, 2 client id, 3 lent to, 4
// contact, then the reservation fields at 5 to 8; the lambdas in events() read from[...] by these
// positions.
constexpr MediaField LendingFields[] = {MediaField::lentDate, MediaField::lentUntil,
                                        MediaField::lentClientId, MediaField::lentTo,
                                        MediaField::lentContact};
constexpr MediaField ReservationFields[] = {MediaField::reservedDate, MediaField::reservedClientId,
                                            MediaField::reservedFor, MediaField::reservedContact};
constexpr int LendingCount = int(std::size(LendingFields));
constexpr int StateCount = LendingCount + int(std::size(ReservationFields));
// Index 9, right after the nine compared fields.
constexpr int TitleName = StateCount;

// A field holding only blanks still counts as filled, as the title's status has it.
bool anyFilled(const QString* from, const QString* to)
{
    for (; from != to; ++from) {
        if (!from->isEmpty())
            return true;
    }
    return false;
}

// The number as the program writes it, 0 for any other text.
int plainNumber(QStringView text)
{
    // Empty text, more than five characters or a leading zero give 0, which callers take as "not
    // plain": "0" and "007" both go to the hash, "42" gives 42, and a five-digit value over
    // MaxTitles gives 0.
    if (text.isEmpty() || text.size() > 5 || text.front() == u'0')
        return 0;
    int number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= MediaRecord::MaxTitles ? number : 0;
}

} // namespace

const TextRecord* LendingState::held(QStringView number) const
{
    // A result of 0 means the text is not plain, so the lookup goes to the hash by the full text.
    if (const int plain = plainNumber(number)) {
        // A number past the vector's end was never stored, since hold grows the vector to cover
        // each number it stores.
        if (size_t(plain) >= m_byNumber.size())
            return nullptr;
        const std::optional<TextRecord>& record = m_byNumber[size_t(plain)];
        return record ? &*record : nullptr;
    }
    const auto found = m_others.constFind(number.toString());
    return found == m_others.constEnd() ? nullptr : &*found;
}

void LendingState::hold(QStringView number, const TextRecord& record)
{
    if (const int plain = plainNumber(number)) {
        // Grown with the numbers seen: a small catalogue, or none, pays for no full table.
        if (size_t(plain) >= m_byNumber.size()) {
            // Doubling spreads the cost of growing, and clamping keeps index MaxTitles in range:
            // from size 0, number 5 gives clamp(0, 6, MaxTitles + 1) = 6, and a later 7 gives
            // clamp(12, 8, MaxTitles + 1) = 12.
            m_byNumber.resize(std::clamp(m_byNumber.size() * 2, size_t(plain) + 1,
                                         size_t(MediaRecord::MaxTitles) + 1));
        }
        // Overwrites any record already held for the number; apply relies on this to refresh a
        // title.
        m_byNumber[size_t(plain)] = record;
    } else
        m_others.insert(number.toString(), record);
}

LendingState::Fields LendingState::fieldsOf(const TextRecord& record)
{
    // The records handed in are taken to be MediaRecords; the cast does not check this.
    const MediaRecord& title = static_cast<const MediaRecord&>(record);
    Fields fields;
    int i = 0;
    for (const MediaField field : LendingFields)
        fields[size_t(i++)] = title.text(field);
    for (const MediaField field : ReservationFields)
        fields[size_t(i++)] = title.text(field);
    fields[TitleName] = title.text(MediaField::title);
    return fields;
}

void LendingState::take(qsizetype count, const RecordAt& recordAt)
{
    // Clearing first drops titles that are no longer in the catalogue.
    m_byNumber.clear();
    m_others.clear();
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
        const QStringView number = record.field(int(MediaField::number));
        // The held check keeps the first of several titles with the same number.
        if (!held(number))
            hold(number, record);
    }
}

QList<HistoryEvent> LendingState::events(qsizetype count, const RecordAt& recordAt) const
{
    QList<HistoryEvent> events;
    // All empty: the "before" of a title with no held record, so every filled field counts as
    // begun.
    static const Fields None;
    // The records' texts lie all over the memory: each is asked for a few titles ahead, so
    // that it has arrived by the time its number is read.
    constexpr qsizetype Ahead = 8;
    // The first Ahead records get no request from the main loop, so they are requested here.
    for (qsizetype i = 0; i < std::min(count, Ahead); ++i)
        __builtin_prefetch(recordAt(i).text().utf16());
    for (qsizetype i = 0; i < count; ++i) {
        if (i + Ahead < count)
            __builtin_prefetch(recordAt(i + Ahead).text().utf16());
        const TextRecord& record = recordAt(i);
        const TextRecord* saved = held(record.field(int(MediaField::number)));
        // Most titles are as they were: still the very text held, or equal fields.
        if (saved && saved->text().utf16() == record.text().utf16() &&
            saved->text().size() == record.text().size())
            continue;
        bool same = true;
        // Nine view comparisons cost less than building two Fields arrays. The name is not
        // compared, so a rename on its own records nothing.
        for (size_t f = 0; f < size_t(StateCount) && same; ++f) {
            const MediaField field =
                f < size_t(LendingCount) ? LendingFields[f] : ReservationFields[f - LendingCount];
            // A title with no held record is compared with empty views, so a new title that is
            // neither lent nor reserved records nothing.
            const QStringView before = saved ? saved->field(int(field)) : QStringView();
            same = before == record.field(int(field));
        }
        if (same)
            continue;

        const Fields before = saved ? fieldsOf(*saved) : None;
        const Fields after = fieldsOf(record);
        const auto* b = before.data();
        const auto* a = after.data();
        const bool wasLent = anyFilled(b, b + LendingCount);
        const bool isLent = anyFilled(a, a + LendingCount);
        const bool wasReserved = anyFilled(b + LendingCount, b + StateCount);
        const bool isReserved = anyFilled(a + LendingCount, a + StateCount);
        const bool lendingChanged = !std::equal(b, b + LendingCount, a);
        const bool reservationChanged =
            !std::equal(b + LendingCount, b + StateCount, a + LendingCount);

        const MediaRecord& title = static_cast<const MediaRecord&>(record);
        // A title cleared while lent is named as it was.
        const QString& name = after[TitleName].isEmpty() ? before[TitleName] : after[TitleName];
        const auto lending = [&](HistoryEventKind kind, const Fields& from) {
            // from[2..4] supply the client's id, name and contact, then from[0] and from[1] the
            // lent date and due date.
            events.append({kind, title.text(MediaField::number), name, from[2], from[3], from[4],
                           from[0], from[1]});
        };
        const auto reservation = [&](HistoryEventKind kind, const Fields& from) {
            // Reservations pass from[6..8] as the client, from[5] as the date, and an empty text
            // where a lending has its due date.
            events.append({kind, title.text(MediaField::number), name, from[6], from[7], from[8],
                           from[5], QString()});
        };
        if (wasLent && !isLent)
            lending(HistoryEventKind::Return, before);
        if (wasReserved && !isReserved)
            reservation(HistoryEventKind::Cancel, before);
        if (!wasLent && isLent)
            lending(HistoryEventKind::Lend, after);
        if (!wasReserved && isReserved)
            reservation(HistoryEventKind::Reserve, after);
        // Lent to client A before and to client B after gives one Change carrying B's fields, not
        // a Return followed by a Lend.
        if (wasLent && isLent && lendingChanged)
            lending(HistoryEventKind::Change, after);
        if (wasReserved && isReserved && reservationChanged)
            reservation(HistoryEventKind::Change, after);
    }
    return events;
}

void LendingState::apply(const QList<HistoryEvent>& events, qsizetype count,
                         const RecordAt& recordAt)
{
    // With no events the snapshot is left as it is; titles that differ only outside these fields
    // still compare equal field by field next time.
    if (events.isEmpty())
        return;
    QSet<QString> numbers;
    for (const HistoryEvent& event : events)
        numbers.insert(event.number);
    // Stops once every named number has been found, and because a found number is removed from the
    // set, only the first title of a shared number is taken again, as take does.
    for (qsizetype i = 0; i < count && !numbers.isEmpty(); ++i) {
        const TextRecord& record = recordAt(i);
        const QStringView number = record.field(int(MediaField::number));
        if (numbers.remove(number.toString()))
            hold(number, record);
    }
}
