#include "reports/print_preview_window.h"

#include "lang/message_texts.h"
#include "lang/relabel.h"
#include "lang/window_language.h"
#include "platform/accessible_names.h"
#include "platform/platform_services.h"
#include "platform/twips.h"
#include "store/program_folder.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

// Resources compiled into a static library are not registered by themselves, and
// Q_INIT_RESOURCE must not be expanded inside a namespace.
static void registerReportResources()
{
    Q_INIT_RESOURCE(reports);
}

static void ensureReportResources()
{
    static const bool registered = (registerReportResources(), true);
    Q_UNUSED(registered);
}

using namespace Qt::StringLiterals;

namespace {

constexpr int ToolBarHeightTwips = 360;

// The toolbar buttons: their key, tag and picture, and their built-in tool tip. The
// language key of a button is its tag followed by its position (1101, 1112, 1123).
struct ToolButton
{
    QStringView key;
    QStringView tag;
    QStringView toolTip;
};

constexpr ToolButton ToolButtons[] = {
    {u"exit", u"0110", u"Zavřít"},
    {u"printpreview", u"0111", u"Náhled před tiskem"},
    {u"print", u"0112", u"Tisk"},
};

} // namespace

PrintPreviewWindow::PrintPreviewWindow(const ProgramFolder& folder, PlatformServices& services,
                                       QWidget* parent)
    : QDialog(parent), m_services(services)
{
    ensureReportResources();

    setObjectName(u"frmPrint"_s);
    setProperty(LanguageKey::TagProperty, u"109"_s);
    setWindowTitle(u"  Připravená tisková sestava"_s);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    resize(px(9510), px(6840));

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(u"tlbMain"_s);
    m_toolBar->setFixedHeight(px(ToolBarHeightTwips));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    for (const ToolButton& button : ToolButtons) {
        const QString key = button.key.toString();
        QAction* action = m_toolBar->addAction(QIcon(u":/reports/"_s + key + u".svg"_s), QString());
        action->setObjectName(key);
        action->setProperty(LanguageKey::TagProperty, button.tag.toString());
        action->setToolTip(button.toolTip.toString());
        connect(action, &QAction::triggered, this, [this, key] { buttonClick(key); });
    }

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(u"wbPrint"_s);
    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);

    // The browser fills everything below the toolbar, whatever the window's size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_browser, 1);

    relabelWindow(this, folder, services);
    // The toolbar's picture buttons are named by their tooltips.
    AccessibleNames::nameControls(
        this, {{u"wbPrint"_s, MessageTexts::forFolder(folder).text(TextKey::PrintPageName)}});
    setWindowState(windowState() | Qt::WindowMaximized);
}

QByteArray PrintPreviewWindow::shippedStyleSheet()
{
    ensureReportResources();
    QFile file(u":/reports/styles_tab.css"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void PrintPreviewWindow::navigate(const QString& path)
{
    const QFileInfo page(path);
    m_browser->setSearchPaths({page.absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(page.absoluteFilePath()), QTextDocument::HtmlResource);
}

void PrintPreviewWindow::buttonClick(const QString& key)
{
    // A print that fails (no printer) says so: passing over it would leave the user
    // waiting for a page that never comes.
    if (key == u"exit") {
        close();
    } else if (key == u"printpreview") {
        m_services.printPreview(this, *m_browser->document());
    } else if (key == u"print") {
        QString reason;
        if (!m_services.print(*m_browser->document(), &reason)) {
            m_services.message(this,
                               u"Stránku se nepodařilo vytisknout.\n\nDůvod: %1"_s.arg(reason),
                               MessageButtons::Ok, MessageIcon::Error);
        }
    }
}
