#include "store/record_format.h"

#include "store/record_parser.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

constexpr char16_t Quote = u'"';
constexpr char16_t Comma = u',';
constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';

} // namespace

namespace RecordFormat {

ReadResult read(QStringView text, int fieldCount, qsizetype maxRecords, const ReadRules& rules)
{
    using namespace RecordParsing;
    ReadResult result;
    if (fieldCount <= 0)
        return result;
    // The writer spends at least three characters a field; enough room for most files.
    const qsizetype estimate = text.size() / (3 * qsizetype(fieldCount)) + 1;
    result.records.reserve(static_cast<size_t>(std::clamp<qsizetype>(estimate, 0, maxRecords)));

    Parser<char16_t> parser(text.utf16(), text.utf16() + text.size(), true, rules);
    QVarLengthArray<Span<char16_t>, 22> spans(fieldCount);
    QVarLengthArray<QStringView, 22> fields(fieldCount);
    while (parser.skipBetweenRecords() == Step::Record) {
        if (qsizetype(result.records.size()) >= maxRecords) {
            result.stop = ReadStop::RecordLimit;
            break;
        }
        const Step step = parser.readRecord(spans.data(), fieldCount, result.strayText);
        if (step == Step::Damaged) {
            result.stop = ReadStop::Damaged;
            result.damage = parser.damage();
            result.damageOffset = parser.pos() - text.utf16();
            break;
        }
        if (step != Step::Record) {
            result.stop = ReadStop::CutShort;
            break;
        }
        for (int i = 0; i < fieldCount; ++i)
            fields[i] = QStringView(spans[i].begin, spans[i].end);
        result.records.push_back(TextRecord::fromViews(fields));
    }
    result.damaged = result.stop != ReadStop::End || result.strayText;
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
