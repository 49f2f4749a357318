#pragma once

#include <Qt>

class QTextTable;

// The colour every painting of a report gives text as the palette's: the paper's ink. The
// grid step leaves it to the painter in the cells (see below).
constexpr Qt::GlobalColor ReportTextColour = Qt::black;

// Qt resolves each edge of a table with collapsed borders against the cells beside it every
// time the layout or the painting asks for a cell's padding, which made such a table's
// layout half again as dear and its painting twice. The same look, a grid of lines as wide
// as the border, comes from cells with no borders of their own spaced that far apart over
// the grid's colour. Tables with separate borders stay as they are. The cells' texts keep
// only colours that differ from their cell's background and from the painter's text.
void drawGridBetweenCells(QTextTable* table);
