#include "store/record_list.h"

#include "store/lowered_search.h"
#include "store/sort_collator.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <thread>

namespace {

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
        if (name == m_localeName && m_collator)
            return;
        clear();
        m_localeName = name;
        m_collator.emplace(QLocale());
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
            keys.unused += keys.keys[id].size;
            keys.keys[id] = {};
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
        // Both made first: making one may move the bytes the other lies in.
        makeKey(keys, a, textOf);
        makeKey(keys, b, textOf);
        return SortCollator::compareKeys(keyOf(keys, a), keyOf(keys, b));
    }

    template <typename TextOf>
    int compareText(int column, QStringView text, quint32 id, const TextOf& textOf)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        if (keys.plain && isPlainDigits(text))
            return text.compare(textOf(id));
        if (keys.plain)
            keys.plain = false;
        m_textKey.clear();
        m_collator->appendKey(text, m_textKey);
        makeKey(keys, id, textOf);
        return SortCollator::compareKeys(std::string_view(m_textKey.data(), m_textKey.size()),
                                         keyOf(keys, id));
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
    const SortCollator& collator() const { return *m_collator; }

    // Sorts rows, positions in ids, by the column's keys and stable, on up to eight
    // threads: the keys the rows lack are made first, shared out, then each thread sorts
    // a share of the rows and the sorted shares are merged. The first sort of a text
    // column spends most of its time in the collator, and the rest comparing keys.
    template <typename TextOf>
    void sortByKeys(int column, std::vector<int>& rows, const std::vector<quint32>& ids,
                    bool ascending, const TextOf& textOf)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        if (!keys.plain)
            makeMissingKeys(keys, ids, textOf);
        const auto less = [&](int a, int b) {
            const quint32 idA = ids[static_cast<size_t>(a)];
            const quint32 idB = ids[static_cast<size_t>(b)];
            return ascending ? compare(column, idA, idB, textOf) < 0
                             : compare(column, idB, idA, textOf) < 0;
        };
        const size_t count = rows.size();
        const size_t share = shareOf(count);
        inParallel(count, [&](size_t first, size_t last, const SortCollator&) {
            std::stable_sort(rows.begin() + qsizetype(first), rows.begin() + qsizetype(last), less);
        });
        // Neighbouring shares merged, then neighbouring pairs: an earlier share's rows stay
        // first among equals.
        for (size_t width = share; width < count; width *= 2) {
            for (size_t first = 0; first + width < count; first += 2 * width) {
                std::inplace_merge(
                    rows.begin() + qsizetype(first), rows.begin() + qsizetype(first + width),
                    rows.begin() + qsizetype(std::min(count, first + 2 * width)), less);
            }
        }
    }

    bool ranksValid(int column) const { return m_columns[static_cast<size_t>(column)].ranksValid; }
    int rank(int column, quint32 id) const
    {
        return m_columns[static_cast<size_t>(column)].ranks[id];
    }
    // Ranks from rows in the column's ascending order, equal cells sharing one;
    // sameAsBefore(i) tells whether the i-th cell equals the one before it.
    template <typename SameAsBefore>
    void setRanks(int column, const std::vector<quint32>& ascending,
                  const SameAsBefore& sameAsBefore)
    {
        Column& keys = m_columns[static_cast<size_t>(column)];
        int rank = 0;
        for (size_t i = 0; i < ascending.size(); ++i) {
            if (i > 0 && !sameAsBefore(i))
                ++rank;
            keys.ranks[ascending[i]] = rank;
        }
        keys.ranksValid = true;
    }

