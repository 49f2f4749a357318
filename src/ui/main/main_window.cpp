#include "ui/main/main_window.h"

#include "lang/relabel.h"
#include "lang/window_language.h"
#include "platform/digit_key_filter.h"
#include "platform/image_button.h"
#include "platform/images.h"
#include "platform/month_calendar.h"
#include "platform/pick_target.h"
#include "platform/platform_services.h"
#include "platform/record_table_model.h"
#include "platform/twips.h"
#include "reports/maker_info.h"
#include "store/catalogue_file.h"
#include "store/row_marks.h"
#include "ui/form_controls.h"
#include "ui/pick_lists.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <limits>

using namespace FormControls;

namespace {

// --- The title list's columns --------------------------------------------------------------

struct ColumnDefinition
{
    const char16_t* header;
    int widthTwips;
    int key;
};

constexpr ColumnDefinition Columns[MediaRecord::FieldCount] = {
    {u"Číslo", 960, 22},       {u"Medium", 1020, 23},   {u"Formát", 960, 24},
    {u"Název", 2400, 25},      {u"Žánr", 1200, 26},     {u"Album", 2400, 27},
    {u"Počet medii", 960, 28}, {u"Rok", 960, 29},       {u"Jazyk", 1200, 30},
    {u"Délka", 960, 31},       {u"Titulky", 960, 32},   {u"Kvalita", 1200, 33},
    {u"Půjčeno", 960, 34},     {u"Do kdy", 960, 35},    {u"ID", 960, 36},
    {u"Komu", 2400, 37},       {u"Kontakt", 1200, 38},  {u"Rezervováno", 960, 39},
    {u"ID", 960, 36},          {u"Pro koho", 2400, 40}, {u"Kontakt", 1200, 38},
    {u"Poznámka", 3600, 41},
};

// --- The detail panel --------------------------------------------------------------------

constexpr int PanelWidth = 3735;       // picRight
constexpr int PanelInnerHeight = 7545; // picRmain's design height
constexpr int PanelInnerWidth = 3480;  // beside the scroll bar
constexpr int PanelFullWidth = 3700;   // without the scroll bar
constexpr int PanelInset = 20;
constexpr int ScrollBarWidth = 255;
constexpr int CaptionLeft = 120;
constexpr int CaptionWidth = 1095;
constexpr int CaptionHeight = 255;
constexpr int FieldLeft = 1320;
constexpr int FieldHeight = 225;
constexpr int ButtonLeft = 3120;
constexpr int ButtonSide = 240;
constexpr int LongField = 2055;
constexpr int ShortField = 1760;

enum class FieldKind
{
    Text,
    Digits,
    Length,
    Check,
    Note,
};

// One line of the panel: a caption on the left, a field at the field column and perhaps an
// image button or a unit label beside it.
struct PanelLine
{
    int top;
    int labelIndex;
    const char16_t* caption;
    int key;
    const char* fieldName;
    MediaField field;
    FieldKind kind;
    int width;
    bool bold;
    int button; // imgBut index beside the field, or -1
};

constexpr PanelLine PanelLines[] = {
    {120, 1, u"&Název:", 43, "txtName", MediaField::title, FieldKind::Text, LongField, true, -1},
    {360, 7, u"&Album:", 44, "txtAlbum", MediaField::album, FieldKind::Text, LongField, true, -1},
    {600, 8, u"&Počet medii:", 45, "txtCountMedia", MediaField::mediaCount, FieldKind::Digits,
     LongField, false, -1},
    {840, 0, u"&Medium:", 46, "txtMedium", MediaField::medium, FieldKind::Text, ShortField, false,
     0},
    {1080, 2, u"&Formát:", 47, "txtFormat", MediaField::format, FieldKind::Text, ShortField, false,
     1},
    {1320, 3, u"Žá&nr:", 48, "txtGenre", MediaField::genre, FieldKind::Text, ShortField, false, 2},
    {1560, 4, u"&Rok:", 49, "txtYear", MediaField::year, FieldKind::Digits, LongField, true, -1},
    {1800, 5, u"&Jazyk:", 50, "txtLanguage", MediaField::language, FieldKind::Text, ShortField,
     false, 3},
    {2040, 6, u"&Délka:", 51, "txtMinute", MediaField::length, FieldKind::Length, ShortField, false,
     -1},
    {2280, 9, u"&Titulky:", 53, "chkSubtitle", MediaField::subtitles, FieldKind::Check, LongField,
     false, -1},
    {2520, 10, u"&Kvalita:", 55, "txtKvalita", MediaField::quality, FieldKind::Text, ShortField,
     false, 4},
    {4320, 13, u"Půjčen&o:", 57, "txtPujceno", MediaField::lentDate, FieldKind::Text, ShortField,
     false, 5},
    {4560, 25, u"Jak d&louho:", 58, "txtPdokdy", MediaField::lentUntil, FieldKind::Text, LongField,
     false, -1},
    {4800, 14, u"&ID:", 59, "txtPid", MediaField::lentClientId, FieldKind::Digits, ShortField,
     false, 6},
    {5040, 15, u"Ko&mu:", 60, "txtPkomu", MediaField::lentTo, FieldKind::Text, LongField, false,
     -1},
    {5280, 16, u"Kontakt:", 61, "txtPkontakt", MediaField::lentContact, FieldKind::Text, LongField,
     false, -1},
    {5640, 20, u"&Rezervováno:", 62, "txtReserve", MediaField::reservedDate, FieldKind::Text,
     ShortField, false, 7},
    {5880, 21, u"ID:", 63, "txtRid", MediaField::reservedClientId, FieldKind::Digits, ShortField,
     false, 8},
    {6120, 22, u"Pro ko&ho:", 64, "txtRkomu", MediaField::reservedFor, FieldKind::Text, LongField,
     false, -1},
    {6360, 23, u"Kontakt:", 65, "txtRkontakt", MediaField::reservedContact, FieldKind::Text,
     LongField, false, -1},
};

// The note has its caption above it, across the panel.
constexpr int NoteCaptionTop = 2880;
constexpr int NoteTop = 3120;
constexpr int NoteWidth = 3255;
constexpr int NoteHeight = 1065;

// Image keys of the panel's and status bar's buttons, by index.
constexpr const char16_t* ButtonImages[11] = {
    u"combo", u"combo",    u"combo", u"combo", u"combo", u"calendar",
    u"user",  u"calendar", u"user",  u"save",  u"combo",
};

constexpr int CalendarLeft = 1080;
constexpr int CalendarAboveField = 2340;

// --- The status bar ----------------------------------------------------------------------

constexpr int StatusBarHeight = 660;
constexpr int StripTop = 15;
constexpr int ColumnListWidth = 1760;
constexpr int ColumnListHeight = 1785;
constexpr int ColumnListOverlap = 30;

struct StatusLabel
{
    const char* name;
    int labelIndex; // lblLab index, or -1 for a figure
    const char16_t* text;
    int key;
    QRect twips;
};

// --- The menus ---------------------------------------------------------------------------

using Command = void (MainWindow::*)();

struct MenuEntry
{
    const char* name;
    const char16_t* caption; // "-" for a separator
    QKeyCombination shortcut;
    int key;
    Command command;
};

struct MenuDefinition
{
    const char* name;
    const char16_t* caption;
    int key;
    QList<MenuEntry> entries;
};

const QList<MenuDefinition>& menuDefinitions()
{
    constexpr QKeyCombination none{};
    static const QList<MenuDefinition> menus{
        {"mTitle",
         u"T&itul",
         2,
         {
             {"mTadd", u"&Přidat...", Qt::CTRL | Qt::Key_N, 3, &MainWindow::addTitle},
             {"mTedit", u"&Upravit...", Qt::CTRL | Qt::Key_E, 4, &MainWindow::editTitle},
             {"mTsave", u"Změni&t", Qt::CTRL | Qt::Key_B, 5, &MainWindow::changeTitle},
             {"mTremove", u"&Vyčistit", Qt::CTRL | Qt::Key_D, 6, &MainWindow::clearTitle},
             {"mTsep0", u"-", none, 1, nullptr},
             {"mTpujcit", u"Půjčení...", Qt::CTRL | Qt::Key_Z, 7, &MainWindow::lendTitle},
             {"mTvraceni", u"Vracení", Qt::CTRL | Qt::Key_Y, 8, &MainWindow::returnTitle},
             {"mTreserve", u"Rezervovat...", Qt::CTRL | Qt::Key_R, 9, &MainWindow::reserveTitle},
             {"mTdelreserve", u"Zrušit rezervaci", Qt::CTRL | Qt::Key_Q, 10,
              &MainWindow::cancelReservation},
             {"mTsep1", u"-", none, 1, nullptr},
             {"mTsaveall", u"Uložit vše", Qt::CTRL | Qt::Key_J, 11, &MainWindow::saveAll},
         }},
        {"mPrint",
         u"&Tisk",
         12,
         {
             {"mPlist", u"Stručný seznam...", none, 13, &MainWindow::printTitleList},
             {"mPtitle", u"Detailní seznam...", none, 14, &MainWindow::printDetailedList},
             {"mTdetail", u"De&tail titulu...", Qt::CTRL | Qt::Key_P, 15,
              &MainWindow::printTitleDetail},
         }},
        {"mExport",
         u"&Export",
         16,
         {
             {"mElist", u"HTML seznam...", none, 17, &MainWindow::exportTitleList},
             {"mEtitul", u"HTML detail titulu...", none, 18, &MainWindow::exportTitleDetail},
         }},
        {"mHelp",
         u"Nápo&věda",
         19,
         {
             {"mHcontent", u"Obsah...", QKeyCombination(Qt::Key_F1), 20, &MainWindow::showHelp},
             {"mHsep", u"-", none, 1, nullptr},
             {"mHabout", u"O programu...", none, 21, &MainWindow::showAbout},
         }},
    };
    return menus;
}

// --- Messages ----------------------------------------------------------------------------

constexpr const char16_t* MessageTexts[10] = {
    u"Nejdříve si musíte zvolit titul se který chcete pracovat",
    u"ANO",
    u"NE",
    u"Chcete uložit databázi medii před uzavřením?",
    u"Nebyl zadán text pro hledání.",
    u"Seznam titulů",
    u"Detail titulu",
    u"Všechny soubory",
    u"Detailní seznam",
    u"Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!",
};
constexpr int FirstMessageKey = 72;

enum Message
{
    SelectTitleFirst = 0,
    SaveBeforeClosing = 3,
    NoSearchText = 4,
};

// --- Colours -----------------------------------------------------------------------------

const QColor TitleCounterColour = QColor::fromRgb(fromBgr(0x004000));
const QColor RedFigureColour = QColor::fromRgb(fromBgr(0x0000C0));

void paintBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void paintEntry(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, SystemColour::inactiveBorder());
    palette.setColor(QPalette::Window, SystemColour::inactiveBorder());
    palette.setColor(QPalette::Text, SystemColour::buttonText());
    palette.setColor(QPalette::WindowText, SystemColour::buttonText());
    widget->setPalette(palette);
}

