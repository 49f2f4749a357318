/*
 * Tests the report export, print and PDF flows against a fake platform service. Each test queues
 * file-dialog answers and options on FakePlatformServices, then calls Reports::exportReport,
 * printReport or exportReportPdf. It then checks the recorded save requests, messages and progress
 * labels, and the exact bytes written to a temporary folder. init gives every test a fresh folder,
 * fake services and texts, and clears queued modal actions so one test's answers cannot reach the
 * next. The print flow opens a modal window, so the print tests register a handler through
 * whenPrintWindow before starting it; the handler inspects the window and closes it so the flow
 * can return.
 */
#include "lang/texts.h"
#include "report_windows/chunked_report.h"
#include "report_windows/print_preview_window.h"
#include "report_windows/report_flows.h"
#include "report_windows/report_view.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "support/gui_steps.h"
#include "support/pdf_files.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;
using TestFiles::writeBytes;

namespace {

// A page with Czech letters and markup characters, and its Windows-1250 bytes as written
// (the page followed by CR LF).
const QString SmallPage = u"<B>Číslo & žluťoučký <kůň></B>\r\nřádek ☃"_s;
const QByteArray SmallPageBytes =
    "<B>\xC8\xEDslo & \x9Elu\x9Do\x75\xE8k\xFD <k\xF9\xF2></B>\r\n\xF8\xE1\x64\x65k ?\r\n";

// Runs the modal part of the print flow: check inspects the print window while it is
// open and closes it; *seen tells whether it opened.
void whenPrintWindow(std::function<void(QWidget*)> check, bool* seen)
{
    // The check is moved into the handler so it stays valid until the modal window appears. seen
    // is a raw pointer, so the caller's bool must outlive the flow.
    GuiSteps::whenModal(u"frmPrint"_s, [check = std::move(check), seen](QWidget* window) {
        *seen = true;
        check(window);
        // A failed check must not leave the flow waiting for ever.
        if (window->isVisible())
            window->close();
    });
}

// Closes through the window's own "exit" action rather than QWidget::close, so that action's
// handler runs. If the action is missing, QVERIFY fails and returns from this function only.
void closeWindow(QWidget* window)
{
    auto* exit = window->findChild<QAction*>(u"exit"_s);
    QVERIFY(exit);
    exit->trigger();
}

} // namespace

class ReportFlowsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportDialogSettings();
    void exportWritesThePage();
    void exportBringsAStyleSheetAndKeepsTheUsers();
    void exportReplacesAnExistingFile();
    void exportFailureIsReported_data();
    void exportFailureIsReported();
    void printWritesPageAndShowsIt();
    void printKeepsTheUsersStyleSheet();
    void printFailureIsReported();
    void exportPdf_data();
    void exportPdf();

private:
    // Holds each test's files; reset in cleanup, which deletes the folder and everything written
    // to it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records every save request, message and progress label, and answers dialogs from the queues
    // a test fills.
    std::unique_ptr<FakePlatformServices> m_services;
    // Passed to printReport. cleanup leaves it alone; the next init replaces it.
    std::unique_ptr<Texts> m_texts;
};

void ReportFlowsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_services = std::make_unique<FakePlatformServices>();
    m_texts = std::make_unique<Texts>();
    // Drops modal handlers still queued from a test that ended before its window opened.
    GuiSteps::cancelModalActions();
}

void ReportFlowsTest::cleanup()
{
    m_services.reset();
    m_dir.reset();
}

