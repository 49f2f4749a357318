#pragma once

#include "store/text_record.h"

#include <utility>

// Fields of a title, in file and column order.
enum class MediaField : int
{
    number,
    medium,
    format,
    title,
    genre,
    album,
    mediaCount,
    year,
    language,
    length,
    subtitles,
    quality,
    lentDate,
    lentUntil,
    lentClientId,
    lentTo,
    lentContact,
    reservedDate,
    reservedClientId,
    reservedFor,
    reservedContact,
    note,
};

class MediaRecord final : public TextRecord
{
public:
    static constexpr int FieldCount = 22;
    static constexpr int MaxTitles = 32767;

    MediaRecord() : TextRecord(FieldCount) {}
    explicit MediaRecord(const TextRecord& record) : TextRecord(record) {}
    explicit MediaRecord(TextRecord&& record) : TextRecord(std::move(record)) {}

    QStringView value(MediaField field) const { return TextRecord::field(static_cast<int>(field)); }
    QString text(MediaField field) const { return value(field).toString(); }
    void set(MediaField field, QStringView text) { setField(static_cast<int>(field), text); }
};

// Lent wins over reserved, reserved over free; a field holding one blank counts as filled.
enum class TitleStatus
{
    Free,
    Reserved,
    Lent
};

bool hasLendingFields(const TextRecord& record);
bool hasReservationFields(const TextRecord& record);
TitleStatus titleStatus(const TextRecord& record);

// Every double quote typed by the user becomes an apostrophe, so no stored field can
// contain the character that delimits fields in the files.
QString cleanText(QStringView typed);
