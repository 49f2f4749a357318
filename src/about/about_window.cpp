/*
 * Builds the modal about dialog out of a title band, four pages stacked in one area and a bottom
 * bar of image buttons, then fills the value labels and re-labels every control from the language
 * file. The constructor must build before it loads, because the load methods find value labels by
 * object name and the mail link reads m_version. Pages are kept in m_pages in the order of the
 * Page enum, so a page number, a bottom-button index and a list index are the same value. showPage
 * hides every page and shows one; currentPage reports the first page not hidden. Clicks on the
 * face buttons and key releases on the bar both end in showPage or close.
 */
#include "about/about_window.h"

#include "about/face_button.h"
#include "about/system_facts.h"
#include "about/system_info_tool.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "relabel/relabel.h"
#include "relabel/window_language.h"
#include "reports/maker_info.h"
#include "services/platform_services.h"
#include "store/bounded_read.h"
#include "store/code_page.h"
#include "ui/form_controls.h"
#include "widgets/access_keys.h"
#include "widgets/accessible_names.h"
#include "widgets/images.h"
#include "widgets/link_label.h"
#include "widgets/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVersionNumber>

// Resources of a static library are linked only when something refers to them.
static void initAboutPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this helper sits outside the anonymous
    // one; the constructor calls it before any picture is rendered.
    Q_INIT_RESOURCE(about);
}

