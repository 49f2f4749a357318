#pragma once

#include "store/client_record.h"
#include "store/file_identity.h"
#include "store/file_result.h"
#include "store/load_report.h"
#include "store/record_file.h"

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
    // Not all of the file could be read: report says what and how many records were read.
    bool damaged = false;
    LoadReport report;
    // Keep it and hand it to the next save (SaveOptions::basis).
    FileState state;
};

using SaveOptions = RecordFile::SaveOptions;

// A file that cannot be opened reads as an empty book; report says why.
Contents load(const QString& path);
// Refuses more than MaxClients records, so a save never leaves a file the next load cuts.
// options as for CatalogueFile::save: clients.tvd.damaged, clients.tvd~, changed on disk.
FileResult save(const QString& path, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt,
                const SaveOptions& options = {});

} // namespace ClientsFile