// The window's borderless entry field, its text kept off the left edge.
QLineEdit* makeEntry(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setFrame(false);
    field->setTextMargins(1, 0, 0, 0);
    paintEntry(field);
    return field;
}

QString arrayName(const char* base, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}

// The title list keeps its cells apart with thin lines, as the list control's grid does.
class GridDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0x60, 0x60, 0x60));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

bool isEnterKey(int key)
{
    // The keypad's Enter stands in for the separator key of the keypad.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

MainWindow::MainWindow(const ProgramFolder& folder, PlatformServices& services, QWidget* parent)
    : QMainWindow(parent), m_folder(folder), m_services(services)
{
    BusyPointer busy(m_services);

    setObjectName(QStringLiteral("frmMedia"));
    setLanguageKey(this, 42);
    setWindowTitle(QStringLiteral("Tavrino"));
    setWindowIcon(Images::programIcon());
    QFont uiFont = font();
    uiFont.setPointSize(8);
    setFont(uiFont);
    m_sortFlags.fill(Qt::AscendingOrder);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMediaClient"));
    paintBackground(central, SystemColour::darkShadow3D());
    setCentralWidget(central);

    buildTitleList();
    buildMenus();
    buildDetailPanel();
    buildStatusBar();
    buildMessageLabels();
    buildColumnList();
    wireCommands();

    auto* columns = new QVBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(0);
    upper->addWidget(m_titleList, 1);
    upper->addWidget(m_picRight);
    columns->addLayout(upper, 1);
    columns->addWidget(m_picStatusbar);

    resize(px(9480), px(6390) + menuBar()->sizeHint().height());
    startUp();
    setWindowState(Qt::WindowMaximized);
}

MainWindow::~MainWindow() = default;

// --- Building --------------------------------------------------------------------------------

void MainWindow::buildTitleList()
{
    QList<RecordTableModel::Column> columns;
    for (const ColumnDefinition& column : Columns)
        columns.append({QString::fromUtf16(column.header), column.widthTwips, column.key});
    m_model = new RecordTableModel(columns, this);
    m_model->setIcons({{QStringLiteral("box1"), Images::icon(QStringLiteral("box1"))},
                       {QStringLiteral("box2"), Images::icon(QStringLiteral("box2"))}});

    m_titleList = new QTreeView(centralWidget());
    m_titleList->setObjectName(QStringLiteral("lvMedia"));
    m_titleList->setModel(m_model);
    m_titleList->setRootIsDecorated(false);
    m_titleList->setItemsExpandable(false);
    m_titleList->setUniformRowHeights(true);
    m_titleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_titleList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list control's two options: full-row select and grid lines.
    m_titleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_titleList->setAllColumnsShowFocus(true);
    m_titleList->setItemDelegate(new GridDelegate(m_titleList));
    m_titleList->setIconSize(QSize(16, 16));
    m_titleList->setContextMenuPolicy(Qt::PreventContextMenu);
    m_titleList->setFrameShape(QFrame::NoFrame);

    setColours(m_titleList, QPalette::Base, SystemColour::darkShadow3D(), QPalette::Text,
               QColor::fromRgb(fromBgr(0xFFFFFF)));

    QHeaderView* header = m_titleList->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    for (int column = 0; column < MediaRecord::FieldCount; ++column)
        header->resizeSection(column, px(m_model->columnWidthTwips(column)));

    m_titleList->installEventFilter(this);
    m_titleList->viewport()->installEventFilter(this);
}

void MainWindow::buildMenus()
{
    for (const MenuDefinition& definition : menuDefinitions()) {
        auto* menu = new QMenu(QString::fromUtf16(definition.caption), this);
        menu->setObjectName(QLatin1String(definition.name));
        menu->menuAction()->setObjectName(QLatin1String(definition.name));
        menu->menuAction()->setProperty(LanguageKey::HelpContextProperty, definition.key);
        for (const MenuEntry& entry : definition.entries) {
            auto* action = new QAction(QString::fromUtf16(entry.caption), this);
            action->setObjectName(QLatin1String(entry.name));
            action->setProperty(LanguageKey::HelpContextProperty, entry.key);
            if (entry.command) {
                if (entry.shortcut != QKeyCombination())
                    action->setShortcut(QKeySequence(entry.shortcut));
                connect(action, &QAction::triggered, this, entry.command);
            } else {
                action->setSeparator(true);
            }
            menu->addAction(action);
            m_actions.insert(QLatin1String(entry.name), action);
        }
        menuBar()->addMenu(menu);
        if (!m_titleMenu)
            m_titleMenu = menu;
    }
}

void MainWindow::buildDetailPanel()
{
    m_picRight = new QWidget(centralWidget());
    m_picRight->setObjectName(QStringLiteral("picRight"));
    m_picRight->setFixedWidth(px(PanelWidth));
    paintBackground(m_picRight, SystemColour::inactiveBorder());

    m_picRmain = new QWidget(m_picRight);
    m_picRmain->setObjectName(QStringLiteral("picRmain"));
    paintBackground(m_picRmain, SystemColour::darkShadow3D());

    m_fsbScroll = new QScrollBar(Qt::Vertical, m_picRight);
    m_fsbScroll->setObjectName(QStringLiteral("fsbScroll"));
    m_fsbScroll->setSingleStep(px(240));
    m_fsbScroll->hide();

    QFont boldFont = font();
    boldFont.setBold(true);

    for (const PanelLine& line : PanelLines) {
        // The note's caption and field lie between the quality and lending lines.
        if (line.top == 4320) {
            QLabel* noteCaption =
                addCaption(m_picRmain, 12, u" P&oznámka:", 56,
                           twipsRect(CaptionLeft, NoteCaptionTop, NoteWidth, CaptionHeight));
            noteCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            auto* note = new QPlainTextEdit(m_picRmain);
            note->setObjectName(QStringLiteral("txtNote"));
            note->setGeometry(twipsRect(CaptionLeft, NoteTop, NoteWidth, NoteHeight));
            note->setFrameShape(QFrame::NoFrame);
            note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            note->setTabChangesFocus(true);
            paintEntry(note);
            noteCaption->setBuddy(note);
            m_panel[static_cast<size_t>(MediaField::note)].note = note;
        }

        QLabel* label = addCaption(m_picRmain, line.labelIndex, line.caption, line.key,
                                   twipsRect(CaptionLeft, line.top, CaptionWidth, CaptionHeight));
        const QRect geometry = twipsRect(FieldLeft, line.top, line.width, FieldHeight);
        PanelField& slot = m_panel[static_cast<size_t>(line.field)];
        QWidget* field = nullptr;
        if (line.kind == FieldKind::Check) {
            auto* box = new QCheckBox(QStringLiteral("&Ano"), m_picRmain);
            box->setObjectName(QLatin1String(line.fieldName));
            setLanguageKey(box, 54);
            box->setGeometry(geometry);
            box->setAutoFillBackground(true);
            paintEntry(box);
            slot.check = box;
            field = box;
        } else {
            QLineEdit* edit = makeEntry(m_picRmain, line.fieldName, geometry);
            // A title's field holds what the file holds, past Qt's 32767 characters too.
            edit->setMaxLength(std::numeric_limits<int>::max());
            if (line.bold)
                edit->setFont(boldFont);
            if (line.kind == FieldKind::Digits)
                DigitKeyFilter::install(edit, m_services);
            else if (line.kind == FieldKind::Length)
                DigitKeyFilter::install(edit, m_services, DigitKeyFilter::Mode::Length);
            slot.line = edit;
            field = edit;
        }
        label->setBuddy(field);

        if (line.button >= 0)
            addImageButton(m_picRmain, line.button, ButtonLeft, line.top);
        if (line.kind == FieldKind::Length) {
            QLabel* unit = addCaption(m_picRmain, 11, u"min.", 52,
                                      twipsRect(ButtonLeft, line.top, 375, CaptionHeight));
            unit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }

    m_cmdSave = new QPushButton(QStringLiteral("Pot&vrdit změny"), m_picRmain);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    setLanguageKey(m_cmdSave, 66);
    m_cmdSave->setGeometry(twipsRect(360, 6960, 2775, 375));
    m_cmdSave->setAutoDefault(false);

    m_mvCal = new MonthCalendar(m_picRmain);
    m_mvCal->setObjectName(QStringLiteral("mvCal"));
    m_mvCal->hide();

    auto line = [this](MediaField field) { return m_panel[static_cast<size_t>(field)].line; };
    PickLists::Geometry geometry;
    geometry.fieldLeft = FieldLeft;
    geometry.listWidth = LongField;
    geometry.listHeight = 1785;
    const int fieldTops[PickLists::Count] = {840, 1080, 1320, 1800, 2520};
    for (int i = 0; i < PickLists::Count; ++i)
        geometry.shownTop[i] = fieldTops[i] + 240;
    m_pickLists = new PickLists(
        m_picRmain, geometry,
        {line(MediaField::medium), line(MediaField::format), line(MediaField::genre),
         line(MediaField::language), line(MediaField::quality)},
        {imageButton(0), imageButton(1), imageButton(2), imageButton(3), imageButton(4)},
        {line(MediaField::format), line(MediaField::genre), line(MediaField::year),
         line(MediaField::length), m_panel[static_cast<size_t>(MediaField::note)].note});
    m_pickLists->hideOnFocusOf(
        {line(MediaField::title), line(MediaField::album), line(MediaField::mediaCount),
         line(MediaField::year), m_panel[static_cast<size_t>(MediaField::subtitles)].check,
         m_panel[static_cast<size_t>(MediaField::note)].note, line(MediaField::lentDate),
         line(MediaField::lentUntil), line(MediaField::lentClientId), line(MediaField::lentTo),
         line(MediaField::lentContact)});
    m_pickLists->hideOnFocusLossOf({line(MediaField::length)});

    m_picRight->installEventFilter(this);
    connect(m_fsbScroll, &QScrollBar::valueChanged, this, &MainWindow::scrollDetailPanel);
}

void MainWindow::buildStatusBar()
{
    m_picStatusbar = new QWidget(centralWidget());
    m_picStatusbar->setObjectName(QStringLiteral("picStatusbar"));
    m_picStatusbar->setFixedHeight(px(StatusBarHeight));
    paintBackground(m_picStatusbar, SystemColour::inactiveBorder());

    m_picSB1 = new QWidget(m_picStatusbar);
    m_picSB1->setObjectName(QStringLiteral("picSB1"));
    m_picSB1->move(0, px(StripTop));
    paintBackground(m_picSB1, SystemColour::darkShadow3D());
    m_picStatusbar->installEventFilter(this);

    auto figure = [this](const char* name, QRect geometry, const QColor& colour) {
        auto* label = new QLabel(QStringLiteral("0"), m_picSB1);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(geometry);
        fillWithFieldColour(label, colour);
        return label;
    };

    QLabel* searchCaption =
        addCaption(m_picSB1, 26, u"&Hledat: ", 67, twipsRect(120, 15, 1335, 255));
    m_txtSearch = makeEntry(m_picSB1, "txtSearch", twipsRect(1560, 30, 2055, 225));
    searchCaption->setBuddy(m_txtSearch);
    QLabel* columnCaption =
        addCaption(m_picSB1, 27, u"Ve &sloupci: ", 68, twipsRect(3720, 0, 1335, 255));
    m_txtCols = makeEntry(m_picSB1, "txtCols", twipsRect(5160, 30, ColumnListWidth, 225));
    columnCaption->setBuddy(m_txtCols);

    addImageButton(m_picSB1, 10, 6960, 30);

    m_imgSearch = new ImageButton(m_picSB1);
    m_imgSearch->setObjectName(QStringLiteral("imgSearch"));
    m_imgSearch->setImageKey(QStringLiteral("search"));
    m_imgSearch->setToolTip(QStringLiteral("Vyhledat"));
    m_imgSearch->setGeometry(twipsRect(7320, 30, ButtonSide, ButtonSide));

    m_lblCols = new QLabel(QStringLiteral("1"), m_picSB1);
    m_lblCols->setObjectName(QStringLiteral("lblCols"));
    m_lblCols->setGeometry(twipsRect(7920, 15, 375, 255));
    m_lblCols->hide();

    m_imgLogo = new QLabel(m_picSB1);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setGeometry(twipsRect(15, 360, 1125, 240));
    m_imgLogo->setPixmap(Images::logo());
    m_imgLogo->setToolTip(MakerInfo::webAddress.toString());
    m_imgLogo->setCursor(Qt::PointingHandCursor);
    m_imgLogo->installEventFilter(this);

    addImageButton(m_picSB1, 9, 1200, 360);

    addCaption(m_picSB1, 17, u"Celkem titulů: ", 69, twipsRect(1560, 360, 1335, 255));
    m_lblTotal = figure("lblTotal", twipsRect(3000, 360, 1095, 225), TitleCounterColour);
    addCaption(m_picSB1, 18, u"Celkem půjčeno: ", 70, twipsRect(4200, 360, 1335, 255));
    m_lblPujceno = figure("lblPujceno", twipsRect(5640, 360, 1095, 225), RedFigureColour);
    addCaption(m_picSB1, 24, u"Vybraný titul: ", 71, twipsRect(6840, 360, 1335, 255));
    m_lblVyber = figure("lblVyber", twipsRect(8280, 360, 1095, 225), RedFigureColour);

    m_txtSearch->installEventFilter(this);
    m_txtCols->installEventFilter(this);
}

QLabel* MainWindow::addCaption(QWidget* parent, int index, const char16_t* text, int key,
                               const QRect& geometry)
{
    QLabel* label = makeCaption(parent, QString::fromUtf16(text));
    label->setObjectName(arrayName("lblLab", index));
    label->setProperty(LanguageKey::IndexProperty, index);
    setLanguageKey(label, key);
    label->setGeometry(geometry);
    m_lblLab.insert(index, label);
    return label;
}

void MainWindow::addImageButton(QWidget* parent, int index, int left, int top)
{
    auto* button = new ImageButton(parent);
    button->setObjectName(arrayName("imgBut", index));
    button->setProperty(LanguageKey::IndexProperty, index);
    // An empty tag: the picture's tooltip key is its index alone.
    button->setProperty(LanguageKey::TagProperty, QString());
    button->setImageKey(QString::fromUtf16(ButtonImages[index]));
    button->setGeometry(twipsRect(left, top, ButtonSide, ButtonSide));
    m_imgBut[static_cast<size_t>(index)] = button;
}

void MainWindow::buildMessageLabels()
{
    for (int i = 0; i < static_cast<int>(m_lblMGS.size()); ++i) {
        auto* label = new QLabel(QString::fromUtf16(MessageTexts[i]), centralWidget());
        label->setObjectName(arrayName("lblMGS", i));
        label->setProperty(LanguageKey::IndexProperty, i);
        setLanguageKey(label, FirstMessageKey + i);
        label->hide();
        m_lblMGS[static_cast<size_t>(i)] = label;
    }
}

void MainWindow::buildColumnList()
{
    m_lstCols = new QListWidget(centralWidget());
    m_lstCols->setObjectName(QStringLiteral("lstCols"));
    m_lstCols->setFrameShape(QFrame::Box);
    m_lstCols->resize(px(ColumnListWidth), px(ColumnListHeight));
    setColours(m_lstCols, QPalette::Base, SystemColour::inactiveBorder(), QPalette::Text,
               SystemColour::buttonText());
    m_lstCols->hide();
    m_lstCols->installEventFilter(this);
}

void MainWindow::wireCommands()
{
    connect(m_titleList, &QTreeView::clicked, this, [this] { showSelectedTitle(); });
    connect(m_titleList->header(), &QHeaderView::sectionClicked, this, &MainWindow::sortByColumn);

    connect(m_cmdSave, &QPushButton::clicked, this, &MainWindow::changeTitle);
    connect(imageButton(5), &ImageButton::clicked, this, [this] { toggleCalendar(5); });
    connect(imageButton(7), &ImageButton::clicked, this, [this] { toggleCalendar(7); });
    connect(imageButton(6), &ImageButton::clicked, this, [this] { showClientBook(6); });
    connect(imageButton(8), &ImageButton::clicked, this, [this] { showClientBook(8); });
    connect(imageButton(9), &ImageButton::clicked, this, [this] {
        saveMediasReporting();
        imageButton(9)->showNormal();
    });
    connect(imageButton(10), &ImageButton::clicked, this, &MainWindow::toggleColumnList);
    connect(m_mvCal, &MonthCalendar::dayClicked, this, &MainWindow::dayClicked);

    connect(m_imgSearch, &ImageButton::rightReleased, this, [this] { m_searchPos = 0; });
    connect(m_imgSearch, &ImageButton::clicked, this, &MainWindow::search);
    connect(m_lstCols, &QListWidget::currentRowChanged, this, &MainWindow::chooseColumn);
    connect(m_lstCols, &QListWidget::itemDoubleClicked, this, [this] { m_lstCols->hide(); });

    // Menu shortcuts win over the text fields' own editing keys (Ctrl+Z lends, it does not
    // undo), as the menus of the window promise.
    const QList<QWidget*> editors = findChildren<QWidget*>();
    for (QWidget* widget : editors) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
            widget->installEventFilter(this);
    }
}

// --- Start-up ------------------------------------------------------------------------------

void MainWindow::startUp()
{
    m_modified = false;
    m_pickLists->LstDataFalse();
    m_mvCal->hide();
    m_searchPos = 0;

    // Only when lang.abc is there; a file that went bad since start-up is reported and
    // leaves the built-in texts.
    relabelWindow(this, m_folder, m_services);

    {
        const QSignalBlocker blocker(m_lstCols);
        m_lstCols->clear();
        for (int column = 0; column < MediaRecord::FieldCount; ++column) {
            m_lstCols->addItem(QStringLiteral("%1 %2")
                                   .arg(column + 1, 2, 10, QLatin1Char('0'))
                                   .arg(m_model->headerText(column)));
        }
    }
    m_lstCols->setCurrentRow(0);
    m_lstCols->hide();
    placeColumnList();
    keepCaptionsWhole();

    loadMedias();
    m_pickLists->loadAll(m_folder);
}

void MainWindow::keepCaptionsWhole()
{
    // A font wider than the one the sizes were made for would cut a right-aligned caption
    // at its left end; such a caption grows to the left instead, towards the gap before it.
    for (QLabel* label : std::as_const(m_lblLab)) {
        if (!(label->alignment() & Qt::AlignRight))
            continue;
        const int missing = label->sizeHint().width() - label->width();
        if (missing > 0)
            label->setGeometry(label->geometry().adjusted(-missing, 0, 0, 0));
    }
}

// --- The catalogue ------------------------------------------------------------------------

void MainWindow::loadMedias()
{
    CatalogueFile::Contents contents = CatalogueFile::load(m_folder.catalogueFile());
    std::vector<RecordTableModel::Row> rows;
    rows.reserve(contents.records.size());
    for (MediaRecord& record : contents.records) {
        const RowMarks marks = marksFor(titleStatus(record));
        rows.push_back({std::move(record), marks});
    }
    const int count = static_cast<int>(rows.size());
    m_model->resetRows(std::move(rows));
    setTitleCounter(count);
    recountLent();
}

FileResult MainWindow::saveMedias()
{
    const std::vector<RecordTableModel::Row>& rows = m_model->rows();
    FileResult result = CatalogueFile::save(
        m_folder.catalogueFile(), static_cast<qsizetype>(rows.size()),
        [&rows](qsizetype i) -> const TextRecord& { return rows[static_cast<size_t>(i)].record; });
    if (result.ok())
        m_modified = false;
    return result;
}

bool MainWindow::saveMediasReporting()
{
    const FileResult result = saveMedias();
    if (!result.ok()) {
        m_services.message(this,
                           QStringLiteral("Databázi medii se nepodařilo uložit.\n\n"
                                          "Soubor: %1\nDůvod: %2")
                               .arg(result.path(), result.reason()),
                           MessageButtons::Ok, MessageIcon::Error);
    }
    return result.ok();
}

bool MainWindow::catalogueFull() const
{
    return m_model->rowCount() >= MediaRecord::MaxTitles;
}

int MainWindow::titleCounter() const
{
    return m_lblTotal->text().toInt();
}

void MainWindow::setTitleCounter(int count)
{
    m_lblTotal->setText(QString::number(count));
}

int MainWindow::lentCounter() const
{
    return m_lblPujceno->text().toInt();
}

void MainWindow::recountLent()
{
    const RowMarks lent = marksFor(TitleStatus::Lent);
    int count = 0;
    for (const RecordTableModel::Row& row : m_model->rows()) {
        if (row.marks == lent)
            ++count;
    }
    m_lblPujceno->setText(QString::number(count));
}

// --- Selection and the panel --------------------------------------------------------------

int MainWindow::selectedRow() const
{
    const QModelIndexList rows = m_titleList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int MainWindow::requireSelection()
{
    const int row = selectedRow();
    if (row < 0) {
        m_services.message(this, messageText(SelectTitleFirst), MessageButtons::Ok,
                           MessageIcon::Information);
    }
    return row;
}

void MainWindow::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    m_titleList->scrollTo(index);
    m_titleList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    m_titleList->setFocus(Qt::OtherFocusReason);
    showSelectedTitle();
}

void MainWindow::showSelectedTitle()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_lblVyber->setText(QString::number(RecordTableModel::position(row)));
    const TextRecord& record = m_model->row(row).record;
    for (int field = 1; field < MediaRecord::FieldCount; ++field)
        setPanelText(static_cast<MediaField>(field), record.fieldText(field));
}