namespace {

// Layout in twips: the client area, the shared place of the four pages, the bars.
constexpr int ClientWidth = 9495;
constexpr int ClientHeight = 6915;
constexpr int TitleBandHeight = 855;
constexpr int PageTop = 840;
// Pages run from 840 to 840 + 5535 = 6375 twips, exactly where the bottom bar starts (6915 − 540 =
// 6375); they overlap the 855-twip title band by 15 twips.
constexpr int PageHeight = 5535;
constexpr int BottomBarHeight = 540;

constexpr QRgb White = fromBgr(0x00FFFFFF);
constexpr QRgb LightGrey = fromBgr(0x00E0E0E0);
constexpr QRgb Green = fromBgr(0x0000C000);
constexpr QRgb LinkBlue = fromBgr(0x00C00000);
constexpr QRgb CaptionGrey = qRgb(0x40, 0x40, 0x40);

// Web sites of the messenger services behind the Author page's Skype and ICQ captions.
constexpr QStringView SkypeSite = u"https://www.skype.com/";
constexpr QStringView IcqSite = u"https://www.icq.com/";
// The file description of the program's version information: it has none.
constexpr QStringView ProgramDescription = u"";

// One image button of the bottom bar: its left edge in twips, its caption with an access-key
// ampersand and the language key of that caption.
struct BottomButton
{
    int x;
    QStringView caption;
    int key;
};

// The bottom bar: Program, Author, System, Licence, Close.
constexpr BottomButton BottomButtons[] = {
    {1560, u"&Program", 204}, {3120, u"&Autor", 205},  {4680, u"&System", 206},
    {6240, u"&Licence", 207}, {7800, u"&Zavřít", 208},
};
// Index of Close in BottomButtons; indices 0 to 3 are passed to showPage as page numbers, so the
// first four entries must stay in Page enum order.
constexpr int CloseButton = 4;

// One caption and value row: the value label is created empty under valueName and filled by
// loadProgram or loadSystem, which find it by that name.
struct CaptionRow
{
    QStringView caption;
    int key; // 0: none
    const char* valueName;
    int top;
    // Heights above 255 twips make the value word-wrap and align to the top; only the Program
    // page's path row (855) is that tall.
    int valueHeight;
};

// Program page: captions right-aligned from 240, values from 1920.
constexpr CaptionRow ProgramRows[] = {
    {u" Verze:", 181, "lblVerze", 360, 255},
    {u" Společnost:", 182, "lblCompanyName", 720, 255},
    {u" Název EXE:", 183, "lblExeName", 1080, 255},
    {u" Cesta:", 184, "lblPath", 1440, 855},
    {u" Popis:", 185, "lblDescription", 2400, 255},
};

// System page: captions right-aligned from 240, values from 3000.
constexpr CaptionRow SystemRows[] = {
    {u" Operační systém:", 194, "lblOS", 240, 255},
    {u" Verze systému:", 195, "lblOSverze", 600, 255},
    {u" Název uživatele:", 196, "lblUserName", 960, 255},
    {u" Název počítače:", 197, "lblComputerName", 1320, 255},
    {u" Monitor:", 198, "lblMonitor", 1680, 255},
    {u"Celá fyzická paměť:", 199, "lblTotalFys", 2040, 255},
    {u"Volná fyzická paměť:", 200, "lblAvaFyz", 2400, 255},
    {u"Celá virtuální paměť:", 201, "lblTotalVir", 2760, 255},
    {u"Volná virtuální paměť:", 202, "lblAvaVir", 3120, 255},
    // Where the catalogue is: beside the program, per user or the folder of --data.
    {u"Složka s daty:", TextKey::AboutDataFolder, "lblDataFolder", 3480, 255},
};

// What clicking an Author-page label does; None leaves it a plain QLabel.
enum class Link
{
    None,
    Mail,
    Web,
    Skype,
    Icq
};

struct AuthorRow
{
    QStringView caption;
    int key; // 0: none
    QStringView value;
    Link captionLink;
    Link valueLink;
};

// Rows with key 0 get no language key, so the relabelling pass has nothing to replace on them.
void setKey(QWidget* widget, int key)
{
    if (key > 0)
        FormControls::setLanguageKey(widget, key);
}

// Member index of the control array base, as "imgButt(2)" is of imgButt.
void setIndex(QWidget* widget, QStringView base, int index)
{
    widget->setObjectName(FormControls::arrayName(base, index));
    widget->setProperty(LanguageKey::IndexProperty, index);
}

// Changes only WindowText in the widget's own palette, so other roles keep what the widget
// inherited.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The Label parameter lets LinkLabel share the same setup; each of x, y, width and height is
// converted from twips separately. An empty name leaves the object name for setIndex to set.
template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const QString& name, QStringView text, const QRect& twips,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new Label(parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text.toString());
    label->setAlignment(alignment);
    label->setGeometry(QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
    return label;
}

// Backs the pixmap with size × ratio device pixels and marks it with that ratio so it paints at
// the logical size: 200×50 at ratio 1.5 gives a 300×75 buffer. Filling with transparent first lets
// the page show where the SVG draws nothing.
QPixmap renderSvg(const QString& resource, QSize size)
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QString programVersion()
{
    QString text = QCoreApplication::applicationVersion();
    if (text.isEmpty())
        text = QStringLiteral(TAVRINO_VERSION);
    const QVersionNumber version = QVersionNumber::fromString(text);
    return QStringLiteral("%1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

} // namespace

AboutWindow::AboutWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                         QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_folder(folder), m_services(services), m_texts(texts)
{
    // Must come before the builders, since buildAuthorPage and buildBottomBar render pictures from
    // these resources.
    initAboutPictures();
    setObjectName(QStringLiteral("frmAbout"));
    setKey(this, 180);
    setWindowTitle(QStringLiteral(" O programu..."));
    setModal(true);
    QFont font = this->font();
    font.setPointSizeF(8);
    setFont(font);
    setFixedSize(px(ClientWidth), px(ClientHeight));

    // buildLicencePage must run after the Program, Author and System builders: it appends the
    // fourth page and then sizes and paints every page in m_pages.
    buildTitleBand();
    buildProgramPage();
    buildAuthorPage();
    buildSystemPage();
    buildLicencePage();
    buildBottomBar();

    showPage(ProgramPage);
    // Loading follows the build because the values are put into labels that are looked up by
    // object name.
    loadProgram();
    loadSystem();
    loadLicence();
    relabelWindow(this, m_texts, m_services);
    // The licence text is named after the button that shows it, yet apart from it.
    AccessibleNames::nameControls(this,
                                  {{QStringLiteral("rtfLicence"), texts.text(TextKey::PageTextName),
                                    QStringLiteral("imgButt(3)")},
                                   {QStringLiteral("picDown"), texts.text(TextKey::AboutPagesName)},
                                   {QStringLiteral("Image3"), texts.text(TextKey::MakerWebName)}});
    AccessKeys::install(this);
    // With the focus on the bar, its key releases reach eventFilter, so page letters work at once.
    m_bottomBar->setFocus();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::buildTitleBand()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("picTitle"));
    band->setGeometry(0, 0, px(ClientWidth), px(TitleBandHeight));
    FormControls::paintBackground(band, SystemColour::darkShadow3D());

    auto* icon = new QLabel(band);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setGeometry(px(240), px(120), px(480), px(480));
    icon->setPixmap(Images::programIcon().pixmap(px(480)));

    // The name twice, the green one a pixel lower and to the right, for a lit edge.
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    const struct
    {
        int x, y;
        QRgb colour;
    } shadows[] = {{1440, 120, LightGrey}, {1455, 135, Green}};
    int index = 0;
    for (const auto& shadow : shadows) {
        QLabel* title = makeLabel(band, FormControls::arrayName(u"lblTitle", index++), u"Tavrino",
                                  QRect(shadow.x, shadow.y, 3240, 600));
        title->setFont(titleFont);
        setTextColour(title, QColor(shadow.colour));
    }

    QLabel* notice =
        makeLabel(band, QStringLiteral("lblNotice"), m_texts.text(TextKey::AboutNotice),
                  QRect(4680, 600, ClientWidth - 4680 - 120, 240));
    setTextColour(notice, QColor(White));
}

void AboutWindow::buildProgramPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("picProgram"));
    int index = 0;
    for (const CaptionRow& row : ProgramRows) {
        QLabel* caption = makeLabel(page, QString(), row.caption, QRect(240, row.top, 1560, 255),
                                    Qt::AlignRight | Qt::AlignVCenter);
        setIndex(caption, u"lblProgram", index++);
        setKey(caption, row.key);
        setTextColour(caption, QColor(CaptionGrey));
        const Qt::Alignment alignment =
            row.valueHeight > 255 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter;
        QLabel* value = makeLabel(page, QString::fromLatin1(row.valueName), u"",
                                  QRect(1920, row.top, 7095, row.valueHeight), alignment);
        value->setWordWrap(row.valueHeight > 255);
    }
    // Looked up by name here rather than kept from the loop; the mail link reads it at click time,
    // so the name must match the ProgramRows entry.
    m_version = page->findChild<QLabel*>(QStringLiteral("lblVerze"));
    // First page appended, index ProgramPage.
    m_pages << page;
}

