/*
 * Keeps its own rows, each a record with its marks, ordered by one column in the user's collation.
 * resetRows sorts the whole set, addRow inserts each new row where a binary search puts it, and
 * sort reorders in place while moving persistent indexes along. Sorting builds one collation key
 * per row, stable-sorts a list of row numbers, then applies that permutation by following its
 * cycles. setRecord and setMarks change a single row without moving it. The sort column and order
 * are kept between calls, so later resets and additions follow the order last chosen.
 */
#include "platform/record_table_model.h"

#include "lang/relabel.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {

// Cells compare as text in the user's collation, never as numbers: "10" before "9".
QCollator userCollator()
{
    QCollator collator{QLocale()};
    // Numeric mode stays off so that digits compare as characters.
    collator.setNumericMode(false);
    return collator;
}

// The cell as a QString without copying it, for the collator, which keeps nothing of it.
QString borrowed(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

} // namespace

RecordTableModel::RecordTableModel(const QList<Column>& columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

RecordTableModel::~RecordTableModel() = default;

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // checkIndex has already bounded the row, so no further range check is needed.
    const Row& shown = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // A column beyond the record's fields shows as empty text, as cellText gives an empty
        // view.
        return cellText(shown, index.column()).toString();
    case Qt::FontRole:
        if (shown.marks.bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::ForegroundRole:
        // Same colour rule as elsewhere: the low 24 bits, forced opaque.
        return QColor::fromRgb(0xFF000000u | (shown.marks.foreground & 0xFFFFFFu));
    case Qt::DecorationRole:
        if (index.column() == 0) {
            const auto found = m_icons.constFind(shown.marks.iconKey);
            if (found != m_icons.constEnd())
                return *found;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    const Column& column = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return column.header;
    if (role == LanguageKey::ColumnKeyRole)
        return column.languageKey;
    return QVariant();
}

bool RecordTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                     const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return false;
    Column& column = m_columns[section];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        column.header = value.toString();
    else if (role == LanguageKey::ColumnKeyRole)
        column.languageKey = value.toInt();
    else
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void RecordTableModel::sort(int column, Qt::SortOrder order)
{
    // An out-of-range column is ignored entirely and leaves the kept sort settings unchanged.
    if (column < 0 || column >= m_columns.size())
        return;
    // Stored even when there are fewer than two rows, so later resetRows and addRow calls keep to
    // it.
    m_sortColumn = column;
    m_sortOrder = order;
    if (m_rows.size() < 2)
        return;

    // Sent before persistentIndexList is read, so views have registered their own persistent
    // indexes first.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> newOrder = sortedOrder();
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        // newOrder[position] is the old row shown at that position, and newRow inverts it. With
        // newOrder {2, 0, 1}, old row 2 goes to position 0 and newRow becomes {1, 2, 0}.
        std::vector<int> newRow(newOrder.size());
        for (size_t position = 0; position < newOrder.size(); ++position)
            newRow[static_cast<size_t>(newOrder[position])] = static_cast<int>(position);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(this->index(newRow[static_cast<size_t>(index.row())], index.column()));
        changePersistentIndexList(before, after);
    }
    // The rows move only after the indexes are remapped, all within one layout change.
    arrange(newOrder);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString RecordTableModel::headerText(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).header : QString();
}

int RecordTableModel::columnWidthTwips(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).widthTwips : 0;
}

void RecordTableModel::setIcons(const QHash<QString, QIcon>& icons)
{
    m_icons = icons;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void RecordTableModel::resetRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Sorted only when a sort column in range has been kept; otherwise the rows stay in the given
    // order.
    if (m_rows.size() > 1 && m_sortColumn >= 0 && m_sortColumn < m_columns.size())
        arrange(sortedOrder());
    endResetModel();
}