QString MainWindow::panelText(MediaField field) const
{
    const PanelField& slot = m_panel[static_cast<size_t>(field)];
    if (slot.line)
        return slot.line->text();
    if (slot.check)
        return slot.check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (slot.note) {
        QString text = slot.note->toPlainText();
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return text;
    }
    return QString();
}

void MainWindow::setPanelText(MediaField field, const QString& text)
{
    const PanelField& slot = m_panel[static_cast<size_t>(field)];
    if (slot.line) {
        slot.line->setText(text);
        slot.line->setCursorPosition(0);
    } else if (slot.check) {
        bool isNumber = false;
        const int value = text.toInt(&isNumber);
        // A text that is no number (an empty field after Clear) leaves the box as it was.
        if (isNumber)
            slot.check->setChecked(value != 0);
    } else if (slot.note) {
        QString shown = text;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        slot.note->setPlainText(shown);
    }
}

// --- Texts ---------------------------------------------------------------------------------

QString MainWindow::messageText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_lblMGS.size()))
        return QString();
    return m_lblMGS[static_cast<size_t>(index)]->text();
}

QString MainWindow::labelText(int index) const
{
    const QLabel* label = m_lblLab.value(index);
    return label ? label->text() : QString();
}

int MainWindow::searchColumn() const
{
    return m_lblCols->text().toInt();
}

