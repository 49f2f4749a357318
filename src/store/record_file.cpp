#include "store/record_file.h"

#include "store/atomic_file.h"
#include "store/bounded_read.h"
#include "store/client_record.h"
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/record_list.h"
#include "store/record_parser.h"

#include <QFile>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <type_traits>
#include <vector>

namespace {

using RecordParsing::Parser;
using RecordParsing::Span;
using RecordParsing::Step;

// The file is read and parsed in pieces of this size, so the bytes stay in the cache from
// the read to the parse, and no buffer the size of the file is ever made: a fresh one of
// 10 MB costs more in page faults than reading into it.
constexpr qsizetype ReadPiece = qsizetype(256) * 1024;
// A save encodes into a buffer of this size and writes it whenever it is full.
constexpr qsizetype WritePiece = qsizetype(256) * 1024;

void noteUnreadable(LoadReport& report, FileState& state, const QString& path,
                    const FileError& error)
{
    report.error = error;
    if (error.systemCode == ENOENT) {
        struct stat status;
        // Nothing there, not even a dangling link: an empty list, nothing to tell.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            report.outcome = LoadReport::Outcome::NoFile;
            return;
        }
    }
    report.outcome = LoadReport::Outcome::Unreadable;
    state.identity = FileIdentity::ofPathStat(path);
    state.keepOriginal = state.identity.exists;
}

// How a read ended.
struct ReadEnd
{
    RecordFormat::ReadStop stop = RecordFormat::ReadStop::End;
    bool stray = false;
    RecordFormat::Damage damage = RecordFormat::Damage::None;
    qint64 damageOffset = -1;
};

LoadReport::Outcome outcomeOf(const ReadEnd& end)
{
    switch (end.stop) {
    case RecordFormat::ReadStop::CutShort:
        return LoadReport::Outcome::CutShort;
    case RecordFormat::ReadStop::RecordLimit:
        return LoadReport::Outcome::TooManyRecords;
    case RecordFormat::ReadStop::Damaged:
        return LoadReport::Outcome::Damaged;
    case RecordFormat::ReadStop::End:
        break;
    }
    return end.stray ? LoadReport::Outcome::StrayText : LoadReport::Outcome::Whole;
}

// A Row is an aggregate, which emplace_back cannot build before clang 15.
template <typename Record> void appendRecord(std::vector<Record>& records, TextRecord&& record)
{
    if constexpr (std::is_aggregate_v<Record>)
        records.push_back(Record{std::move(record), {}});
    else
        records.emplace_back(std::move(record));
}

// Without a code page that keeps the delimiters ASCII: the whole text through ICU, then
// the text reader.
template <typename Record>
void loadThroughText(BoundedRead::File& file, int fieldCount, qsizetype maxRecords,
                     const RecordFormat::ReadRules& rules, RecordFile::Loaded<Record>& loaded,
                     ReadEnd& end)
{
    QByteArray bytes(qsizetype(file.sizeAtOpen()) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
        if (got <= 0)
            break;
        filled += qsizetype(got);
    }
    bytes.truncate(filled);
    RecordFormat::ReadResult read =
        RecordFormat::read(CodePage::decode(bytes), fieldCount, maxRecords, rules);
    loaded.records.reserve(read.records.size());
    for (TextRecord& record : read.records)
        appendRecord(loaded.records, std::move(record));
    end.stop = read.stop;
    end.stray = read.strayText;
    end.damage = read.damage;
    end.damageOffset = read.damageOffset;
}

