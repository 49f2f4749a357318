/*
 * Builds the main window around one TitleList: the menus come from a static table, and a record
 * table model feeds the title view, next to the detail panel and the status strip. Five command
 * objects share one CatalogueParts and do the menu work. wireCommands connects actions, list
 * signals, the recovery writer and the overdue count. startUp then relabels the controls and loads
 * the catalogue. Saving takes the pending history events first, writes the file, and appends the
 * events only when the write succeeded. Closing asks about unsaved changes and keeps the window
 * open on Cancel or a failed save.
 */
#include "ui/main/main_window.h"

#include "about/about_window.h"
#include "lang/language_keys.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "lang/window_messages.h"
#include "lending/due_date.h"
#include "models/record_table_model.h"
#include "relabel/window_language.h"
#include "services/layout_settings.h"
#include "services/platform_services.h"
#include "store/recovery_copy.h"
#include "store/title_field_table.h"
#include "ui/file_steps.h"
#include "ui/form_controls.h"
#include "ui/main/column_list.h"
#include "ui/main/csv_commands.h"
#include "ui/main/detail_panel.h"
#include "ui/main/history_commands.h"
#include "ui/main/lending_commands.h"
#include "ui/main/overdue_button.h"
#include "ui/main/report_commands.h"
#include "ui/main/status_strip.h"
#include "ui/main/title_commands.h"
#include "ui/main/title_selection.h"
#include "ui/main/title_view.h"
#include "ui/search_strip.h"
#include "ui/undo_actions.h"
#include "widgets/access_keys.h"
#include "widgets/accessible_names.h"
#include "widgets/help.h"
#include "widgets/images.h"
#include "widgets/month_calendar.h"
#include "widgets/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace FormControls;
using namespace Qt::StringLiterals;

namespace {

// The menus' shortcuts win over the text fields' own editing keys (Ctrl+Z lends, it does
// not undo), as the menus of the window promise.
class MenuShortcutsFirst final : public QObject
{
public:
    MenuShortcutsFirst(QList<QAction*> actions, QObject* parent)
        : QObject(parent), m_actions(std::move(actions))
    {
    }

protected:
    // Accepting ShortcutOverride would let a text field keep the key for its own editing. Ignoring
    // it while returning true passes the key on to the menu action instead. Example: Ctrl+Z in a
    // line edit triggers Lend rather than the field's own undo.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (const QAction* action : std::as_const(m_actions)) {
                // The pressed key becomes a one-key sequence, so only single-key shortcuts like
                // the ones in the menu table can match.
                if (action->shortcuts().contains(pressed)) {
                    event->ignore();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QAction*> m_actions;
};

// A font wider than the one the sizes were made for would cut a right-aligned caption at
// its left end; such a caption grows to the left instead, towards the gap before it.
void keepCaptionsWhole(QWidget* root)
{
    const QList<QLabel*> labels = root->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // Only captions named lblLab(...) that are right-aligned are widened. Example: a hint 12
        // pixels wider than the label moves its left edge 12 pixels to the left and keeps its
        // right edge.
        if (!label->objectName().startsWith(u"lblLab(") || !(label->alignment() & Qt::AlignRight))
            continue;
        const int missing = label->sizeHint().width() - label->width();
        if (missing > 0)
            label->setGeometry(label->geometry().adjusted(-missing, 0, 0, 0));
    }
}

} // namespace

// One menu item. key is stored as the action's help-context property. action is the member that
// buildMenus fills with the created QAction.
struct MainWindow::MenuEntry
{
    const char* name;
    const char16_t* caption; // "-" for a separator
    QKeyCombination shortcut;
    int key;
    QAction* MainWindow::*action; // none for a separator
};

struct MainWindow::MenuDefinition
{
    const char* name;
    const char16_t* caption;
    int key;
    QList<MenuEntry> entries;
};