// --- Commands ------------------------------------------------------------------------------

void MainWindow::changeTitle()
{
    const int row = requireSelection();
    if (row < 0)
        return;
    TextRecord record = m_model->row(row).record;
    for (int field = 1; field < MediaRecord::FieldCount; ++field) {
        const auto which = static_cast<MediaField>(field);
        const QString text = panelText(which);
        record.setField(field, which == MediaField::subtitles ? text : cleanText(text));
    }
    m_model->setRecord(row, record);
    m_model->setMarks(row, marksFor(titleStatus(record)));
    setModified(true);
    recountLent();
}

void MainWindow::clearTitle()
{
    const int row = requireSelection();
    if (row < 0)
        return;
    TextRecord record = m_model->row(row).record;
    for (int field = 1; field < MediaRecord::FieldCount; ++field)
        record.setField(field, QStringView());
    m_model->setRecord(row, record);
    m_model->setMarks(row, marksFor(TitleStatus::Free));
    // A cleared title differs from the file; closing must offer to save it.
    setModified(true);
    recountLent();
}

void MainWindow::saveAll()
{
    saveMediasReporting();
}

void MainWindow::toggleCalendar(int buttonIndex)
{
    const bool lending = buttonIndex == 5;
    mMain::pickTarget = lending ? mMain::PanelLendDate : mMain::PanelReserveDate;
    const QLineEdit* dateField =
        m_panel[static_cast<size_t>(lending ? MediaField::lentDate : MediaField::reservedDate)]
            .line;
    m_mvCal->move(px(CalendarLeft), dateField->y() - px(CalendarAboveField));
    m_mvCal->raise();
    m_mvCal->setVisible(!m_mvCal->isVisible());
    imageButton(buttonIndex)->showNormal();
}

