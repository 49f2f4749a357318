#pragma once

#include "store/sort_collator.h"

#include <QLocale>
#include <QStringView>
#include <algorithm>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

// What sorting needs of each column, kept by row id so that it survives the moves of the
// rows: the collation key of every cell, made when first needed, and the rank of every row
// in the column's order, made by the first sort. A changed cell drops its key and the ranks;
// a direction flip or a return to an earlier column then sorts plain integers.
class SortKeyCache final
{
public:
    explicit SortKeyCache(int columns) : m_columns(static_cast<size_t>(columns)) {}

    // Digits have their own primary weights in every collation and no contractions, so
    // texts of ASCII digits alone collate in the order of their code units.
    static bool isPlainDigits(QStringView text);

    void clear();
    // Drops everything made for another collation: the user's locale may have changed.
    void followLocale();
    // The cell of the row id changed, or the id is new.
    void cellChanged(quint32 id, int column, QStringView text);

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
    static void dropUnused(Column& keys);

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
