#include "store/csv_file.h"

#include "store/code_page.h"
#include "store/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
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
    result.bytes = file.read(maxBytes + 1);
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
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == 0)
            return ReadError::Binary;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        blank = false;
        // A form feed or an end-of-file mark now and then is still text.
        if (c < 0x20 && c != '\f' && c != 0x1A)
            ++controls;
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
    return decode(bytes, Encoding::Utf8).hadInvalidBytes ? Encoding::Windows1250 : Encoding::Utf8;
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
