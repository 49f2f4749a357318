#include "store/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>

namespace {

constexpr const char* Name = "windows-1250";
constexpr char Unencodable = '?';

// The code page as ICU maps it, from decoding all 256 bytes. Going through the table
// instead of ICU's converters gives the same characters several times faster (ICU spends
// about 2 ns a character either way, which made the conversion most of a load and a save).
// ICU's encoder also writes its own substitute (SUB, 0x1A) for what the code page lacks and
// cannot be told to use '?', so the table also tells a real SUB apart from a substitute.
std::unique_ptr<CodePage::Table> makeTable()
{
    QStringDecoder decoder(Name, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return nullptr;
    QByteArray bytes(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<char>(i);
    const QString chars = decoder(bytes);
    if (chars.size() != 256 || decoder.hasError())
        return nullptr;
    auto table = std::make_unique<CodePage::Table>();
    table->bytes.fill(0);
    for (int i = 0; i < 256; ++i) {
        const char16_t c = chars[i].unicode();
        // One unit a byte and no two bytes one character, or the table cannot stand in.
        if (QChar::isSurrogate(c) || table->bytes[c] != 0)
            return nullptr;
        table->chars[size_t(i)] = c;
        table->bytes[c] = static_cast<quint16>(i + 1);
    }

    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    const QByteArray back = encoder.isValid() ? QByteArray(encoder(chars)) : QByteArray();
    table->encodes = back == bytes && !encoder.hasError();

    table->asciiSame = true;
    for (int i = 0; i < 128; ++i) {
        if (table->chars[size_t(i)] != char16_t(i))
            table->asciiSame = false;
    }
    table->asciiDelimiters = true;
    for (const char16_t delimiter : {u'"', u',', u'\r', u'\n', u' '}) {
        if (table->bytes[delimiter] != delimiter + 1)
            table->asciiDelimiters = false;
    }
    return table;
}

// Slow path for text with characters outside the code page: runs the code page holds go
// through the encoder, everything else (a surrogate pair or a lone surrogate included)
// becomes one '?'.
QByteArray encodeReplacing(QStringView text, const CodePage::Table* held)
{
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
        if (held && held->bytes[c] != 0) {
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

QByteArray encodeByTable(const CodePage::Table& table, QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    const char16_t* from = text.utf16();
    const char16_t* const end = from + text.size();
    while (from != end) {
        const char16_t c = *from++;
        if (const quint16 code = table.bytes[c]) {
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

} // namespace

namespace CodePage {

const Table* table()
{
    static const std::unique_ptr<Table> made = makeTable();
    return made.get();
}

QString decode(QByteArrayView bytes)
{
    if (const Table* held = table()) {
        QString text(bytes.size(), Qt::Uninitialized);
        decodeInto(*held, bytes, reinterpret_cast<char16_t*>(text.data()));
        return text;
    }
    QStringDecoder decoder(Name, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes); // a Qt without ICU: keep the bytes at least
    return decoder(bytes);
}

QByteArray encode(QStringView text)
{
    const Table* held = table();
    if (held && held->encodes)
        return encodeByTable(*held, text);
    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return text.toLatin1(); // '?' for whatever Latin-1 cannot hold
    QByteArray out = encoder(text);
    if (!encoder.hasError())
        return out;
    return encodeReplacing(text, held);
}

} // namespace CodePage
