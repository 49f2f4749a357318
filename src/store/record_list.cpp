/*
 * Keeps the rows in their shown order, a stable id for each row (m_ids) and the row of each id
 * (m_rowOfId), and keeps those three in step through every sort, insert and removal. Sorting asks
 * SortKeyCache for cached ranks first, then tries packing short digit columns into integers, and
 * otherwise lets the cache sort by collation keys; the resulting order is stored back as ranks.
 * Additions go to their place by binary search against the current sort column; single-row changes
 * emit row signals, while bulk changes emit a reset. Between beginStep() and endStep(),
 * noteChange() and the insert paths record what undoStep() and redoStep() later replay by id.
 */
#include "store/record_list.h"

#include "store/lowered_search.h"
#include "store/sort_key_cache.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <thread>

namespace {

// Up to this many plain digits pack into one integer that orders as the text does: four
// bits a digit (1 to 10), zeros after the last one, so that a prefix sorts first.
constexpr qsizetype PackedDigits = 15;

quint64 packedDigits(QStringView digits)
{
    quint64 key = 0;
    // Fifteen four-bit digits fill 60 of the 64 bits. A digit d is stored as d + 1 so that the
    // zero padding sorts below every digit: "9" packs to nibbles A,0,0,… and "10" to 2,1,0,…, so
    // "10" comes first as in text, and "1" (2,0,…) comes before "10".
    for (qsizetype i = 0; i < PackedDigits; ++i)
        key = key << 4 | (i < digits.size() ? quint64(digits[i].unicode() - u'0' + 1) : 0);
    return key;
}

} // namespace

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
    // Only a second click on the current sort column flips it; any other column reuses the
    // direction stored for it in m_directions.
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
    // Column and order are recorded even when there is nothing to move, so the next insert already
    // uses them.
    if (m_rows.size() < 2)
        return;
    const std::vector<int> newOrder = sortedOrder(column, order);
    // An identity permutation moves nothing, so views get no reorder signals.
    if (std::is_sorted(newOrder.begin(), newOrder.end()))
        return;
    emit aboutToReorder();
    // Inverts newOrder, which lists old rows by new position: newOrder {2,0,1} gives newRowOf
    // {1,2,0}.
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
    // Expects an id below m_nextId, the size m_rowOfId is kept at; removed ids map to -1.
    return row < 0 ? QStringView() : m_rows[static_cast<size_t>(row)].record.field(column);
}

int RecordList::rowOf(quint32 id) const
{
    return id < m_rowOfId.size() ? m_rowOfId[id] : -1;
}