void AboutWindow::buildAuthorPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("picAutor"));

    // The order of these rows fixes the Label2 indices described in the header.
    const AuthorRow rows[] = {
        {u" Jméno:", 186, MakerInfo::firstName, Link::None, Link::None},
        {u" Příjmení:", 187, MakerInfo::surname, Link::None, Link::None},
        {u" Ulice:", 188, MakerInfo::street, Link::None, Link::None},
        {u" Město:", 189, MakerInfo::city, Link::None, Link::None},
        {u" PSČ:", 190, MakerInfo::postcode, Link::None, Link::None},
        {u" Země:", 191, MakerInfo::country, Link::None, Link::None},
        {u" Tel:", 192, MakerInfo::phone, Link::None, Link::None},
        {u" Mobil:", 193, MakerInfo::mobile, Link::None, Link::None},
        {u" E-mail:", 0, MakerInfo::mailAddress, Link::None, Link::Mail},
        {u" WWW:", 0, MakerInfo::webAddress, Link::None, Link::Web},
        {u" Skype:", 0, MakerInfo::skype, Link::Skype, Link::None},
        {u"ICQ:", 0, MakerInfo::icq, Link::Icq, Link::None},
    };

    // A link label in blue that opens its address; other labels stay plain.
    const auto makeAuthorLabel = [this, page](Link link, QStringView text, const QRect& twips,
                                              Qt::Alignment alignment) -> QLabel* {
        // Plain labels return here with no colour, link or tooltip.
        if (link == Link::None)
            return makeLabel(page, QString(), text, twips, alignment);
        auto* label = makeLabel<LinkLabel>(page, QString(), text, twips, alignment);
        setTextColour(label, QColor(LinkBlue));
        QString address;
        switch (link) {
        case Link::Mail:
            // Filled at the click: the subject carries the version row as it reads then.
            connect(label, &LinkLabel::clicked, this, [this] {
                openLink(QStringLiteral("mailto:") + MakerInfo::mailAddress.toString() +
                         QStringLiteral("?subject=Tavrino ") + m_version->text());
            });
            return label;
        case Link::Web:
            address = MakerInfo::webAddress.toString();
            break;
        case Link::Skype:
            address = SkypeSite.toString();
            label->setToolTip(address);
            break;
        case Link::Icq:
            address = IcqSite.toString();
            label->setToolTip(address);
            break;
        case Link::None:
            break;
        }
        // The address is captured by value, because the local string is gone once the lambda
        // returns.
        connect(label, &LinkLabel::clicked, this, [this, address] { openLink(address); });
        return label;
    };

    int row = 0;
    for (const AuthorRow& entry : rows) {
        // Rows are 360 twips apart: the twelfth row (ICQ, row 11) starts at 240 + 11 × 360 = 4200
        // and ends at 4455, inside the 5535-twip page.
        const int top = 240 + row * 360;
        QLabel* caption =
            makeAuthorLabel(entry.captionLink, entry.caption, QRect(240, top, 1560, 255),
                            Qt::AlignRight | Qt::AlignVCenter);
        setIndex(caption, u"Label2", 2 * row);
        setKey(caption, entry.key);
        // Link captions keep the blue that makeAuthorLabel gave them.
        if (entry.captionLink == Link::None)
            setTextColour(caption, QColor(CaptionGrey));
        QLabel* value = makeAuthorLabel(entry.valueLink, entry.value, QRect(1920, top, 3360, 255),
                                        Qt::AlignLeft | Qt::AlignVCenter);
        setIndex(value, u"Label2", 2 * row + 1);
        ++row;
    }

    auto* picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("Image2"));
    picture->setGeometry(px(5400), px(480), px(3000), px(3750));
    // picture->size() is already in pixels, so renderSvg draws the SVG at exactly the label's
    // logical size.
    picture->setPixmap(renderSvg(QStringLiteral(":/about/author.svg"), picture->size()));
    m_pages << page;
}