// Bytes in memory handed over a piece at a time, as a file would.
class MemorySource
{
public:
    MemorySource(QByteArrayView bytes, qsizetype piece) : m_bytes(bytes), m_piece(piece) {}
    qint64 sizeAtOpen() const { return m_bytes.size(); }
    qint64 read(char* to, qint64 size)
    {
        const qsizetype take = qsizetype(std::min<qint64>({size, m_piece, m_bytes.size() - m_at}));
        if (take > 0) // an empty view may have no data at all
            std::memcpy(to, m_bytes.data() + m_at, size_t(take));
        m_at += take;
        return take;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_piece;
    qsizetype m_at = 0;
};

// The bytes parsed as they come and each field decoded straight into its record.
template <typename Record, typename Source>
void loadThroughBytes(Source& file, const CodePage::Table& table, int fieldCount,
                      qsizetype maxRecords, const RecordFormat::ReadRules& rules,
                      RecordFile::Loaded<Record>& loaded, ReadEnd& end)
{
    const qint64 size = file.sizeAtOpen();
    // The writer spends at least three bytes a field and two a record.
    loaded.records.reserve(
        size_t(std::min<qint64>(maxRecords, size / (3 * qint64(fieldCount) + 1) + 1)));

    QByteArray buffer(qsizetype(std::min<qint64>(ReadPiece, size + 1)), Qt::Uninitialized);
    char* data = buffer.data();
    qsizetype begin = 0;
    qsizetype filled = 0;
    qint64 offset = 0; // of data[0] in the file
    bool atEnd = false;
    QVarLengthArray<Span<char>, 22> spans(fieldCount);
    QVarLengthArray<QByteArrayView, 22> fields(fieldCount);
    for (;;) {
        Parser<char> parser(data + begin, data + filled, atEnd, rules);
        Step step;
        while ((step = parser.skipBetweenRecords()) == Step::Record) {
            if (qsizetype(loaded.records.size()) >= maxRecords) {
                end.stop = RecordFormat::ReadStop::RecordLimit;
                // The rest only counts toward the file's hash.
                while (file.read(data, buffer.size()) > 0) {
                }
                return;
            }
            if ((step = parser.readRecord(spans.data(), fieldCount, end.stray)) != Step::Record)
                break;
            for (int i = 0; i < fieldCount; ++i)
                fields[i] = QByteArrayView(spans[i].begin, spans[i].size());
            appendRecord(loaded.records, TextRecord::fromCodePage(fields, table));
        }
        if (step == Step::End)
            return;
        if (step == Step::CutShort) {
            end.stop = RecordFormat::ReadStop::CutShort;
            return;
        }
        if (step == Step::Damaged) {
            end.stop = RecordFormat::ReadStop::Damaged;
            end.damage = parser.damage();
            end.damageOffset = offset + (parser.pos() - data);
            // The rest only counts toward the file's hash.
            while (file.read(data, buffer.size()) > 0) {
            }
            return;
        }
        // The record begun at the parser's position goes on in the bytes not read yet.
        begin = parser.pos() - data;
        std::memmove(data, data + begin, size_t(filled - begin));
        filled -= begin;
        offset += begin;
        begin = 0;
        if (filled == buffer.size()) {
            buffer.resize(buffer.size() * 2);
            data = buffer.data();
        }
        const qint64 got = file.read(data + filled, buffer.size() - filled);
        if (got < 0)
            return; // the caller reports file.error()
        atEnd = got == 0;
        filled += qsizetype(got);
    }
}

// Encodes records straight into bytes through the code page's table.
class RecordEncoder
{
public:
    // Room an encoded record may use past its end, for copies in whole blocks.
    static constexpr qsizetype Slack = 16;

    explicit RecordEncoder(const CodePage::Table& table) : m_bytes(fieldBytes(table)) {}

    // Encodes into to, which has room for the record's text, its quotes, commas and CR LF,
    // and Slack bytes more; returns the end.
    char* encode(char* to, const TextRecord& record, int fieldCount)
    {
        if (fieldCount > 0 && record.fieldCount() >= fieldCount) {
            if (char* const end = encodeWhole(to, record, fieldCount))
                return end;
        }
        for (int i = 0; i < fieldCount; ++i) {
            if (i > 0)
                *to++ = ',';
            *to++ = '"';
            to = encodeField(to, record.field(i));
            *to++ = '"';
        }
        *to++ = '\r';
        *to++ = '\n';
        return to;
    }

private:
    // Most fields are a few characters long, so field by field the steps around each field
    // cost more than its characters: the whole text is narrowed in one pass instead, then
    // laid out between the quotes and commas. nullptr for a record with a surrogate, whose
    // units and bytes no longer line up.
    char* encodeWhole(char* to, const TextRecord& record, int fieldCount)
    {
        const QStringView text = record.text().first(record.fieldEnd(fieldCount - 1));
        if (qsizetype(m_narrowed.size()) < text.size() + Slack)
            m_narrowed.resize(size_t(text.size() + Slack));
        if (!narrow(m_narrowed.data(), text))
            return nullptr;
        const char* const narrowed = m_narrowed.data();
        quint32 begin = 0;
        for (int i = 0; i < fieldCount; ++i) {
            const quint32 end = record.fieldEnd(i);
            *to++ = '"';
            // In blocks of sixteen, over the slack both buffers have.
            for (quint32 at = begin; at < end; at += 16)
                std::memcpy(to + (at - begin), narrowed + at, 16);
            to += end - begin;
            *to++ = '"';
            *to++ = ',';
            begin = end;
        }
        to[-1] = '\r';
        *to++ = '\n';
        return to;
    }

