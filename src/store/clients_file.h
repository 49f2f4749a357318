#pragma once

#include "store/client_record.h"
#include "store/file_result.h"

#include <QString>
#include <functional>
#include <vector>

// data/clients.tvd: the client book, 8 fields a record, at most 32767 records.
namespace ClientsFile {

struct Contents
{
    std::vector<ClientRecord> records; // in file order
    // Source of the next id: the number of records read, so never lower than the rows.
    int counter = 0;
    // A record cut short was dropped, or the file held more clients than the limit.
    bool damaged = false;
};

// A file that cannot be opened reads as an empty book.
Contents load(const QString& path);
// Refuses more than MaxClients records, so a save never leaves a file the next load cuts.
FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt);

} // namespace ClientsFile
