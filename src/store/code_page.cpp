#include "store/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

constexpr const char* Name = "windows-1250";
constexpr char Unencodable = '?';

// The code points the code page holds, as the decoder maps its 256 bytes. ICU's encoder
// writes its own substitute (SUB, 0x1A) for anything else and cannot be told to use '?',
// so this set tells a real SUB apart from a substituted character.
class Repertoire
{
public:
    Repertoire()
    {
        QStringDecoder decoder(Name, QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            return;
        std::array<char, 256> bytes{};
        for (int i = 0; i < 256; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>(i);
        const QString chars = decoder(QByteArrayView(bytes.data(), 256));
        for (QChar c : chars)
            m_held[c.unicode() >> 6] |= quint64(1) << (c.unicode() & 63);
    }

    bool holds(char16_t c) const { return m_held[c >> 6] & (quint64(1) << (c & 63)); }

private:
    std::array<quint64, 65536 / 64> m_held{};
};

const Repertoire& repertoire()
{
    static const Repertoire held;
    return held;
}

// Slow path for text with characters outside the code page: runs the code page holds go
// through the encoder, everything else (a surrogate pair or a lone surrogate included)
// becomes one '?'.
QByteArray encodeReplacing(QStringView text)
{
    const Repertoire& held = repertoire();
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
    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return text.toLatin1(); // '?' for whatever Latin-1 cannot hold
    QByteArray out = encoder(text);
    if (!encoder.hasError())
        return out;
    return encodeReplacing(text);
}

} // namespace CodePage
