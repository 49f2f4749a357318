#include "store/record_format.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

constexpr char16_t Quote = u'"';
constexpr char16_t Comma = u',';
constexpr char16_t Blank = u' ';
constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';

bool isLineEnd(char16_t c)
{
    return c == Cr || c == Lf;
}

class Reader
{
public:
    explicit Reader(QStringView text) : m_pos(text.utf16()), m_end(text.utf16() + text.size()) {}

    bool atEnd() const { return m_pos == m_end; }

    // Blank lines and blanks between records; the writer never puts any there.
    void skipBetweenRecords()
    {
        while (m_pos != m_end && (*m_pos == Blank || isLineEnd(*m_pos)))
            ++m_pos;
    }

    // False when the text ends before the field begins or inside its quotes: the record
    // is cut short. Every field read consumes at least one character, so reading ends.
    bool readField(QStringView& field)
    {
        while (m_pos != m_end && *m_pos == Blank)
            ++m_pos;
        if (m_pos == m_end)
            return false;
        if (*m_pos == Quote) {
            const char16_t* begin = m_pos + 1;
            const qsizetype close = QStringView(begin, m_end).indexOf(QChar(Quote));
            if (close < 0)
                return false;
            field = QStringView(begin, close);
            m_pos = begin + close + 1;
            while (m_pos != m_end && *m_pos != Comma && !isLineEnd(*m_pos))
                ++m_pos;
        } else {
            const char16_t* begin = m_pos;
            while (m_pos != m_end && *m_pos != Comma && !isLineEnd(*m_pos))
                ++m_pos;
            field = QStringView(begin, m_pos);
        }
        skipDelimiter();
        return true;
    }

private:
    void skipDelimiter()
    {
        if (m_pos == m_end)
            return;
        const char16_t c = *m_pos++;
        if (c == Cr && m_pos != m_end && *m_pos == Lf)
            ++m_pos;
    }

    const char16_t* m_pos;
    const char16_t* m_end;
};

} // namespace

namespace RecordFormat {

ReadResult read(QStringView text, int fieldCount, qsizetype maxRecords)
{
    ReadResult result;
    if (fieldCount <= 0)
        return result;
    // The writer spends at least three characters a field; enough room for most files.
    const qsizetype estimate = text.size() / (3 * qsizetype(fieldCount)) + 1;
    result.records.reserve(static_cast<size_t>(std::clamp<qsizetype>(estimate, 0, maxRecords)));

    Reader reader(text);
    QVarLengthArray<QStringView, 22> fields(fieldCount);
    for (;;) {
        reader.skipBetweenRecords();
        if (reader.atEnd())
            break;
        if (qsizetype(result.records.size()) >= maxRecords) {
            result.damaged = true;
            break;
        }
        for (QStringView& field : fields) {
            if (!reader.readField(field)) {
                result.damaged = true;
                return result;
            }
        }
        result.records.push_back(TextRecord::fromViews(fields));
    }
    return result;
}

void append(QString& out, const TextRecord& record)
{
    append(out, record, record.fieldCount());
}

void append(QString& out, const TextRecord& record, int fieldCount)
{
    // Sized once and filled through a pointer: appending piece by piece costs more than
    // the copying itself, and a save writes every field of every record.
    // Each field is looked up once; the size is appendedSize(), counted on the way.
    QVarLengthArray<QStringView, 22> fields(std::max(fieldCount, 0));
    qsizetype size = fieldCount > 0 ? 3 * qsizetype(fieldCount) + 1 : 2;
    for (int i = 0; i < fieldCount; ++i) {
        fields[i] = record.field(i); // empty for a field the record lacks
        size += fields[i].size();
    }
    const qsizetype start = out.size();
    out.resize(start + size);
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + start;
    for (int i = 0; i < fieldCount; ++i) {
        if (i > 0)
            *to++ = Comma;
        *to++ = Quote;
        const char16_t* from = fields[i].utf16();
        to = std::replace_copy(from, from + fields[i].size(), to, Quote, u'\'');
        *to++ = Quote;
    }
    *to++ = Cr;
    *to = Lf;
}

qsizetype appendedSize(const TextRecord& record, int fieldCount)
{
    // Two quotes a field, a comma between fields, CR LF.
    qsizetype size = fieldCount > 0 ? 3 * qsizetype(fieldCount) + 1 : 2;
    for (int i = 0; i < std::min(fieldCount, record.fieldCount()); ++i)
        size += record.field(i).size();
    return size;
}

} // namespace RecordFormat