void AboutWindow::buildSystemPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("picSystem"));
    int index = 0;
    for (const CaptionRow& row : SystemRows) {
        QLabel* caption = makeLabel(page, QString(), row.caption, QRect(240, row.top, 2640, 255),
                                    Qt::AlignRight | Qt::AlignVCenter);
        setIndex(caption, u"lblSystem", index++);
        setKey(caption, row.key);
        setTextColour(caption, QColor(CaptionGrey));
        makeLabel(page, QString::fromLatin1(row.valueName), u"",
                  QRect(3000, row.top, ClientWidth - 3000 - 240, row.valueHeight));
    }

    auto* more = new QPushButton(QStringLiteral("Více systémových informací"), page);
    more->setObjectName(QStringLiteral("cmdSysInfo"));
    setKey(more, 203);
    more->setGeometry(px(2400), px(4320), px(4935), px(375));
    // Enter on the bottom bar shows the Program page; it must not start the tool.
    more->setAutoDefault(false);
    // The dialog is passed as the tool's parent.
    connect(more, &QPushButton::clicked, this, [this] { SystemInfoTool::start(this, m_services); });
    m_pages << page;
}

void AboutWindow::buildLicencePage()
{
    // The text edit itself is the fourth page; no container is made for it.
    m_licence = new QTextEdit(this);
    m_licence->setObjectName(QStringLiteral("rtfLicence"));
    m_licence->setReadOnly(true);
    m_licence->setAcceptRichText(false);
    m_licence->setFrameShape(QFrame::NoFrame);
    m_licence->setLineWrapMode(QTextEdit::WidgetWidth);
    m_licence->document()->setDocumentMargin(px(120));
    m_pages << m_licence;

    for (QWidget* page : std::as_const(m_pages)) {
        page->setGeometry(0, px(PageTop), px(ClientWidth), px(PageHeight));
        FormControls::paintBackground(page, QColor(White));
    }
    // A text edit paints its viewport with the Base role, so white is set there as well as by
    // paintBackground.
    QPalette palette = m_licence->palette();
    palette.setColor(QPalette::Base, QColor(White));
    m_licence->setPalette(palette);
}