void MainWindow::dayClicked(const QString& dayText)
{
    MediaField dateField;
    MediaField next;
    if (mMain::pickTarget == mMain::PanelLendDate) {
        dateField = MediaField::lentDate;
        next = MediaField::lentUntil;
    } else if (mMain::pickTarget == mMain::PanelReserveDate) {
        dateField = MediaField::reservedDate;
        next = MediaField::reservedClientId;
    } else {
        return;
    }
    setPanelText(dateField, dayText);
    m_mvCal->hide();
    m_panel[static_cast<size_t>(next)].line->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showClientBook(int buttonIndex)
{
    const qint16 target = buttonIndex == 6 ? mMain::PanelLendClient : mMain::PanelReserveClient;
    mMain::pickTarget = target;
    openClientBook(target);
    imageButton(buttonIndex)->showNormal();
}

// --- Search and sort -------------------------------------------------------------------------

void MainWindow::search()
{
    BusyPointer busy(m_services);
    const QString wanted = m_txtSearch->text();
    if (wanted.isEmpty()) {
        m_services.message(this, messageText(NoSearchText), MessageButtons::Ok,
                           MessageIcon::Question);
        m_imgSearch->showNormal();
        return;
    }

    const int rows = m_model->rowCount();
    int start = m_searchPos + 1;
    if (start > rows)
        start = 1;
    const int chosen = searchColumn();
    const int column = chosen >= 2 && chosen <= MediaRecord::FieldCount ? chosen - 1 : 0;
    m_searchPos = 0;
    if (const int row = m_model->findRow(column, wanted, start - 1); row >= 0) {
        selectRow(row);
        m_searchPos = static_cast<qint16>(RecordTableModel::position(row));
    }
    m_imgSearch->showNormal();
}

void MainWindow::sortByColumn(int column)
{
    if (column < 0 || column >= MediaRecord::FieldCount)
        return;
    auto& flag = m_sortFlags[static_cast<size_t>(column)];
    if (column == m_model->sortColumn())
        flag = flag == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_model->sort(column, flag);
    m_titleList->header()->setSortIndicator(column, flag);
    // The selected title keeps its selection but not its position.
    if (const int row = selectedRow(); row >= 0)
        m_lblVyber->setText(QString::number(RecordTableModel::position(row)));
}

void MainWindow::placeColumnList()
{
    const int top = m_titleList->height() - px(ColumnListHeight) + px(ColumnListOverlap);
    const QPoint left = m_txtCols->mapTo(centralWidget(), QPoint(0, 0));
    m_lstCols->move(left.x(), top);
}

void MainWindow::openColumnList()
{
    placeColumnList();
    m_lstCols->show();
    m_lstCols->raise();
    m_lstCols->setFocus(Qt::OtherFocusReason);
}

void MainWindow::toggleColumnList()
{
    placeColumnList();
    imageButton(10)->showNormal();
    m_lstCols->setVisible(!m_lstCols->isVisible());
    if (m_lstCols->isVisible())
        m_lstCols->raise();
}

void MainWindow::closeColumnList()
{
    // Move the focus first: hiding the focused list would hand the focus down the chain,
    // perhaps to the column field, which would open the list again.
    m_txtSearch->setFocus(Qt::OtherFocusReason);
    m_lstCols->hide();
}

void MainWindow::chooseColumn(int row)
{
    if (row < 0)
        return;
    m_txtCols->setText(m_lstCols->item(row)->text());
    m_lblCols->setText(QString::number(row + 1));
}

// --- Layout ----------------------------------------------------------------------------------

void MainWindow::layOutDetailPanel()
{
    const int height = m_picRight->height();
    if (height < px(PanelInnerHeight)) {
        m_picRmain->setGeometry(px(PanelInset), px(PanelInset), px(PanelInnerWidth),
                                px(PanelInnerHeight));
        m_fsbScroll->setGeometry(px(PanelInnerWidth), 0, px(ScrollBarWidth), height);
        m_fsbScroll->setRange(0, px(PanelInnerHeight + PanelInset) - height);
        m_fsbScroll->setPageStep(height);
        m_fsbScroll->show();
        // Keep the panel where the scroll bar says it is.
        scrollDetailPanel(m_fsbScroll->value());
    } else {
        m_picRmain->setGeometry(px(PanelInset), px(PanelInset), px(PanelFullWidth), height);
        m_fsbScroll->hide();
        m_fsbScroll->setValue(0);
    }
}

void MainWindow::scrollDetailPanel(int value)
{
    if (!m_fsbScroll->isHidden())
        m_picRmain->move(px(PanelInset), px(PanelInset) - value);
}

// --- Events ----------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_modified) {
        const MessageAnswer answer = m_services.message(this, messageText(SaveBeforeClosing),
                                                        MessageButtons::YesNo, MessageIcon::None);
        // A save that failed keeps the window open, so nothing typed is lost.
        if (answer == MessageAnswer::Yes && !saveMediasReporting()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();

    if (type == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : std::as_const(m_actions)) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }

    if (watched == m_picRight && type == QEvent::Resize) {
        layOutDetailPanel();
    } else if (watched == m_picStatusbar && type == QEvent::Resize) {
        m_picSB1->resize(m_picStatusbar->width() - px(20),
                         m_picStatusbar->height() - px(2 * StripTop));
    } else if (watched == m_titleList && type == QEvent::KeyRelease) {
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            showSelectedTitle();
    } else if (watched == m_titleList->viewport() &&
               (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        // The right button leaves the selection alone: the menu's commands then act on the
        // title the panel shows, and Change cannot write one title's panel into another.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
    } else if (watched == m_titleList->viewport() && type == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            m_titleMenu->popup(mouse->globalPosition().toPoint());
            return true;
        }
    } else if (watched == m_txtCols && type == QEvent::FocusIn) {
        openColumnList();
    } else if (watched == m_txtSearch && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key->key()) && !key->isAutoRepeat()) {
            // Only an Enter pressed here searches: the release of the Enter that closed
            // the empty-search message would otherwise ask again, without end.
            if (type == QEvent::KeyPress) {
                m_enterPressedInSearch = true;
            } else if (m_enterPressedInSearch) {
                m_enterPressedInSearch = false;
                search();
            }
        }
    } else if (watched == m_lstCols) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Tab closes the list when released; it must not move the focus first.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return true;
        } else if (type == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (isEnterKey(key) || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                closeColumnList();
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box or a menu takes the focus only for a moment.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                m_lstCols->isVisible()) {
                m_lstCols->hide();
                if (!m_txtSearch->hasFocus())
                    m_txtSearch->setFocus(Qt::OtherFocusReason);
            }
        }
    } else if (watched == m_imgLogo && type == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            openMakerWebsite();
    }
    return QMainWindow::eventFilter(watched, event);
}
