#include "store/media_record.h"

namespace {
// The fields lie one after another in the record's text, so any of them is filled when
// together they hold a character: no field read. Asked of every title at each start.
bool anyFilled(const TextRecord& record, MediaField first, MediaField last)
{
    const int from = static_cast<int>(first);
    const int to = qMin(static_cast<int>(last), record.fieldCount() - 1);
    if (from > to)
        return false;
    const quint32 begin = from == 0 ? 0 : record.fieldEnd(from - 1);
    return record.fieldEnd(to) > begin;
}
} // namespace

bool hasLendingFields(const TextRecord& record)
{
    return anyFilled(record, MediaField::lentDate, MediaField::lentContact);
}

bool hasReservationFields(const TextRecord& record)
{
    return anyFilled(record, MediaField::reservedDate, MediaField::reservedContact);
}

TitleStatus titleStatus(const TextRecord& record)
{
    if (hasLendingFields(record))
        return TitleStatus::Lent;
    if (hasReservationFields(record))
        return TitleStatus::Reserved;
    return TitleStatus::Free;
}

QString cleanText(QStringView typed)
{
    QString cleaned = typed.toString();
    cleaned.replace(QLatin1Char('"'), QLatin1Char('\''));
    return cleaned;
}
