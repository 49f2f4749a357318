/*
 * Presents a RecordList as a flat table by turning the list's change signals into Qt's begin/end
 * model notifications, so views follow every change the list makes. data maps each row's marks to
 * font, colour and icon, and an optional row-state callback to tooltip and accessible text.
 * Reordering happens in two steps: beginReorder takes the persistent indexes before the list moves
 * its rows, and endReorder moves them to their rows using the old-to-new row table the list sends.
 * Only the headers live here, so they can be relabelled by language key.
 */
#include "models/record_table_model.h"

#include "lang/language_keys.h"

#include <QColor>
#include <QFont>

RecordTableModel::RecordTableModel(RecordList& list, const QList<Column>& columns, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(columns)
{
    // Each begin call waits for its end counterpart, so the list must send every "about to" signal
    // before it changes and its partner after. Inserts and removals come one row at a time.
    connect(&list, &RecordList::aboutToReset, this, [this] { beginResetModel(); });
    connect(&list, &RecordList::wasReset, this, [this] { endResetModel(); });
    connect(&list, &RecordList::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(&list, &RecordList::rowInserted, this, [this] { endInsertRows(); });
    connect(&list, &RecordList::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(&list, &RecordList::rowRemoved, this, [this] { endRemoveRows(); });
    // A changed row refreshes all of its columns in every role, since no role list is given.
    connect(&list, &RecordList::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    connect(&list, &RecordList::aboutToReorder, this, &RecordTableModel::beginReorder);
    connect(&list, &RecordList::reordered, this, &RecordTableModel::endReorder);
}

RecordTableModel::~RecordTableModel() = default;

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list.count();
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// For a 600-character note, the result is its first 500 characters with line breaks turned to
// blanks, plus an ellipsis: 501 characters. A text of exactly 500 gets no ellipsis, and a CR LF
// pair becomes two blanks.
QString RecordTableModel::shownText(QStringView cell)
{
    QString shown = cell.left(ShownLength).toString();
    for (QChar& c : shown) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    if (cell.size() > ShownLength)
        shown += QChar(0x2026); // …
    return shown;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes, indexes of another model and indexes with a parent, so the row
    // below is within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    const RowMarks& marks = m_list.marks(row);
    switch (role) {
    case Qt::DisplayRole:
        return shownText(m_list.record(row).field(index.column()));
    case Qt::FontRole:
        if (marks.bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::ForegroundRole:
        // Only the low 24 bits are used and alpha is forced opaque, so a foreground of 0x12FF0000
        // shows as opaque red.
        return QColor::fromRgb(0xFF000000u | (marks.foreground & 0xFFFFFFu));
    case Qt::DecorationRole:
        // Only the first column carries the icon. An empty or unknown key gives none.
        if (index.column() == 0) {
            const auto found = m_icons.constFind(marks.iconKey);
            if (found != m_icons.constEnd())
                return *found;
        }
        return QVariant();
    case Qt::ToolTipRole:
        // The tooltip sits on the icon column only, while assistive technology gets the state on
        // every cell.
        if (index.column() == 0 && m_rowState)
            return m_rowState(row);
        return QVariant();
    case Qt::AccessibleDescriptionRole:
        return m_rowState ? QVariant(m_rowState(row)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers are left to the base class.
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
    // The list does the sorting; its aboutToReorder and reordered signals drive beginReorder and
    // endReorder.
    m_list.sort(column, order);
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
    // Only the icon column's decoration is refreshed. An empty table is skipped because index(-1,
    // 0) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void RecordTableModel::setRowState(std::function<QString(int)> state)
{
    // No signal is sent, so views show the new text the next time they ask.
    m_rowState = std::move(state);
}

void RecordTableModel::beginReorder()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after layoutAboutToBeChanged, so views have already stored their own persistent
    // indexes, and before the list moves any row.
    m_heldIndexes = persistentIndexList();
}

void RecordTableModel::endReorder(const std::vector<int>& newRowOf)
{
    QModelIndexList after;
    after.reserve(m_heldIndexes.size());
    for (const QModelIndex& held : std::as_const(m_heldIndexes))
        after.append(index(newRowOf[static_cast<size_t>(held.row())], held.column()));
    changePersistentIndexList(m_heldIndexes, after);
    // Emptied so the next reorder starts with nothing held.
    m_heldIndexes.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
