#pragma once

#include <QString>
#include <QStringView>

namespace Reports {

// How much of a field's markup the preview lays out. The layout's time grows with the
// tables, cells, tags and characters it meets, and a title's field may hold any number of
// them; every limit lies far above what a catalogue's note of a few kilobytes holds.
struct MarkupBudget
{
    qsizetype characters;
    int tags;
    int cells;
    int tables;
};

// How much nesting and how long an unbroken word the preview lays out, and how much markup
// in all. A report page puts field values in as they are, so a title may hold any markup;
// the text engine's layout grows far faster than the markup with the depth of nested tables
// and lists and with the length of a word it has to break, and a hostile title would freeze
// the window.
struct MarkupBounds
{
    // Tables, lists, quotes and divisions inside one another, counted together.
    int maxNesting = 8;
    // Characters of text without a space; the rest of such a word is left out.
    qsizetype maxWordLength = 1000;
    // One field: a cell of a table at the top of the page, or what lies between such
    // tables. Only what is laid out counts: tags, cells and tables dropped for their depth
    // and the rest of a word cut short do not.
    MarkupBudget field = {50000, 5000, 1000, 64};
    // A whole piece, however its markup splits it into fields.
    MarkupBudget piece = {100000, 10000, 2500, 128};
};

// The markup to lay out for a report page: the page itself wherever it stays within the
// bounds (every page the program makes does). Beyond them, the start and end tags of the
// elements nested too deep (with the rows and cells of such tables) are dropped, so their
// content runs on in the element around them (and the text on both sides of such a tag in
// one word), and a word is cut at the bound with an ellipsis. A field beyond its budget is cut
// where it runs over, and a piece beyond its budget likewise, with the same ellipsis; the elements
// open in what is cut are closed there. Tags, their attributes, entities and the content of STYLE
// and SCRIPT are left as they are.
QString boundedMarkup(QStringView html, const MarkupBounds& bounds = {});

} // namespace Reports