void ReportFlowsTest::exportDialogSettings()
{
    // No answer queued: the user cancels.
    QVERIFY(!Reports::exportReport(nullptr, *m_services, u"Všechny soubory"_s, SmallPage,
                                   MessageTexts()));

    // The dialog is asked once even though it is cancelled, so its settings can be checked.
    QCOMPARE(m_services->saveRequests.size(), 1);
    const SaveFileRequest& request = m_services->saveRequests.constFirst();
    // Each entry is a label followed by its pattern, and the caller's all-files label comes first.
    // For example, "Všechny soubory" becomes "Všechny soubory (*.*) (*.*)".
    const QStringList filters = {
        u"Všechny soubory (*.*) (*.*)"_s, u"ASP (.asp) (*.asp)"_s,
        u"CGI (.cgi) (*.cgi)"_s,          u"DHTML (.dhtml) (*.dhtml)"_s,
        u"HTML (.htm) (*.htm)"_s,         u"HTML 2 (.html) (*.html)"_s,
        u"Perl (.pl) (*.pl)"_s,           u"PHP (.php) (*.php)"_s,
        u"PHP3 (.php3) (*.php3)"_s,       u"PHP (.phtml) (*.phtml)"_s,
        u"SHTML (.shtml) (*.shtml)"_s,    u"XHTML (.xhtml) (*.xhtml)"_s,
    };
    QCOMPARE(request.filters, filters);
    QCOMPARE(request.defaultSuffix, u"htm"_s);
    QVERIFY(request.confirmOverwrite);
    QVERIFY(request.hideReadOnly);
    QVERIFY(request.caption.isEmpty());

    // Cancelling writes nothing and says nothing.
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QVERIFY(m_services->messages.isEmpty());

    // The all-files entry follows the caption of its label.
    Reports::exportReport(nullptr, *m_services, u"All files"_s, SmallPage, MessageTexts());
    // The fake keeps requests across calls within a test, so the second export's request is at
    // index 1.
    QCOMPARE(m_services->saveRequests.at(1).filters.constFirst(), u"All files (*.*) (*.*)"_s);
}

void ReportFlowsTest::exportWritesThePage()
{
    const QString path = m_dir->filePath(u"seznam.htm"_s);
    // The fake answers save dialogs with queued names in order, one per call.
    m_services->saveFileNames.enqueue(path);

    QVERIFY(Reports::exportReport(nullptr, *m_services, u"Všechny soubory"_s, SmallPage,
                                  MessageTexts()));

    // The comparison is exact, so both the code page and the trailing CR LF are checked.
    QCOMPARE(readBytes(path), SmallPageBytes);
    QVERIFY(m_services->messages.isEmpty());
}

// The page links styles_tab.css beside itself: an export to a folder without one gets the
// program's; one the user keeps there is never replaced.
void ReportFlowsTest::exportBringsAStyleSheetAndKeepsTheUsers()
{
    const QString styleSheet = m_dir->filePath(u"styles_tab.css"_s);
    m_services->saveFileNames.enqueue(m_dir->filePath(u"seznam.htm"_s));
    QVERIFY(Reports::exportReport(nullptr, *m_services, u"Všechny soubory"_s, SmallPage,
                                  MessageTexts()));
    // Without this, two empty byte arrays would let the comparison below pass.
    QVERIFY(!PrintPreviewWindow::shippedStyleSheet().isEmpty());
    QCOMPARE(readBytes(styleSheet), PrintPreviewWindow::shippedStyleSheet());

    // The user's stylesheet is put in place before a second export to another page in the same
    // folder.
    QVERIFY(writeBytes(styleSheet, "body { color: red }"));
    m_services->saveFileNames.enqueue(m_dir->filePath(u"detail.htm"_s));
    QVERIFY(Reports::exportReport(nullptr, *m_services, u"Všechny soubory"_s, SmallPage,
                                  MessageTexts()));
    QCOMPARE(readBytes(styleSheet), "body { color: red }"_ba);
    QVERIFY(m_services->messages.isEmpty());
}

