// Feeds arbitrary pages to the preview's cutting into pieces and to the bounds it lays each
// piece out within: field values go into a page verbatim, so any markup can reach them. The
// pieces must give the page back but for the table tags added where a table is cut, and the
// bounds must end on every input, also when they are tight.
#include "reports/markup_tag.h"
#include "reports/page_chunks.h"
#include "reports/preview_markup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A piece's body without the table tag it opens again and the end tag it closes a cut
// table with.
QStringView ownText(const Reports::PageChunk& chunk)
{
    QStringView text = chunk.body;
    if (chunk.continuesTable) {
        const Reports::MarkupTag reopened = Reports::readTag(text, 0);
        check(reopened.end > 0 && reopened.isNamed(QLatin1StringView("table")));
        text = text.sliced(reopened.end);
    }
    if (chunk.tableContinues) {
        check(text.endsWith(u"</TABLE>"));
        text.chop(QStringView(u"</TABLE>").size());
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Small pieces, so that short inputs are cut too; half the pages have a head and a body.
    const qsizetype chunkSize = 16 + qsizetype(data[0]) * 8;
    const bool framed = (data[1] & 1) != 0;
    QString page = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    if (framed)
        page = QStringLiteral("<HTML><HEAD></HEAD><BODY>\r\n") + page +
               QStringLiteral("</BODY></HTML>");

    const Reports::PagePieces pieces = Reports::splitPage(page, chunkSize);
    check(!pieces.chunks.empty());
    QString joined = pieces.head;
    for (size_t i = 0; i < pieces.chunks.size(); ++i) {
        const Reports::PageChunk& chunk = pieces.chunks[i];
        joined += ownText(chunk);
        if (i + 1 < pieces.chunks.size()) {
            const Reports::PageChunk& next = pieces.chunks[i + 1];
            check(next.continuesTable == chunk.tableContinues);
            check(!next.continuesTable || (next.tableStart >= 0 && next.tableStart <= int(i)));
        }
    }
    check(!pieces.chunks.back().tableContinues);
    joined += pieces.tail;
    check(joined == page);

    Reports::MarkupBounds tight;
    tight.maxNesting = 2;
    tight.maxWordLength = 12;
    tight.field = {200, 20, 6, 2};
    tight.piece = {400, 40, 12, 4};
    for (const Reports::PageChunk& chunk : pieces.chunks) {
        Reports::boundedMarkup(chunk.body);
        Reports::boundedMarkup(chunk.body, tight);
    }
    return 0;
}
