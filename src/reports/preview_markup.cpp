#include "reports/preview_markup.h"

#include "reports/markup_tag.h"

#include <algorithm>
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
        if (isTagName(name, Parts[i].name))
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
        if (isTagName(name, names[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// Where a word may end: the text engine breaks lines there.
bool endsWord(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'-' ||
           c == u'/' || c == QChar(0x200B);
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

// The columns a cell's start tag spans: the text engine lays out as many, so a cell that
// spans thousands costs as much as thousands of cells. Past the budget, the count stops.
int columnSpan(QStringView tag)
{
    constexpr QLatin1StringView Name = "colspan"_L1;
    const qsizetype at = tag.indexOf(Name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 1;
    qsizetype i = at + Name.size();
    while (i < tag.size() &&
           (tag[i].isSpace() || tag[i] == u'=' || tag[i] == u'"' || tag[i] == u'\''))
        ++i;
    constexpr int Most = 1 << 20;
    int span = 0;
    for (; i < tag.size() && tag[i] >= u'0' && tag[i] <= u'9' && span < Most; ++i)
        span = span * 10 + (tag[i].unicode() - u'0');
    return std::max(1, span);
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
        while (i < size && !m_pieceCut) {
            const QChar c = m_html[i];
            if (c == u'<') {
                i = markup(i);
            } else if (m_fieldCut) {
                // Text is left out up to the tag that may end the field.
                const qsizetype tag = m_html.indexOf(u'<', i);
                i = tag < 0 ? size : tag;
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

    struct Spent
    {
        qsizetype characters = 0;
        int tags = 0;
        int cells = 0;
        int tables = 0;

        bool within(const MarkupBudget& budget) const
        {
            return characters <= budget.characters && tags <= budget.tags &&
                   cells <= budget.cells && tables <= budget.tables;
        }
    };

    // Counts what is about to be laid out; false when the field or the piece has no room for
    // it, which is then cut here.
    bool spend(const Spent& more)
    {
        const auto add = [&more](Spent& spent) {
            spent.characters += more.characters;
            spent.tags += more.tags;
            spent.cells += more.cells;
            spent.tables += more.tables;
        };
        add(m_piece);
        if (!m_piece.within(m_bounds.piece)) {
            cut(0);
            m_pieceCut = true;
            return false;
        }
        add(m_field);
        if (!m_field.within(m_bounds.field)) {
            cut(m_fieldBase);
            m_fieldCut = true;
            return false;
        }
        return true;
    }

    // Ends in the output the elements opened since the open one at index from, so that what
    // follows the cut lies where it would have, and marks the cut.
    void cut(size_t from)
    {
        for (size_t i = m_open.size(); i > from; --i) {
            Open& open = m_open[i - 1];
            if (!open.kept)
                continue;
            m_out += u"</"_s + Containers[static_cast<size_t>(open.container)] + u'>';
            open.kept = false;
            --m_keptDepth;
        }
        m_out += QChar(0x2026);
    }

    void text(QStringView piece, bool breaks)
    {
        if (m_fieldCut)
            return;
        if (breaks) {
            m_word = 0;
        } else if (++m_word > m_bounds.maxWordLength) {
            if (m_word == m_bounds.maxWordLength + 1)
                m_out += QChar(0x2026);
            return;
        }
        if (spend({.characters = 1}))
            m_out += piece;
    }

    // Whether the tag ends the field it stands in and starts another: a table's part while
    // only that table is open, an element that opens at the top, and the end of the
    // element the field lies in.
    bool startsField(const MarkupTag& tag, int container, int part) const
    {
        if (container >= 0) {
            if (!tag.closing)
                return m_open.empty();
            if (m_openOf[static_cast<size_t>(container)] == 0)
                return false;
            size_t after = m_open.size();
            while (m_open[after - 1].container != container)
                --after;
            return after - 1 < m_fieldBase;
        }
        return part >= 0 && (Parts[static_cast<size_t>(part)].containers & TableBit) &&
               m_open.size() == 1 && m_open.front().container == 0;
    }

    // cells: the columns of the cell the tag opens, if any.
    // True when the tag stays.
    bool copyTag(QStringView whole, int cells, bool opensTable)
    {
        if (m_fieldCut || !spend({.tags = 1, .cells = cells, .tables = opensTable ? 1 : 0}))
            return false;
        m_out += whole;
        return true;
    }

    // Copies or drops the markup at m_html[at] == '<'; returns where the text goes on.
    qsizetype markup(qsizetype at)
    {
        if (m_html.sliced(at).startsWith(u"<!--")) {
            const qsizetype close = m_html.indexOf(u"-->", at + 4);
            const qsizetype end = close < 0 ? m_html.size() : close + 3;
            if (!m_fieldCut)
                m_out += m_html.sliced(at, end - at);
            return end;
        }
        const MarkupTag tag = readTag(m_html, at);
        if (tag.end < 0) {
            text(m_html.sliced(at, 1), false);
            return at + 1;
        }
        const QStringView whole = m_html.sliced(at, tag.end - at);
        const int container = indexIn(tag.name, Containers);
        const int part = container < 0 ? partIndex(tag.name) : -1;
        const bool newField = startsField(tag, container, part);
        if (newField) {
            m_fieldCut = false;
            m_field = {};
        }
        // A tag left out ends no word: the text on both sides of it runs together.
        if (container >= 0) {
            if (containerTag(container, tag.closing, whole))
                m_word = 0;
        } else if (part >= 0) {
            if (!m_fieldCut && !insideDropped(Parts[static_cast<size_t>(part)].containers)) {
                const bool cell =
                    !tag.closing && (Parts[static_cast<size_t>(part)].name == "td"_L1 ||
                                     Parts[static_cast<size_t>(part)].name == "th"_L1);
                if (copyTag(whole, cell ? columnSpan(whole) : 0, false))
                    m_word = 0;
            }
        } else if (copyTag(whole, 0, false) && indexIn(tag.name, LineEnds) >= 0) {
            m_word = 0;
        }
        if (newField)
            m_fieldBase = m_open.size();
        if (!tag.closing && (tag.isNamed("style"_L1) || tag.isNamed("script"_L1)))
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
        if (!m_fieldCut && !m_pieceCut)
            m_out += m_html.sliced(from, end - from);
        return end;
    }

    // Copies the container's tag unless it is nested too deep or lies in a field cut short;
    // true when it stays.
    bool containerTag(int container, bool closing, QStringView whole)
    {
        if (!closing) {
            const bool kept = !m_fieldCut && m_keptDepth < m_bounds.maxNesting &&
                              spend({.tags = 1, .tables = container == 0 ? 1 : 0});
            m_open.push_back({container, kept});
            ++m_openOf[static_cast<size_t>(container)];
            if (kept) {
                ++m_keptDepth;
                m_out += whole;
            }
            return kept;
        }
        if (m_openOf[static_cast<size_t>(container)] == 0) {
            // A stray end tag: the layout ignores it as it always did.
            return copyTag(whole, 0, false);
        }
        // Elements opened inside and left open end here, as the parser ends them. The end
        // of one kept is paid for with its start.
        while (true) {
            const Open open = m_open.back();
            m_open.pop_back();
            --m_openOf[static_cast<size_t>(open.container)];
            if (open.kept)
                --m_keptDepth;
            if (open.container == container) {
                if (open.kept)
                    m_out += whole;
                return open.kept;
            }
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
    // The field's elements are those open above this many; what it and the piece laid out.
    size_t m_fieldBase = 0;
    Spent m_field;
    Spent m_piece;
    bool m_fieldCut = false;
    bool m_pieceCut = false;
};

} // namespace

QString boundedMarkup(QStringView html, const MarkupBounds& bounds)
{
    return Bounder(html, bounds).run();
}

} // namespace Reports
