/*
 * Links the catalogue's titles to HistoryRecorder and to the history and statistics windows. Each
 * recorder call gets the current title count and a row accessor made by titlesOf. The order around
 * a save is fixed: catalogueRead once after loading, pendingEvents before the file is written, and
 * catalogueSaved with those same events only after it was written. The chosen title in the history
 * window is found again by its number and reported through titleChosen.
 */
#include "ui/main/history_commands.h"

#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "services/platform_services.h"
#include "store/program_folder.h"
#include "store/title_list.h"
#include "ui/dialogs/history_window.h"
#include "ui/dialogs/statistics_window.h"
#include "ui/main/title_selection.h"

#include <QDir>

namespace {

LendingState::RecordAt titlesOf(const TitleList& titles)
{
    // The lambda holds a reference to the list and reads rows when it is called, so it must not
    // outlive the TitleList it was made from.
    return [&titles](qsizetype row) -> const TextRecord& { return titles.record(int(row)); };
}

} // namespace

HistoryCommands::HistoryCommands(const CatalogueParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts), m_recorder(parts.folder.catalogueFile())
{
}

void HistoryCommands::catalogueRead()
{
    m_recorder.catalogueRead(m_parts.titles.count(), titlesOf(m_parts.titles));
}

QList<HistoryEvent> HistoryCommands::pendingEvents() const
{
    return m_recorder.pendingEvents(m_parts.titles.count(), titlesOf(m_parts.titles));
}

void HistoryCommands::catalogueSaved(const QList<HistoryEvent>& events)
{
    const FileResult appended =
        m_recorder.catalogueSaved(events, m_parts.titles.count(), titlesOf(m_parts.titles));
    // A failed append only warns, naming the history file and the reason; the catalogue save is
    // not undone.
    if (appended.ok())
        return;
    const MessageTexts& texts = m_parts.texts.messages();
    m_parts.services.message(m_parts.window,
                             texts.text(TextKey::HistoryNotSaved)
                                 .arg(QDir::toNativeSeparators(appended.path()),
                                      FileMessages::reason(appended.error(), texts)),
                             MessageButtons::Ok, MessageIcon::Warning);
}

void HistoryCommands::showHistory()
{
    show(HistoryFilter());
}

void HistoryCommands::showTitleHistory()
{
    const int row = m_parts.selection.row();
    // With no title selected there is no number to filter by, so it only beeps.
    if (row < 0) {
        m_parts.services.beep();
        return;
    }
    HistoryFilter filter;
    filter.title = m_parts.titles.record(row).fieldText(int(MediaField::number));
    show(filter);
}

void HistoryCommands::show(const HistoryFilter& filter)
{
    const std::optional<QString> number = HistoryWindow::chooseTitle(
        m_parts.window, m_parts.folder, m_parts.services, m_parts.texts, m_recorder.path(), filter);
    if (!number)
        return;
    const TitleList& titles = m_parts.titles;
    for (int row = 0; row < titles.count(); ++row) {
        // Matched by number, not by row, because the rows may have been sorted or changed while
        // the window was open; the first match is selected.
        if (titles.record(row).field(int(MediaField::number)) == *number) {
            emit titleChosen(row);
            return;
        }
    }
    // A title no longer in the catalogue cannot be shown.
    m_parts.services.beep();
}

void HistoryCommands::showStatistics()
{
    StatisticsWindow window(m_parts.folder, m_parts.services, m_parts.texts, m_parts.titles.count(),
                            titlesOf(m_parts.titles), m_recorder.path(), m_parts.window);
    window.exec();
}
