/*
 * Keeps per-column sort data in step with edits and the locale. A change of locale name clears
 * every column and builds a new collator. An edited cell ends the column's digits-only shortcut or
 * drops its own key. Compaction rewrites a column's bytes without the dropped keys.
 */
#include "store/sort_key_cache.h"

bool SortKeyCache::isPlainDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void SortKeyCache::clear()
{
    for (Column& column : m_columns)
        column = Column();
    m_localeName.clear();
}

void SortKeyCache::followLocale()
{
    const QString name = QLocale().bcp47Name();
    if (name == m_localeName && m_collator)
        return;
    clear();
    m_localeName = name;
    m_collator.emplace(QLocale());
}

void SortKeyCache::cellChanged(quint32 id, int column, QStringView text)
{
    Column& keys = m_columns[static_cast<size_t>(column)];
    keys.ranksValid = false;
    if (!keys.ready)
        return;
    // One non-digit cell ends the code-unit shortcut for the whole column, which then needs keys,
    // made when sorting asks for them.
    if (keys.plain && !isPlainDigits(text)) {
        keys.plain = false;
    } else if (!keys.plain && id < keys.keys.size()) {
        keys.unused += keys.keys[id].size;
        keys.keys[id] = {};
    }
}

void SortKeyCache::dropUnused(Column& keys)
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
