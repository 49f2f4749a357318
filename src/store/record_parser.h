#pragma once

// The record reader's rules over UTF-16 text or over the file's bytes (when the code page
// keeps the delimiters ASCII, see CodePage::Table): both read the same records. Internal to
// the record format and the record file.

#include "store/record_format.h"

#include <QStringView>
#include <QtGlobal>
#include <cstring>

namespace RecordParsing {

template <typename Char> struct Span
{
    const Char* begin = nullptr;
    const Char* end = nullptr;
    qsizetype size() const { return end - begin; }
};

enum class Step
{
    Record,   // a whole record was read into the fields
    End,      // nothing but blanks and line ends was left
    NeedMore, // the text ran out before the record was known to be whole: give more
    CutShort, // the text ended inside a record
    Damaged,  // the record is not well formed (under strict rules): see Parser::damage()
};

inline const char* findNul(const char* from, const char* end)
{
    return static_cast<const char*>(std::memchr(from, 0, size_t(end - from)));
}

inline const char16_t* findNul(const char16_t* from, const char16_t* end)
{
    const qsizetype at = QStringView(from, end).indexOf(QChar(0));
    return at < 0 ? nullptr : from + at;
}

inline const char* findQuote(const char* from, const char* end)
{
    return static_cast<const char*>(std::memchr(from, '"', size_t(end - from)));
}

inline const char16_t* findQuote(const char16_t* from, const char16_t* end)
{
    const qsizetype at = QStringView(from, end).indexOf(u'"');
    return at < 0 ? nullptr : from + at;
}

// Reads one record at a time from [pos, end). When final is false more text may follow end,
// and a record that reaches end is left for the next call with more text (NeedMore, pos
// untouched), so a caller can feed the text in pieces.
template <typename Char> class Parser
{
public:
    Parser(const Char* pos, const Char* end, bool final, const RecordFormat::ReadRules& rules = {})
        : m_pos(pos), m_end(end), m_final(final), m_rules(rules)
    {
    }

    const Char* pos() const { return m_pos; }
    // Why the record at pos() is not well formed, after Step::Damaged.
    RecordFormat::Damage damage() const { return m_damage; }

    // Blank lines and blanks between records; the writer never puts any there. Record
    // after it means that a record begins.
    Step skipBetweenRecords()
    {
        while (m_pos != m_end && (*m_pos == Char(' ') || isLineEnd(*m_pos)))
            ++m_pos;
        if (m_pos != m_end)
            return Step::Record;
        return m_final ? Step::End : Step::NeedMore;
    }

    // Reads fieldCount fields. Stray is set when the record held text the writer would not
    // give back: text after a closing quote (dropped), or a quote in an unquoted field
    // (written back as an apostrophe).
    Step readRecord(Span<Char>* fields, int fieldCount, bool& stray)
    {
        const Char* p = m_pos;
        bool strayHere = false;
        bool lineEndInside = false; // a line end outside quotes before the last field
        bool textAfterQuote = false;
        bool commaAfterLast = false;
        for (int i = 0; i < fieldCount; ++i) {
            while (p != m_end && *p == Char(' '))
                ++p;
            if (p == m_end)
                return ranOut();
            if (*p == Char('"')) {
                const Char* close = findQuote(p + 1, m_end);
                if (!close)
                    return ranOut();
                fields[i] = {p + 1, close};
                p = close + 1;
                const Char* rest = p;
                p = toDelimiter(p);
                if (p != rest) {
                    strayHere = true;
                    for (const Char* c = rest; c != p; ++c)
                        textAfterQuote |= *c != Char(' ');
                }
            } else {
                const Char* begin = p;
                p = toDelimiter(p);
                for (const Char* c = begin; c != p; ++c)
                    strayHere |= *c == Char('"');
                fields[i] = {begin, p};
            }
            // The delimiter: one comma or one line end, CR LF counting as one.
            if (p == m_end) {
                if (!m_final)
                    return Step::NeedMore;
                continue;
            }
            const Char c = *p++;
            if (c == Char(','))
                commaAfterLast |= i + 1 == fieldCount;
            else
                lineEndInside |= i + 1 < fieldCount;
            if (c == Char('\r')) {
                if (p == m_end && !m_final)
                    return Step::NeedMore;
                if (p != m_end && *p == Char('\n'))
                    ++p;
            }
        }
        if (m_rules.strict) {
            m_damage =
                damageIn(fields, fieldCount, p, lineEndInside || commaAfterLast, textAfterQuote);
            if (m_damage != RecordFormat::Damage::None)
                return Step::Damaged;
        }
        m_pos = p;
        stray |= strayHere;
        return Step::Record;
    }

private:
    static bool isLineEnd(Char c) { return c == Char('\r') || c == Char('\n'); }

    const Char* toDelimiter(const Char* p) const
    {
        while (p != m_end && *p != Char(',') && !isLineEnd(*p))
            ++p;
        return p;
    }

    Step ranOut() const { return m_final ? Step::CutShort : Step::NeedMore; }

    RecordFormat::Damage damageIn(const Span<Char>* fields, int fieldCount, const Char* end,
                                  bool wrongFieldCount, bool textAfterQuote) const
    {
        using RecordFormat::Damage;
        // A NUL first: over quotes and commas it also shifts the fields.
        if (findNul(m_pos, end))
            return Damage::NulByte;
        if (wrongFieldCount)
            return Damage::WrongFieldCount;
        if (textAfterQuote)
            return Damage::TextAfterQuote;
        if (m_rules.numberField >= 0 && m_rules.numberField < fieldCount) {
            const Span<Char>& number = fields[m_rules.numberField];
            for (const Char* c = number.begin; c != number.end; ++c) {
                if (*c < Char('0') || *c > Char('9'))
                    return Damage::NotANumber;
            }
        }
        return Damage::None;
    }

    const Char* m_pos;
    const Char* m_end;
    bool m_final;
    RecordFormat::ReadRules m_rules;
    RecordFormat::Damage m_damage = RecordFormat::Damage::None;
};

} // namespace RecordParsing
