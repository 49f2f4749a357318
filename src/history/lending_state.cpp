#include "history/lending_state.h"

#include "store/media_record.h"

#include <QSet>

namespace {

constexpr MediaField LendingFields[] = {MediaField::lentDate, MediaField::lentUntil,
                                        MediaField::lentClientId, MediaField::lentTo,
                                        MediaField::lentContact};
constexpr MediaField ReservationFields[] = {MediaField::reservedDate, MediaField::reservedClientId,
                                            MediaField::reservedFor, MediaField::reservedContact};
constexpr int LendingCount = int(std::size(LendingFields));
constexpr int StateCount = LendingCount + int(std::size(ReservationFields));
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

} // namespace

LendingState::Fields LendingState::fieldsOf(const TextRecord& record)
{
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
    m_saved.clear();
    m_saved.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
        const QString number = record.field(int(MediaField::number)).toString();
        if (!m_saved.contains(number))
            m_saved.insert(number, fieldsOf(record));
    }
}

QList<HistoryEvent> LendingState::events(qsizetype count, const RecordAt& recordAt) const
{
    QList<HistoryEvent> events;
    static const Fields None;
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
        const auto found = m_saved.constFind(record.field(int(MediaField::number)).toString());
        const Fields& before = found == m_saved.constEnd() ? None : *found;
        // Most titles are as they were: compare without copying.
        bool same = true;
        for (size_t f = 0; f < size_t(StateCount) && same; ++f) {
            const MediaField field =
                f < size_t(LendingCount) ? LendingFields[f] : ReservationFields[f - LendingCount];
            same = before[f] == record.field(int(field));
        }
        if (same)
            continue;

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
            events.append({kind, title.text(MediaField::number), name, from[2], from[3], from[4],
                           from[0], from[1]});
        };
        const auto reservation = [&](HistoryEventKind kind, const Fields& from) {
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
    if (events.isEmpty())
        return;
    QSet<QString> numbers;
    for (const HistoryEvent& event : events)
        numbers.insert(event.number);
    for (qsizetype i = 0; i < count && !numbers.isEmpty(); ++i) {
        const TextRecord& record = recordAt(i);
        const QString number = record.field(int(MediaField::number)).toString();
        if (numbers.remove(number))
            m_saved.insert(number, fieldsOf(record));
    }
}
