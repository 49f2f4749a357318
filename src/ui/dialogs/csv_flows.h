#pragma once

#include "store/text_record.h"
#include "store/title_import.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class MessageTexts;
class PlatformServices;
class ProgramFolder;
class QWidget;

// The CSV commands of the catalogue window: exporting the title list or the client book to
// a spreadsheet, and importing titles from one. Each asks the user through the services,
// reports what went wrong with the file's path and the reason, and hands back plain
// results; the window adds the titles itself.
namespace CsvFlows {

using RecordAt = std::function<const TextRecord&(qsizetype)>;

// The save dialog's filters: UTF-8 first (the encoding of the first filter is the one
// offered), then Windows-1250.
QStringList exportFilters(const MessageTexts& texts);
// The open dialog's filters: CSV and text files, then all files.
QStringList importFilters(const MessageTexts& texts);

// Asks where to save (default suffix "csv", overwrite question); the filter chosen names
// the encoding. Writes the header row of the captions given and one row per record
// through the safe save, so a failure leaves an existing file as it was and is reported.
// lastFolder, when given, is where the dialog opens, and becomes the written file's folder.
// True when the file was written.
bool exportRecords(QWidget* parent, PlatformServices& services, const MessageTexts& texts,
                   const QStringList& headers, qsizetype count, const RecordAt& recordAt,
                   QString* lastFolder = nullptr);

// The client book's eight column captions as its window shows them: the language file's
// texts where it has the keys, the built-in ones otherwise.
QStringList clientCaptions(const MessageTexts& texts);
// Reads data/clients.tvd and exports it as exportRecords does, under clientCaptions().
bool exportClientBook(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
                      const MessageTexts& texts, QString* lastFolder = nullptr);

// Asks for a CSV file, reads it (refusing and reporting what is not a readable text file
// of at most CsvFile::MaxBytes) and shows the import dialog. The plan of the rows to add
// when the user accepts it; nothing when cancelled or refused. captions: the title list's
// column captions now; catalogue: what it holds now. lastFolder as for exportRecords.
std::optional<TitleImport::Plan> importTitles(QWidget* parent, PlatformServices& services,
                                              const MessageTexts& texts,
                                              const TitleImport::Captions& captions,
                                              const TitleImport::Catalogue& catalogue,
                                              QString* lastFolder = nullptr);

} // namespace CsvFlows