void ReportFlowsTest::exportReplacesAnExistingFile()
{
    const QString path = m_dir->filePath(u"seznam.htm"_s);
    // The existing file is longer than either page, so any leftover tail would show in the final
    // comparison.
    QVERIFY(writeBytes(path, QByteArray(5000, 'x')));
    m_services->saveFileNames.enqueue(path);
    // Two answers are queued, one for each exportReport call below.
    m_services->saveFileNames.enqueue(path);

    const ReportTexts texts = ReportTexts::builtIn();
    const MediaRecord title = [] {
        MediaRecord record;
        record.set(MediaField::number, u"1");
        record.set(MediaField::title, u"Pelíšky");
        return record;
    }();
    const QString longPage = Reports::reportPage(Reports::PageKind::Export, texts.detailHeading,
                                                 Reports::titleDetailBody(texts, title));
    QVERIFY(
        Reports::exportReport(nullptr, *m_services, texts.allFilesName, longPage, MessageTexts()));
    QVERIFY(
        Reports::exportReport(nullptr, *m_services, texts.allFilesName, SmallPage, MessageTexts()));

    // Only SmallPageBytes remain: the second export replaced the longer page as a whole.
    QCOMPARE(readBytes(path), SmallPageBytes);
}

void ReportFlowsTest::exportFailureIsReported_data()
{
    QTest::addColumn<QString>("target");
    // Root is not stopped by permission bits; these fail for everyone.
    QTest::newRow("target is a folder") << u"folder"_s;
    // The target path lies below a regular file named "file", which is created in the test.
    QTest::newRow("folder is a file") << u"file/seznam.htm"_s;
}

void ReportFlowsTest::exportFailureIsReported()
{
    QFETCH(QString, target);
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder"_s));
    // Both obstacles exist in every row; each row's target uses one of them.
    QVERIFY(writeBytes(m_dir->filePath(u"file"_s), "keep"));
    const QString path = m_dir->filePath(target);
    m_services->saveFileNames.enqueue(path);

    QVERIFY(!Reports::exportReport(nullptr, *m_services, u"Všechny soubory"_s, SmallPage,
                                   MessageTexts()));

    QCOMPARE(m_services->messages.size(), 1);
    const FakePlatformServices::Message& message = m_services->messages.constFirst();
    QCOMPARE(message.icon, MessageIcon::Error);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.title, u"Tavrino"_s);
    // The path is quoted with native separators, for example backslashes on Windows.
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(path)), qPrintable(message.text));
    // The file that blocked the path is left untouched.
    QCOMPARE(readBytes(m_dir->filePath(u"file"_s)), QByteArray("keep"));
}

void ReportFlowsTest::printWritesPageAndShowsIt()
{
    const ProgramFolder folder(m_dir->path());
    // The print folder does not exist yet, so printReport has to create it.
    QVERIFY(!QDir(folder.printFolder()).exists());

    const ReportTexts texts = ReportTexts::builtIn();
    MediaRecord title;
    title.set(MediaField::number, u"1");
    title.set(MediaField::title, u"Žluťoučký kůň");
    const std::vector<MediaRecord> titles{title};
    const QString page = Reports::reportPage(
        Reports::PageKind::Print, texts.listHeading,
        Reports::titleListBody(texts, 1, [&titles](qsizetype i) -> const TextRecord& {
            return titles[static_cast<size_t>(i)];
        }));

    QString shownText;
    bool seen = false;
    whenPrintWindow(
        [&shownText](QWidget* window) {
            QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
            auto* view = window->findChild<ReportView*>(u"wbPrint"_s);
            QVERIFY(view);
            // Checked before the call below dereferences it.
            QVERIFY(view->pieceDocument(0));
            shownText = view->pieceDocument(0)->toPlainText();
            closeWindow(window);
        },
        &seen);
    // seen is only examined after this call, which relies on the flow having waited for the modal
    // window to close.
    Reports::printReport(nullptr, folder, *m_services, *m_texts, page);

    QVERIFY(seen);
    QVERIFY(m_services->messages.isEmpty());
    // The page as written: Windows-1250, followed by CR LF.
    const QByteArray bytes = readBytes(folder.printPage());
    // The page is compared against CodePage::encode of the page plus CR LF.
    QCOMPARE(bytes, CodePage::encode(QString(page + u"\r\n"_s)));
    QVERIFY(bytes.startsWith("<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n"));
    QVERIFY(bytes.endsWith("</TABLE>\r\n</BODY></HTML>\r\n"));
    QVERIFY(bytes.contains("<TD>\x8Elu\x9Do\x75\xE8k\xFD k\xF9\xF2</TD>"));
    // Shown decoded by the page's own charset.
    QVERIFY2(shownText.contains(u"Žluťoučký kůň"_s), qPrintable(shownText));
    QVERIFY(shownText.contains(u"Seznam titulů"_s));

    // The stylesheet the page links to is placed beside it.
    const QByteArray css = PrintPreviewWindow::shippedStyleSheet();
    QVERIFY(css.contains(".divL0"));
    QCOMPARE(readBytes(QDir(folder.printFolder()).filePath(u"styles_tab.css"_s)), css);
}