// Built once on first call. The menu bar follows this order, and the first menu also serves as the
// title list's context menu. Separators carry key 1 and no action member.
const QList<MainWindow::MenuDefinition>& MainWindow::menuDefinitions()
{
    // An empty combination means no shortcut; buildMenus skips it.
    constexpr QKeyCombination none{};
    static const QList<MenuDefinition> menus{
        {"mTitle",
         u"T&itul",
         2,
         {
             {"mTundo", u"Zpět", Qt::ALT | Qt::Key_Backspace, TextKey::MenuUndo,
              &MainWindow::m_undoAction},
             {"mTredo", u"Znovu", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, TextKey::MenuRedo,
              &MainWindow::m_redoAction},
             {"mTsepUndo", u"-", none, 1, nullptr},
             {"mTadd", u"&Přidat...", Qt::CTRL | Qt::Key_N, 3, &MainWindow::m_addAction},
             {"mTedit", u"&Upravit...", Qt::CTRL | Qt::Key_E, 4, &MainWindow::m_editAction},
             {"mTsave", u"Změni&t", Qt::CTRL | Qt::Key_B, 5, &MainWindow::m_changeAction},
             {"mTremove", u"&Vyčistit", Qt::CTRL | Qt::Key_D, 6, &MainWindow::m_clearAction},
             {"mTsep0", u"-", none, 1, nullptr},
             {"mTpujcit", u"Půjčení...", Qt::CTRL | Qt::Key_Z, 7, &MainWindow::m_lendAction},
             {"mTvraceni", u"Vracení", Qt::CTRL | Qt::Key_Y, 8, &MainWindow::m_returnAction},
             {"mTreserve", u"Rezervovat...", Qt::CTRL | Qt::Key_R, 9, &MainWindow::m_reserveAction},
             {"mTdelreserve", u"Zrušit rezervaci", Qt::CTRL | Qt::Key_Q, 10,
              &MainWindow::m_cancelReservationAction},
             {"mTloans", u"Přehled výpůjček...", none, TextKey::MenuLoansOverview,
              &MainWindow::m_loansAction},
             {"mThistory", u"Historie výpůjček...", none, TextKey::MenuHistory,
              &MainWindow::m_historyAction},
             {"mTtitleHistory", u"Historie titulu...", none, TextKey::MenuTitleHistory,
              &MainWindow::m_titleHistoryAction},
             {"mTstatistics", u"Statistika...", none, TextKey::MenuStatistics,
              &MainWindow::m_statisticsAction},
             {"mTsep1", u"-", none, 1, nullptr},
             {"mTsaveall", u"Uložit vše", Qt::CTRL | Qt::Key_J, 11, &MainWindow::m_saveAllAction},
             {"mTsaveKey", u"Uložit", Qt::CTRL | Qt::Key_S, TextKey::MenuSave,
              &MainWindow::m_saveAction},
             {"mTimport", u"Import z CSV...", none, TextKey::MenuImportCsv,
              &MainWindow::m_importCsvAction},
             {"mTsep2", u"-", none, 1, nullptr},
             {"mTfind", u"Hledat", Qt::CTRL | Qt::Key_F, TextKey::MenuFind,
              &MainWindow::m_findAction},
             {"mTfindNext", u"Hledat další", QKeyCombination(Qt::Key_F3), TextKey::MenuFindNext,
              &MainWindow::m_findNextAction},
             {"mTsep3", u"-", none, 1, nullptr},
             {"mTexit", u"Konec", Qt::ALT | Qt::Key_F4, TextKey::MenuExit,
              &MainWindow::m_exitAction},
         }},
        {"mPrint",
         u"&Tisk",
         12,
         {
             {"mPlist", u"Stručný seznam...", none, 13, &MainWindow::m_printListAction},
             {"mPtitle", u"Detailní seznam...", none, 14, &MainWindow::m_printDetailedListAction},
             {"mTdetail", u"De&tail titulu...", Qt::CTRL | Qt::Key_P, 15,
              &MainWindow::m_printTitleDetailAction},
         }},
        {"mExport",
         u"&Export",
         16,
         {
             {"mElist", u"HTML seznam...", none, 17, &MainWindow::m_htmlListAction},
             {"mEtitul", u"HTML detail titulu...", none, 18, &MainWindow::m_htmlTitleDetailAction},
             {"mEcsv", u"CSV seznam titulů...", none, TextKey::MenuExportCsvTitles,
              &MainWindow::m_csvTitlesAction},
             {"mEcsvClients", u"CSV kniha klientů...", none, TextKey::MenuExportCsvClients,
              &MainWindow::m_csvClientBookAction},
             {"mEpdfList", u"Stručný seznam (PDF)...", none, TextKey::MenuExportPdfList,
              &MainWindow::m_pdfListAction},
             {"mEpdfDetailed", u"Detailní seznam (PDF)...", none, TextKey::MenuExportPdfDetailed,
              &MainWindow::m_pdfDetailedListAction},
             {"mEpdfTitle", u"Detail titulu (PDF)...", none, TextKey::MenuExportPdfTitle,
              &MainWindow::m_pdfTitleDetailAction},
         }},
        {"mHelp",
         u"Nápo&věda",
         19,
         {
             {"mHcontent", u"Obsah...", QKeyCombination(Qt::Key_F1), 20, &MainWindow::m_helpAction},
             {"mHsep", u"-", none, 1, nullptr},
             {"mHabout", u"O programu...", none, 21, &MainWindow::m_aboutAction},
         }},
    };
    return menus;
}