private:
    // Where a cell's key lies in its column's bytes; size 0 until it is made.
    struct KeySpan
    {
        quint32 at = 0;
        quint32 size = 0;
    };

    struct Column
    {
        bool ready = false;
        bool plain = false;        // every cell plain digits: no collation keys needed
        std::vector<char> bytes;   // the keys end to end
        std::vector<KeySpan> keys; // by id
        size_t unused = 0;         // bytes of keys dropped since
        std::vector<int> ranks;    // by id
        bool ranksValid = false;
    };

    // Work of this size or less stays on the calling thread.
    static constexpr size_t PerThread = 4096;

    static size_t threadsFor(size_t count)
    {
        return std::clamp<size_t>(
            std::min<size_t>(std::thread::hardware_concurrency(), count / PerThread), 1, 8);
    }
    static size_t shareOf(size_t count)
    {
        const size_t threads = threadsFor(count);
        return (count + threads - 1) / threads;
    }

    // Calls work(first, last, collator) for each share of count items, on a thread of its
    // own each but the first, and waits for all.
    template <typename Work> void inParallel(size_t count, const Work& work)
    {
        const size_t share = shareOf(count);
        std::vector<std::thread> workers;
        for (size_t first = share; first < count; first += share) {
            workers.emplace_back([&work, first, count, share, own = *m_collator] {
                work(first, std::min(count, first + share), own);
            });
        }
        work(0, std::min(count, share), *m_collator);
        for (std::thread& worker : workers)
            worker.join();
    }

    // Each thread writes the keys of its share into bytes of its own, which are then put
    // after the column's.
    template <typename TextOf>
    void makeMissingKeys(Column& keys, const std::vector<quint32>& ids, const TextOf& textOf)
    {
        if (keys.unused > keys.bytes.size() / 2)
            dropUnused(keys);
        std::vector<quint32> missing;
        for (const quint32 id : ids) {
            if (keys.keys[id].size == 0)
                missing.push_back(id);
        }
        if (missing.empty())
            return;
        const size_t share = shareOf(missing.size());
        std::vector<std::vector<char>> made((missing.size() + share - 1) / share);
        inParallel(missing.size(), [&](size_t first, size_t last, const SortCollator& collator) {
            std::vector<char>& bytes = made[first / share];
            bytes.reserve((last - first) * 64);
            for (size_t i = first; i < last; ++i) {
                const quint32 at = quint32(bytes.size());
                keys.keys[missing[i]] = {at, collator.appendKey(textOf(missing[i]), bytes)};
            }
        });
        for (size_t part = 0; part < made.size(); ++part) {
            const auto base = quint32(keys.bytes.size());
            keys.bytes.insert(keys.bytes.end(), made[part].begin(), made[part].end());
            const size_t last = std::min(missing.size(), (part + 1) * share);
            for (size_t i = part * share; i < last; ++i)
                keys.keys[missing[i]].at += base;
        }
    }

    // Keys of cells since changed stay in the bytes until they are half of them.
    static void dropUnused(Column& keys)
    {
        std::vector<char> kept;
        kept.reserve(keys.bytes.size() - keys.unused);
        for (KeySpan& span : keys.keys) {
            if (span.size == 0)
                continue;
            const auto at = quint32(kept.size());
            kept.insert(kept.end(), keys.bytes.begin() + span.at,
                        keys.bytes.begin() + span.at + span.size);
            span.at = at;
        }
        keys.bytes = std::move(kept);
        keys.unused = 0;
    }

    template <typename TextOf> void makeKey(Column& keys, quint32 id, const TextOf& textOf)
    {
        KeySpan& span = keys.keys[id];
        if (span.size == 0) {
            span.at = quint32(keys.bytes.size());
            span.size = m_collator->appendKey(textOf(id), keys.bytes);
        }
    }
    static std::string_view keyOf(const Column& keys, quint32 id)
    {
        const KeySpan& span = keys.keys[id];
        return std::string_view(keys.bytes.data() + span.at, span.size);
    }

    std::vector<Column> m_columns;
    QString m_localeName;
    std::optional<SortCollator> m_collator;
    std::vector<char> m_textKey; // the key of a text being placed among the rows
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
    // A removed row has no text: it sorts nowhere, and its key is made again when it
    // comes back.
    const int row = m_rowOfId[id];
    return row < 0 ? QStringView() : m_rows[static_cast<size_t>(row)].record.field(column);
}

