#pragma once

#include "store/client_record.h"
#include "store/file_result.h"

#include <QString>
#include <functional>
#include <vector>

// data/clients.tvd: the client book, 8 fields a record.
namespace ClientsFile {

struct Contents
{
    std::vector<ClientRecord> records; // in file order
    // Source of the next id: the number of records read, so never lower than the rows.
    int counter = 0;
    bool damaged = false;
};

Contents load(const QString& path);
FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt);

} // namespace ClientsFile
