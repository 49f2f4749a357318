#include "report_windows/table_grid.h"

#include <QBrush>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <vector>

namespace {

// What the layout and painting read of a cell's format besides its spans and background.
// Qt copies the whole format each time it asks a cell for it, some eight times a cell in
// each layout and painting; the rest an import leaves there (the borders, which the grid
// now draws, and the font and colour of the text the cell began with, which its text has
// in formats of its own) only made each copy dearer.
constexpr QTextFormat::Property CellLayoutProperties[] = {
    QTextFormat::TableCellTopPadding,   QTextFormat::TableCellBottomPadding,
    QTextFormat::TableCellLeftPadding,  QTextFormat::TableCellRightPadding,
    QTextFormat::TextVerticalAlignment,
};

// A row's colour and the page's text colour reach every text of a cell. For a PDF, painting a
// text's background over its cell's same colour costs a filled rectangle, and a text pen
// other than the painter's own a restated graphics state, for every text of the report. So
// a text keeps only a background other than its cell's and a colour other than the one the
// painter gives text.
void leaveCellColoursToPainter(const QTextTableCell& cell, const QBrush& background)
{
    struct Recoloured
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    // Gathered first: a changed format may join a text to its neighbour under the iterator.
    std::vector<Recoloured> recoloured;
    const QBrush painterText(ReportTextColour);
    for (auto block = cell.begin(); !block.atEnd(); ++block) {
        for (auto it = block.currentBlock().begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            const bool sameBackground = format.hasProperty(QTextFormat::BackgroundBrush) &&
                                        format.background() == background;
            const bool painterColour = format.hasProperty(QTextFormat::ForegroundBrush) &&
                                       format.foreground() == painterText;
            if (!sameBackground && !painterColour)
                continue;
            if (sameBackground)
                format.clearBackground();
            if (painterColour)
                format.clearForeground();
            recoloured.push_back({fragment.position(), fragment.length(), std::move(format)});
        }
    }
    QTextCursor text(cell.firstCursorPosition());
    for (const Recoloured& piece : recoloured) {
        text.setPosition(piece.position);
        text.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        text.setCharFormat(piece.format);
    }
}

} // namespace

void drawGridBetweenCells(QTextTable* table)
{
    QTextTableFormat format = table->format();
    if (!format.borderCollapse() || table->rows() == 0 || table->columns() == 0)
        return;
    // A cell's own border wins over the table's, as it does when the borders collapse.
    const QTextTableCellFormat first = table->cellAt(0, 0).format().toTableCellFormat();
    const bool cellBorder = first.topBorder() > 0 && first.topBorderBrush().style() != Qt::NoBrush;
    const qreal width = cellBorder ? first.topBorder() : format.border();
    if (width <= 0)
        return;
    QBrush grid = cellBorder ? first.topBorderBrush() : format.borderBrush();
    if (grid.style() == Qt::NoBrush)
        grid = QBrush(Qt::darkGray);
    // What showed through a cell without a background of its own still shows there.
    QBrush behind = format.background();
    if (behind.style() == Qt::NoBrush)
        behind = table->document()->rootFrame()->frameFormat().background();
    if (behind.style() == Qt::NoBrush)
        behind = QBrush(Qt::white);

    format.setBorderCollapse(false);
    format.setBorder(0);
    format.setCellSpacing(width);
    format.setBackground(grid);
    table->setFormat(format);
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            const QTextTableCellFormat own = cell.format().toTableCellFormat();
            QTextTableCellFormat cellFormat;
            for (const QTextFormat::Property property : CellLayoutProperties) {
                if (own.hasProperty(property))
                    cellFormat.setProperty(property, own.property(property));
            }
            // The layout moves only a cell aligned to the middle or the bottom; "top", which
            // the stylesheet gives every cell, is one property less in each copy.
            if (cellFormat.verticalAlignment() == QTextCharFormat::AlignTop)
                cellFormat.clearProperty(QTextFormat::TextVerticalAlignment);
            cellFormat.setBackground(own.background().style() == Qt::NoBrush ? behind
                                                                             : own.background());
            cell.setFormat(cellFormat);
            leaveCellColoursToPainter(cell, cellFormat.background());
        }
    }
}
