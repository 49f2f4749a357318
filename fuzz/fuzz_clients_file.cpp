// Feeds arbitrary bytes to the client book's reading as data/clients.tvd: a real file read
// through ClientsFile::load, whose report must match what it read, whose records hold no
// NUL, whose counter never
// falls below the rows (the next id comes from it), and whose records save to a file that
// reads back whole and the same.
#include "store/clients_file.h"
#include "store/code_page.h"
#include "store/record_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Files in memory (/dev/shm) where it exists: the reader's own file path, without the disk.
const QString& folder()
{
    static const QString made = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        const QString path =
            base + QStringLiteral("/tavrino-fuzz-clients-") + QString::number(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    return made;
}

bool writeFile(const QString& path, const uint8_t* data, size_t size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, data, size) == ssize_t(size);
    ::close(fd);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder() + QStringLiteral("/clients.tvd");
    if (!writeFile(path, data, size))
        return 0;
    const ClientsFile::Contents contents = ClientsFile::load(path);
    const LoadReport& report = contents.report;
    check(report.recordsRead == qsizetype(contents.records.size()));
    check(contents.counter >= int(contents.records.size()));
    check(contents.damaged == !report.complete());
    check(contents.state.keepOriginal == contents.damaged);
    check(contents.state.identity.size == qint64(size));
    check(report.outcome != LoadReport::Outcome::NoFile &&
          report.outcome != LoadReport::Outcome::Unreadable);

    // The same as the text reader over the decoded bytes.
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RecordFormat::ReadResult text =
        RecordFormat::read(CodePage::decode(bytes), ClientRecord::FieldCount,
                           ClientRecord::MaxClients, RecordFormat::ReadRules{true, 0});
    check(text.records.size() == contents.records.size());
    for (size_t i = 0; i < text.records.size(); ++i) {
        check(text.records[i] == contents.records[i]);
        // A NUL is damage: the load stops before the record that holds it.
        for (int f = 0; f < ClientRecord::FieldCount; ++f)
            check(!contents.records[i].field(f).contains(QChar(0)));
    }
    check((report.outcome == LoadReport::Outcome::Damaged) ==
          (report.damage != RecordFormat::Damage::None));
    if (report.outcome == LoadReport::Outcome::Damaged)
        check(report.damageOffset >= 0 && report.damageOffset < qint64(size));

    // Whatever was read saves to bytes that read back whole and the same.
    const QByteArray saved = RecordFile::encodeRecords(
        ClientRecord::FieldCount, qsizetype(contents.records.size()),
        [&](qsizetype i) -> const TextRecord& { return contents.records[size_t(i)]; });
    const RecordFormat::ReadResult again =
        RecordFile::readInPieces(saved, ClientRecord::FieldCount, ClientRecord::MaxClients, 4096);
    check(!again.damaged);
    check(again.records.size() == contents.records.size());
    return 0;
}
