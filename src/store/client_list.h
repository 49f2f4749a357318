#pragma once

#include "store/client_record.h"
#include "store/clients_file.h"
#include "store/file_result.h"
#include "store/record_list.h"

#include <optional>

// The client book while its window is open: the clients in shown order, the counter that
// numbers the next client, the modified flag, and adding and changing clients. Typed text
// is cleaned here (double quote to apostrophe).
class ClientList final : public RecordList
{
    Q_OBJECT

public:
    explicit ClientList(QObject* parent = nullptr);

    // Replaces every client with the clients file's and sets the counter. The report says
    // whether the whole file was read.
    ClientsFile::Contents load(const QString& path);
    // Replaces every client with those of a recovery copy, as unsaved changes: the next save
    // still checks the clients file against the one last read.
    ClientsFile::Contents restore(const QString& copyPath);
    // Writes every client in shown order; clears the modified flag when it succeeded. As
    // TitleList::save(), a file changed on disk is replaced only with overwriteChanged.
    FileResult save(const QString& path, bool overwriteChanged = false);

    // The source of the next id: the number of clients read, then the last id given. Never
    // below the number of rows, so an id is never given twice.
    int counter() const { return m_counter; }
    bool isFull() const;

    ClientRecord client(int row) const { return ClientRecord(record(row)); }

    // Add: a new client numbered counter() + 1 from the typed fields 2 to 8, at its sorted
    // place. Nothing when the book is full.
    std::optional<int> add(const ClientRecord& typed);
    // Confirm changes: the typed fields 2 to 8 replace the client's; the id stays.
    bool confirm(int row, const ClientRecord& typed);

signals:
    void counterChanged(int counter);

protected:
    std::vector<int> counters() const override { return {m_counter}; }
    void restoreCounters(const std::vector<int>& counters) override;

private:
    ClientsFile::Contents readRows(const QString& path);
    ClientRecord withTypedFields(ClientRecord record, const ClientRecord& typed) const;

    int m_counter = 0;
    FileState m_fileState; // the file as last read or saved
};
