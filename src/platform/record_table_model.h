#pragma once

#include "store/row_marks.h"
#include "store/text_record.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <vector>

// The rows of a list view in the order shown, each with its marks. The model keeps
// itself sorted: sort() reorders stably by one column compared as text with the user's
// collation, and an added row goes to its sorted place.
class RecordTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString header;
        int widthTwips = 0;
        int languageKey = 0;
    };

    struct Row
    {
        TextRecord record;
        RowMarks marks;
    };

    explicit RecordTableModel(const QList<Column>& columns, QObject* parent = nullptr);
    ~RecordTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Rows are selectable, never editable in place.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    QString headerText(int column) const;
    int columnWidthTwips(int column) const;

    // Row icons by key ("box1", "box2").
    void setIcons(const QHash<QString, QIcon>& icons);

    // Replaces every row at once, placed in the current sort order.
    void resetRows(std::vector<Row> rows);
    // Adds one row at its sorted place and returns that row.
    int addRow(Row row);

    const Row& row(int row) const { return m_rows[static_cast<size_t>(row)]; }
    const std::vector<Row>& rows() const { return m_rows; }
    // Changing a row leaves it where it is until the next sort.
    void setRecord(int row, const TextRecord& record);
    void setMarks(int row, const RowMarks& marks);

    // The first row from `from` on whose cell in column contains text, both in lower case
    // and with no other folding (accents and blanks count); -1 when none does.
    int findRow(int column, const QString& text, int from) const;

    // 1-based position as the user counts rows; 0 for an invalid row.
    static int position(int row) { return row < 0 ? 0 : row + 1; }

private:
    static QStringView cellText(const Row& row, int column);
    // Old row numbers in their new order: a stable sort by the current sort state.
    std::vector<int> sortedOrder() const;
    // Puts the rows into that order.
    void arrange(const std::vector<int>& order);

    QList<Column> m_columns;
    std::vector<Row> m_rows;
    QHash<QString, QIcon> m_icons;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
