#include "store/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

constexpr const char* Name = "windows-1250";
constexpr char Unencodable = '?';

// The code page as ICU maps it: each character's byte, from decoding all 256 bytes. When
// ICU's encoder gives those bytes back from their characters, the map encodes in its place:
// ICU spends about 2 ns a character, which made the conversion most of a catalogue's save,
// and the map gives the same bytes several times faster. ICU's encoder also writes its own
// substitute (SUB, 0x1A) for what the code page lacks and cannot be told to use '?', so the
// map also tells a real SUB apart from a substituted character.
class CodePageMap
{
public:
    CodePageMap()
    {
        QStringDecoder decoder(Name, QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            return;
        QByteArray bytes(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<char>(i);
        const QString chars = decoder(bytes);
        if (chars.size() != 256)
            return;
        for (int i = 0; i < 256; ++i)
            m_codes[chars[i].unicode()] = static_cast<quint16>(i + 1);

        QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
        const QByteArray back = encoder.isValid() ? QByteArray(encoder(chars)) : QByteArray();
        m_encodes = back == bytes && !encoder.hasError();
    }

    bool holds(char16_t c) const { return m_codes[c] != 0; }
    // True when encode() gives what ICU's encoder gives.
    bool encodes() const { return m_encodes; }

    QByteArray encode(QStringView text) const
    {
        QByteArray out(text.size(), Qt::Uninitialized);
        char* to = out.data();
        const char16_t* from = text.utf16();
        const char16_t* const end = from + text.size();
        while (from != end) {
            const char16_t c = *from++;
            if (const quint16 code = m_codes[c]) {
                *to++ = static_cast<char>(code - 1);
                continue;
            }
            // A surrogate pair, or a lone surrogate, is one character.
            *to++ = Unencodable;
            if (QChar::isHighSurrogate(c) && from != end && QChar::isLowSurrogate(*from))
                ++from;
        }
        out.truncate(to - out.constData());
        return out;
    }

private:
    std::array<quint16, 65536> m_codes{}; // byte + 1 for each character held, else 0
    bool m_encodes = false;
};

const CodePageMap& codePage()
{
    static const CodePageMap map;
    return map;
}

// Slow path for text with characters outside the code page: runs the code page holds go
// through the encoder, everything else (a surrogate pair or a lone surrogate included)
// becomes one '?'.
QByteArray encodeReplacing(QStringView text)
{
    const CodePageMap& held = codePage();
    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    const auto flushRun = [&] {
        if (i > runStart)
            out += QByteArray(encoder(text.sliced(runStart, i - runStart)));
    };
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (held.holds(c)) {
            ++i;
            continue;
        }
        flushRun();
        out += Unencodable;
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                          QChar::isLowSurrogate(text[i + 1].unicode());
        i += pair ? 2 : 1;
        runStart = i;
    }
    flushRun();
    return out;
}

} // namespace

namespace CodePage {

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(Name, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes); // a Qt without ICU: keep the bytes at least
    return decoder(bytes);
}

QByteArray encode(QStringView text)
{
    if (const CodePageMap& map = codePage(); map.encodes())
        return map.encode(text);
    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return text.toLatin1(); // '?' for whatever Latin-1 cannot hold
    QByteArray out = encoder(text);
    if (!encoder.hasError())
        return out;
    return encodeReplacing(text);
}

} // namespace CodePage
