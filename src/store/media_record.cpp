#include "store/media_record.h"

namespace {
bool anyFilled(const TextRecord& record, MediaField first, MediaField last)
{
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        if (!record.field(i).isEmpty())
            return true;
    }
    return false;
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
