/*
 * A TextRecord of eight fields named by ClientField, whose order gives each field's index, from id
 * at 0 to note at 7. value reads a field as a view, text copies it, and set writes through
 * setField.
 */
#pragma once

#include "store/text_record.h"

#include <utility>

enum class ClientField : int
{
    id,
    surname,
    name,
    street,
    city,
    psc,
    phone,
    note
};

class ClientRecord final : public TextRecord
{
public:
    static constexpr int FieldCount = 8;
    static constexpr int MaxClients = 32767;

    ClientRecord() : TextRecord(FieldCount) {}
    explicit ClientRecord(const TextRecord& record) : TextRecord(record) {}
    explicit ClientRecord(TextRecord&& record) : TextRecord(std::move(record)) {}

    QStringView value(ClientField field) const
    {
        return TextRecord::field(static_cast<int>(field));
    }
    QString text(ClientField field) const { return value(field).toString(); }
    void set(ClientField field, QStringView text) { setField(static_cast<int>(field), text); }
};
