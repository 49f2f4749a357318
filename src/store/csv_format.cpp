#include "store/csv_format.h"

#include <algorithm>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace CsvFormat {
namespace {

constexpr QChar Quote = u'"';

bool needsQuotes(QStringView text, QChar separator)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    const QChar last = text.back();
    if (first == u' ' || first == u'\t' || last == u' ' || last == u'\t')
        return true;
    for (const QChar c : text) {
        if (c == separator || c == Quote || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

// How a field ended.
enum class End
{
    Separator,
    Record,
    Text
};

// A cell that is one run of the text points into it instead of copying it: most cells are,
// and a copy of each would cost more than reading it.
QString runOf(QStringView run)
{
    if (run.isEmpty())
        return QString();
    return QString::fromRawData(reinterpret_cast<const QChar*>(run.utf16()), run.size());
}

// The first of three characters from `at` on, or `end`.
const char16_t* findAny(const char16_t* at, const char16_t* end, char16_t a, char16_t b, char16_t c)
{
#ifdef __SSE2__
    // Eight characters at a time: most cells are some tens of them long.
    const __m128i as = _mm_set1_epi16(short(a));
    const __m128i bs = _mm_set1_epi16(short(b));
    const __m128i cs = _mm_set1_epi16(short(c));
    while (end - at >= 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, as), _mm_cmpeq_epi16(block, bs)),
                         _mm_cmpeq_epi16(block, cs));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(found)))
            return at + std::countr_zero(mask) / 2;
        at += 8;
    }
#endif
    while (at != end && *at != a && *at != b && *at != c)
        ++at;
    return at;
}

class Parser final
{
public:
    Parser(const QString& text, QChar separator, const Progress& progress)
        : m_separator(separator), m_progress(progress)
    {
        m_table.text = text;
        m_text = m_table.text;
        m_table.separator = separator;
    }

    Table run()
    {
        qsizetype reported = 0;
        qsizetype cellsBefore = 0;
        while (m_pos < m_text.size()) {
            if (skipLineEnd()) // a blank line
                continue;
            // Each row and cell is made in its place: most cells point into the text, and
            // moving them there cost more than reading them.
            Row& row = m_table.rows.emplaceBack();
            row.line = m_line;
            row.cells.reserve(cellsBefore);
            End end = End::Separator;
            while (end == End::Separator)
                end = readField(row.cells.emplaceBack());
            cellsBefore = row.cells.size();
            if (m_progress && m_pos - reported >= ProgressStep) {
                reported = m_pos;
                if (!m_progress(m_pos))
                    break;
            }
        }
        return std::move(m_table);
    }

private:
    static constexpr qsizetype ProgressStep = qsizetype(256) * 1024;

    // Consumes CR LF, LF or CR; false when none is here.
    bool skipLineEnd()
    {
        if (m_pos >= m_text.size())
            return false;
        const QChar c = m_text[m_pos];
        if (c == u'\r') {
            ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
                ++m_pos;
        } else if (c == u'\n') {
            ++m_pos;
        } else {
            return false;
        }
        ++m_line;
        return true;
    }

    End delimiter()
    {
        if (m_pos >= m_text.size())
            return End::Text;
        if (m_text[m_pos] == m_separator) {
            ++m_pos;
            return End::Separator;
        }
        skipLineEnd();
        return End::Record;
    }

    // Up to the next separator or line end; quotes here are plain characters.
    QStringView readPlain()
    {
        const char16_t* const begin = m_text.utf16() + m_pos;
        const char16_t* const at =
            findAny(begin, m_text.utf16() + m_text.size(), m_separator.unicode(), u'\r', u'\n');
        m_pos += at - begin;
        return QStringView(begin, at);
    }

