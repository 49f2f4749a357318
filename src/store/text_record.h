#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <span>

namespace CodePage {
struct Table;
}

// A fixed number of text fields kept in one string with end offsets, so a catalogue of
// 32767 titles costs one allocation per record instead of one per field.
class TextRecord
{
public:
    explicit TextRecord(int fieldCount = 0);
    static TextRecord fromFields(const QStringList& fields);
    // Lays the fields end to end in one exactly sized string: the reader's way in.
    static TextRecord fromViews(std::span<const QStringView> fields);
    // The same from the file's bytes, each decoded through the code page's table.
    static TextRecord fromCodePage(std::span<const QByteArrayView> fields,
                                   const CodePage::Table& table);

    int fieldCount() const { return static_cast<int>(m_ends.size()); }
    QStringView field(int index) const;
    QString fieldText(int index) const { return field(index).toString(); }
    void setField(int index, QStringView text);
    QStringList fields() const;
    // The length of all fields together.
    qsizetype textSize() const { return m_text.size(); }
    // All fields end to end, and where field index ends in that text: for code that works
    // on the whole record at once.
    QStringView text() const { return m_text; }
    quint32 fieldEnd(int index) const { return m_ends[index]; }

    // The form the record has with every field empty: the only allocation-free state.
    bool isEmpty() const { return m_text.isEmpty(); }

    friend bool operator==(const TextRecord& a, const TextRecord& b)
    {
        return a.m_ends == b.m_ends && a.m_text == b.m_text;
    }

private:
    QString m_text;
    QVarLengthArray<quint32, 22> m_ends;
};
