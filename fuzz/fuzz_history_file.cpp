// Feeds arbitrary bytes to the history reader as data/history.csv: it never crashes, every
// line is either an event or counted as unreadable, and every event it reads is written
// back as the same line.
#include "history/history_file.h"
#include "history/history_log.h"

#include <QTimeZone>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const HistoryLog log = HistoryLog::parse(bytes);
    if (log.size() + log.unreadableLines() > bytes.count('\n') + 1)
        std::abort();
    for (qsizetype event = 0; event < log.size(); ++event) {
        HistoryEvent written;
        written.kind = log.kind(event);
        written.number = log.text(event, HistoryColumn::Number);
        written.title = log.text(event, HistoryColumn::Title);
        written.clientId = log.text(event, HistoryColumn::ClientId);
        written.name = log.text(event, HistoryColumn::Name);
        written.contact = log.text(event, HistoryColumn::Contact);
        written.lentDate = log.text(event, HistoryColumn::LentDate);
        written.lentUntil = log.text(event, HistoryColumn::LentUntil);
        // Read back, the line gives the same event at the same moment.
        const QDateTime time =
            QDateTime::fromSecsSinceEpoch(log.utcSeconds(event), QTimeZone::utc());
        const HistoryLog again = HistoryLog::parse(HistoryFile::lines({written}, time));
        if (again.size() != 1 || again.kind(0) != written.kind ||
            again.utcSeconds(0) != log.utcSeconds(event))
            std::abort();
        for (int column = int(HistoryColumn::Number); column < HistoryEvents::ColumnCount;
             ++column) {
            const auto c = static_cast<HistoryColumn>(column);
            // The writer turns a carriage return, which the reader leaves inside a line,
            // into a blank; nothing else changes.
            QByteArray read = log.field(event, c).toByteArray();
            read.replace('\r', ' ');
            if (again.field(0, c) != QByteArrayView(read))
                std::abort();
        }
    }
    return 0;
}
