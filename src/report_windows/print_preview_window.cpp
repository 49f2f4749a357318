#include "report_windows/print_preview_window.h"

#include "lang/message_texts.h"
#include "lang/texts.h"
#include "relabel/relabel.h"
#include "relabel/window_language.h"
#include "report_windows/chunked_report.h"
#include "report_windows/report_flows.h"
#include "report_windows/report_printer.h"
#include "report_windows/report_view.h"
#include "services/platform_services.h"
#include "store/program_folder.h"
#include "widgets/accessible_names.h"
#include "widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPrinter>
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

PrintPreviewWindow::PrintPreviewWindow(PlatformServices& services, Texts& texts, QWidget* parent)
    : QDialog(parent), m_services(services), m_texts(texts)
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

    // The report as a PDF file, for a desk without a printer.
    QAction* pdf = m_toolBar->addAction(QIcon(u":/reports/pdf.svg"_s), QString());
    pdf->setObjectName(u"pdf"_s);
    connect(pdf, &QAction::triggered, this, [this] { buttonClick(u"pdf"_s); });

    m_view = new ReportView(this);
    m_view->setObjectName(u"wbPrint"_s);
    m_view->setFrameShape(QFrame::NoFrame);
    connect(m_view, &ReportView::linkActivated, this, &PrintPreviewWindow::openLink);

    // The browser fills everything below the toolbar, whatever the window's size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);

    relabelWindow(this, m_texts, services);
    pdf->setToolTip(m_texts.text(TextKey::SavePdfButton));
    // The toolbar's picture buttons are named by their tooltips.
    AccessibleNames::nameControls(this, {{u"wbPrint"_s, m_texts.text(TextKey::PrintPageName)}});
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
    m_view->setReport(ChunkedReport::fromFile(path));
}

void PrintPreviewWindow::showPage(const QString& page, const QString& pageFolder)
{
    m_view->setReport(ChunkedReport::fromText(page, pageFolder));
}

void PrintPreviewWindow::buttonClick(const QString& key)
{
    if (key == u"exit") {
        close();
    } else if (key == u"printpreview") {
        ChunkedReport* report = m_view->report();
        if (!report)
            return;
        // The preview paints the pages again whenever it wants them (page setup, printing
        // from it): each painting has a progress of its own that closes with it, so none is
        // left over the preview, and a cancelled one does not stop the next.
        const QString label = m_texts.text(TextKey::PreviewingPage);
        const QString cancel = m_texts.text(TextKey::CancelWork);
        m_services.printPreviewPages(this, [this, report, &label, &cancel](QPrinter& printer) {
            QWidget* owner = QApplication::activeModalWidget();
            const std::unique_ptr<Progress> progress =
                m_services.progress(owner ? owner : this, label.arg(1), cancel);
            return ReportPrinting::paintPages(*report, printer, progress.get(), label);
        });
    } else if (key == u"print") {
        print();
    } else if (key == u"pdf") {
        savePdf();
    }
}

void PrintPreviewWindow::print()
{
    ChunkedReport* report = m_view->report();
    if (!report)
        return;
    const QString label = m_texts.text(TextKey::PrintingPage);
    PrintOutcome outcome;
    {
        const std::unique_ptr<Progress> progress =
            m_services.progress(this, label.arg(1), m_texts.text(TextKey::CancelWork));
        outcome = m_services.printPages([report, &progress, &label](QPrinter& printer) {
            return ReportPrinting::paintPages(*report, printer, progress.get(), label);
        });
    }
    // A print that fails (no printer) says so: passing over it would leave the user waiting
    // for a page that never comes.
    QString reason;
    switch (outcome.status) {
    case PrintStatus::Printed:
        return;
    case PrintStatus::Cancelled:
        m_services.message(this, m_texts.text(TextKey::PrintCancelled), MessageButtons::Ok,
                           MessageIcon::Information);
        return;
    case PrintStatus::NoDefaultPrinter:
        reason = m_texts.text(TextKey::NoDefaultPrinter);
        break;
    case PrintStatus::PrinterUnusable:
        reason = m_texts.text(TextKey::PrinterUnusable).arg(outcome.printer);
        break;
    case PrintStatus::Failed:
        reason = m_texts.text(TextKey::PrintingFailedOn).arg(outcome.printer);
        if (!outcome.detail.isEmpty())
            reason += u'\n' + outcome.detail;
        break;
    }
    m_services.message(this, m_texts.text(TextKey::PrintFailed).arg(reason), MessageButtons::Ok,
                       MessageIcon::Error);
}

void PrintPreviewWindow::savePdf()
{
    ChunkedReport* report = m_view->report();
    if (!report)
        return;
    const std::optional<QString> path = Reports::askPdfPath(this, m_services, m_pdfFolder);
    if (!path)
        return;
    if (Reports::saveReportPdf(this, m_services, *report, *path, m_texts.messages()))
        m_pdfFolder = QFileInfo(*path).absolutePath();
}

// A page's fields may hold any link; only web addresses leave the preview, and they go to
// the desktop's browser rather than into this window.
void PrintPreviewWindow::openLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) {
        m_services.openUrl(url);
        return;
    }
    m_services.message(this, m_texts.text(TextKey::LinkNotOpened).arg(url.toDisplayString()),
                       MessageButtons::Ok, MessageIcon::Information);
}