int RecordList::rowOf(quint32 id) const
{
    return id < m_rowOfId.size() ? m_rowOfId[id] : -1;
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

    // The packed keys of the rows in their new order, where they are digits: equal keys,
    // equal cells.
    std::vector<std::pair<quint64, int>> packed;
    const bool digits = sortPackedDigits(rows, column, ascending, packed);
    if (!digits)
        m_keys->sortByKeys(column, rows, m_ids, ascending, textOf);
    const size_t count = rows.size();
    const auto fromAscending = [&](size_t i) { return ascending ? i : count - 1 - i; };
    std::vector<quint32> inAscendingOrder(count);
    for (size_t i = 0; i < count; ++i)
        inAscendingOrder[i] = m_ids[static_cast<size_t>(rows[fromAscending(i)])];
    if (digits) {
        m_keys->setRanks(column, inAscendingOrder, [&](size_t i) {
            return packed[fromAscending(i)].first == packed[fromAscending(i - 1)].first;
        });
    } else {
        m_keys->setRanks(column, inAscendingOrder, [&](size_t i) {
            return m_keys->compare(column, inAscendingOrder[i - 1], inAscendingOrder[i], textOf) ==
                   0;
        });
    }
    return rows;
}

// The number column at every load: integers sort several times faster than the texts,
// and the row breaks ties as a stable sort would.
bool RecordList::sortPackedDigits(std::vector<int>& rows, int column, bool ascending,
                                  std::vector<std::pair<quint64, int>>& keyed) const
{
    if (!m_keys->isPlainColumn(column))
        return false;
    keyed.resize(rows.size());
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
    // Ids start again, so no step recorded before can be applied.
    m_recording.reset();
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
    emit rowsReplaced();
}

int RecordList::insertSorted(Row row, std::optional<quint32> givenId)
{
    const quint32 id = givenId.value_or(m_nextId);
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
    if (!givenId)
        ++m_nextId;
    m_rowOfId.resize(m_nextId, -1);
    if (m_recording)
        m_recording->addedIds.push_back(id);
    for (size_t i = static_cast<size_t>(place); i < m_ids.size(); ++i)
        m_rowOfId[m_ids[i]] = static_cast<int>(i);
    emit rowInserted(place);
    return place;
}

void RecordList::insertManySorted(std::vector<Row> rows, const std::vector<quint32>& givenIds)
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
        std::vector<char> bytes;
        std::vector<std::pair<size_t, size_t>> keys; // where each key lies in bytes
        keys.reserve(rows.size());
        for (const Row& row : rows) {
            const size_t at = bytes.size();
            keys.emplace_back(at, m_keys->collator().appendKey(row.record.field(column), bytes));
        }
        const auto keyOf = [&](size_t index) {
            return std::string_view(bytes.data() + keys[index].first, keys[index].second);
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = SortCollator::compareKeys(keyOf(a), keyOf(b));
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
        const quint32 id = givenIds.empty() ? m_nextId++ : givenIds[index];
        if (m_recording)
            m_recording->addedIds.push_back(id);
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
    m_rowOfId.assign(m_nextId, -1);
    for (size_t row = 0; row < m_ids.size(); ++row)
        m_rowOfId[m_ids[row]] = static_cast<int>(row);
    emit wasReset();
}

void RecordList::replaceRecord(int row, TextRecord record)
{
    if (!isValidRow(row))
        return;
    noteChange(row);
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
    noteChange(row);
    m_rows[static_cast<size_t>(row)].marks = marks;
    emit rowChanged(row);
}