MainWindow::MainWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                       LayoutSettings* layout, QWidget* parent)
    : QMainWindow(parent), m_folder(folder), m_services(services), m_texts(texts), m_layout(layout)
{
    // The busy pointer stays for the whole construction, including loading the catalogue in
    // startUp.
    BusyPointer busy(m_services);

    setObjectName(QStringLiteral("frmMedia"));
    setLanguageKey(this, 42);
    setWindowTitle(QStringLiteral("Tavrino"));
    setWindowIcon(Images::programIcon());
    // The font is set before any child is created, so every control inherits the 8-point size.
    QFont uiFont = font();
    uiFont.setPointSize(8);
    setFont(uiFont);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMediaClient"));
    paintBackground(central, SystemColour::darkShadow3D());
    setCentralWidget(central);

    QList<RecordTableModel::Column> columns;
    for (const TitleFieldTable::Field& field : TitleFieldTable::fields()) {
        if (field.showsIn(TitleFieldTable::Column))
            columns.append({QString::fromUtf16(field.caption), field.widthTwips, field.captionKey});
    }
    m_model = new RecordTableModel(m_titles, columns, this);
    m_model->setIcons({{QStringLiteral("box1"), Images::icon(QStringLiteral("box1"))},
                       {QStringLiteral("box2"), Images::icon(QStringLiteral("box2"))}});
    m_titleView = new TitleView(m_model, central);
    // Read once, at start, as the window's other texts are.
    const QString states[] = {texts.text(TextKey::TitleFree), texts.text(TextKey::TitleReserved),
                              texts.text(TextKey::TitleLent)};
    // The state text is picked by titleStatus's value used as an index, so the three texts above
    // are kept in that order.
    m_model->setRowState([this, states](int row) {
        return states[static_cast<int>(titleStatus(m_titles.record(row)))];
    });

    // The menus must exist first: UndoActions, wireCommands and the overdue button below all use
    // the actions or the menu bar.
    buildMenus();
    // At the menu bar's right end it is in sight at any width of the window; the status
    // strip's lines are full at the window's first size.
    m_overdueButton = new OverdueButton(menuBar(), this);
    m_overdueButton->setObjectName(u"cmdOverdue"_s);
    m_panel = new DetailPanel(m_services, central);
    m_statusStrip = new StatusStrip(m_services, central);
    // Uses the status strip's own fields, so it can only be made after the strip.
    m_columnList = new ColumnList(m_statusStrip->columnField(), m_statusStrip->columnButton(),
                                  m_statusStrip->searchField(), m_titleView, central);
    m_searchStrip = new SearchStrip(
        m_statusStrip->searchField(), m_statusStrip->searchButton(), m_services, this,
        {&m_titles, [this] { return m_columnList->column(); },
         [this] { return WindowMessages::text(m_texts, WindowMessages::NoSearchText); }});
    m_selection = std::make_unique<TitleSelection>(m_titleView, m_services, m_texts, this);

    m_undoStack = new QUndoStack(this);
    // Each step keeps only the rows it changed; the oldest go beyond this many.
    m_undoStack->setUndoLimit(500);
    // Gets the undo and redo actions that buildMenus stored.
    m_undoActions = new UndoActions(*m_undoStack, m_titles, this, m_undoAction, m_redoAction);
    // Each command object receives this set of window parts. The last member is the show-row
    // callback, and it ignores a negative row.
    const CatalogueParts parts{this,
                               m_titles,
                               *m_model,
                               *m_selection,
                               *m_panel,
                               m_services,
                               m_texts,
                               m_folder,
                               m_layout,
                               *m_undoStack,
                               [this](int row) {
                                   if (row >= 0)
                                       selectRow(row);
                               }};
    m_titleCommands = new TitleCommands(parts, this);
    m_lendingCommands = new LendingCommands(parts, this);
    m_reportCommands = new ReportCommands(parts, this);
    m_csvCommands = new CsvCommands(parts, this);
    m_historyCommands = new HistoryCommands(parts, this);
    wireCommands();

    // The title list takes all spare width; the panel keeps its fixed width; the status strip sits
    // below both.
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(0);
    upper->addWidget(m_titleView, 1);
    upper->addWidget(m_panel);
    rows->addLayout(upper, 1);
    rows->addWidget(m_statusStrip);

    // The menu bar's height is added so the area below it gets the full design height.
    resize(px(9480), px(6390) + menuBar()->sizeHint().height());
    // The dates are written with four-digit years, wider than the columns were made for.
    m_titleView->fitDateColumns({static_cast<int>(MediaField::lentDate),
                                 static_cast<int>(MediaField::lentUntil),
                                 static_cast<int>(MediaField::reservedDate)},
                                MonthCalendar::dayText(QDate(2026, 12, 28)));
    // The window is relabelled and the catalogue loaded before the saved size and place are
    // restored.
    startUp();
    // Access keys that several controls share move on to the next one; F10 opens the menus.
    AccessKeys::install(this);
    // Where the user left it, or maximised as at the first start.
    if (!m_layout || !m_layout->restoreMainWindow(*this))
        setWindowState(Qt::WindowMaximized);
    if (m_layout) {
        m_layout->restoreTitleColumns(*m_titleView->header());
        // The widths and order are the user's; the sort starts by the number, as always.
        m_titleView->header()->setSortIndicator(0, Qt::AscendingOrder);
    }
}