int RecordTableModel::addRow(Row row)
{
    // With no usable sort column or no rows yet, the new row goes last.
    int place = static_cast<int>(m_rows.size());
    if (m_sortColumn >= 0 && m_sortColumn < m_columns.size() && !m_rows.empty()) {
        // After every row that sorts equal, as a stable sort would put it.
        const QCollator collator = userCollator();
        const QCollatorSortKey key = collator.sortKey(borrowed(cellText(row, m_sortColumn)));
        // This is an upper-bound search, so equal keys push low past them. Take ascending keys a,
        // b, b, c and a new b: middle 2 (b) is not before, so low becomes 3; middle 3 (c) is
        // before, so high becomes 3; the row goes at 3, after both b rows. The search relies on
        // the rows already being in sorted order.
        int low = 0;
        int high = place;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            const QCollatorSortKey probe = collator.sortKey(
                borrowed(cellText(m_rows[static_cast<size_t>(middle)], m_sortColumn)));
            const bool before =
                m_sortOrder == Qt::AscendingOrder ? key.compare(probe) < 0 : probe.compare(key) < 0;
            if (before)
                high = middle;
            else
                low = middle + 1;
        }
        place = low;
    }
    beginInsertRows(QModelIndex(), place, place);
    m_rows.insert(m_rows.begin() + place, std::move(row));
    endInsertRows();
    // The row's final position is returned, so the caller can select or scroll to it.
    return place;
}

void RecordTableModel::setRecord(int row, const TextRecord& record)
{
    if (row < 0 || row >= rowCount())
        return;
    // The row is not moved even when the text in the sort column changes, and only the display
    // role is reported.
    m_rows[static_cast<size_t>(row)].record = record;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
}

void RecordTableModel::setMarks(int row, const RowMarks& marks)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[static_cast<size_t>(row)].marks = marks;
    // Only the roles the marks feed are reported.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1),
                     {Qt::FontRole, Qt::ForegroundRole, Qt::DecorationRole});
}

QStringView RecordTableModel::cellText(const Row& row, int column)
{
    return column >= 0 && column < row.record.fieldCount() ? row.record.field(column)
                                                           : QStringView();
}

std::vector<int> RecordTableModel::sortedOrder() const
{
    // One collation key per row, then cheap byte comparisons: comparing strings pairwise
    // through the collator would redo the collation work at every comparison.
    const QCollator collator = userCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_rows.size());
    for (const Row& row : m_rows)
        keys.push_back(collator.sortKey(borrowed(cellText(row, m_sortColumn))));

    // order starts as 0, 1, 2, …; after sorting, order[position] is the old row to show at that
    // position.
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (m_sortOrder == Qt::AscendingOrder) {
        // The sort is stable, so rows with equal keys keep their current relative order.
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
        });
    } else {
        // Descending order swaps the arguments instead of reversing an ascending result, so equal
        // rows still keep their current order.
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return keys[static_cast<size_t>(b)].compare(keys[static_cast<size_t>(a)]) < 0;
        });
    }
    return order;
}

void RecordTableModel::arrange(const std::vector<int>& order)
{
    // Follows each cycle of the permutation, so the rows move in place without a second
    // copy of the table.
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        // Rows already in place, and positions filled by an earlier cycle, need no move.
        if (placed[start] || static_cast<size_t>(order[start]) == start) {
            placed[start] = true;
            continue;
        }
        // With order {2, 0, 1}: row 0 is held; position 0 takes row 2, position 2 takes row 1;
        // source 0 ends the cycle and position 1 gets the held row, giving rows 2, 0, 1.
        Row held = std::move(m_rows[start]);
        size_t position = start;
        for (;;) {
            const size_t source = static_cast<size_t>(order[position]);
            placed[position] = true;
            if (source == start)
                break;
            m_rows[position] = std::move(m_rows[source]);
            position = source;
        }
        m_rows[position] = std::move(held);
    }
}

int RecordTableModel::findRow(int column, const QString& text, int from) const
{
    // The search is case-insensitive: both sides are lowered, the needle once. Since every text
    // contains the empty string, an empty text matches the first row searched.
    const QString needle = text.toLower();
    // Searching starts at from, clamped to 0, and returns the first matching row or -1.
    for (int row = qMax(from, 0); row < rowCount(); ++row) {
        if (m_rows[static_cast<size_t>(row)].record.field(column).toString().toLower().contains(
                needle))
            return row;
    }
    return -1;
}
