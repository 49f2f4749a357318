/*
 * Runs the CSV export and import flows that the dialogs share. The user picks a file through the
 * platform services, which start in the folder last used. The file work runs under a busy pointer,
 * and any failure is reported in a message box. Export writes either records given by index or the
 * clients file as saved. Import reads the chosen file's bytes and hands them to CsvImportDialog,
 * returning its plan only when that dialog is accepted.
 */
#include "ui/dialogs/csv_flows.h"

#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "services/platform_services.h"
#include "store/clients_file.h"
#include "store/csv_file.h"
#include "store/program_folder.h"
#include "ui/dialogs/csv_import_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <array>

using namespace Qt::StringLiterals;

namespace CsvFlows {
namespace {

// One client column: its language key and its built-in caption for a missing key.
struct ClientColumn
{
    qint16 key;
    const char16_t* caption;
};

// The client list's columns: their language keys and built-in captions.
constexpr std::array<ClientColumn, ClientRecord::FieldCount> ClientColumns = {{
    {36, u"ID"},
    {84, u"Přijmení"},
    {85, u"Jméno"},
    {86, u"Ulice"},
    {87, u"Město"},
    {88, u"Psč"},
    {89, u"Telefon"},
    {41, u"Poznámka"},
}};

// Falls back to the home folder when no last folder is given or it is no longer a directory.
QString startFolder(const QString* lastFolder)
{
    return lastFolder && QFileInfo(*lastFolder).isDir() ? *lastFolder : QDir::homePath();
}

// Stores the folder of the chosen file, not the file itself.
void remember(QString* lastFolder, const QString& path)
{
    if (lastFolder)
        *lastFolder = QFileInfo(path).absolutePath();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why a file cannot be imported, in the user's words.
QString readProblem(const MessageTexts& texts, const QString& path, const CsvFile::Bytes& read)
{
    // Maps each read error to its message. None yields an empty string.
    switch (read.error) {
    case CsvFile::ReadError::None:
        break;
    case CsvFile::ReadError::CannotOpen:
        return texts.text(TextKey::CsvCannotOpen).arg(native(path), read.reason);
    case CsvFile::ReadError::NotRegularFile:
        return texts.text(TextKey::CsvNotRegularFile).arg(native(path));
    case CsvFile::ReadError::TooLarge:
        return texts.text(TextKey::CsvTooLarge)
            .arg(native(path), QString::number(CsvFile::MaxBytes / (qint64(1024) * 1024)));
    case CsvFile::ReadError::Empty:
        return texts.text(TextKey::CsvEmpty).arg(native(path));
    case CsvFile::ReadError::Binary:
        return texts.text(TextKey::CsvBinary).arg(native(path));
    }
    return QString();
}

} // namespace

// The order matters: exportRecords treats filter index 1 as Windows-1250 and every other index as
// UTF-8.
QStringList exportFilters(const MessageTexts& texts)
{
    return {texts.text(TextKey::CsvUtf8Filter) + u" (*.csv)"_s,
            texts.text(TextKey::CsvWindows1250Filter) + u" (*.csv)"_s};
}

QStringList importFilters(const MessageTexts& texts)
{
    return {texts.text(TextKey::CsvFilesFilter) + u" (*.csv *.txt *.tsv)"_s,
            texts.text(TextKey::AllFilesFilter) + u" (*)"_s};
}

bool exportRecords(QWidget* parent, PlatformServices& services, const MessageTexts& texts,
                   const QStringList& headers, qsizetype count, const RecordAt& recordAt,
                   QString* lastFolder)
{
    SaveFileRequest request;
    request.filters = exportFilters(texts);
    request.defaultSuffix = u"csv"_s;
    request.directory = startFolder(lastFolder);
    request.confirmOverwrite = true;
    request.hideReadOnly = true;
    int filter = 0;
    const std::optional<QString> path = services.saveFileName(parent, request, &filter);
    // Nothing is written when the dialog is cancelled or returns an empty name.
    if (!path || path->isEmpty())
        return false;

    const CsvFile::Encoding encoding =
        filter == 1 ? CsvFile::Encoding::Windows1250 : CsvFile::Encoding::Utf8;
    FileResult written = FileResult::success();
    {
        // Scoped to the write alone, so any error message appears with the normal pointer.
        const BusyPointer busy(services);
        written = CsvFile::write(*path, encoding, headers, count, recordAt);
    }
    if (!written) {
        services.message(
            parent,
            texts.text(TextKey::CsvNotSaved)
                .arg(native(written.path()), FileMessages::reason(written.error(), texts)),
            MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // The folder is remembered only after a successful write.
    remember(lastFolder, *path);
    return true;
}

// Takes each header from the language file, or the built-in caption when the text is empty.
QStringList clientCaptions(const MessageTexts& texts)
{
    QStringList captions;
    for (const ClientColumn& column : ClientColumns) {
        // The window's keys have no built-in text here: an empty one is a key the language
        // file lacks.
        const QString text = texts.text(column.key);
        captions.append(text.isEmpty() ? QString::fromUtf16(column.caption) : text);
    }
    return captions;
}

bool exportClientBook(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
                      const MessageTexts& texts, QString* lastFolder)
{
    // Reads the clients file as it is on disk, so the export holds only saved clients.
    const ClientsFile::Contents book = ClientsFile::load(folder.clientsFile());
    return exportRecords(
        parent, services, texts, clientCaptions(texts), static_cast<qsizetype>(book.records.size()),
        [&book](qsizetype i) -> const TextRecord& { return book.records[static_cast<size_t>(i)]; },
        lastFolder);
}

// Returns nothing when the file choice is cancelled, the read fails or the import dialog is not
// accepted.
std::optional<TitleImport::Plan> importTitles(QWidget* parent, PlatformServices& services,
                                              const MessageTexts& texts,
                                              const TitleImport::Captions& captions,
                                              const TitleImport::Catalogue& catalogue,
                                              QString* lastFolder)
{
    OpenFileRequest request;
    request.filters = importFilters(texts);
    request.directory = startFolder(lastFolder);
    const std::optional<QString> path = services.openFileName(parent, request);
    if (!path || path->isEmpty())
        return std::nullopt;

    CsvFile::Bytes read;
    {
        const BusyPointer busy(services);
        read = CsvFile::readBytes(*path);
    }
    // Any read error ends the import before the dialog opens.
    if (read.error != CsvFile::ReadError::None) {
        services.message(parent, readProblem(texts, *path, read), MessageButtons::Ok,
                         MessageIcon::Error);
        return std::nullopt;
    }
    // Remembered once the read succeeds, even if the import dialog is then cancelled.
    remember(lastFolder, *path);

    CsvImportDialog dialog(read.bytes, texts, captions, catalogue, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.plan();
}

} // namespace CsvFlows