// The view is detached first, so that nothing asks the model for rows once the titles are going
// away.
MainWindow::~MainWindow()
{
    // The titles go before the widgets that show them, and closing the window still asks
    // the list for its rows.
    m_titleView->setModel(nullptr);
}

void MainWindow::buildMenus()
{
    for (const MenuDefinition& definition : menuDefinitions()) {
        auto* menu = new QMenu(QString::fromUtf16(definition.caption), this);
        menu->setObjectName(QLatin1String(definition.name));
        menu->menuAction()->setObjectName(QLatin1String(definition.name));
        menu->menuAction()->setProperty(LanguageKey::HelpContextProperty, definition.key);
        for (const MenuEntry& entry : definition.entries) {
            // A separator keeps its key 1 but shows no "-": menus draw a separator's text.
            const bool separator = entry.caption == QStringView(u"-");
            auto* action =
                new QAction(separator ? QString() : QString::fromUtf16(entry.caption), this);
            action->setObjectName(QLatin1String(entry.name));
            // Stores the action into the member named by the table, e.g. m_lendAction, which
            // wireCommands connects later.
            if (entry.action)
                this->*entry.action = action;
            action->setProperty(LanguageKey::HelpContextProperty, entry.key);
            if (separator)
                action->setSeparator(true);
            else if (entry.shortcut != QKeyCombination())
                action->setShortcut(QKeySequence(entry.shortcut));
            menu->addAction(action);
        }
        menuBar()->addMenu(menu);
        // The first menu built, the title menu, becomes the context menu.
        if (!m_titleMenu)
            m_titleMenu = menu;
    }
}

