#include "store/csv_file.h"

#include "store/code_page.h"
#include "store/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <vector>

namespace CsvFile {
namespace {

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
constexpr char Utf16LeMark[] = "\xFF\xFE";
constexpr char Utf16BeMark[] = "\xFE\xFF";

bool startsWith(QByteArrayView bytes, const char* mark)
{
    return bytes.startsWith(QByteArrayView(mark));
}

bool isUtf16(QByteArrayView bytes)
{
    return startsWith(bytes, Utf16LeMark) || startsWith(bytes, Utf16BeMark);
}

} // namespace

QString text(const QStringList& headers, qsizetype count,
             const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    QString out;
    CsvFormat::appendRow(out, headers);
    std::vector<QStringView> fields;
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
        fields.resize(static_cast<size_t>(record.fieldCount()));
        for (int f = 0; f < record.fieldCount(); ++f)
            fields[static_cast<size_t>(f)] = record.field(f);
        CsvFormat::appendRow(out, fields);
    }
    return out;
}

QByteArray encode(QStringView text, Encoding encoding)
{
    if (encoding == Encoding::Windows1250)
        return CodePage::encode(text);
    QByteArray bytes(Utf8Mark);
    bytes += text.toUtf8();
    return bytes;
}

FileResult write(const QString& path, Encoding encoding, const QStringList& headers,
                 qsizetype count, const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    return RecordFile::writeBytes(path, encode(text(headers, count, recordAt), encoding));
}

Bytes readBytes(const QString& path, qint64 maxBytes)
{
    Bytes result;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.error = ReadError::NotRegularFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = ReadError::CannotOpen;
        result.reason = file.errorString();
        return result;
    }
    // The size the file has now, not what the folder listing said a moment ago; reading one
    // byte more than allowed tells a file that grows meanwhile.
    if (file.size() > maxBytes) {
        result.error = ReadError::TooLarge;
        return result;
    }
    // Room for the size it has and one byte more: asked for the limit, read() would
    // set aside that much memory first.
    result.bytes.resize(qsizetype(file.size()) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled > maxBytes)
                break;
            result.bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, 2 * qint64(filled))));
        }
        const qint64 got = file.read(result.bytes.data() + filled, result.bytes.size() - filled);
        if (got <= 0)
            break;
        filled += qsizetype(got);
    }
    result.bytes.truncate(filled);
    if (result.bytes.size() > maxBytes) {
        result.bytes.clear();
        result.error = ReadError::TooLarge;
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.error = ReadError::CannotOpen;
        result.reason = file.errorString();
        return result;
    }
    result.error = checkText(result.bytes);
    if (result.error != ReadError::None)
        result.bytes.clear();
    return result;
}

ReadError checkText(QByteArrayView bytes)
{
    if (isUtf16(bytes)) {
        // Zero bytes are half of its text; its characters tell.
        const QString text = decode(bytes, Encoding::Utf16).text;
        if (text.trimmed().isEmpty())
            return ReadError::Empty;
        return text.contains(QChar(0)) ? ReadError::Binary : ReadError::None;
    }
    if (startsWith(bytes, Utf8Mark))
        bytes = bytes.sliced(3);
    qsizetype controls = 0;
    bool blank = true;
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = from + bytes.size();
    const auto look = [&controls, &blank](unsigned char c) {
        if (c == 0)
            return false;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            return true;
        blank = false;
        // A form feed or an end-of-file mark now and then is still text.
        if (c < 0x20 && c != '\f' && c != 0x1A)
            ++controls;
        return true;
    };
#ifdef __SSE2__
    // Sixteen bytes at a time while none is a control code but a tab or a line end.
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (end - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int controlBytes =
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(block, lastControl), block));
        const int breaks = _mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, tab), _mm_cmpeq_epi8(block, lineFeed)),
                         _mm_cmpeq_epi8(block, carriageReturn)));
        if ((controlBytes & ~breaks) == 0) {
            blank = blank && (_mm_movemask_epi8(_mm_cmpeq_epi8(block, space)) | breaks) == 0xFFFF;
        } else {
            for (int i = 0; i < 16; ++i) {
                if (!look(from[i]))
                    return ReadError::Binary;
            }
        }
        from += 16;
    }
#endif
    for (; from != end; ++from) {
        if (!look(*from))
            return ReadError::Binary;
    }
    if (blank)
        return ReadError::Empty;
    return controls * 100 > bytes.size() ? ReadError::Binary : ReadError::None;
}

Encoding detectEncoding(QByteArrayView bytes)
{
    if (isUtf16(bytes))
        return Encoding::Utf16;
    if (startsWith(bytes, Utf8Mark))
        return Encoding::Utf8;
    // Only whether the bytes are UTF-8: the text itself is decoded once the encoding is known.
    return bytes.isValidUtf8() ? Encoding::Utf8 : Encoding::Windows1250;
}

Decoded decode(QByteArrayView bytes, Encoding encoding)
{
    Decoded result;
    switch (encoding) {
    case Encoding::Windows1250:
        // Every byte is a character of the code page, or at worst its own control code.
        result.text = CodePage::decode(bytes);
        return result;
    case Encoding::Utf8: {
        if (startsWith(bytes, Utf8Mark))
            bytes = bytes.sliced(3);
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        result.text = decoder(bytes);
        result.hadInvalidBytes = decoder.hasError();
        return result;
    }
    case Encoding::Utf16: {
        // Without a mark, little-endian as Windows writes it; the decoder drops the mark.
        QStringDecoder decoder(startsWith(bytes, Utf16BeMark) ? QStringConverter::Utf16BE
                                                              : QStringConverter::Utf16LE);
        result.text = decoder(bytes);
        result.hadInvalidBytes = decoder.hasError();
        if (result.text.startsWith(QChar(0xFEFF)))
            result.text.remove(0, 1);
        return result;
    }
    }
    return result;
}

} // namespace CsvFile
