#pragma once

#include "store/record_list.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <functional>
#include <vector>

// The item model a list view shows a RecordList through: texts, the marks as font, colour
// and icon, and the columns' headers with the language keys they are re-labelled by. The
// rows, their order and every rule belong to the list; this only follows it.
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

    RecordTableModel(RecordList& list, const QList<Column>& columns, QObject* parent = nullptr);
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

    RecordList& list() const { return m_list; }
    QString headerText(int column) const;
    int columnWidthTwips(int column) const;

    // Row icons by key ("box1", "box2").
    void setIcons(const QHash<QString, QIcon>& icons);
    // What a row's state is, in words: the tooltip of its icon and what assistive technology
    // reads besides the texts, so that the state is not told by colour alone.
    void setRowState(std::function<QString(int row)> state);

    // The longest part of a cell the list shows; a longer text is cut, and line breaks show
    // as blanks, so that every row stays one line high however long its note is.
    static constexpr qsizetype ShownLength = 500;
    static QString shownText(QStringView cell);

private:
    void beginReorder();
    void endReorder(const std::vector<int>& newRowOf);

    RecordList& m_list;
    QList<Column> m_columns;
    QHash<QString, QIcon> m_icons;
    std::function<QString(int)> m_rowState;
    QModelIndexList m_heldIndexes;
};