void MainWindow::wireCommands()
{
    // Every action's triggered signal is bound through this helper with this window as the
    // context, so the handlers stop with the window.
    const auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(m_addAction, [this] { m_titleCommands->add(); });
    on(m_editAction, [this] { m_titleCommands->edit(); });
    on(m_changeAction, [this] { m_titleCommands->change(); });
    on(m_clearAction, [this] { m_titleCommands->clear(); });
    on(m_lendAction, [this] { m_lendingCommands->lend(); });
    on(m_returnAction, [this] { m_lendingCommands->returnTitle(); });
    on(m_reserveAction, [this] { m_lendingCommands->reserve(); });
    on(m_cancelReservationAction, [this] { m_lendingCommands->cancelReservation(); });
    on(m_saveAllAction, [this] { save(); });
    on(m_printListAction, [this] { m_reportCommands->printTitleList(); });
    on(m_printDetailedListAction, [this] { m_reportCommands->printDetailedList(); });
    on(m_printTitleDetailAction, [this] { m_reportCommands->printTitleDetail(); });
    on(m_htmlListAction, [this] { m_reportCommands->exportTitleList(); });
    on(m_htmlTitleDetailAction, [this] { m_reportCommands->exportTitleDetail(); });
    on(m_pdfListAction, [this] { m_reportCommands->pdfTitleList(); });
    on(m_pdfDetailedListAction, [this] { m_reportCommands->pdfDetailedList(); });
    on(m_pdfTitleDetailAction, [this] { m_reportCommands->pdfTitleDetail(); });
    on(m_helpAction, [this] { showHelp(); });
    on(m_aboutAction, [this] { showAbout(); });
    on(m_loansAction, [this] { m_lendingCommands->showLoans(); });
    on(m_importCsvAction, [this] { m_csvCommands->importTitles(); });
    on(m_saveAction, [this] { save(); });
    on(m_findAction, [this] {
        m_statusStrip->searchField()->setFocus(Qt::ShortcutFocusReason);
        m_statusStrip->searchField()->selectAll();
    });
    on(m_findNextAction, [this] { m_searchStrip->run(); });
    on(m_exitAction, [this] { close(); });
    on(m_csvTitlesAction, [this] { m_csvCommands->exportTitles(); });
    on(m_csvClientBookAction, [this] { m_csvCommands->exportClientBook(); });
    on(m_historyAction, [this] { m_historyCommands->showHistory(); });
    on(m_titleHistoryAction, [this] { m_historyCommands->showTitleHistory(); });
    on(m_statisticsAction, [this] { m_historyCommands->showStatistics(); });

    // QWidget shows the "[*]" in the window title only while this is set.
    connect(&m_titles, &RecordList::modifiedChanged, this, &QWidget::setWindowModified);
    // Undoing back to the saved titles leaves nothing to recover either.
    m_recovery =
        new RecoveryWriter(m_folder.catalogueFile(), MediaRecord::FieldCount, m_titles, this);
    connect(&m_titles, &RecordList::modifiedChanged, m_recovery,
            [this](bool modified) { modified ? m_recovery->changed() : m_recovery->discard(); });
    for (const auto changed :
         {&RecordList::rowChanged, &RecordList::rowInserted, &RecordList::rowRemoved})
        connect(&m_titles, changed, m_recovery, &RecoveryWriter::changed);
    connect(m_lendingCommands, &LendingCommands::titleChosen, this, &MainWindow::selectRow);
    connect(m_csvCommands, &CsvCommands::titleChosen, this, &MainWindow::selectRow);
    connect(m_historyCommands, &HistoryCommands::titleChosen, this, &MainWindow::selectRow);

    connect(m_panel, &DetailPanel::changeRequested, m_titleCommands, &TitleCommands::change);
    connect(m_panel, &DetailPanel::clientBookRequested, m_lendingCommands,
            &LendingCommands::pickClientForPanel);
    connect(m_statusStrip, &StatusStrip::saveRequested, this, [this] { save(); });
    connect(m_statusStrip, &StatusStrip::makerWebsiteRequested, this,
            &MainWindow::openMakerWebsite);
    connect(m_searchStrip, &SearchStrip::found, this, &MainWindow::selectRow);

    connect(m_titleView, &TitleView::showSelectedTitle, this, &MainWindow::showSelectedTitle);
    connect(m_titleView, &TitleView::contextMenuWanted, this,
            [this](const QPoint& where) { m_titleMenu->popup(where); });
    // The list sorts itself and then reports its own order for the header arrow, so the header
    // never sorts the view on its own.
    connect(m_titleView->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_titles.sortByHeader(column);
        m_titleView->header()->setSortIndicator(column, m_titles.sortOrder());
    });
    // The selected title keeps its selection through a sort, but not its position.
    connect(&m_titles, &RecordList::reordered, this,
            [this] { m_statusStrip->setSelectedPosition(RecordList::position(selectedRow())); });
    connect(&m_titles, &TitleList::countersChanged, this,
            [this] { m_statusStrip->setCounters(m_titles.titleCounter(), m_titles.lentCount()); });

    // Counted once after a burst of changes (an import changes many rows), and again when
    // the day changes while the program runs.
    m_overdueRecount = new QTimer(this);
    // With a zero interval, every signal in one pass of the event loop only restarts the
    // single-shot timer. Example: an import that inserts 300 rows leads to one count, made once
    // control returns to the loop.
    m_overdueRecount->setSingleShot(true);
    m_overdueRecount->setInterval(0);
    connect(m_overdueRecount, &QTimer::timeout, this, &MainWindow::showOverdueCount);
    const auto recount = [this] { m_overdueRecount->start(); };
    connect(&m_titles, &TitleList::countersChanged, this, recount);
    connect(&m_titles, &RecordList::wasReset, this, recount);
    connect(&m_titles, &RecordList::rowInserted, this, recount);
    connect(&m_titles, &RecordList::rowChanged, this, recount);
    auto* midnight = new QTimer(this);
    midnight->setInterval(60 * 1000);
    // Checked once a minute; the count is redone only when the date differs from the day of the
    // last count.
    connect(midnight, &QTimer::timeout, this, [this] {
        if (QDate::currentDate() != m_overdueCountedOn)
            showOverdueCount();
    });
    midnight->start();
    connect(m_overdueButton, &QPushButton::clicked, this,
            [this] { m_lendingCommands->showLoans(true); });

    // Only the text fields that exist at this point get the filter, and they are matched against
    // every QAction found under this window.
    const QList<QWidget*> children = findChildren<QWidget*>();
    auto* shortcutsFirst = new MenuShortcutsFirst(findChildren<QAction*>(), this);
    for (QWidget* widget : children) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
            widget->installEventFilter(shortcutsFirst);
    }
}

