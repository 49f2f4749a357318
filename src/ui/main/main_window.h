#pragma once

#include "store/file_result.h"
#include "store/media_record.h"
#include "store/program_folder.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <array>

class ImageButton;
class MonthCalendar;
class PickLists;
class PlatformServices;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QScrollBar;
class QTreeView;
class RecordTableModel;
struct ReportTexts;

// frmMedia: the start-up window. It owns the catalogue for the whole run (the title list
// in shown order with its row marks), the two counters, the modified flag, the search
// position and the sort state.
//
// The commands of the menus are slots of this class. Those of the title dialogs, lending,
// reports and help live in their own translation units (main_window_titles.cpp,
// main_window_lending.cpp, main_window_reports.cpp, main_window_help.cpp) and use the
// helpers below; main_window.cpp wires every menu entry and button to them.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(const ProgramFolder& folder, PlatformServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    const ProgramFolder& programFolder() const { return m_folder; }
    PlatformServices& services() const { return m_services; }

    // --- The catalogue -------------------------------------------------------------------

    // The title list's rows in shown order, with their marks. Add rows with addRow() (it
    // keeps the sort), change them with setRecord()/setMarks().
    RecordTableModel* model() const { return m_model; }
    QTreeView* titleList() const { return m_titleList; }

    // Replaces the catalogue with data/medias.tvd and sets marks and both counters.
    void loadMedias();
    // Writes the catalogue in shown order; clears the modified flag when it succeeded.
    // Shows nothing; saveMediasReporting() adds the message.
    FileResult saveMedias();
    // Saves and, on failure, tells the user the path and the reason. True when saved.
    bool saveMediasReporting();

    // No Add beyond this: the file counts its records in 16 bits.
    bool catalogueFull() const;

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // The title counter (lblTotal): the number of the last title added.
    int titleCounter() const;
    void setTitleCounter(int count);
    // The lent counter (lblPujceno) always equals the rows carrying the lent marks; call
    // this after changing marks.
    int lentCounter() const;
    void recountLent();

    // --- Selection and the detail panel --------------------------------------------------

    // The selected row in shown order, or -1.
    int selectedRow() const;
    // The selected row; with none, the "select a title first" message (lblMGS(0)) and -1.
    int requireSelection();
    // Selects the row, scrolls it into view, focuses the list and shows the title.
    void selectRow(int row);
    // Shows the selected row in the panel and its 1-based position in lblVyber.
    void showSelectedTitle();

    // The panel's text for a field (subtitles: "1" ticked, "0" clear; number: empty).
    // Note line breaks come back as CR LF, as the files keep them.
    QString panelText(MediaField field) const;
    // Puts a text into the panel's field; subtitles ticks for a non-zero number and leaves
    // the box alone for a text that is no number; number is not shown and is ignored.
    void setPanelText(MediaField field, const QString& text);

    // --- Texts -------------------------------------------------------------------------

    // The current caption of lblMGS(index), 0 to 9 (after any re-labelling).
    QString messageText(int index) const;
    // The current caption of lblLab(index), e.g. 1 for the title's caption "&Název:".
    QString labelText(int index) const;

    // The report buffer the report commands build their page in.
    QString& reportHtml() { return m_reportHtml; }

    // --- Search state ------------------------------------------------------------------

    qint16 searchPos() const { return m_searchPos; }
    // The chosen search column, 1 to 22 (lblCols).
    int searchColumn() const;

