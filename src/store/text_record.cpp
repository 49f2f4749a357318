/*
 * Stores a record's fields as one string plus the end offset of each field, so field i runs from
 * the end of field i-1, or 0 for the first, to its own end. The factories size the text once from
 * the field lengths and then fill it. Reads slice the shared text, and setField splices in the new
 * text and shifts the later ends.
 */
#include "store/text_record.h"

#include "store/code_page.h"

#include <cstring>

TextRecord::TextRecord(int fieldCount) : m_ends(fieldCount, 0) {}

TextRecord TextRecord::fromFields(const QStringList& fields)
{
    TextRecord record(static_cast<int>(fields.size()));
    qsizetype total = 0;
    for (const QString& field : fields)
        total += field.size();
    record.m_text.reserve(total);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        record.m_text += fields[i];
        record.m_ends[i] = static_cast<quint32>(record.m_text.size());
    }
    return record;
}

TextRecord TextRecord::fromViews(std::span<const QStringView> fields)
{
    TextRecord record(static_cast<int>(fields.size()));
    qsizetype total = 0;
    for (QStringView field : fields)
        total += field.size();
    // When every field is empty the text stays empty and every end stays 0.
    if (total == 0)
        return record;
    record.m_text = QString(total, Qt::Uninitialized);
    auto* const to = reinterpret_cast<char16_t*>(record.m_text.data());
    quint32 end = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].isEmpty())
            std::memcpy(to + end, fields[i].utf16(), size_t(fields[i].size()) * sizeof(char16_t));
        end += static_cast<quint32>(fields[i].size());
        record.m_ends[static_cast<qsizetype>(i)] = end;
    }
    return record;
}

TextRecord TextRecord::fromCodePage(std::span<const QByteArrayView> fields,
                                    const CodePage::Table& table)
{
    TextRecord record(static_cast<int>(fields.size()));
    qsizetype total = 0;
    for (QByteArrayView field : fields)
        total += field.size();
    if (total == 0)
        return record;
    record.m_text = QString(total, Qt::Uninitialized);
    auto* to = reinterpret_cast<char16_t*>(record.m_text.data());
    quint32 end = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The code counts one UTF-16 unit for each byte, so byte fields of sizes 3 and 5 give ends
        // 3 and 8.
        CodePage::decodeInto(table, fields[i], to + end);
        end += static_cast<quint32>(fields[i].size());
        record.m_ends[static_cast<qsizetype>(i)] = end;
    }
    return record;
}

QStringView TextRecord::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        return {};
    // With ends {3, 3, 8}, field 1 is empty (3 to 3) and field 2 runs from 3 to 8.
    const quint32 begin = index == 0 ? 0 : m_ends[index - 1];
    return QStringView(m_text).mid(begin, m_ends[index] - begin);
}

void TextRecord::setField(int index, QStringView text)
{
    if (index < 0 || index >= fieldCount())
        return;
    const quint32 begin = index == 0 ? 0 : m_ends[index - 1];
    const quint32 oldLength = m_ends[index] - begin;
    m_text.replace(begin, oldLength, text.data(), text.size());
    // With ends {3, 8}, replacing field 0 (3 units) with 5 units gives a shift of 2 and ends {5,
    // 10}; a shorter text gives a negative shift.
    const qint64 shift = text.size() - static_cast<qint64>(oldLength);
    for (int i = index; i < fieldCount(); ++i)
        m_ends[i] = static_cast<quint32>(m_ends[i] + shift);
}

QStringList TextRecord::fields() const
{
    QStringList result;
    result.reserve(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        result.append(fieldText(i));
    return result;
}