void AboutWindow::buildBottomBar()
{
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("picDown"));
    m_bottomBar->setGeometry(0, px(ClientHeight - BottomBarHeight), px(ClientWidth),
                             px(BottomBarHeight));
    FormControls::paintBackground(m_bottomBar, SystemColour::darkShadow3D());
    // Clicks on the buttons give it the focus, so their letters work at once.
    m_bottomBar->setFocusPolicy(Qt::StrongFocus);
    // The filter sees the bar's key releases, and also those a focused page button passes on to
    // its parent.
    m_bottomBar->installEventFilter(this);

    auto* logo = makeLabel<LinkLabel>(m_bottomBar, QStringLiteral("Image3"), u"",
                                      QRect(25, 25, 1320, 465), Qt::AlignCenter);
    logo->setPixmap(Images::logo());
    logo->setToolTip(MakerInfo::webAddress.toString());
    connect(logo, &LinkLabel::clicked, this,
            [this] { openLink(MakerInfo::webAddress.toString()); });

    const QSize faceSize(px(1515), px(345));
    const QPixmap released = renderSvg(QStringLiteral(":/about/button_face1.svg"), faceSize);
    const QPixmap pressed = renderSvg(QStringLiteral(":/about/button_face2.svg"), faceSize);
    int index = 0;
    for (const BottomButton& button : BottomButtons) {
        // Both faces are rendered once and shared by all five buttons.
        auto* image = new FaceButton(released, pressed, m_bottomBar);
        setIndex(image, u"imgButt", index);
        image->setGeometry(px(button.x), px(120), faceSize.width(), faceSize.height());
        // index is captured by value: 0 to 3 show that page, 4 closes the dialog.
        connect(image, &FaceButton::clicked, this, [this, index] { buttonClicked(index); });

        // The caption lies on its image and lets the mouse through to it; its access key
        // clicks the image, which is its buddy.
        QLabel* caption = makeLabel(m_bottomBar, QString(), button.caption,
                                    QRect(button.x, 180, 1455, 255), Qt::AlignCenter);
        setIndex(caption, u"lblButt", index);
        setKey(caption, button.key);
        // Mouse events pass through the caption to the image below, so a click anywhere on the
        // face presses it.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->setBuddy(image);
        setTextColour(caption, SystemColour::buttonText());
        ++index;
    }
}

