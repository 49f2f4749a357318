/*
 * Cuts a report page into a head, a tail and body pieces. The constructor finds the body between
 * the first BODY start tag and the last "</body". next() then walks on from m_position, tracking
 * the depth of top-level tables and whether a row is open, and cuts after a line end once a piece
 * is long enough. A table still open at the cut is closed in that piece and reopened with its own
 * start tag in the next. splitPage calls next() until atEnd.
 */
#include "reports/page_chunks.h"

#include "reports/markup_tag.h"

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

// Where the body starts: just after the first BODY start tag, 0 when there is none.
qsizetype bodyStart(QStringView page)
{
    for (qsizetype i = page.indexOf(u'<'); i >= 0 && i < page.size();
         i = page.indexOf(u'<', i + 1)) {
        // Comments are skipped whole, so a BODY tag inside one is not taken; an unclosed comment
        // means no body start.
        if (page.sliced(i).startsWith(u"<!--")) {
            const qsizetype end = page.indexOf(u"-->", i + 4);
            if (end < 0)
                return 0;
            i = end + 2;
            continue;
        }
        const MarkupTag tag = readTag(page, i);
        if (tag.end < 0)
            continue;
        if (!tag.closing && tag.isNamed("body"_L1))
            return tag.end;
        // Jumps past the tag, so a '<' inside an attribute value starts nothing.
        i = tag.end - 1;
    }
    return 0;
}

} // namespace

PageSplitter::PageSplitter(QString page, qsizetype chunkSize)
    : m_page(std::move(page)), m_chunkSize(chunkSize)
{
    const QStringView text = m_page;
    m_bodyStart = bodyStart(text);
    m_bodyEnd = text.lastIndexOf(u"</body", -1, Qt::CaseInsensitive);
    // Without a "</body" after the body start, the body runs to the end of the page.
    if (m_bodyEnd < m_bodyStart)
        m_bodyEnd = text.size();
    m_head = text.first(m_bodyStart).toString();
    m_tail = text.sliced(m_bodyEnd).toString();
    m_position = m_bodyStart;
}

PageChunk PageSplitter::next()
{
    PageChunk chunk;
    if (m_atEnd)
        return chunk;
    const QStringView text = QStringView(m_page).first(m_bodyEnd);
    if (m_tableDepth > 0) {
        // The table the previous piece was cut in opens again.
        chunk.body = text.sliced(m_tableTagStart, m_tableTagEnd - m_tableTagStart).toString();
        chunk.continuesTable = true;
        chunk.tableStart = m_tableStartChunk;
    }
    const qsizetype pieceStart = m_position;
    // opened counts the reopened table tag toward the piece's size.
    const qsizetype opened = chunk.body.size();
    qsizetype i = m_position;
    qsizetype cutAt = -1;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++i;
            // Between two top-level elements, or between two rows of a table that has run
            // for a piece's length already: short tables stay whole.
            const bool between =
                m_tableDepth == 0 ||
                (m_tableDepth == 1 && !m_inRow &&
                 (i - m_tableTagStart >= m_chunkSize || m_tableStartChunk < m_chunksMade));
            // Example: with a chunk size of 12000, a table already running from an earlier piece
            // is cut about every 4000 characters.
            const qsizetype size = m_tableDepth > 0 && m_tableStartChunk < m_chunksMade
                                       ? m_chunkSize / ContinuedTableDivisor
                                       : m_chunkSize;
            // i < text.size() keeps a line end at the very end of the body from making an empty
            // last piece.
            if (between && i < text.size() && opened + (i - pieceStart) >= size) {
                cutAt = i;
                break;
            }
            continue;
        }
        if (c != u'<') {
            ++i;
            continue;
        }
        if (text.sliced(i).startsWith(u"<!--")) {
            const qsizetype close = text.indexOf(u"-->", i + 4);
            i = close < 0 ? text.size() : close + 3;
            continue;
        }
        const MarkupTag tag = readTag(text, i);
        if (tag.end < 0) {
            ++i;
            continue;
        }
        if (tag.isNamed("table"_L1)) {
            if (!tag.closing) {
                // Only the outermost table's start tag is kept for reopening; nested tables only
                // change the depth.
                if (++m_tableDepth == 1) {
                    m_tableTagStart = i;
                    m_tableTagEnd = tag.end;
                    m_tableStartChunk = m_chunksMade;
                    m_inRow = false;
                }
            } else if (m_tableDepth > 0 && --m_tableDepth == 0) {
                m_inRow = false;
            }
        } else if (m_tableDepth == 1 && tag.isNamed("tr"_L1)) {
            m_inRow = !tag.closing;
        }
        i = tag.end;
    }
    // No cut was found, so the rest of the body is this piece, the last one.
    if (cutAt < 0) {
        chunk.body += text.sliced(pieceStart);
        m_position = text.size();
        m_atEnd = true;
    } else {
        chunk.body += text.sliced(pieceStart, cutAt - pieceStart);
        m_position = cutAt;
        if (m_tableDepth > 0) {
            chunk.body += u"</TABLE>";
            chunk.tableContinues = true;
        }
    }
    ++m_chunksMade;
    return chunk;
}

PagePieces splitPage(QStringView page, qsizetype chunkSize)
{
    PageSplitter splitter(page.toString(), chunkSize);
    PagePieces pieces;
    pieces.head = splitter.head();
    pieces.tail = splitter.tail();
    while (!splitter.atEnd())
        pieces.chunks.push_back(splitter.next());
    return pieces;
}

} // namespace Reports
