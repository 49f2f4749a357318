#include "store/record_list.h"

#include "store/lowered_search.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <thread>

namespace {

// The cell as a QString without copying it, for the collator, which keeps nothing of it.
QString borrowed(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

// Digits have their own primary weights in every collation and no contractions, so texts
// of ASCII digits alone collate in the order of their code units.
bool isPlainDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Up to this many plain digits pack into one integer that orders as the text does: four
// bits a digit (1 to 10), zeros after the last one, so that a prefix sorts first.
constexpr qsizetype PackedDigits = 15;

quint64 packedDigits(QStringView digits)
{
    quint64 key = 0;
    for (qsizetype i = 0; i < PackedDigits; ++i)
        key = key << 4 | (i < digits.size() ? quint64(digits[i].unicode() - u'0' + 1) : 0);
    return key;
}

} // namespace

// What sorting needs of each column, kept by row id so that it survives the moves of the
// rows: the collation key of every cell, made when first needed, and the rank of every row
// in the column's order, made by the first sort. A changed cell drops its key and the ranks;
// a direction flip or a return to an earlier column then sorts plain integers.
class SortKeyCache final
{
public:
    explicit SortKeyCache(int columns) : m_columns(static_cast<size_t>(columns)) {}

    void clear()
    {
        for (Column& column : m_columns)
            column = Column();
        m_localeName.clear();
    }

    // Drops everything made for another collation: the user's locale may have changed.
    void followLocale()
    {
        const QString name = QLocale().bcp47Name();
        if (name == m_localeName)
            return;
        clear();
        m_localeName = name;
        m_collator = QCollator(QLocale());
        m_collator.setNumericMode(false);
    }

    // The cell of the row id changed, or the id is new.
    void cellChanged(quint32 id, int column, QStringView text)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        keys.ranksValid = false;
        if (!keys.ready)
            return;
        if (keys.plain && !isPlainDigits(text)) {
            keys.plain = false;
        } else if (!keys.plain && id < keys.keys.size()) {
            keys.keys[id].reset();
        }
    }

    template <typename TextOf> void prepare(int column, quint32 idCount, const TextOf& textOf)
    {
        followLocale();
        Column& keys = m_columns[static_cast<size_t>(column)];
        if (!keys.ready) {
            keys.plain = true;
            for (quint32 id = 0; id < idCount && keys.plain; ++id)
                keys.plain = isPlainDigits(textOf(id));
            keys.ready = true;
        }
        if (keys.keys.size() < idCount)
            keys.keys.resize(idCount);
        if (keys.ranks.size() < idCount) {
            keys.ranks.resize(idCount);
            keys.ranksValid = false;
        }
    }

