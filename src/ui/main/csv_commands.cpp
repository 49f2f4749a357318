/*
 * Runs the catalogue window's CSV commands: exporting the titles or the client book, and importing
 * titles. Each command works from the CatalogueParts given at construction and leaves the dialogs
 * and files to CsvFlows. It lends CsvFlows the last export folder through an ExportFolder, which
 * reads that folder from the layout settings when created and writes it back when the command
 * ends. An import that produces a plan is pushed onto the undo stack as one ImportTitlesCommand.
 * titleChosen is then emitted with that command's firstRow() when it is not negative.
 */
#include "ui/main/csv_commands.h"

#include "lang/control_captions.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "models/record_table_model.h"
#include "services/layout_settings.h"
#include "services/platform_services.h"
#include "store/title_import.h"
#include "store/title_list.h"
#include "ui/dialogs/csv_flows.h"
#include "ui/main/title_selection.h"
#include "ui/main/title_step_commands.h"

#include <QUndoStack>

namespace {

// The folder of the last export, kept with the layout when the program keeps one.
class ExportFolder final
{
public:
    // With no layout settings, as in tests, the folder starts empty and is never written back.
    explicit ExportFolder(LayoutSettings* layout)
        : m_layout(layout), m_folder(layout ? layout->lastExportFolder() : QString())
    {
    }
    ~ExportFolder()
    {
        // An empty folder is never written, so clearing it through the pointer does not erase the
        // remembered one.
        if (m_layout && !m_folder.isEmpty())
            m_layout->setLastExportFolder(m_folder);
    }
    // Copying is deleted because two copies would each write the folder back when destroyed.
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    // CsvFlows reads and updates the folder through this pointer, which stays valid while the
    // ExportFolder lives.
    QString* folder() { return &m_folder; }

private:
    LayoutSettings* m_layout;
    QString m_folder;
};

} // namespace

CsvCommands::CsvCommands(const CatalogueParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts)
{
}

void CsvCommands::exportTitles()
{
    const auto captions = ControlCaptions::ofTitleFields(m_parts.texts);
    // The CSV headers are the current captions of the title fields.
    const QStringList headers(captions.cbegin(), captions.cend());
    const TitleList& titles = m_parts.titles;
    // The folder is written back when this function returns, after the export has finished.
    ExportFolder folder(m_parts.layout);
    CsvFlows::exportRecords(
        m_parts.window, m_parts.services, m_parts.texts.messages(), headers, titles.count(),
        [&titles](qsizetype row) -> const TextRecord& { return titles.record(int(row)); },
        folder.folder());
}

void CsvCommands::exportClientBook()
{
    ExportFolder folder(m_parts.layout);
    CsvFlows::exportClientBook(m_parts.window, m_parts.folder, m_parts.services,
                               m_parts.texts.messages(), folder.folder());
}

void CsvCommands::importTitles()
{
    TitleList& titles = m_parts.titles;
    const TitleImport::Captions captions = ControlCaptions::ofTitleFields(m_parts.texts);
    // The import plan is worked out against the current count, the title counter and the numbers
    // already in use, which are gathered through the same row accessor as the export uses.
    const TitleImport::Catalogue catalogue{
        titles.count(), titles.titleCounter(),
        TitleImport::numbersInUse(titles.count(), [&titles](qsizetype row) -> const TextRecord& {
            return titles.record(int(row));
        })};
    ExportFolder folder(m_parts.layout);
    std::optional<TitleImport::Plan> plan =
        CsvFlows::importTitles(m_parts.window, m_parts.services, m_parts.texts.messages(), captions,
                               catalogue, folder.folder());
    // If no plan comes back, nothing is pushed, though the folder may still be remembered.
    if (!plan)
        return;
    // The busy pointer lasts until the function returns, covering both the push and the signal.
    const BusyPointer busy(m_parts.services);
    auto* command =
        new ImportTitlesCommand(titles, m_parts.showRow, m_parts.selection.row(),
                                m_parts.texts.text(TextKey::StepImportTitles), std::move(*plan));
    // QUndoStack::push runs the command's redo at once, so firstRow() is read only after the
    // import has been applied.
    m_parts.undoStack.push(command);
    if (command->firstRow() >= 0)
        emit titleChosen(command->firstRow());
}