public slots:
    // Title menu
    void addTitle();          // main_window_titles.cpp
    void editTitle();         // main_window_titles.cpp
    void changeTitle();       // Change: store the panel into the selected title
    void clearTitle();        // Clear: empty fields 2 to 22 of the selected title
    void lendTitle();         // main_window_lending.cpp
    void returnTitle();       // main_window_lending.cpp
    void reserveTitle();      // main_window_lending.cpp
    void cancelReservation(); // main_window_lending.cpp
    void saveAll();           // "Uložit vše": save, report only a failure

    // Print and Export menus: main_window_reports.cpp
    void printTitleList();
    void printDetailedList();
    void printTitleDetail();
    void exportTitleList();
    void exportTitleDetail();

    // Help menu and the logo: main_window_help.cpp
    void showHelp();
    void showAbout();
    void openMakerWebsite();

    // The client book for the panel's lending (mMain::PanelLendClient) or reservation
    // (mMain::PanelReserveClient) fields; pickTarget is already set when it is called.
    // main_window_lending.cpp
    void openClientBook(qint16 target);

    // Search the chosen column for the search text, on from the last match.
    void search();
    // A click on a column header: flips that column's direction when it is the sort
    // column, then sorts by it.
    void sortByColumn(int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PanelField
    {
        QLineEdit* line = nullptr;
        QPlainTextEdit* note = nullptr;
        QCheckBox* check = nullptr;
    };

    void buildTitleList();
    void buildMenus();
    void buildDetailPanel();
    void buildStatusBar();
    void buildMessageLabels();
    // lblLab(index), a caption of the panel or the status bar; labelText() reads it back.
    QLabel* addCaption(QWidget* parent, int index, const char16_t* text, int key,
                       const QRect& geometry);
    // imgBut(index), a picture button of the panel or the status bar; left and top in twips.
    void addImageButton(QWidget* parent, int index, int left, int top);
    void buildColumnList();
    void wireCommands();
    void startUp();
    void keepCaptionsWhole();

    void layOutDetailPanel();
    void scrollDetailPanel(int value);

    void toggleCalendar(int buttonIndex);
    void dayClicked(const QString& dayText);
    void showClientBook(int buttonIndex);

    void placeColumnList();
    void openColumnList();
    void toggleColumnList();
    void closeColumnList();
    void chooseColumn(int row);

    // main_window_reports.cpp
    enum class ReportBody
    {
        List,
        DetailedList,
        TitleDetail,
        TitleDetailExport
    };
    enum class ReportOutput
    {
        Print,
        Export
    };
    ReportTexts reportTexts() const;
    void runReport(ReportBody body, ReportOutput output);

    ImageButton* imageButton(int index) const { return m_imgBut[static_cast<size_t>(index)]; }

    ProgramFolder m_folder;
    PlatformServices& m_services;

    RecordTableModel* m_model = nullptr;
    QTreeView* m_titleList = nullptr;
    QWidget* m_picRight = nullptr;
    QWidget* m_picRmain = nullptr;
    QScrollBar* m_fsbScroll = nullptr;
    QWidget* m_picStatusbar = nullptr;
    QWidget* m_picSB1 = nullptr;

    QMenu* m_titleMenu = nullptr;
    QHash<QString, QAction*> m_actions;

    std::array<PanelField, MediaRecord::FieldCount> m_panel{};
    QHash<int, QLabel*> m_lblLab;
    std::array<QLabel*, 10> m_lblMGS{};
    std::array<ImageButton*, 11> m_imgBut{};
    QPushButton* m_cmdSave = nullptr;
    MonthCalendar* m_mvCal = nullptr;
    PickLists* m_pickLists = nullptr;

    QLineEdit* m_txtSearch = nullptr;
    QLineEdit* m_txtCols = nullptr;
    ImageButton* m_imgSearch = nullptr;
    QLabel* m_lblCols = nullptr;
    QListWidget* m_lstCols = nullptr;
    QLabel* m_imgLogo = nullptr;
    QLabel* m_lblTotal = nullptr;
    QLabel* m_lblPujceno = nullptr;
    QLabel* m_lblVyber = nullptr;

    bool m_modified = false;
    qint16 m_searchPos = 0;
    bool m_enterPressedInSearch = false;
    std::array<Qt::SortOrder, MediaRecord::FieldCount> m_sortFlags{};
    QString m_reportHtml;
};