    // Negative, zero or positive as the text sorts before, with or after the cell of id.
    template <typename TextOf> int compare(int column, quint32 a, quint32 b, const TextOf& textOf)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        if (keys.plain)
            return textOf(a).compare(textOf(b));
        return key(keys, a, textOf).compare(key(keys, b, textOf));
    }

    template <typename TextOf>
    int compareText(int column, QStringView text, quint32 id, const TextOf& textOf)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        if (keys.plain && isPlainDigits(text))
            return text.compare(textOf(id));
        if (keys.plain)
            keys.plain = false;
        return m_collator.sortKey(borrowed(text)).compare(key(keys, id, textOf));
    }

    // Whether every cell of the column is plain digits, compared by code units.
    bool isPlainColumn(int column) const
    {
        const Column& keys = m_columns[static_cast<size_t>(column)];
        return keys.ready && keys.plain;
    }
    // Whether texts of the column compare by code units, so that no key is needed.
    bool isPlain(int column, QStringView text) const
    {
        const Column& keys = m_columns[static_cast<size_t>(column)];
        return keys.ready && keys.plain && isPlainDigits(text);
    }
    QCollatorSortKey keyOf(QStringView text) const { return m_collator.sortKey(borrowed(text)); }

    // Makes the missing keys of the ids at once, spread over the processor's cores: the
    // first sort of a text column spends most of its time in the collator.
    template <typename TextOf>
    void makeKeys(int column, const std::vector<quint32>& ids, const TextOf& textOf)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        if (keys.plain)
            return;
        std::vector<quint32> missing;
        for (const quint32 id : ids) {
            if (!keys.keys[id])
                missing.push_back(id);
        }
        constexpr size_t PerThread = 4096;
        const size_t threads = std::clamp<size_t>(
            std::min<size_t>(std::thread::hardware_concurrency(), missing.size() / PerThread), 1,
            8);
        const auto makeSome = [&](QCollator& collator, size_t first, size_t last) {
            for (size_t i = first; i < last; ++i)
                keys.keys[missing[i]].emplace(collator.sortKey(borrowed(textOf(missing[i]))));
        };
        std::vector<std::thread> workers;
        const size_t share = (missing.size() + threads - 1) / threads;
        for (size_t t = 1; t < threads; ++t) {
            // A collator of its own for each thread, set up here: one initialises lazily.
            QCollator collator(m_collator.locale());
            collator.setNumericMode(m_collator.numericMode());
            collator.setCaseSensitivity(m_collator.caseSensitivity());
            collator.setIgnorePunctuation(m_collator.ignorePunctuation());
            workers.emplace_back(
                [&makeSome, &missing, own = std::move(collator), t, share]() mutable {
                    makeSome(own, t * share, std::min(missing.size(), (t + 1) * share));
                });
        }
        makeSome(m_collator, 0, std::min(missing.size(), share));
        for (std::thread& worker : workers)
            worker.join();
    }

    bool ranksValid(int column) const { return m_columns[static_cast<size_t>(column)].ranksValid; }
    int rank(int column, quint32 id) const
    {
        return m_columns[static_cast<size_t>(column)].ranks[id];
    }
    // Ranks from rows in the column's ascending order, equal cells sharing one.
    template <typename TextOf>
    void setRanks(int column, const std::vector<quint32>& ascending, const TextOf& textOf)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        int rank = 0;
        for (size_t i = 0; i < ascending.size(); ++i) {
            if (i > 0 && compare(column, ascending[i - 1], ascending[i], textOf) != 0)
                ++rank;
            keys.ranks[ascending[i]] = rank;
        }
        keys.ranksValid = true;
    }

private:
    struct Column
    {
        bool ready = false;
        bool plain = false; // every cell plain digits: no collation keys needed
        std::vector<std::optional<QCollatorSortKey>> keys; // by id, made when first needed
        std::vector<int> ranks;                            // by id
        bool ranksValid = false;
    };

    template <typename TextOf>
    const QCollatorSortKey& key(Column& keys, quint32 id, const TextOf& textOf)
    {
        std::optional<QCollatorSortKey>& slot = keys.keys[id];
        if (!slot)
            slot.emplace(m_collator.sortKey(borrowed(textOf(id))));
        return *slot;
    }

    std::vector<Column> m_columns;
    QString m_localeName;
    QCollator m_collator;
};

RecordList::RecordList(int columnCount, QObject* parent)
    : QObject(parent), m_columnCount(columnCount),
      m_keys(std::make_unique<SortKeyCache>(columnCount)),
      m_directions(static_cast<size_t>(columnCount), Qt::AscendingOrder)
{
}

RecordList::~RecordList() = default;

Qt::SortOrder RecordList::direction(int column) const
{
    return column >= 0 && column < m_columnCount ? m_directions[static_cast<size_t>(column)]
                                                 : Qt::AscendingOrder;
}

void RecordList::sortByHeader(int column)
{
    if (column < 0 || column >= m_columnCount)
        return;
    Qt::SortOrder& flag = m_directions[static_cast<size_t>(column)];
    if (column == m_sortColumn)
        flag = flag == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sort(column, flag);
}

void RecordList::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columnCount)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    m_directions[static_cast<size_t>(column)] = order;
    if (m_rows.size() < 2)
        return;
    const std::vector<int> newOrder = sortedOrder(column, order);
    if (std::is_sorted(newOrder.begin(), newOrder.end()))
        return;
    emit aboutToReorder();
    std::vector<int> newRowOf(newOrder.size());
    for (size_t position = 0; position < newOrder.size(); ++position)
        newRowOf[static_cast<size_t>(newOrder[position])] = static_cast<int>(position);
    arrange(newOrder);
    emit reordered(newRowOf);
}

QStringView RecordList::cell(quint32 id, int column) const
{
    return m_rows[static_cast<size_t>(m_rowOfId[id])].record.field(column);
}

