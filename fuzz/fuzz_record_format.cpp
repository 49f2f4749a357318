// Feeds arbitrary bytes to the record reader as a catalogue and as a client book: the text
// reader and the file reader (given the bytes in pieces of every size) must read the same,
// whatever is read must be written back to bytes that read the same, and the writer's
// straight-to-bytes path must give exactly what the text writer and the code page give.
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/record_file.h"
#include "store/record_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString written(const std::vector<TextRecord>& records, int fieldCount)
{
    QString out;
    for (const TextRecord& record : records)
        RecordFormat::append(out, record, fieldCount);
    return out;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The writer turns the quote an unquoted field may hold into an apostrophe.
bool sameAsWritten(QStringView read, QStringView reread)
{
    if (read.size() != reread.size())
        return false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QChar expected = read[i] == u'"' ? QChar(u'\'') : read[i];
        if (reread[i] != expected)
            return false;
    }
    return true;
}

void roundTrip(QByteArrayView bytes, const QString& text, int fieldCount, qsizetype piece)
{
    const RecordFormat::ReadResult first =
        RecordFormat::read(text, fieldCount, MediaRecord::MaxTitles);

    // The file reader, fed in pieces, reads what the text reader reads.
    const RecordFormat::ReadResult pieces =
        RecordFile::readInPieces(bytes, fieldCount, MediaRecord::MaxTitles, piece);
    check(pieces.records == first.records);
    check(pieces.stop == first.stop && pieces.strayText == first.strayText);
    check(first.damaged == (first.stop != RecordFormat::ReadStop::End || first.strayText));

    // Everything read came from the code page, so it encodes back without loss, and the
    // save's own encoder agrees with the text writer byte for byte.
    const QString out = written(first.records, fieldCount);
    const QByteArray encoded = CodePage::encode(out);
    check(CodePage::decode(encoded) == out);
    const QByteArray saved = RecordFile::encodeRecords(
        fieldCount, qsizetype(first.records.size()),
        [&](qsizetype i) -> const TextRecord& { return first.records[size_t(i)]; });
    check(saved == encoded);

    const RecordFormat::ReadResult second =
        RecordFormat::read(CodePage::decode(saved), fieldCount, MediaRecord::MaxTitles);
    check(!second.damaged);
    check(second.records.size() == first.records.size());
    for (size_t i = 0; i < first.records.size(); ++i) {
        check(second.records[i].fieldCount() == fieldCount);
        for (int f = 0; f < fieldCount; ++f)
            check(sameAsWritten(first.records[i].field(f), second.records[i].field(f)));
    }
    check(written(second.records, fieldCount) == out);

    // A record limit keeps a prefix of what an unlimited read gives.
    const RecordFormat::ReadResult limited = RecordFormat::read(text, fieldCount, 2);
    check(limited.records.size() == std::min<size_t>(first.records.size(), 2));
    check(limited.damaged == (first.damaged || first.records.size() > 2));
    for (size_t i = 0; i < limited.records.size(); ++i)
        check(limited.records[i] == first.records[i]);
}

bool holdsNul(const TextRecord& record, int fieldCount)
{
    for (int f = 0; f < fieldCount; ++f) {
        if (record.field(f).contains(QChar(0)))
            return true;
    }
    return false;
}

// Under the strict rules of the catalogue and the client book, both readers stop at the
// same damaged record, and nothing read holds a NUL.
void strictRead(QByteArrayView bytes, const QString& text, int fieldCount, qsizetype piece)
{
    const RecordFormat::ReadRules strict{true, 0};
    const RecordFormat::ReadResult first =
        RecordFormat::read(text, fieldCount, MediaRecord::MaxTitles, strict);
    const RecordFormat::ReadResult pieces =
        RecordFile::readInPieces(bytes, fieldCount, MediaRecord::MaxTitles, piece, strict);
    check(pieces.records == first.records);
    check(pieces.stop == first.stop && pieces.damage == first.damage &&
          pieces.damageOffset == first.damageOffset);
    check((first.stop == RecordFormat::ReadStop::Damaged) ==
          (first.damage != RecordFormat::Damage::None));
    for (const TextRecord& record : first.records)
        check(!holdsNul(record, fieldCount));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = CodePage::decode(bytes);
    // Pieces of many sizes, so that every delimiter meets a piece's end somewhere; not so
    // small that reading again from a long record's start would dominate.
    const qsizetype piece = size > 0 ? 32 + qsizetype(data[0]) * 16 : 32;
    roundTrip(bytes, text, 22, piece);
    roundTrip(bytes, text, 8, piece + 7);
    strictRead(bytes, text, 22, piece);
    strictRead(bytes, text, 8, piece + 7);
    return 0;
}