    // Each unit of text through the table; false at a surrogate. Czech text has a letter
    // beyond ASCII every few characters, which no branch predicts: every unit is looked up.
    bool narrow(char* to, QStringView text) const
    {
        const char16_t* from = text.utf16();
        const char16_t* const end = from + text.size();
#ifdef __SSE2__
        const __m128i surrogateBits = _mm_set1_epi16(short(0xF800));
        const __m128i surrogate = _mm_set1_epi16(short(0xD800));
        while (end - from >= 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            if (_mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_and_si128(block, surrogateBits), surrogate)) != 0)
                return false;
            for (int k = 0; k < 8; ++k)
                to[k] = m_bytes[from[k]];
            from += 8;
            to += 8;
        }
#endif
        for (; from != end; ++from) {
            if (QChar::isSurrogate(*from))
                return false;
            *to++ = m_bytes[*from];
        }
        return true;
    }

    // Unit by unit, a surrogate pair (or a lone surrogate) counting as one character.
    char* encodeField(char* to, QStringView field) const
    {
        const char16_t* from = field.utf16();
        const char16_t* const end = from + field.size();
        while (from != end) {
            const char16_t c = *from++;
            if (QChar::isSurrogate(c)) {
                *to++ = '?';
                if (QChar::isHighSurrogate(c) && from != end && QChar::isLowSurrogate(*from))
                    ++from;
            } else {
                *to++ = m_bytes[c];
            }
        }
        return to;
    }

    // Each unit's byte in a field: the code page's, an apostrophe for a quote, '?' for what
    // the code page lacks. Surrogates never get here.
    static const std::array<char, 65536>& fieldBytes(const CodePage::Table& table)
    {
        static const std::array<char, 65536> made = [&table] {
            std::array<char, 65536> bytes;
            for (size_t c = 0; c < bytes.size(); ++c)
                bytes[c] = table.bytes[c] ? char(table.bytes[c] - 1) : '?';
            bytes[u'"'] = char(table.bytes[u'\''] - 1);
            return bytes;
        }();
        return made;
    }

    const std::array<char, 65536>& m_bytes;
    std::vector<char> m_narrowed; // the record being encoded, before its quotes and commas
};

template <typename Sink>
bool writeEncoded(Sink& file, const CodePage::Table& table, int fieldCount, qsizetype count,
                  const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    RecordEncoder encoder(table);
    // Grown as needed up to a piece, so a small file costs no large buffer.
    QByteArray buffer;
    qsizetype used = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
        // Never more bytes than UTF-16 units: the fields, quotes, commas and CR LF, and
        // the slack the encoder may write past them.
        const qsizetype most = record.textSize() +
                               (fieldCount > 0 ? 3 * qsizetype(fieldCount) + 1 : 2) +
                               RecordEncoder::Slack;
        if (used + most > buffer.size()) {
            if (buffer.size() >= WritePiece) {
                if (!file.write(buffer.constData(), used))
                    return false;
                used = 0;
            }
            if (used + most > buffer.size()) {
                buffer.resize(std::max(
                    {used + most, std::min(buffer.size() * 2, WritePiece), qsizetype(1024)}));
            }
        }
        char* start = buffer.data() + used;
        used += encoder.encode(start, record, fieldCount) - start;
    }
    return file.write(buffer.constData(), used);
}

// Without the table: records as text in pieces that end at record ends, through ICU.
template <typename Sink>
bool writeThroughText(Sink& file, int fieldCount, qsizetype count,
                      const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    QString piece;
    for (qsizetype i = 0; i < count; ++i) {
        RecordFormat::append(piece, recordAt(i), fieldCount);
        if (piece.size() >= WritePiece || i + 1 == count) {
            const QByteArray bytes = CodePage::encode(piece);
            if (!file.write(bytes.constData(), bytes.size()))
                return false;
            piece.resize(0);
        }
    }
    return true;
}

struct MemorySink
{
    QByteArray bytes;
    bool write(const char* data, qsizetype size)
    {
        bytes.append(data, size);
        return true;
    }
};

} // namespace

