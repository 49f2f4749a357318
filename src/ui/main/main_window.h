#pragma once

#include "store/program_folder.h"
#include "store/title_list.h"

#include <QDate>
#include <QMainWindow>
#include <memory>

class ColumnList;
class CsvCommands;
class LayoutSettings;
class DetailPanel;
class HistoryCommands;
class LendingCommands;
class OverdueButton;
class PlatformServices;
class Texts;
class QAction;
class QMenu;
class QTimer;
class RecordTableModel;
class ReportCommands;
class SearchStrip;
class StatusStrip;
class TitleCommands;
class TitleSelection;
class TitleView;
class QUndoStack;
class RecoveryWriter;
class UndoActions;

// frmMedia: the start-up window. It holds the catalogue for the whole run and shows it in
// the title list, the selected title in the detail panel and the search and counters in
// the status strip; its menus reach every command. The rules live in the TitleList, the
// commands in their own classes; the window wires them and asks before it closes.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    // layout: where the window's size and the list's columns are remembered; none in tests.
    MainWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
               LayoutSettings* layout = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    TitleList& titles() { return m_titles; }
    DetailPanel* detailPanel() const { return m_panel; }
    OverdueButton* overdueButton() const { return m_overdueButton; }

    // The selected title in shown order, or -1.
    int selectedRow() const;
    // Selects the row, scrolls it into view, focuses the list and shows the title.
    void selectRow(int row);

    // Keeps the unsaved titles beside the catalogue while there are any.
    RecoveryWriter& recovery() { return *m_recovery; }
    // Writes the recovery copy at once: the desktop session is ending.
    FileResult writeRecoveryCopy();
    // The program is being ended from outside: writes the recovery copy, which then stays,
    // and closes without asking.
    FileResult endFromOutside();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct MenuEntry;
    struct MenuDefinition;
    static const QList<MenuDefinition>& menuDefinitions();

    void buildMenus();
    void wireCommands();
    void startUp();
    // Offers back the unsaved titles of a run that was ended before it could save.
    void offerRecoveryCopy();
    // Names for assistive technology, from the captions as re-labelled.
    void nameControls();
    void showSelectedTitle();
    // Saves the catalogue; a failure is shown with the path and the reason.
    bool save();
    void confirmCatalogueLater();
    // The undo entries' texts as the language file gives them.
    void labelUndoActions();
    void showHelp();
    void showAbout();
    void openMakerWebsite();
    // Counts the overdue titles as of today into the status strip.
    void showOverdueCount();

    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    LayoutSettings* m_layout;
    TitleList m_titles;

    RecordTableModel* m_model = nullptr;
    TitleView* m_titleView = nullptr;
    DetailPanel* m_panel = nullptr;
    StatusStrip* m_statusStrip = nullptr;
    ColumnList* m_columnList = nullptr;
    SearchStrip* m_searchStrip = nullptr;
    QMenu* m_titleMenu = nullptr;
    // Made where the menus are built; their objectNames stay for re-labelling.
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_changeAction = nullptr;
    QAction* m_clearAction = nullptr;
    QAction* m_lendAction = nullptr;
    QAction* m_returnAction = nullptr;
    QAction* m_reserveAction = nullptr;
    QAction* m_cancelReservationAction = nullptr;
    QAction* m_loansAction = nullptr;
    QAction* m_historyAction = nullptr;
    QAction* m_titleHistoryAction = nullptr;
    QAction* m_statisticsAction = nullptr;
    QAction* m_saveAllAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_importCsvAction = nullptr;
    QAction* m_findAction = nullptr;
    QAction* m_findNextAction = nullptr;
    QAction* m_exitAction = nullptr;
    QAction* m_printListAction = nullptr;
    QAction* m_printDetailedListAction = nullptr;
    QAction* m_printTitleDetailAction = nullptr;
    QAction* m_htmlListAction = nullptr;
    QAction* m_htmlTitleDetailAction = nullptr;
    QAction* m_csvTitlesAction = nullptr;
    QAction* m_csvClientBookAction = nullptr;
    QAction* m_pdfListAction = nullptr;
    QAction* m_pdfDetailedListAction = nullptr;
    QAction* m_pdfTitleDetailAction = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QUndoStack* m_undoStack = nullptr;
    UndoActions* m_undoActions = nullptr;
    std::unique_ptr<TitleSelection> m_selection;
    TitleCommands* m_titleCommands = nullptr;
    LendingCommands* m_lendingCommands = nullptr;
    ReportCommands* m_reportCommands = nullptr;
    CsvCommands* m_csvCommands = nullptr;
    OverdueButton* m_overdueButton = nullptr;
    QString m_overdueText; // "Po termínu: %1", read at start as the other texts are
    QTimer* m_overdueRecount = nullptr;
    QDate m_overdueCountedOn;
    HistoryCommands* m_historyCommands = nullptr;
    RecoveryWriter* m_recovery = nullptr;
    bool m_endedFromOutside = false;
};