void ReportFlowsTest::printKeepsTheUsersStyleSheet()
{
    const ProgramFolder folder(m_dir->path());
    // A user's stylesheet and a stale page are put in place: the page must be replaced and the
    // stylesheet kept.
    QVERIFY(QDir().mkpath(folder.printFolder()));
    const QString css = QDir(folder.printFolder()).filePath(u"styles_tab.css"_s);
    QVERIFY(writeBytes(css, ".divL0 { color: red; }\r\n"));
    QVERIFY(writeBytes(folder.printPage(), "old page"));

    bool seen = false;
    whenPrintWindow([](QWidget* window) { closeWindow(window); }, &seen);
    Reports::printReport(nullptr, folder, *m_services, *m_texts, SmallPage);

    QVERIFY(seen);
    QCOMPARE(readBytes(css), QByteArray(".divL0 { color: red; }\r\n"));
    QCOMPARE(readBytes(folder.printPage()), SmallPageBytes);
}

void ReportFlowsTest::printFailureIsReported()
{
    const ProgramFolder folder(m_dir->path());
    // A file where the print folder should be: nothing can be written below it.
    QVERIFY(writeBytes(folder.printFolder(), "not a folder"));

    bool seen = false;
    whenPrintWindow([](QWidget* window) { closeWindow(window); }, &seen);
    Reports::printReport(nullptr, folder, *m_services, *m_texts, SmallPage);

    // Writing failed, so the print window was never opened.
    QVERIFY(!seen);
    QCOMPARE(m_services->messages.size(), 1);
    const FakePlatformServices::Message& message = m_services->messages.constFirst();
    QCOMPARE(message.icon, MessageIcon::Error);
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(folder.printPage())),
             qPrintable(message.text));
    // The blocking file is unchanged.
    QCOMPARE(readBytes(folder.printFolder()), QByteArray("not a folder"));
}

namespace {

// One word, so that no line break parts it in the PDF's text.
QString titleName(int number)
{
    // The number is zero-padded to five digits, so 7 gives "Žluťoučký_kůň_00007". Because of the
    // fixed width, titleName(1) ("…_00001") is not a prefix of titleName(10) ("…_00010"), which
    // keeps the indexOf checks in exportPdf exact.
    return u"Žluťoučký_kůň_%1"_s.arg(number, 5, 10, QChar(u'0'));
}

// The short list of titles numbered 1..count, named with Czech letters, as a print page.
QString shortListPage(int count)
{
    const ReportTexts texts = ReportTexts::builtIn();
    // Default records sized to count, then filled by index with numbers 1..count.
    std::vector<MediaRecord> titles(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        titles[static_cast<size_t>(i)].set(MediaField::number, QString::number(i + 1));
        titles[static_cast<size_t>(i)].set(MediaField::title, titleName(i + 1));
    }
    const QString body =
        Reports::titleListBody(texts, count, [&titles](qsizetype i) -> const TextRecord& {
            return titles[static_cast<size_t>(i)];
        });
    return Reports::reportPage(Reports::PageKind::Print, texts.listHeading, body);
}

} // namespace

