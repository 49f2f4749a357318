#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Every file of the program is Windows-1250 text. Characters the code page cannot hold
// are written as '?'.
namespace CodePage {
QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// The code page as ICU decodes it, one UTF-16 unit a byte, taken from ICU once at start.
// Null when ICU is missing or the code page does not decode byte by byte; callers then go
// through decode() and encode(), which fall back to ICU's converters.
struct Table
{
    std::array<char16_t, 256> chars;  // the character of each byte
    std::array<quint16, 65536> bytes; // byte + 1 of each character held, else 0
    // True when encoding through bytes gives what ICU's encoder gives (with '?' for what
    // the code page lacks).
    bool encodes = false;
    // True when only the bytes of '"', ',', CR, LF and blank decode to those characters,
    // so the record reader may find fields in the bytes before decoding them.
    bool asciiDelimiters = false;
    // True when bytes 0 to 127 decode to U+0000 to U+007F, so runs of them may be widened
    // and narrowed sixteen at a time.
    bool asciiSame = false;
};
const Table* table();

// Decodes through the table into to, which has room for bytes.size() units.
inline void decodeInto(const Table& table, QByteArrayView bytes, char16_t* to)
{
    const auto* from = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = from + bytes.size();
#ifdef __SSE2__
    if (table.asciiSame) {
        // Most of the text is ASCII: sixteen bytes widened at once up to the first other.
        const __m128i zero = _mm_setzero_si128();
        while (end - from >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(block, zero));
            const unsigned high = unsigned(_mm_movemask_epi8(block));
            const int ascii = high ? std::countr_zero(high) : 16;
            from += ascii;
            to += ascii;
            if (ascii < 16)
                *to++ = table.chars[*from++];
        }
    }
#endif
    while (from != end)
        *to++ = table.chars[*from++];
}
} // namespace CodePage