std::vector<int> RecordList::sortedOrder(int column, Qt::SortOrder order)
{
    // The cache fetches cells by id, not by row, so texts stay reachable while rows move.
    const auto textOf = [this, column](quint32 id) { return cell(id, column); };
    m_keys->prepare(column, m_nextId, textOf);

    std::vector<int> rows(m_rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    // With valid ranks, each comparison is two integer lookups instead of a text comparison.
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
    // inAscendingOrder is always built ascending: for a descending sort of 4 rows, index 0 reads
    // rows[3], the last row shown.
    const auto fromAscending = [&](size_t i) { return ascending ? i : count - 1 - i; };
    std::vector<quint32> inAscendingOrder(count);
    for (size_t i = 0; i < count; ++i)
        inAscendingOrder[i] = m_ids[static_cast<size_t>(rows[fromAscending(i)])];
    if (digits) {
        // The predicate tells, for position i, whether the i-th id in ascending order sorts equal
        // to the one before it; with packed digits, equal keys mean equal cells.
        m_keys->setRanks(column, inAscendingOrder, [&](size_t i) {
            return packed[fromAscending(i)].first == packed[fromAscending(i - 1)].first;
        });
    } else {
        // Without packed keys, equality between neighbours is asked of the cache's own comparison.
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
        // A cell longer than fifteen characters cannot be packed. rows is written only after every
        // cell has packed, so the fallback still sees the shown order.
        if (text.size() > PackedDigits)
            return false;
        keyed[i] = {packedDigits(text), rows[i]};
    }
    if (ascending) {
        // Pairs compare by key, then by row index, so equal keys keep their shown order, as a
        // stable sort would.
        std::sort(keyed.begin(), keyed.end());
    } else {
        // The descending order is not the reverse of the ascending one: larger keys come first,
        // but ties still go by lower row first.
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
        // order[position] is the old row that moves into position; fixed points and rows already
        // moved by an earlier cycle are skipped.
        if (placed[start] || static_cast<size_t>(order[start]) == start) {
            placed[start] = true;
            continue;
        }
        // Holds the cycle's first row, pulls each source into the gap it leaves, and closes when
        // the source is the start. With order {1,2,0}: row 1 goes to 0, row 2 to 1, and the held
        // row 0 to 2.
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
    // Every row may have moved, so the whole inverse map is rebuilt.
    for (size_t row = 0; row < m_ids.size(); ++row)
        m_rowOfId[m_ids[row]] = static_cast<int>(row);
}

std::optional<int> RecordList::findNext(int column, QStringView text)
{
    // m_searchPosition is the 1-based position of the last match, so it is also the 0-based row
    // after it: a match at position 5 (row 4) makes the next run start at row 5. Past the end, the
    // run starts again at the top.
    int start = m_searchPosition + 1;
    if (start > count())
        start = 1;
    // Cleared before searching, so a run that finds nothing leaves the next run starting at the
    // top.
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
    // Ids are renumbered 0 to n−1 in the given order, so m_rowOfId starts as the identity map.
    m_nextId = static_cast<quint32>(m_rows.size());
    m_ids.resize(m_rows.size());
    std::iota(m_ids.begin(), m_ids.end(), 0u);
    m_rowOfId.assign(m_ids.begin(), m_ids.end());
    // The cache is cleared because ids are reused for other rows.
    m_keys->clear();
    m_searchPosition = 0;
    // Arranged after the ids are assigned, so each id moves with its row.
    if (placing == Placing::Sorted && m_rows.size() > 1)
        arrange(sortedOrder(m_sortColumn, m_sortOrder));
    emit wasReset();
    emit rowsReplaced();
}

int RecordList::insertSorted(Row row, std::optional<quint32> givenId)
{
    // A given id is one a step put back; m_nextId advances only for a new id.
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
        // Upper-bound search: a row equal to the middle one moves low past it. With existing keys
        // {a, b, b, c} and a new b, low ends at 3, after both b's.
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
    // The cache learns the new row's cells under its id before the row can be compared.
    for (int column = 0; column < m_columnCount; ++column)
        m_keys->cellChanged(id, column, row.record.field(column));
    m_rows.insert(m_rows.begin() + place, std::move(row));
    m_ids.insert(m_ids.begin() + place, id);
    if (!givenId)
        ++m_nextId;
    // With a given id, m_nextId stays as it was and this resize leaves the size unchanged.
    m_rowOfId.resize(m_nextId, -1);
    if (m_recording)
        m_recording->addedIds.push_back(id);
    // Only the rows from place on shifted down by one, so only their entries change.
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
    // One text that is not plain sends the whole batch through collation keys.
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
            // Keys are packed into one byte buffer; each pair records an offset and length,
            // because the buffer may reallocate while it grows.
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
    // The new rows are visited in sorted order, so each search can start from the last merge point
    // instead of the top.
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
        // Given ids are indexed by the row's original index, not its sorted position.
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
    // Rebuilt at full m_nextId size, so every new id gets an entry and ids not in the list read
    // -1.
    m_rowOfId.assign(m_nextId, -1);
    for (size_t row = 0; row < m_ids.size(); ++row)
        m_rowOfId[m_ids[row]] = static_cast<int>(row);
    emit wasReset();
}

void RecordList::replaceRecord(int row, TextRecord record)
{
    if (!isValidRow(row))
        return;
    // Noted before the change, so the step keeps the row as it was.
    noteChange(row);
    Row& stored = m_rows[static_cast<size_t>(row)];
    const quint32 id = m_ids[static_cast<size_t>(row)];
    // Only cells whose text differs reach the cache. The row keeps its place until the next sort.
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
        // Ids no longer in the list are skipped.
        const int row = rowOf(id);
        if (row >= 0)
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    // A single row gets its own remove signals; several rows are compacted under a reset.
    if (rows.size() == 1) {
        const int row = rows.front();
        emit rowAboutToBeRemoved(row);
        m_rowOfId[m_ids[static_cast<size_t>(row)]] = -1;
        m_rows.erase(m_rows.begin() + row);
        m_ids.erase(m_ids.begin() + row);
        for (size_t i = static_cast<size_t>(row); i < m_ids.size(); ++i)
            m_rowOfId[m_ids[i]] = static_cast<int>(i);
        // Keeps the search cursor within the shortened list.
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
    // Starts a fresh recording, discarding any earlier one that was not ended.
    m_recording = std::make_unique<Recording>();
    m_recording->countersBefore = counters();
}

void RecordList::noteChange(int row)
{
    if (!m_recording)
        return;
    const quint32 id = m_ids[static_cast<size_t>(row)];
    std::vector<int>& indexOfId = m_recording->changedIndexOfId;
    // Grown lazily, up to all ids handed out so far.
    if (indexOfId.size() <= id)
        indexOfId.resize(m_nextId, -1);
    // Only the first change of a row within a step is kept, so before is the state at the step's
    // start.
    if (indexOfId[id] >= 0)
        return;
    // A row added within the step is kept whole at its end.
    const std::vector<quint32>& added = m_recording->addedIds;
    // A row added in this step is stored whole by endStep(), so its changes need no version.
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
    // Moving the recording out ends recording before the rows are read.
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
    // Reverse order undoes later changes first. Rows no longer present are skipped.
    for (auto version = step.changed.rbegin(); version != step.changed.rend(); ++version) {
        const int row = rowOf(version->id);
        if (row < 0)
            continue;
        replaceRecord(row, version->before.record);
        replaceMarks(row, version->before.marks);
    }
    // Added rows go last, after the changed rows have been restored.
    removeIds(step.addedIds);
    restoreCounters(step.countersBefore);
}

void RecordList::redoStep(const Step& step)
{
    // One row uses insertSorted() so views see a single insert rather than a reset.
    if (step.added.size() == 1)
        insertSorted(step.added.front(), step.addedIds.front());
    else if (!step.added.empty())
        insertManySorted(step.added, step.addedIds);
    // The changes are applied after the additions, so rowOf() finds each id's current row.
    for (const Step::Version& version : step.changed) {
        const int row = rowOf(version.id);
        if (row < 0)
            continue;
        replaceRecord(row, version.after.record);
        replaceMarks(row, version.after.marks);
    }
    restoreCounters(step.countersAfter);
}
