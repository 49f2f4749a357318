#include "report_windows/table_grid.h"

#include <QBrush>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

constexpr QTextFormat::Property CellBorderProperties[] = {
    QTextFormat::TableCellTopBorder,       QTextFormat::TableCellBottomBorder,
    QTextFormat::TableCellLeftBorder,      QTextFormat::TableCellRightBorder,
    QTextFormat::TableCellTopBorderStyle,  QTextFormat::TableCellBottomBorderStyle,
    QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellRightBorderStyle,
    QTextFormat::TableCellTopBorderBrush,  QTextFormat::TableCellBottomBorderBrush,
    QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellRightBorderBrush,
};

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
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            if (cellFormat.background().style() == Qt::NoBrush)
                cellFormat.setBackground(behind);
            // Gone rather than zero: the layout copies a cell's format each time it asks for
            // its span, and the borders were a dozen of its properties.
            for (const QTextFormat::Property property : CellBorderProperties)
                cellFormat.clearProperty(property);
            cell.setFormat(cellFormat);
        }
    }
}