void MainWindow::startUp()
{
    // Loading starts from an unmodified list, so opening the catalogue alone never marks the
    // window changed.
    m_titles.setModified(false);
    m_panel->hidePopups();
    m_titles.resetSearch();

    // Only when lang.abc is there; a file that went bad since start-up is reported and
    // leaves the built-in texts.
    relabelWindow(this, m_texts, m_services);
    // Qt shows "*" there while there are unsaved changes.
    setWindowTitle(windowTitle() + u"[*]"_s);
    // These read their texts only after relabelWindow has loaded the language.
    labelUndoActions();
    nameControls();

    QStringList headers;
    for (int column = 0; column < MediaRecord::FieldCount; ++column)
        headers.append(m_model->headerText(column));
    m_columnList->fill(headers);
    // Run after relabelling, since translated captions may be wider than the built-in ones.
    keepCaptionsWhole(this);

    m_titleView->setEmptyHint(m_texts.messages().text(TextKey::EmptyCatalogueHint));
    // The file's contents are recorded as the history's starting point before a recovery copy can
    // replace them.
    const CatalogueFile::Contents read = m_titles.load(m_folder.catalogueFile());
    confirmCatalogueLater();
    m_historyCommands->catalogueRead();
    FileSteps::reportLoad(this, m_services, m_texts.messages(), read.report);
    offerRecoveryCopy();
    m_panel->loadPickLists(m_folder);
    // The first count runs after loading, on the titles as read.
    showOverdueCount();
}

