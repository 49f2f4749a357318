/*
 * Opens an ICU collator from a locale and turns texts into sort keys appended to a caller's byte
 * vector. Copying clones the collator so that each thread can own one, and moving or assigning
 * hands the pointer over. With no collator, in the C locale or after a failed open or clone, a key
 * is the text's UTF-8 plus a zero byte.
 */
#include "store/sort_collator.h"

#include <cstring>
#include <unicode/ucol.h>
#include <utility>

SortCollator::SortCollator(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return;
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes locale ids with underscores, so de-CH becomes de_CH.
    const QByteArray name = locale.bcp47Name().replace(u'-', u'_').toLatin1();
    m_collator = ucol_open(name.constData(), &status);
    // On failure the object stays usable and falls back to UTF-8 keys.
    if (U_FAILURE(status)) {
        m_collator = nullptr;
        return;
    }
    // QCollator's defaults: case and accents count, numbers and punctuation as text.
    ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(m_collator, UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH, &status);
    ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(m_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
}

SortCollator::SortCollator(const SortCollator& other)
{
    if (!other.m_collator)
        return;
    UErrorCode status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
    m_collator = ucol_clone(other.m_collator, &status);
#else
    m_collator = ucol_safeClone(other.m_collator, nullptr, nullptr, &status);
#endif
    if (U_FAILURE(status))
        m_collator = nullptr;
}

SortCollator::SortCollator(SortCollator&& other) noexcept
    : m_collator(std::exchange(other.m_collator, nullptr))
{
}

// Taking other by value serves as both copy and move assignment: the old collator leaves with
// other and is closed when other is destroyed.
SortCollator& SortCollator::operator=(SortCollator other) noexcept
{
    std::swap(m_collator, other.m_collator);
    return *this;
}

SortCollator::~SortCollator()
{
    if (m_collator)
        ucol_close(m_collator);
}

quint32 SortCollator::appendKey(QStringView text, std::vector<char>& keys) const
{
    const size_t at = keys.size();
    if (!m_collator) {
        const QByteArray utf8 = text.toUtf8();
        keys.insert(keys.end(), utf8.begin(), utf8.end());
        keys.push_back('\0'); // so that no key is empty
        return quint32(keys.size() - at);
    }
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = int32_t(text.size());
    // Most keys fit here; the rest are made again at their size.
    uint8_t buffer[512];
    // ucol_getSortKey returns the full key size even when the buffer is too small, so a larger
    // result means the key is made a second time, straight into keys at its final size.
    const int32_t size = ucol_getSortKey(m_collator, units, length, buffer, sizeof buffer);
    if (size <= int32_t(sizeof buffer)) {
        keys.insert(keys.end(), buffer, buffer + size);
    } else {
        keys.resize(at + size_t(size));
        ucol_getSortKey(m_collator, units, length, reinterpret_cast<uint8_t*>(keys.data() + at),
                        size);
    }
    return quint32(keys.size() - at);
}