std::vector<int> RecordList::sortedOrder(int column, Qt::SortOrder order)
{
    const auto textOf = [this, column](quint32 id) { return cell(id, column); };
    m_keys->prepare(column, m_nextId, textOf);

    std::vector<int> rows(m_rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    if (m_keys->ranksValid(column)) {
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const int rankA = m_keys->rank(column, m_ids[static_cast<size_t>(a)]);
            const int rankB = m_keys->rank(column, m_ids[static_cast<size_t>(b)]);
            return ascending ? rankA < rankB : rankB < rankA;
        });
        return rows;
    }

    if (!sortPackedDigits(rows, column, ascending)) {
        m_keys->makeKeys(column, m_ids, textOf);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const quint32 idA = m_ids[static_cast<size_t>(a)];
            const quint32 idB = m_ids[static_cast<size_t>(b)];
            return ascending ? m_keys->compare(column, idA, idB, textOf) < 0
                             : m_keys->compare(column, idB, idA, textOf) < 0;
        });
    }
    std::vector<quint32> inAscendingOrder(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t from = ascending ? i : rows.size() - 1 - i;
        inAscendingOrder[i] = m_ids[static_cast<size_t>(rows[from])];
    }
    m_keys->setRanks(column, inAscendingOrder, textOf);
    return rows;
}

// The number column at every load: integers sort several times faster than the texts,
// and the row breaks ties as a stable sort would.
bool RecordList::sortPackedDigits(std::vector<int>& rows, int column, bool ascending) const
{
    if (!m_keys->isPlainColumn(column))
        return false;
    std::vector<std::pair<quint64, int>> keyed(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringView text = m_rows[static_cast<size_t>(rows[i])].record.field(column);
        if (text.size() > PackedDigits)
            return false;
        keyed[i] = {packedDigits(text), rows[i]};
    }
    if (ascending) {
        std::sort(keyed.begin(), keyed.end());
    } else {
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
    return true;
}

void RecordList::arrange(const std::vector<int>& order)
{
    // Follows each cycle of the permutation, so the rows move in place without a second
    // copy of the table.
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || static_cast<size_t>(order[start]) == start) {
            placed[start] = true;
            continue;
        }
        Row heldRow = std::move(m_rows[start]);
        const quint32 heldId = m_ids[start];
        size_t position = start;
        for (;;) {
            const size_t source = static_cast<size_t>(order[position]);
            placed[position] = true;
            if (source == start)
                break;
            m_rows[position] = std::move(m_rows[source]);
            m_ids[position] = m_ids[source];
            position = source;
        }
        m_rows[position] = std::move(heldRow);
        m_ids[position] = heldId;
    }
    for (size_t row = 0; row < m_ids.size(); ++row)
        m_rowOfId[m_ids[row]] = static_cast<int>(row);
}

std::optional<int> RecordList::findNext(int column, QStringView text)
{
    int start = m_searchPosition + 1;
    if (start > count())
        start = 1;
    m_searchPosition = 0;
    if (column < 0 || column >= m_columnCount)
        return std::nullopt;
    const QString needle = text.toString().toLower();
    for (int row = start - 1; row < count(); ++row) {
        if (containsLowered(record(row).field(column), needle)) {
            m_searchPosition = position(row);
            return row;
        }
    }
    return std::nullopt;
}

void RecordList::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void RecordList::replaceRows(std::vector<Row> rows, Placing placing)
{
    emit aboutToReset();
    m_rows = std::move(rows);
    m_nextId = static_cast<quint32>(m_rows.size());
    m_ids.resize(m_rows.size());
    std::iota(m_ids.begin(), m_ids.end(), 0u);
    m_rowOfId.assign(m_ids.begin(), m_ids.end());
    m_keys->clear();
    m_searchPosition = 0;
    if (placing == Placing::Sorted && m_rows.size() > 1)
        arrange(sortedOrder(m_sortColumn, m_sortOrder));
    emit wasReset();
}