void MainWindow::showOverdueCount()
{
    // The day is remembered for the minute timer's check, and the same day is used as "today" for
    // this count.
    m_overdueCountedOn = QDate::currentDate();
    const DueDates::LentDateReader reader(m_overdueCountedOn);
    const auto overdue = static_cast<int>(DueDates::overdueCount(
        m_titles.count(),
        [this](qsizetype row) -> const TextRecord& { return m_titles.record(int(row)); }, reader));
    m_overdueButton->setCount(overdue, m_overdueText.arg(overdue));
}

void MainWindow::nameControls()
{
    const Texts& texts = m_texts;
    m_overdueText = texts.text(TextKey::OverdueCount);
    m_overdueButton->setAccessibleDescription(texts.text(TextKey::OverdueCountDescription));
    const QString pickFields[] = {u"txtMedium"_s, u"txtFormat"_s, u"txtGenre"_s, u"txtLanguage"_s,
                                  u"txtKvalita"_s};
    QList<AccessibleNames::Name> names;
    // The five pick-list buttons and lists are named with the same index as their fields in
    // pickFields.
    for (int i = 0; i < 5; ++i) {
        names.append(
            {u"imgBut(%1)"_s.arg(i), texts.text(TextKey::PickListButtonName), pickFields[i]});
        names.append({u"lstData(%1)"_s.arg(i), texts.text(TextKey::PickListName), pickFields[i]});
    }
    names.append({
        {u"imgBut(5)"_s, texts.text(TextKey::CalendarButtonName), u"txtPujceno"_s},
        {u"imgBut(7)"_s, texts.text(TextKey::CalendarButtonName), u"txtReserve"_s},
        {u"imgBut(6)"_s, texts.text(TextKey::ClientBookButtonName), u"txtPkomu"_s},
        {u"imgBut(8)"_s, texts.text(TextKey::ClientBookButtonName), u"txtRkomu"_s},
        {u"imgBut(9)"_s, texts.text(TextKey::SaveButtonName)},
        {u"imgBut(10)"_s, texts.text(TextKey::ColumnListButtonName)},
        {u"imgLogo"_s, texts.text(TextKey::MakerWebName)},
        {u"lvMedia"_s, texts.text(TextKey::TitleListName)},
        {u"lstCols"_s, texts.text(TextKey::ColumnListName)},
        {u"mvCal"_s, texts.text(TextKey::CalendarName)},
        // The calendar inside the frame, and the month grid in it that takes the focus.
        {u"monthCalendar"_s, texts.text(TextKey::CalendarName)},
        {u"qt_calendar_calendarview"_s, texts.text(TextKey::CalendarName)},
        // The lending and the reservation share the captions "ID" and "Kontakt".
        {u"txtPid"_s, texts.text(TextKey::LentClientIdName)},
        {u"txtPkontakt"_s, texts.text(TextKey::LentContactName)},
        {u"txtRid"_s, texts.text(TextKey::ReservedClientIdName)},
        {u"txtRkontakt"_s, texts.text(TextKey::ReservedContactName)},
    });
    AccessibleNames::nameControls(this, names);
}

int MainWindow::selectedRow() const
{
    return m_selection->row();
}

void MainWindow::selectRow(int row)
{
    m_selection->select(row);
    showSelectedTitle();
}

// Does nothing without a selection, so the panel keeps its last texts.
void MainWindow::showSelectedTitle()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_statusStrip->setSelectedPosition(RecordList::position(row));
    m_panel->showTitle(m_titles.record(row));
}