void ReportFlowsTest::exportPdf_data()
{
    QTest::addColumn<QString>("target");  // empty: the file dialog is cancelled
    QTest::addColumn<int>("cancelAfter"); // progress steps before the user cancels; -1: never
    QTest::addColumn<bool>("written");

    QTest::newRow("written") << u"seznam.pdf"_s << -1 << true;
    QTest::newRow("file dialog cancelled") << QString() << -1 << false;
    QTest::newRow("progress cancelled") << u"seznam.pdf"_s << 1 << false;
    QTest::newRow("folder is a file") << u"file/seznam.pdf"_s << -1 << false;
}

void ReportFlowsTest::exportPdf()
{
    QFETCH(QString, target);
    QFETCH(int, cancelAfter);
    QFETCH(bool, written);
    const ProgramFolder folder(m_dir->path());
    QVERIFY(writeBytes(m_dir->filePath(u"file"_s), "keep"));
    const QString path = target.isEmpty() ? QString() : m_dir->filePath(target);
    // An empty target queues nullopt, which the fake returns as a cancelled dialog.
    m_services->saveFileNames.enqueue(target.isEmpty() ? std::nullopt
                                                       : std::optional<QString>(path));
    // In the "progress cancelled" row the user cancels after one progress step; -1 never cancels.
    m_services->cancelProgressAfter = cancelAfter;
    constexpr int Titles = 300;
    // lastFolder is both input and output. The dialog starts in it, and a written export sets it
    // to the chosen file's folder (checked at 378). Every other outcome leaves it unchanged.
    QString lastFolder = u"/nowhere"_s;

    QCOMPARE(Reports::exportReportPdf(nullptr, folder, *m_services, MessageTexts(),
                                      shortListPage(Titles), &lastFolder),
             written);

    // The dialog is asked first in every row, so its request is checked even when nothing is
    // written.
    const SaveFileRequest& request = m_services->saveRequests.constFirst();
    QCOMPARE(request.filters, QStringList{u"PDF (.pdf) (*.pdf)"_s});
    QCOMPARE(request.defaultSuffix, u"pdf"_s);
    QVERIFY(request.confirmOverwrite);
    QCOMPARE(request.directory, u"/nowhere"_s);
    // progressOpen is back to 0, however the flow ended.
    QCOMPARE(m_services->progressOpen, 0);
    if (!written) {
        QVERIFY(path.isEmpty() || !QFile::exists(path));
        QCOMPARE(lastFolder, u"/nowhere"_s);
        // Only a file that could not be written is worth a message.
        const bool failed = target.contains(u'/');
        QCOMPARE(m_services->messages.size(), failed ? 1 : 0);
        if (failed)
            QVERIFY(
                m_services->messages.constFirst().text.contains(QDir::toNativeSeparators(path)));
        return;
    }
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(lastFolder, m_dir->path());
    QCOMPARE(m_services->progressLabels.constFirst(), u"Ukládám sestavu do PDF, strana 1…"_s);
    const int pages = PdfFiles::pageCount(path);
    // A page a label: every page laid out and painted.
    QCOMPARE(m_services->progressLabels.size(), pages + 1);
    // Three hundred titles fill more than three pages, so the page-by-page progress is exercised.
    QVERIFY2(pages > 3, QByteArray::number(pages).constData());
    // An empty list means every font used in the PDF is embedded.
    QCOMPARE(PdfFiles::fontsNotEmbedded(path), QStringList());
    const QString text = PdfFiles::text(path);
    QVERIFY(text.contains(u"Seznam titulů"_s));
    QVERIFY(text.contains(titleName(1)));
    QVERIFY(text.contains(titleName(Titles)));
    // Exactly 300 matches, so no title is lost or printed twice.
    QCOMPARE(text.count(u"Žluťoučký_kůň_"_s), Titles);
    // The pieces are laid out ahead of the painting: each title once, in the page's order.
    qsizetype previous = -1;
    // Each title must appear after the one before it; a title out of order fails with its own name
    // as the message.
    for (int number = 1; number <= Titles; ++number) {
        const qsizetype at = text.indexOf(titleName(number));
        QVERIFY2(at > previous, qPrintable(titleName(number)));
        previous = at;
    }
}

QTEST_MAIN(ReportFlowsTest)
#include "tst_report_flows.moc"
