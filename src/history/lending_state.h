#pragma once

#include "history/history_event.h"
#include "store/text_record.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The lending and reservation fields of every title as the catalogue file last held them,
// by title number. Comparing the titles with it at a save tells which events the save
// records: a change made and taken back before the save records nothing.
class LendingState final
{
public:
    using RecordAt = std::function<const TextRecord&(qsizetype)>;

    // Forgets what it held and takes the titles' fields (after reading or saving a file).
    void take(qsizetype count, const RecordAt& recordAt);
    // The events that turn the fields held into the titles', in the titles' order: for each
    // title first what ended (return, cancel), then what began (lend, reserve), then what
    // changed while it went on.
    QList<HistoryEvent> events(qsizetype count, const RecordAt& recordAt) const;
    // Takes the fields of the titles the events name, after they were recorded.
    void apply(const QList<HistoryEvent>& events, qsizetype count, const RecordAt& recordAt);

private:
    // lentDate, lentUntil, lentClientId, lentTo, lentContact, reservedDate,
    // reservedClientId, reservedFor, reservedContact; then the title's name, which events
    // carry but which is not compared.
    using Fields = std::array<QString, 10>;
    static Fields fieldsOf(const TextRecord& record);

    // The record held for the title of that number; null for none.
    const TextRecord* held(QStringView number) const;
    void hold(QStringView number, const TextRecord& record);

    // Whole records, whose texts the titles share until they change (a copy costs no
    // allocation), so that an unchanged title is told by its text alone; by number where
    // the number is as the program writes it (1 to 32767, no leading zero), which the
    // titles of a file the program wrote all are. Titles sharing a number (which only an
    // edited file holds) are compared with the first of them.
    std::vector<std::optional<TextRecord>> m_byNumber;
    QHash<QString, TextRecord> m_others;
};