void AboutWindow::loadProgram()
{
    // Labels that are not found are skipped; every value is shown after a leading space.
    const auto setValue = [this](const char* name, const QString& text) {
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(QLatin1Char(' ') + text);
    };
    setValue("lblVerze", programVersion());
    setValue("lblCompanyName", MakerInfo::companyName.toString());
    // completeBaseName drops only the last suffix: "tavrino.exe" gives "tavrino" and "a.b.exe"
    // gives "a.b".
    setValue("lblExeName", QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    // The program's own files; the data may live elsewhere (the System page says where).
    setValue("lblPath", QDir::toNativeSeparators(m_folder.assetsRoot()));
    setValue("lblDescription", ProgramDescription.toString());
}

void AboutWindow::loadSystem()
{
    const auto setValue = [this](const char* name, const QString& text) {
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(text);
    };
    // The OS rows are set without the leading space that the user, computer and data-folder rows
    // get.
    const SystemFacts::OsVersion os = SystemFacts::currentOsVersion();
    setValue("lblOS", SystemFacts::operatingSystemText(os));
    setValue("lblOSverze", SystemFacts::operatingSystemVersionText(os));
    setValue("lblUserName", QLatin1Char(' ') + SystemFacts::userName());
    setValue("lblComputerName", QLatin1Char(' ') + SystemFacts::computerName());
    setValue("lblMonitor", SystemFacts::screenResolutionText(SystemFacts::primaryScreenPixels()));
    const SystemFacts::MemoryStatus memory = SystemFacts::currentMemoryStatus();
    setValue("lblTotalFys", SystemFacts::memoryText(memory.totalPhysical));
    setValue("lblAvaFyz", SystemFacts::memoryText(memory.availablePhysical));
    setValue("lblTotalVir", SystemFacts::memoryText(memory.totalVirtual));
    setValue("lblAvaVir", SystemFacts::memoryText(memory.availableVirtual));
    setValue("lblDataFolder", QLatin1Char(' ') + QDir::toNativeSeparators(m_folder.dataRoot()));
}

void AboutWindow::loadLicence()
{
    // The read is capped at BoundedRead::SmallFileCap; if it fails, the Licence page stays empty.
    const BoundedRead::Result read =
        BoundedRead::readFile(m_folder.licenceFile(), BoundedRead::SmallFileCap);
    if (read.ok())
        m_licence->setPlainText(CodePage::decode(read.bytes));
}

void AboutWindow::showPage(int page)
{
    for (QWidget* each : std::as_const(m_pages))
        each->hide();
    // An out-of-range page such as -1 leaves every page hidden.
    if (page >= 0 && page < m_pages.size())
        m_pages[page]->show();
}

int AboutWindow::currentPage() const
{
    // isHidden reflects only explicit hide calls, so this works before the dialog is on screen,
    // and it returns -1 after showPage(-1).
    for (int page = 0; page < m_pages.size(); ++page) {
        if (!m_pages[page]->isHidden())
            return page;
    }
    return -1;
}

void AboutWindow::buttonClicked(int index)
{
    if (index == CloseButton) {
        close();
        return;
    }
    showPage(index);
}

void AboutWindow::openLink(const QString& address)
{
    // The URL goes through PlatformServices rather than straight to the desktop.
    m_services.openUrl(QUrl(address));
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key releases on the bar are handled here; every other event takes the dialog's usual
    // path.
    if (watched != m_bottomBar || event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Letting go of a modifier after an access key (Alt+L) is no key of its own.
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return false;
    default:
        break;
    }
    // An auto-repeat release is not acted on, so a held key switches the page only once.
    if (key->isAutoRepeat())
        return false;
    // A key a focused page button left alone comes here too: its letters choose pages as
    // the bar's do, but Tab and the other keys that move between the buttons do not.
    if (!m_bottomBar->hasFocus() && (key->key() < Qt::Key_A || key->key() > Qt::Key_Z))
        return false;
    // Any other key that gets this far shows the Program page: P, or Enter while the bar has the
    // focus. Returning true consumes the key.
    switch (key->key()) {
    case Qt::Key_A:
        showPage(AuthorPage);
        break;
    case Qt::Key_S:
        showPage(SystemPage);
        break;
    case Qt::Key_L:
        showPage(LicencePage);
        break;
    case Qt::Key_Z:
        // All pages are hidden before closing, so currentPage reports -1 afterwards.
        showPage(-1);
        close();
        break;
    default:
        showPage(ProgramPage);
        break;
    }
    return true;
}