void RecordList::removeIds(const std::vector<quint32>& ids)
{
    std::vector<int> rows;
    rows.reserve(ids.size());
    for (const quint32 id : ids) {
        const int row = rowOf(id);
        if (row >= 0)
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    if (rows.size() == 1) {
        const int row = rows.front();
        emit rowAboutToBeRemoved(row);
        m_rowOfId[m_ids[static_cast<size_t>(row)]] = -1;
        m_rows.erase(m_rows.begin() + row);
        m_ids.erase(m_ids.begin() + row);
        for (size_t i = static_cast<size_t>(row); i < m_ids.size(); ++i)
            m_rowOfId[m_ids[i]] = static_cast<int>(i);
        if (m_searchPosition > count())
            m_searchPosition = 0;
        emit rowRemoved(row);
        return;
    }
    emit aboutToReset();
    std::vector<bool> removed(m_rows.size(), false);
    for (const int row : rows)
        removed[static_cast<size_t>(row)] = true;
    size_t kept = 0;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (removed[row]) {
            m_rowOfId[m_ids[row]] = -1;
            continue;
        }
        if (kept != row) {
            m_rows[kept] = std::move(m_rows[row]);
            m_ids[kept] = m_ids[row];
        }
        m_rowOfId[m_ids[kept]] = static_cast<int>(kept);
        ++kept;
    }
    m_rows.resize(kept);
    m_ids.resize(kept);
    if (m_searchPosition > count())
        m_searchPosition = 0;
    emit wasReset();
}

std::optional<quint32> RecordList::Step::firstId() const
{
    if (!addedIds.empty())
        return addedIds.front();
    if (!changed.empty())
        return changed.front().id;
    return std::nullopt;
}

void RecordList::beginStep()
{
    m_recording = std::make_unique<Recording>();
    m_recording->countersBefore = counters();
}

void RecordList::noteChange(int row)
{
    if (!m_recording)
        return;
    const quint32 id = m_ids[static_cast<size_t>(row)];
    std::vector<int>& indexOfId = m_recording->changedIndexOfId;
    if (indexOfId.size() <= id)
        indexOfId.resize(m_nextId, -1);
    if (indexOfId[id] >= 0)
        return;
    // A row added within the step is kept whole at its end.
    const std::vector<quint32>& added = m_recording->addedIds;
    if (std::find(added.begin(), added.end(), id) != added.end())
        return;
    indexOfId[id] = static_cast<int>(m_recording->changed.size());
    Step::Version version;
    version.id = id;
    version.before = m_rows[static_cast<size_t>(row)];
    m_recording->changed.push_back(std::move(version));
}

RecordList::Step RecordList::endStep()
{
    Step step;
    if (!m_recording)
        return step;
    const std::unique_ptr<Recording> recording = std::move(m_recording);
    step.countersBefore = std::move(recording->countersBefore);
    step.countersAfter = counters();
    step.changed = std::move(recording->changed);
    for (Step::Version& version : step.changed)
        version.after = m_rows[static_cast<size_t>(rowOf(version.id))];
    step.addedIds = std::move(recording->addedIds);
    step.added.reserve(step.addedIds.size());
    for (const quint32 id : step.addedIds)
        step.added.push_back(m_rows[static_cast<size_t>(rowOf(id))]);
    return step;
}

void RecordList::undoStep(const Step& step)
{
    for (auto version = step.changed.rbegin(); version != step.changed.rend(); ++version) {
        const int row = rowOf(version->id);
        if (row < 0)
            continue;
        replaceRecord(row, version->before.record);
        replaceMarks(row, version->before.marks);
    }
    removeIds(step.addedIds);
    restoreCounters(step.countersBefore);
}

void RecordList::redoStep(const Step& step)
{
    if (step.added.size() == 1)
        insertSorted(step.added.front(), step.addedIds.front());
    else if (!step.added.empty())
        insertManySorted(step.added, step.addedIds);
    for (const Step::Version& version : step.changed) {
        const int row = rowOf(version.id);
        if (row < 0)
            continue;
        replaceRecord(row, version.after.record);
        replaceMarks(row, version.after.marks);
    }
    restoreCounters(step.countersAfter);
}
