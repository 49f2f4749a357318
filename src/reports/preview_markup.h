#pragma once

#include <QString>
#include <QStringView>

namespace Reports {

// How much nesting and how long an unbroken word the preview lays out. A report page puts
// field values in as they are, so a title may hold any markup; the text engine's layout
// grows far faster than the markup with the depth of nested tables and lists and with the
// length of a word it has to break, and a hostile title would freeze the window.
struct MarkupBounds
{
    // Tables, lists, quotes and divisions inside one another, counted together.
    int maxNesting = 8;
    // Characters of text without a space; the rest of such a word is left out.
    qsizetype maxWordLength = 1000;
};

// The markup to lay out for a report page: the page itself wherever it stays within the
// bounds (every page the program makes does). Beyond them, the start and end tags of the
// elements nested too deep (with the rows and cells of such tables) are dropped, so their
// content runs on in the element around them, and a word is cut at the bound with an
// ellipsis. Tags, their attributes, entities and the content of STYLE and SCRIPT are left
// as they are.
QString boundedMarkup(QStringView html, const MarkupBounds& bounds = {});

} // namespace Reports