    // The closing quote of a quoted field whose text begins at `from`, with the line breaks
    // and doubled quotes before it; -1 when no quote closes the field. One pass finds all
    // three: notes run to hundreds of characters.
    qsizetype closingQuote(qsizetype from, int& lineBreaks, bool& doubledQuotes) const
    {
        const char16_t* const text = m_text.utf16();
        const char16_t* const end = text + m_text.size();
        const char16_t* at = text + from;
        while ((at = findAny(at, end, Quote.unicode(), u'\r', u'\n')) != end) {
            const bool last = at + 1 == end;
            if (*at == Quote) {
                if (last || at[1] != Quote)
                    return at - text;
                doubledQuotes = true;
                at += 2;
                continue;
            }
            // CR LF is one break; a CR alone or an LF alone is one too.
            ++lineBreaks;
            at += (*at == u'\r' && !last && at[1] == u'\n') ? 2 : 1;
        }
        return -1;
    }

    End readField(QString& cell)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == Quote) {
            int lineBreaks = 0;
            bool doubledQuotes = false;
            const qsizetype close = closingQuote(m_pos + 1, lineBreaks, doubledQuotes);
            if (close < 0) {
                // Left open, it would swallow the rest of the text: a plain character then.
                // At most one quote of a text is open so, so only one search runs to the end:
                // after it every run of quotes is even, and a field that opens with an even
                // run closes within it.
                m_table.unclosedQuoteLine = m_line;
                cell = runOf(readPlain());
                return delimiter();
            }
            const QStringView inside = m_text.sliced(m_pos + 1, close - m_pos - 1);
            m_line += lineBreaks;
            m_pos = close + 1;
            // Text between the closing quote and the delimiter belongs to the field.
            const QStringView after = readPlain();
            if (!doubledQuotes && after.isEmpty()) {
                cell = runOf(inside);
            } else {
                QString joined = inside.toString();
                if (doubledQuotes)
                    joined.replace(QLatin1StringView("\"\""), QLatin1StringView("\""));
                joined += after;
                cell = std::move(joined);
            }
            return delimiter();
        }
        cell = runOf(readPlain());
        return delimiter();
    }

    QStringView m_text; // the table's own
    QChar m_separator;
    const Progress& m_progress;
    qsizetype m_pos = 0;
    int m_line = 1;
    Table m_table;
};

} // namespace

void appendField(QString& out, QStringView text, QChar separator)
{
    if (!needsQuotes(text, separator)) {
        out += text;
        return;
    }
    out += Quote;
    qsizetype start = 0;
    while (true) {
        const qsizetype quote = text.indexOf(Quote, start);
        if (quote < 0)
            break;
        out += text.sliced(start, quote + 1 - start);
        out += Quote;
        start = quote + 1;
    }
    out += text.sliced(start);
    out += Quote;
}

void appendRow(QString& out, std::span<const QStringView> fields, QChar separator)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        appendField(out, fields[i], separator);
    }
    out += u"\r\n";
}

void appendRow(QString& out, const QStringList& fields, QChar separator)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        appendField(out, fields[i], separator);
    }
    out += u"\r\n";
}

Table parse(const QString& text, QChar separator, const Progress& progress)
{
    return Parser(text, separator, progress).run();
}

QChar detectSeparator(QStringView text)
{
    // The first records tell; a long file need not be read twice over.
    constexpr qsizetype SampleChars = qsizetype(64) * 1024;
    constexpr qsizetype SampleRows = 50;
    QStringView sample = text.first(std::min(text.size(), SampleChars));

    QChar best = Separators[0];
    qsizetype bestConsistent = 0;
    qsizetype bestFields = 1;
    for (const char16_t candidate : Separators) {
        Table table = parse(sample.toString(), candidate);
        // The last record of a cut sample may be cut as well.
        if (sample.size() < text.size() && table.rows.size() > 1)
            table.rows.removeLast();
        if (table.rows.size() > SampleRows)
            table.rows.resize(SampleRows);
        if (table.rows.isEmpty())
            continue;
        const qsizetype fields = table.rows.constFirst().cells.size();
        if (fields < 2)
            continue;
        const qsizetype consistent =
            std::count_if(table.rows.cbegin(), table.rows.cend(),
                          [fields](const Row& row) { return row.cells.size() == fields; });
        if (consistent > bestConsistent || (consistent == bestConsistent && fields > bestFields)) {
            best = candidate;
            bestConsistent = consistent;
            bestFields = fields;
        }
    }
    return best;
}

} // namespace CsvFormat