namespace RecordFile {

template <typename Record>
Loaded<Record> loadAs(const QString& path, int fieldCount, qsizetype maxRecords,
                      const RecordFormat::ReadRules& rules)
{
    Loaded<Record> loaded;
    loaded.report.path = path;
    loaded.report.limit = maxRecords;
    BoundedRead::File file;
    if (!file.open(path, BoundedRead::RecordFileCap)) {
        noteUnreadable(loaded.report, loaded.state, path, file.error());
        loaded.damaged = !loaded.report.complete();
        return loaded;
    }

    ReadEnd end;
    if (fieldCount > 0) {
        const CodePage::Table* table = CodePage::table();
        if (table && table->asciiDelimiters)
            loadThroughBytes(file, *table, fieldCount, maxRecords, rules, loaded, end);
        else
            loadThroughText(file, fieldCount, maxRecords, rules, loaded, end);
    }

    loaded.report.recordsRead = qsizetype(loaded.records.size());
    if (!file.error().ok()) {
        // Failed part way (an I/O error, or grown past the cap): what was read stays.
        loaded.report.outcome = LoadReport::Outcome::Unreadable;
        loaded.report.error = file.error();
        loaded.state.identity = FileIdentity::ofPathStat(path);
    } else {
        loaded.report.outcome = outcomeOf(end);
        loaded.report.damage = end.damage;
        loaded.report.damageOffset = end.damageOffset;
        loaded.state.identity = file.identity();
    }
    loaded.damaged = !loaded.report.complete();
    loaded.state.keepOriginal = loaded.damaged;
    return loaded;
}

template Loaded<TextRecord> loadAs<TextRecord>(const QString&, int, qsizetype,
                                               const RecordFormat::ReadRules&);
template Loaded<MediaRecord> loadAs<MediaRecord>(const QString&, int, qsizetype,
                                                 const RecordFormat::ReadRules&);
template Loaded<ClientRecord> loadAs<ClientRecord>(const QString&, int, qsizetype,
                                                   const RecordFormat::ReadRules&);
template Loaded<RecordList::Row> loadAs<RecordList::Row>(const QString&, int, qsizetype,
                                                         const RecordFormat::ReadRules&);

FileResult save(const QString& path, int fieldCount, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt,
                const SaveOptions& options)
{
    AtomicFile file(path, {options.basis, options.overwriteChanged, true});
    if (!file.open())
        return file.result();
    const CodePage::Table* table = CodePage::table();
    const bool written = table && table->encodes
                             ? writeEncoded(file, *table, fieldCount, count, recordAt)
                             : writeThroughText(file, fieldCount, count, recordAt);
    if (!written)
        return file.result();
    return file.commit();
}

RecordFormat::ReadResult readInPieces(QByteArrayView bytes, int fieldCount, qsizetype maxRecords,
                                      qsizetype piece, const RecordFormat::ReadRules& rules)
{
    RecordFormat::ReadResult result;
    const CodePage::Table* table = CodePage::table();
    if (!table || !table->asciiDelimiters || fieldCount <= 0 || piece <= 0)
        return RecordFormat::read(CodePage::decode(bytes), fieldCount, maxRecords, rules);
    MemorySource source(bytes, piece);
    Loaded<TextRecord> loaded;
    ReadEnd end;
    loadThroughBytes(source, *table, fieldCount, maxRecords, rules, loaded, end);
    result.records = std::move(loaded.records);
    result.stop = end.stop;
    result.strayText = end.stray;
    result.damage = end.damage;
    result.damageOffset = qsizetype(end.damageOffset);
    result.damaged = result.stop != RecordFormat::ReadStop::End || result.strayText;
    return result;
}

QByteArray encodeRecords(int fieldCount, qsizetype count,
                         const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    MemorySink sink;
    const CodePage::Table* table = CodePage::table();
    if (table && table->encodes)
        writeEncoded(sink, *table, fieldCount, count, recordAt);
    else
        writeThroughText(sink, fieldCount, count, recordAt);
    return sink.bytes;
}

FileResult writeText(const QString& path, QStringView text)
{
    return writeBytes(path, CodePage::encode(text));
}

FileResult writeBytes(const QString& path, const QByteArray& bytes)
{
    AtomicFile file(path);
    if (!file.open() || !file.write(bytes))
        return file.result();
    return file.commit();
}

FileResult saveAtMost(const QString& path, int fieldCount, qsizetype maxRecords,
                      FileError::Kind tooMany, qsizetype count,
                      const std::function<const TextRecord&(qsizetype)>& recordAt,
                      const SaveOptions& options)
{
    if (count > maxRecords) {
        FileError error = FileError::of(tooMany);
        error.amount = count;
        error.limit = maxRecords;
        return FileResult::failure(path, std::move(error));
    }
    return save(path, fieldCount, qMax<qsizetype>(count, 0), recordAt, options);
}

} // namespace RecordFile
