// Feeds arbitrary bytes to the record reader as a catalogue and as a client book, and
// checks that whatever it reads is written back to a text that reads the same.
#include "store/code_page.h"
#include "store/media_record.h"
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

void roundTrip(QStringView text, int fieldCount)
{
    const RecordFormat::ReadResult first =
        RecordFormat::read(text, fieldCount, MediaRecord::MaxTitles);
    const QString out = written(first.records, fieldCount);

    // Everything read came from the code page, so it encodes back without loss.
    const QByteArray bytes = CodePage::encode(out);
    check(CodePage::decode(bytes) == out);

    const RecordFormat::ReadResult second =
        RecordFormat::read(CodePage::decode(bytes), fieldCount, MediaRecord::MaxTitles);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        CodePage::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    roundTrip(text, 22);
    roundTrip(text, 8);
    return 0;
}