void MainWindow::offerRecoveryCopy()
{
    const QString file = m_folder.catalogueFile();
    // The user is asked only while a recovery copy is waiting next to the catalogue file.
    if (!RecoveryCopy::isWaiting(file))
        return;
    const MessageAnswer answer =
        m_services.message(this, m_texts.text(TextKey::RestoreRecoveryCopy), MessageButtons::YesNo,
                           MessageIcon::Question);
    if (answer != MessageAnswer::Yes) {
        // Kept under a name of its own, so that a later run does not ask again.
        RecoveryCopy::setAside(file, QDateTime::currentDateTime());
        return;
    }
    const CatalogueFile::Contents read = m_titles.restore(RecoveryCopy::pathOf(file));
    // The restored changes are in no step: no undo leads back to the saved file.
    m_undoStack->resetClean();
    FileSteps::reportLoad(this, m_services, m_texts.messages(), read.report);
}

FileResult MainWindow::writeRecoveryCopy()
{
    return m_recovery->writeNow();
}

FileResult MainWindow::endFromOutside()
{
    // The flag makes the later close skip the save question; writeLast keeps the unsaved changes
    // in the recovery copy instead.
    m_endedFromOutside = true;
    return m_recovery->writeLast();
}

bool MainWindow::save()
{
    // The events are taken before the write and handed over only if FileSteps::save reports
    // success. overwriteChanged is passed through to the list's own save.
    const QList<HistoryEvent> events = m_historyCommands->pendingEvents();
    const bool saved =
        FileSteps::save(this, m_services, m_texts.messages(), TextKey::CatalogueNotSaved,
                        [this](bool overwriteChanged) {
                            return m_titles.save(m_folder.catalogueFile(), overwriteChanged);
                        });
    // The history follows the file that was written, never the other way round.
    if (saved) {
        m_historyCommands->catalogueSaved(events);
        confirmCatalogueLater();
    }
    return saved;
}

// Once the file's time is old enough, so that the next save tells a change on disk by the
// file's status alone instead of reading it all again. Some time after, as the timer and
// the file times run on different clocks; never before (a coarse timer may fire early).
void MainWindow::confirmCatalogueLater()
{
    // Nothing is scheduled when the file is already confirmable. Example: ms = 1200 runs the check
    // after 1250 ms.
    const int ms = m_titles.msUntilFileConfirmable();
    if (ms > 0)
        QTimer::singleShot(ms + 50, Qt::PreciseTimer, this,
                           [this] { m_titles.confirmFile(m_folder.catalogueFile()); });
}

void MainWindow::labelUndoActions()
{
    const MessageTexts& texts = m_texts.messages();
    m_undoActions->setTexts({texts.text(TextKey::MenuUndo), texts.text(TextKey::MenuRedo),
                             texts.text(TextKey::MenuUndoStep), texts.text(TextKey::MenuRedoStep)});
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The question is asked only for unsaved changes and an ordinary close. "No" drops the
    // recovery copy; Cancel, or "Yes" with a failed save, keeps the window open.
    if (m_titles.isModified() && !m_endedFromOutside) {
        const MessageAnswer answer = m_services.askYesNoCancel(
            this, WindowMessages::text(m_texts, WindowMessages::SaveBeforeClosing),
            m_texts.messages().text(TextKey::CancelClosing));
        if (answer == MessageAnswer::Cancel) {
            event->ignore();
            return;
        }
        // A save that failed keeps the window open, so nothing typed is lost.
        if (answer == MessageAnswer::Yes && !save()) {
            event->ignore();
            return;
        }
        if (answer == MessageAnswer::No)
            m_recovery->discard();
    }
    // Size, place and column layout are saved on every close that goes ahead, changes or not.
    if (m_layout) {
        m_layout->saveMainWindow(*this);
        m_layout->saveTitleColumns(*m_titleView->header());
    }
    event->accept();
}

void MainWindow::showHelp()
{
    ::openHelp(this, m_folder, m_services,
               WindowMessages::text(m_texts, WindowMessages::HelpMissing));
}

void MainWindow::showAbout()
{
    AboutWindow about(m_folder, m_services, m_texts, this);
    about.exec();
}

void MainWindow::openMakerWebsite()
{
    ::openMakerWebsite(m_services);
}
