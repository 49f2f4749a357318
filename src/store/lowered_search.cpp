#include "store/lowered_search.h"

#include <QChar>
#include <QString>

namespace {

// Lower case of one UTF-16 unit in the BMP; surrogates and the one character whose lower
// case is two characters are left to QString::toLower() by the caller.
inline char16_t lowered(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
    return QChar::toLower(c);
}

// Characters this comparison cannot take one unit at a time.
inline bool needsFullMapping(char16_t c)
{
    return QChar::isSurrogate(c) || c == 0x0130; // İ lowers to "i" and a combining dot
}

bool containsSlowly(QStringView text, QStringView loweredNeedle)
{
    return text.toString().toLower().contains(loweredNeedle);
}

} // namespace

bool containsLowered(QStringView text, QStringView loweredNeedle)
{
    const qsizetype n = loweredNeedle.size();
    if (n == 0)
        return true;
    const char16_t* needle = loweredNeedle.utf16();
    const char16_t* begin = text.utf16();
    const qsizetype size = text.size();
    const char16_t first = needle[0];
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = begin[i];
        if (needsFullMapping(c))
            return containsSlowly(text, loweredNeedle);
        if (lowered(c) != first)
            continue;
        if (size - i < n) {
            // Too short for a match; only the rest needs checking for what the fast path
            // cannot compare.
            for (qsizetype j = i + 1; j < size; ++j) {
                if (needsFullMapping(begin[j]))
                    return containsSlowly(text, loweredNeedle);
            }
            return false;
        }
        qsizetype k = 1;
        while (k < n) {
            const char16_t d = begin[i + k];
            if (needsFullMapping(d))
                return containsSlowly(text, loweredNeedle);
            if (lowered(d) != needle[k])
                break;
            ++k;
        }
        if (k == n)
            return true;
    }
    return false;
}
