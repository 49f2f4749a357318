#include "reports/preview_markup.h"

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

// Elements that hold blocks of their own: their depth is what the layout pays for.
constexpr std::array<QLatin1StringView, 7> Containers = {
    "table"_L1, "ul"_L1, "ol"_L1, "dl"_L1, "blockquote"_L1, "div"_L1, "center"_L1,
};
// The parts of tables and lists, which go with them when they are dropped: the part and
// the containers it belongs to (their indices in Containers, as bits).
struct Part
{
    QLatin1StringView name;
    unsigned containers;
};
constexpr unsigned TableBit = 1u << 0;
constexpr unsigned ListBits = (1u << 1) | (1u << 2);
constexpr unsigned DefinitionListBit = 1u << 3;
constexpr std::array<Part, 11> Parts = {{
    {"tr"_L1, TableBit},
    {"td"_L1, TableBit},
    {"th"_L1, TableBit},
    {"tbody"_L1, TableBit},
    {"thead"_L1, TableBit},
    {"tfoot"_L1, TableBit},
    {"caption"_L1, TableBit},
    {"col"_L1, TableBit},
    {"li"_L1, ListBits},
    {"dt"_L1, DefinitionListBit},
    {"dd"_L1, DefinitionListBit},
}};

int partIndex(QStringView name)
{
    for (size_t i = 0; i < Parts.size(); ++i) {
        if (name.compare(Parts[i].name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
// Other tags where a line ends, and with it a word; the rest (B, FONT, A, ...) run on in it.
constexpr std::array<QLatin1StringView, 11> LineEnds = {
    "br"_L1, "p"_L1,  "hr"_L1, "pre"_L1, "h1"_L1,  "h2"_L1,
    "h3"_L1, "h4"_L1, "h5"_L1, "h6"_L1,  "img"_L1,
};

int indexIn(QStringView name, const auto& names)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (name.compare(names[i], Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Where a word may end: the text engine breaks lines there.
bool endsWord(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'-' ||
           c == u'/' || c == QChar(0x200B);
}

struct Tag
{
    qsizetype end = -1; // just after its '>' (or the text's end); -1: no tag starts here
    QStringView name;
    bool closing = false;
};

// As a browser reads it: '<' with a letter (or '/' and a letter) starts a tag, and a quote
// opens an attribute value only after '='.
Tag readTag(QStringView text, qsizetype at)
{
    const qsizetype size = text.size();
    qsizetype i = at + 1;
    Tag tag;
    if (i < size && text[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    if (i >= size || !isAsciiLetter(text[i]))
        return {};
    const qsizetype nameStart = i;
    while (i < size && (isAsciiLetter(text[i]) || (text[i] >= u'0' && text[i] <= u'9')))
        ++i;
    tag.name = text.sliced(nameStart, i - nameStart);
    QChar quote;
    bool afterEquals = false;
    for (; i < size; ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (afterEquals && (c == u'"' || c == u'\'')) {
            quote = c;
            afterEquals = false;
        } else if (c == u'>') {
            tag.end = i + 1;
            return tag;
        } else if (c == u'=') {
            afterEquals = true;
        } else if (!c.isSpace()) {
            afterEquals = false;
        }
    }
    tag.end = size;
    return tag;
}

// The length of the entity at text[at] == '&' ("&amp;", "&#233;"), 1 when none starts there.
qsizetype entityLength(QStringView text, qsizetype at)
{
    constexpr qsizetype Longest = 32;
    for (qsizetype i = at + 1; i < text.size() && i - at <= Longest; ++i) {
        const QChar c = text[i];
        if (c == u';')
            return i > at + 1 ? i + 1 - at : 1;
        if (!c.isLetterOrNumber() && c != u'#')
            return 1;
    }
    return 1;
}

class Bounder
{
public:
    Bounder(QStringView html, const MarkupBounds& bounds) : m_html(html), m_bounds(bounds) {}

    QString run()
    {
        m_out.reserve(m_html.size());
        const qsizetype size = m_html.size();
        qsizetype i = 0;
        while (i < size) {
            const QChar c = m_html[i];
            if (c == u'<') {
                i = markup(i);
            } else if (c == u'&') {
                const qsizetype length = entityLength(m_html, i);
                text(m_html.sliced(i, length), false);
                i += length;
            } else {
                text(m_html.sliced(i, 1), endsWord(c));
                ++i;
            }
        }
        return m_out;
    }

private:
    struct Open
    {
        int container;
        bool kept;
    };

    void text(QStringView piece, bool breaks)
    {
        if (breaks) {
            m_word = 0;
        } else if (++m_word > m_bounds.maxWordLength) {
            if (m_word == m_bounds.maxWordLength + 1)
                m_out += QChar(0x2026);
            return;
        }
        m_out += piece;
    }

    // Copies or drops the markup at m_html[at] == '<'; returns where the text goes on.
    qsizetype markup(qsizetype at)
    {
        if (m_html.sliced(at).startsWith(u"<!--")) {
            const qsizetype close = m_html.indexOf(u"-->", at + 4);
            const qsizetype end = close < 0 ? m_html.size() : close + 3;
            m_out += m_html.sliced(at, end - at);
            return end;
        }
        const Tag tag = readTag(m_html, at);
        if (tag.end < 0) {
            text(m_html.sliced(at, 1), false);
            return at + 1;
        }
        const QStringView whole = m_html.sliced(at, tag.end - at);
        if (const int container = indexIn(tag.name, Containers); container >= 0) {
            if (containerTag(container, tag.closing))
                m_out += whole;
            m_word = 0;
        } else if (const int part = partIndex(tag.name); part >= 0) {
            if (!insideDropped(Parts[static_cast<size_t>(part)].containers))
                m_out += whole;
            m_word = 0;
        } else {
            m_out += whole;
            if (indexIn(tag.name, LineEnds) >= 0)
                m_word = 0;
        }
        if (!tag.closing && (tag.name.compare("style"_L1, Qt::CaseInsensitive) == 0 ||
                             tag.name.compare("script"_L1, Qt::CaseInsensitive) == 0))
            return rawText(tag.end, tag.name);
        return tag.end;
    }

    // Style sheets and scripts are not text to lay out: copied up to their end tag.
    qsizetype rawText(qsizetype from, QStringView name)
    {
        const QString endTag = u"</"_s + name.toString();
        qsizetype end = m_html.indexOf(endTag, from, Qt::CaseInsensitive);
        if (end < 0)
            end = m_html.size();
        m_out += m_html.sliced(from, end - from);
        return end;
    }

    // True when the container's tag stays.
    bool containerTag(int container, bool closing)
    {
        if (!closing) {
            const bool kept = m_keptDepth < m_bounds.maxNesting;
            m_open.push_back({container, kept});
            ++m_openOf[static_cast<size_t>(container)];
            if (kept)
                ++m_keptDepth;
            return kept;
        }
        if (m_openOf[static_cast<size_t>(container)] == 0)
            return true; // a stray end tag: the layout ignores it as it always did
        // Elements opened inside and left open end here, as the parser ends them.
        while (true) {
            const Open open = m_open.back();
            m_open.pop_back();
            --m_openOf[static_cast<size_t>(open.container)];
            if (open.kept)
                --m_keptDepth;
            if (open.container == container)
                return open.kept;
        }
    }

    // Whether the innermost open container of these kinds was dropped.
    bool insideDropped(unsigned containers) const
    {
        bool anyOpen = false;
        for (size_t i = 0; i < m_openOf.size(); ++i)
            anyOpen = anyOpen || ((containers & (1u << i)) && m_openOf[i] > 0);
        if (!anyOpen)
            return false;
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (containers & (1u << it->container))
                return !it->kept;
        }
        return false;
    }

    QStringView m_html;
    MarkupBounds m_bounds;
    QString m_out;
    std::vector<Open> m_open;
    std::array<int, Containers.size()> m_openOf{};
    int m_keptDepth = 0;
    qsizetype m_word = 0;
};

} // namespace

QString boundedMarkup(QStringView html, const MarkupBounds& bounds)
{
    return Bounder(html, bounds).run();
}

} // namespace Reports
