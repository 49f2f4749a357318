#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace Reports {

// One piece of a report page's body, small enough to be laid out at once without the user
// noticing. A table that is too long for one piece runs on in the next: its piece ends with
// the table closed, and the next piece opens it again with the same start tag.
struct PageChunk
{
    QString body;
    // The first table goes on from the previous piece.
    bool continuesTable = false;
    // The last table goes on in the next piece.
    bool tableContinues = false;
    // For a table that runs across pieces: the piece where it started, else -1.
    int tableStart = -1;
};

// A report page cut into pieces that a viewer can lay out one at a time: the page's head
// (everything up to and including the BODY tag), its closing tags, and the body between them
// in pieces. Each piece, put between the head and the tail, is a page of its own.
struct PagePieces
{
    QString head;
    QString tail;
    std::vector<PageChunk> chunks;

    QString chunkPage(size_t index) const { return head + chunks[index].body + tail; }
};

// Pieces of about this many characters: a few dozen titles of the list, a few detail tables.
inline constexpr qsizetype DefaultChunkSize = 12000;
// A long table's later pieces are this many times shorter. Their columns keep the widths
// measured in the table's first piece, so where they are cut changes nothing on the page; but
// the text engine finds a table's cell by a search over all its cells, over and over as it
// lays out and paints, and finds it sooner in a shorter table.
inline constexpr qsizetype ContinuedTableDivisor = 3;

// Cuts a page into pieces one at a time, so that a viewer can show the first piece of a page
// of tens of megabytes without waiting for the rest. Cuts only at line ends where the markup
// stands between two top-level elements or between two rows of a long top-level table, as
// the tags in the text (field values included) make a browser see it. The pieces' bodies joined
// give the page's body again, but for the table tags added where a table is cut. A page
// without a BODY tag is all body.
class PageSplitter final
{
public:
    explicit PageSplitter(QString page, qsizetype chunkSize = DefaultChunkSize);

    const QString& head() const { return m_head; }
    const QString& tail() const { return m_tail; }
    bool atEnd() const { return m_atEnd; }
    // The next piece; the first call gives a piece also for an empty body.
    PageChunk next();
    // Characters of the body cut so far, of all.
    qsizetype bodyDone() const { return m_position - m_bodyStart; }
    qsizetype bodySize() const { return m_bodyEnd - m_bodyStart; }

private:
    QString m_page;
    qsizetype m_chunkSize;
    QString m_head;
    QString m_tail;
    qsizetype m_bodyStart = 0;
    qsizetype m_bodyEnd = 0;
    qsizetype m_position = 0;
    bool m_atEnd = false;
    int m_chunksMade = 0;
    int m_tableDepth = 0;
    bool m_inRow = false;
    qsizetype m_tableTagStart = 0;
    qsizetype m_tableTagEnd = 0;
    int m_tableStartChunk = -1;
};

// The whole page at once, cut as PageSplitter cuts it.
PagePieces splitPage(QStringView page, qsizetype chunkSize = DefaultChunkSize);

} // namespace Reports