int RecordList::insertSorted(Row row)
{
    const quint32 id = m_nextId;
    int place = count();
    if (!m_rows.empty()) {
        const auto textOf = [this](quint32 known) { return cell(known, m_sortColumn); };
        m_keys->prepare(m_sortColumn, m_nextId, textOf);
        const QStringView text = row.record.field(m_sortColumn);
        const bool ascending = m_sortOrder == Qt::AscendingOrder;
        // After every row that sorts equal, as a stable sort would put it.
        int low = 0;
        int high = place;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            const int order =
                m_keys->compareText(m_sortColumn, text, m_ids[static_cast<size_t>(middle)], textOf);
            const bool before = ascending ? order < 0 : order > 0;
            if (before)
                high = middle;
            else
                low = middle + 1;
        }
        place = low;
    }

    emit rowAboutToBeInserted(place);
    for (int column = 0; column < m_columnCount; ++column)
        m_keys->cellChanged(id, column, row.record.field(column));
    m_rows.insert(m_rows.begin() + place, std::move(row));
    m_ids.insert(m_ids.begin() + place, id);
    ++m_nextId;
    m_rowOfId.resize(m_nextId);
    for (size_t i = static_cast<size_t>(place); i < m_ids.size(); ++i)
        m_rowOfId[m_ids[i]] = static_cast<int>(i);
    emit rowInserted(place);
    return place;
}

void RecordList::insertManySorted(std::vector<Row> rows)
{
    if (rows.empty())
        return;
    const int column = m_sortColumn;
    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    const auto textOf = [this, column](quint32 known) { return cell(known, column); };
    m_keys->prepare(column, m_nextId, textOf);

    // The new rows in their own stable order first, by plain texts or collation keys.
    bool plain = true;
    for (const Row& row : rows)
        plain = plain && m_keys->isPlain(column, row.record.field(column));
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (plain) {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = rows[a].record.field(column).compare(rows[b].record.field(column));
            return ascending ? c < 0 : c > 0;
        });
    } else {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(rows.size());
        for (const Row& row : rows)
            keys.push_back(m_keys->keyOf(row.record.field(column)));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = keys[a].compare(keys[b]);
            return ascending ? c < 0 : c > 0;
        });
    }

    // Then merged with the shown rows: each after the shown rows that sort equal to it.
    emit aboutToReset();
    std::vector<Row> merged;
    std::vector<quint32> ids;
    merged.reserve(m_rows.size() + rows.size());
    ids.reserve(merged.capacity());
    size_t shown = 0;
    for (const size_t index : order) {
        const QStringView text = rows[index].record.field(column);
        size_t low = shown;
        size_t high = m_rows.size();
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            const int c = m_keys->compareText(column, text, m_ids[middle], textOf);
            if (ascending ? c < 0 : c > 0)
                high = middle;
            else
                low = middle + 1;
        }
        for (; shown < low; ++shown) {
            merged.push_back(std::move(m_rows[shown]));
            ids.push_back(m_ids[shown]);
        }
        const quint32 id = m_nextId++;
        for (int field = 0; field < m_columnCount; ++field)
            m_keys->cellChanged(id, field, rows[index].record.field(field));
        merged.push_back(std::move(rows[index]));
        ids.push_back(id);
    }
    for (; shown < m_rows.size(); ++shown) {
        merged.push_back(std::move(m_rows[shown]));
        ids.push_back(m_ids[shown]);
    }
    m_rows = std::move(merged);
    m_ids = std::move(ids);
    m_rowOfId.assign(m_nextId, 0);
    for (size_t row = 0; row < m_ids.size(); ++row)
        m_rowOfId[m_ids[row]] = static_cast<int>(row);
    emit wasReset();
}

void RecordList::replaceRecord(int row, TextRecord record)
{
    if (!isValidRow(row))
        return;
    Row& stored = m_rows[static_cast<size_t>(row)];
    const quint32 id = m_ids[static_cast<size_t>(row)];
    for (int column = 0; column < m_columnCount; ++column) {
        if (stored.record.field(column) != record.field(column))
            m_keys->cellChanged(id, column, record.field(column));
    }
    stored.record = std::move(record);
    emit rowChanged(row);
}

void RecordList::replaceMarks(int row, const RowMarks& marks)
{
    if (!isValidRow(row) || m_rows[static_cast<size_t>(row)].marks == marks)
        return;
    m_rows[static_cast<size_t>(row)].marks = marks;
    emit rowChanged(row);
}
