/*
 * Exercises PrintPreviewWindow and the ReportView, ChunkedReport and ChunkLayout beneath it. The
 * cases cover the tool bar and texts, geometry, printing to PDF through FakePlatformServices,
 * progress and cancelling, the preview, saving as PDF, split table pieces lining up and printing
 * as one grid, and lazy measurement of long pages. They also cover refusing local files and
 * non-web links, ink that ignores the desktop palette, and bounds on hostile markup with the
 * window still answering. init gives each test function, and each data row, a fresh temporary
 * program folder and fake services. makeWindow creates Texts on first use, so a test can write a
 * language file before that. Most tests write the print page with writePrintPage, navigate to it,
 * act through buttonClick or the tool bar, and then read the counters and messages the fake
 * services record, or render the PDF it wrote.
 */
#include "lang/texts.h"
#include "report_windows/chunked_report.h"
#include "report_windows/print_preview_window.h"
#include "report_windows/report_printer.h"
#include "report_windows/report_view.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "services/qt_platform_services.h"
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "support/pdf_files.h"
#include "support/test_files.h"
#include "widgets/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Creates the parent folders first. On failure QVERIFY records it and returns from this helper
// only; the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(TestFiles::writeBytes(path, bytes));
}

// The detailed list of n titles as the print flow writes it, with the shipped stylesheet;
// the first title's note holds the given markup.
void writePrintPage(const ProgramFolder& folder, int titleCount, const QString& note = {})
{
    const ReportTexts texts = ReportTexts::builtIn();
    // The titles share one title text, so counting that text in the output counts the titles
    // shown.
    std::vector<MediaRecord> titles(static_cast<size_t>(titleCount));
    for (int i = 0; i < titleCount; ++i) {
        titles[static_cast<size_t>(i)].set(MediaField::number, QString::number(i + 1));
        titles[static_cast<size_t>(i)].set(MediaField::title, u"Žluťoučký kůň"_s);
        titles[static_cast<size_t>(i)].set(MediaField::subtitles, u"0"_s);
    }
    // Only the first title carries the note; with the default argument the note is empty.
    if (titleCount > 0)
        titles[0].set(MediaField::note, note);
    const QString body =
        Reports::detailedListBody(texts, titleCount, [&titles](qsizetype i) -> const TextRecord& {
            return titles[static_cast<size_t>(i)];
        });
    const QString page =
        Reports::reportPage(Reports::PageKind::Print, texts.detailedListHeading, body);
    // Encoded by CodePage with a closing line end, as the print flow writes the page; the window
    // must decode it by the charset the page declares.
    writeBytes(folder.printPage(), CodePage::encode(QString(page + u"\r\n"_s)));
    // The shipped stylesheet goes beside the page as styles_tab.css, where the page's head refers
    // to it.
    writeBytes(QDir(folder.printFolder()).filePath(u"styles_tab.css"_s),
               PrintPreviewWindow::shippedStyleSheet());
}

// Returns the first paragraph whose text contains the given text, or an invalid block, which
// callers check with isValid.
QTextBlock blockContaining(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text))
            return block;
    }
    return {};
}

// The number of pages a PDF file says it has.
int pdfPageCount(const QByteArray& pdf)
{
    // Finds the /Count of the /Pages dictionary; [^>]* keeps the match inside that one dictionary.
    // Latin-1 maps every byte to a character, so the bytes can be searched as text.
    const QRegularExpressionMatch match =
        QRegularExpression(u"/Type\\s*/Pages\\b[^>]*/Count\\s+(\\d+)"_s)
            .match(QString::fromLatin1(pdf));
    // A PDF without a readable page tree counts as 0 pages.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Watches a FIFO from another thread: a reader that opens it is noted and let go at once
// (the write end opened and closed gives it end of file), so a faulty preview fails the test
// instead of hanging it.
class FifoWatch final
{
public:
    explicit FifoWatch(const QString& path) : m_path(QFile::encodeName(path))
    {
        // Opening a FIFO's write end with O_NONBLOCK fails when no process has it open for
        // reading, so a success means some reader has just opened it.
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                // A poll every 5 ms, short enough to catch a reader that opens and waits.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~FifoWatch()
    {
        // Stops and joins the thread before the members it reads are destroyed.
        m_stop = true;
        m_thread.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    // Atomic because the thread and the test read and write these at the same time.
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};

// Notes every opening of a file, by anyone, through inotify.
class OpenWatch final
{
public:
    explicit OpenWatch(const QString& path)
    {
        // Non-blocking, so reading with no event pending returns at once instead of waiting.
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // False when either inotify call failed.
    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }
    bool opened() const
    {
        // Aligned for inotify_event. Any byte read means at least one open since the watch was
        // added, and the read consumes those events.
        alignas(inotify_event) char buffer[4096];
        return ::read(m_fd, buffer, sizeof buffer) > 0;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

// The place of a text's first character in a piece of the view: of its first or last
// occurrence.
QPointF textPoint(const QTextDocument& document, const QString& text, bool last = false)
{
    // QTextCursor needs a non-const document; the cursor only marks the end for a backward search.
    QTextCursor end(const_cast<QTextDocument*>(&document));
    end.movePosition(QTextCursor::End);
    const QTextCursor found =
        last ? document.find(text, end, QTextDocument::FindBackward) : document.find(text);
    if (found.isNull())
        return {};
    const QTextBlock block = found.block();
    // The found text's offset within its paragraph, as the line layout counts positions.
    const int inBlock = found.selectionStart() - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    const QRectF rect = document.documentLayout()->blockBoundingRect(block);
    // Two pixels into the first character, halfway down its line, in the piece's own coordinates;
    // a null point when the text is not found.
    return {rect.left() + line.cursorToX(inBlock) + 2, rect.top() + line.y() + line.height() / 2};
}

} // namespace

// Slots run in the order listed; init and cleanup frame each test function and each data row.
class PrintPreviewWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void texts_data();
    void texts();
    void toolBarHasPicturesOnly();
    void browserFillsTheWindowBelowTheToolBar();
    void pageIsShownWithItsStyleSheet();
    void printButtonPrintsThePage();
    void failedPrintIsReported();
    void previewButtonOpensPreview();
    void exitButtonCloses();
    void printShowsProgressPerPage();
    void printCanBeCancelled();
    void printFailureReasons_data();
    void printFailureReasons();
    void cutTableLinesUp_data();
    void cutTableLinesUp();
    void tableGridIsOneLineWide();
    void cutTablePrintsAsOneTable();
    void longPageShowsBeforeItIsLaidOut();
    void namedFilesAreNotOpened_data();
    void namedFilesAreNotOpened();
    void linksOpenOnlyWebAddresses_data();
    void linksOpenOnlyWebAddresses();
    void previewClosesWithEscape();
    void previewPaintsAgainAfterCancel();
    void pdfButtonSavesTheReport();
    void cellTextIsInkWhateverThePalette();
    void hostileContentIsBounded_data();
    void hostileContentIsBounded();
    void windowAnswersWhileHostileContentIsLaidOut_data();
    void windowAnswersWhileHostileContentIsLaidOut();
    void pieceBeingLaidOutIsNotWaitedFor_data();
    void pieceBeingLaidOutIsNotWaitedFor();

private:
    // Builds a window on the current folder's texts and the fake services.
    std::unique_ptr<PrintPreviewWindow> makeWindow();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<FakePlatformServices> m_services;
    std::unique_ptr<Texts> m_texts;
};

// Called before each test function and before each of its data rows, so no files or recorded calls
// carry over.
void PrintPreviewWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = std::make_unique<ProgramFolder>(m_dir->path());
    m_services = std::make_unique<FakePlatformServices>();
    m_texts.reset(); // the folder is new
}

void PrintPreviewWindowTest::cleanup()
{
    m_services.reset();
    m_folder.reset();
    m_dir.reset();
}

std::unique_ptr<PrintPreviewWindow> PrintPreviewWindowTest::makeWindow()
{
    // Texts is created on first use, after the test has written any language file it needs, and
    // reads that file then.
    if (!m_texts)
        m_texts = std::make_unique<Texts>(*m_folder);
    return std::make_unique<PrintPreviewWindow>(*m_services, *m_texts);
}

void PrintPreviewWindowTest::texts_data()
{
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("toolTips");

    // With no language file the built-in Czech caption and tool tips appear, in tool bar order.
    QTest::newRow("built-in") << QByteArray() << u"  Připravená tisková sestava"_s
                              << QStringList{u"Zavřít"_s, u"Náhled před tiskem"_s, u"Tisk"_s,
                                             u"Uložit jako PDF"_s};
    QTest::newRow("language file")
        << QByteArray("0109 Print ready\r\n1101 Close\r\n1112 Print preview\r\n"
                      "1123 Print \x9A"
                      "e\r\n1803 Save as PDF\r\n")
        << u"Print ready"_s
        << QStringList{u"Close"_s, u"Print preview"_s, u"Print še"_s, u"Save as PDF"_s};
    // A key missing from the file empties a control's text; the program's own texts keep
    // their built-in words.
    QTest::newRow("keys missing") << QByteArray("0042 Tavrino\r\n") << QString()
                                  << QStringList{QString(), QString(), QString(),
                                                 u"Uložit jako PDF"_s};
}

void PrintPreviewWindowTest::texts()
{
    QFETCH(QByteArray, languageFile);
    QFETCH(QString, caption);
    QFETCH(QStringList, toolTips);
    // An empty array writes no file.
    if (!languageFile.isEmpty())
        writeBytes(m_folder->languageFile(), languageFile);

    const auto window = makeWindow();

    // The object name and a tool bar of four actions, whose tool tips take the texts in order.
    QCOMPARE(window->objectName(), u"frmPrint"_s);
    QCOMPARE(window->windowTitle(), caption);
    const QList<QAction*> actions = window->toolBar()->actions();
    QCOMPARE(actions.size(), 4);
    QStringList shown;
    for (QAction* action : actions)
        shown << action->toolTip();
    QCOMPARE(shown, toolTips);
    // Loading the file raised no message.
    QVERIFY(m_services->messages.isEmpty());
}

void PrintPreviewWindowTest::toolBarHasPicturesOnly()
{
    const auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The window opens maximised.
    QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
    QToolBar* toolBar = window->toolBar();
    QCOMPARE(toolBar->objectName(), u"tlbMain"_s);
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QStringList keys;
    for (QAction* action : toolBar->actions()) {
        keys << action->objectName();
        QVERIFY(action->text().isEmpty());
        QVERIFY(!action->icon().isNull());
        // A non-null icon may still render nothing; an actual pixmap at 16 x 16 shows that the
        // picture loads.
        QVERIFY(!action->icon().pixmap(16, 16).isNull());
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        QVERIFY(button);
        QVERIFY(button->isVisible());
    }
    // The tool bar's order: close, preview, print, PDF.
    QCOMPARE(keys, (QStringList{u"exit"_s, u"printpreview"_s, u"print"_s, u"pdf"_s}));
}

void PrintPreviewWindowTest::browserFillsTheWindowBelowTheToolBar()
{
    const auto window = makeWindow();
    // Not maximised, so the resizes below take effect.
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const auto check = [&window] {
        const QRect inner = window->rect();
        // The tool bar spans the top at px(360) high, and the view takes all the rest.
        QCOMPARE(window->toolBar()->geometry(), QRect(0, 0, inner.width(), px(360)));
        QCOMPARE(window->view()->geometry(),
                 QRect(0, px(360), inner.width(), inner.height() - px(360)));
    };
    // Wide, short and narrow sizes; each is awaited before the geometry is checked.
    for (const QSize size : {QSize(640, 480), QSize(900, 300), QSize(300, 700)}) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        check();
    }

    // After minimising and restoring, the layout is still the same.
    window->showMinimized();
    QTest::qWait(20);
    window->showNormal();
    QTRY_VERIFY(window->isVisible());
    check();
    QVERIFY(m_services->messages.isEmpty());
}

void PrintPreviewWindowTest::pageIsShownWithItsStyleSheet()
{
    // Two titles give two detail tables.
    writePrintPage(*m_folder, 2);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());

    const QTextDocument* shown = window->view()->pieceDocument(0);
    QVERIFY(shown);
    const QTextDocument& document = *shown;
    // Decoded by the charset the page declares.
    QVERIFY(document.toPlainText().contains(u"Žluťoučký kůň"_s));

    // The header bar takes its background from the stylesheet beside the page.
    const QTextBlock bar = blockContaining(document, u"Tavrino 2006"_s);
    QVERIFY(bar.isValid());
    // The bar's grey comes only from the stylesheet beside the page.
    QCOMPARE(bar.blockFormat().background().color(), QColor(0xd4, 0xd0, 0xc8));

    // Both detail tables are there, their even rows shaded by class lineL2.
    const QTextBlock number = blockContaining(document, u"Název:"_s);
    QVERIFY(number.isValid());
    QTextTable* table = QTextCursor(number).currentTable();
    QVERIFY(table);
    QCOMPARE(table->columns(), 2);
    // A title's table has two columns and thirteen rows; row 3 takes the lineL2 shading and row 2
    // stays white.
    QCOMPARE(table->rows(), 13);
    QCOMPARE(table->cellAt(3, 0).format().background().color(), QColor(0xee, 0xee, 0xee));
    QCOMPARE(table->cellAt(2, 0).format().background().color(), QColor(0xff, 0xff, 0xff));
}

void PrintPreviewWindowTest::printButtonPrintsThePage()
{
    writePrintPage(*m_folder, 40);
    // The fake services print into this file, so the output can be read back.
    m_services->printToPdf = m_dir->filePath(u"out.pdf"_s);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QToolBar* toolBar = window->toolBar();
    // Clicking the tool button goes through the widget the user presses, not only the action.
    QTest::mouseClick(toolBar->widgetForAction(window->findChild<QAction*>(u"print"_s)),
                      Qt::LeftButton);

    QCOMPARE(m_services->printed, 1);
    QCOMPARE(m_services->previews, 0);
    QFile pdf(m_services->printToPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The output is a PDF, judged by its signature.
    QVERIFY(bytes.startsWith("%PDF-"));
    // Forty detail tables do not fit on one page.
    QVERIFY2(pdfPageCount(bytes) > 1, QByteArray::number(pdfPageCount(bytes)).constData());
    // Printing leaves the window open.
    QVERIFY(window->isVisible());
}

void PrintPreviewWindowTest::failedPrintIsReported()
{
    writePrintPage(*m_folder, 1);
    // The folder does not exist, so writing the PDF fails and the error must name that path.
    m_services->printToPdf = m_dir->filePath(u"no-such-folder/out.pdf"_s);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->buttonClick(u"print"_s);

    QCOMPARE(m_services->printed, 1);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Error);
    QVERIFY(m_services->messages[0].text.contains(u"no-such-folder"_s));
}

void PrintPreviewWindowTest::previewButtonOpensPreview()
{
    writePrintPage(*m_folder, 1);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());

    // Triggering the action opens the preview without printing.
    window->findChild<QAction*>(u"printpreview"_s)->trigger();
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printed, 0);

    // An unknown button name does nothing.
    window->buttonClick(u"unknown"_s);
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printed, 0);
}

void PrintPreviewWindowTest::exitButtonCloses()
{
    const auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Closing is seen as the dialog's finished signal.
    QSignalSpy finished(window.get(), &QDialog::finished);

    window->findChild<QAction*>(u"exit"_s)->trigger();

    // The window is hidden and finished is emitted once.
    QVERIFY(!window->isVisible());
    QCOMPARE(finished.size(), 1);
}

void PrintPreviewWindowTest::printShowsProgressPerPage()
{
    writePrintPage(*m_folder, 25);
    m_services->printToPdf = m_dir->filePath(u"out.pdf"_s);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->buttonClick(u"print"_s);

    // One print request, and it ended printed.
    QCOMPARE(m_services->printOutcomes.size(), 1);
    QCOMPARE(m_services->printOutcomes[0].status, PrintStatus::Printed);
    QVERIFY(m_services->messages.isEmpty());
    const int pages = pdfPageCount(TestFiles::readBytes(m_services->printToPdf));
    QVERIFY2(pages > 3, QByteArray::number(pages).constData());
    // One label a page, the first one also when the window opens; then it is closed.
    QCOMPARE(m_services->progressCancelTexts, QStringList{u"Zrušit"_s});
    QCOMPARE(m_services->progressLabels.constFirst(), u"Tisknu sestavu, strana 1…"_s);
    QCOMPARE(m_services->progressLabels.constLast(), u"Tisknu sestavu, strana %1…"_s.arg(pages));
    // Every page label plus the one shown on opening; for 5 pages, 6 labels.
    QCOMPARE(m_services->progressLabels.size(), pages + 1);
    QVERIFY(m_services->progressSteps > 1);
    // progressOpen at 0 means every progress window opened was closed again.
    QCOMPARE(m_services->progressOpen, 0);
}

void PrintPreviewWindowTest::printCanBeCancelled()
{
    writePrintPage(*m_folder, 15);
    m_services->printToPdf = m_dir->filePath(u"out.pdf"_s);
    // The fake cancels the progress after two steps, as the step count below confirms.
    m_services->cancelProgressAfter = 2;
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->buttonClick(u"print"_s);

    QCOMPARE(m_services->printOutcomes.size(), 1);
    QCOMPARE(m_services->printOutcomes[0].status, PrintStatus::Cancelled);
    // It stopped at once: no further piece laid out, and nothing left to print.
    QCOMPARE(m_services->progressSteps, 2);
    // Cancelled before output, so no PDF file was made.
    QVERIFY(!QFile::exists(m_services->printToPdf));
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Information);
    // An information message, not an error, says nothing was sent to the printer.
    QCOMPARE(m_services->messages[0].text, u"Tisk byl zrušen, na tiskárnu nebylo nic odesláno."_s);
    QCOMPARE(m_services->progressOpen, 0);

    // The window goes on working: the next print runs to its end.
    m_services->cancelProgressAfter = -1;
    window->buttonClick(u"print"_s);
    QCOMPARE(m_services->printOutcomes.constLast().status, PrintStatus::Printed);
    QVERIFY(QFile::exists(m_services->printToPdf));
}

void PrintPreviewWindowTest::printFailureReasons_data()
{
    QTest::addColumn<PrintStatus>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no default printer")
        << PrintStatus::NoDefaultPrinter << u"Není nastavena žádná výchozí tiskárna."_s;
    QTest::newRow("printer unusable")
        << PrintStatus::PrinterUnusable << u"Tiskárnu „Kancelář“ nelze použít."_s;
    QTest::newRow("failed") << PrintStatus::Failed
                            << u"Tisk na „Kancelář“ se nezdařil.\nclient-error-not-found"_s;
}

void PrintPreviewWindowTest::printFailureReasons()
{
    QFETCH(PrintStatus, status);
    QFETCH(QString, reason);
    writePrintPage(*m_folder, 1);
    // The fake reports this outcome, naming the printer and a detail.
    m_services->printFailure = PrintOutcome{status, u"Kancelář"_s, u"client-error-not-found"_s};
    // Only the Failed case keeps the detail, so only its reason gains a second line.
    if (status != PrintStatus::Failed)
        m_services->printFailure->detail.clear();
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->buttonClick(u"print"_s);

    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Error);
    // The message is a fixed sentence, a blank line, then "Důvod: " and the reason for that
    // status.
    QCOMPARE(m_services->messages[0].text,
             u"Stránku se nepodařilo vytisknout.\n\nDůvod: "_s + reason);
}

void PrintPreviewWindowTest::cutTableLinesUp_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<bool>("styled");
    // Each case is run with and without the stylesheet, on a 700-pixel screen width and on a
    // printer's page.
    QTest::newRow("screen") << false << true;
    QTest::newRow("printer") << true << true;
    // Without the stylesheet the borders stand apart.
    QTest::newRow("screen, plain") << false << false;
    QTest::newRow("printer, plain") << true << false;
}

// The pieces of the title list are one table: every piece's columns stand where the first
// piece's do, and the table keeps within the width, on the screen as on a printer.
void PrintPreviewWindowTest::cutTableLinesUp()
{
    QFETCH(bool, printer);
    QFETCH(bool, styled);
    const ReportTexts texts = ReportTexts::builtIn();
    // Eighty titles whose title and note lengths vary, so rows differ in height and columns in
    // natural width.
    std::vector<MediaRecord> titles(80);
    for (size_t i = 0; i < titles.size(); ++i) {
        titles[i].set(MediaField::number, QString::number(i + 1));
        titles[i].set(MediaField::title, i % 7 ? u"Pelíšky"_s : u"Obecná škola a Kolja"_s);
        titles[i].set(MediaField::note, QString(u"Poznámka k titulu "_s).repeated(int(i % 5)));
    }
    const QString page = Reports::reportPage(
        Reports::PageKind::Print, texts.listHeading,
        Reports::titleListBody(texts, 80, [&titles](qsizetype i) -> const TextRecord& {
            return titles[static_cast<size_t>(i)];
        }));
    // Cut at 1500 characters, giving more than five pieces.
    ChunkedReport report(
        page, m_folder->printFolder(),
        styled ? QString::fromUtf8(PrintPreviewWindow::shippedStyleSheet()) : QString(), 1500);
    report.splitAll();
    QVERIFY(report.chunkCount() > 5);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // The printer's width is 80% of its page, in its own device pixels.
    const qreal width = printer ? pdf.width() * 0.8 : 700;
    // Half a screen pixel, in the device's pixels.
    const qreal tolerance = printer ? pdf.logicalDpiY() / 96.0 : 1.5;
    // Laid out for the printer as a paint device when printing, otherwise for the screen.
    ChunkLayout layout(report, width, printer ? &pdf : nullptr);

    // Finds the first table of a piece, or its last when last is set. It then looks for a data
    // row, searching from the end or the start, and returns the left edges of its first eight
    // cells' text.
    const auto cellLefts = [](const QTextDocument& document, bool last) {
        QList<qreal> lefts;
        QTextTable* table = nullptr;
        for (QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (auto* found = qobject_cast<QTextTable*>(frame); found && (!table || last))
                table = found;
        }
        if (!table)
            return lefts;
        // A data row: its second cell is a cell of its own, not a note spanning the row.
        int row = last ? table->rows() - 1 : 0;
        // A row whose cell at column 1 reports another column is spanned by a note, so it is
        // skipped.
        while (row >= 0 && row < table->rows() && table->cellAt(row, 1).column() != 1)
            row += last ? -1 : 1;
        if (row < 0 || row >= table->rows())
            return lefts; // a piece of notes only
        for (int column = 0; column < 8; ++column) {
            const QTextBlock block = table->cellAt(row, column).firstCursorPosition().block();
            lefts.append(document.documentLayout()->blockBoundingRect(block).left());
        }
        return lefts;
    };
    // The reference lefts come from the first piece's last data row.
    const std::unique_ptr<ReportTextDocument> first = layout.layOut(0);
    const QList<qreal> expected = cellLefts(*first, true);
    QCOMPARE(expected.size(), 8);
    // The first piece keeps the columns the text engine gave it by itself.
    const std::unique_ptr<ReportTextDocument> natural = report.parse(0);
    if (printer)
        natural->documentLayout()->setPaintDevice(&pdf);
    natural->setDocumentMargin(0);
    natural->setTextWidth(width);
    const QList<qreal> naturalLefts = cellLefts(*natural, true);
    // ChunkLayout must leave the first piece with the columns the engine gives it.
    for (int column = 0; column < 8; ++column)
        QVERIFY2(qAbs(naturalLefts[column] - expected[column]) < tolerance,
                 qPrintable(u"column %1: %2 instead of %3"_s.arg(column)
                                .arg(expected[column])
                                .arg(naturalLefts[column])));
    int compared = 0;
    for (int index = 1; index < report.chunkCount(); ++index) {
        const std::unique_ptr<ReportTextDocument> piece = layout.layOut(index);
        // Each piece keeps within the width, with one pixel of slack.
        QVERIFY2(piece->documentLayout()->documentSize().width() <= width + 1,
                 qPrintable(QString::number(piece->documentLayout()->documentSize().width())));
        const QList<qreal> lefts = cellLefts(*piece, false);
        // Pieces of notes only have no data row and are skipped.
        if (lefts.isEmpty())
            continue;
        QCOMPARE(lefts.size(), 8);
        ++compared;
        for (int column = 0; column < 8; ++column)
            QVERIFY2(qAbs(lefts[column] - expected[column]) < tolerance,
                     qPrintable(u"piece %1 column %2: %3 instead of %4"_s.arg(index)
                                    .arg(column)
                                    .arg(lefts[column])
                                    .arg(expected[column])));
    }
    // At least six pieces were compared against the first.
    QVERIFY(compared > 5);
}

// The stylesheet collapses the tables' borders into a grid of single lines: so they look,
// on the screen and on paper, whatever the text engine does to draw them.
void PrintPreviewWindowTest::tableGridIsOneLineWide()
{
    const ReportTexts texts = ReportTexts::builtIn();
    // Two titles: one small table, enough to see the lines between cells.
    std::vector<MediaRecord> titles(2);
    titles[0].set(MediaField::number, u"1"_s);
    titles[0].set(MediaField::title, u"Pelíšky"_s);
    titles[1].set(MediaField::number, u"2"_s);
    titles[1].set(MediaField::title, u"Kolja"_s);
    const QString page = Reports::reportPage(
        Reports::PageKind::Print, texts.listHeading,
        Reports::titleListBody(texts, 2, [&titles](qsizetype i) -> const TextRecord& {
            return titles[static_cast<size_t>(i)];
        }));
    ChunkedReport report(page, m_folder->printFolder(),
                         QString::fromUtf8(PrintPreviewWindow::shippedStyleSheet()));
    report.splitAll();
    // A screen layout 700 pixels wide.
    ChunkLayout layout(report, 700);
    const std::unique_ptr<ReportTextDocument> document = layout.layOut(0);

    QImage image(document->size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document->drawContents(&painter);
    }
    QTextTable* table = nullptr;
    // Keeps the first table of the piece.
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    QVERIFY(table);
    const QAbstractTextDocumentLayout* documentLayout = document->documentLayout();
    // The rectangle of a cell's first paragraph, that is, its text without the padding.
    const auto cellText = [&](int row, int column) {
        return documentLayout->blockBoundingRect(
            table->cellAt(row, column).firstCursorPosition().block());
    };
    const QColor grid(0x80, 0x80, 0x80);
    const QColor shaded(0xee, 0xee, 0xee);
    // The cell padding the line search below steps over.
    const int padding = 4;

    // Between the first title's number and medium: one grey column of pixels, white on
    // either side of it.
    const QRectF number = cellText(1, 0);
    const QRectF medium = cellText(1, 1);
    const int y = qRound(number.center().y());
    int line = -1;
    // Scans the first title's row at mid-height, from the number's text to the medium's; exactly
    // one grey pixel may lie between them.
    for (int x = qFloor(number.left()); x < qCeil(medium.left()); ++x) {
        if (image.pixelColor(x, y) == grid) {
            QVERIFY2(line < 0, "a second line between two cells");
            line = x;
        }
    }
    // A line must have been found, to the right of the number's text.
    QVERIFY2(line > number.left(), "no line between two cells");
    QCOMPARE(image.pixelColor(line - 1, y), QColor(Qt::white));
    QCOMPARE(image.pixelColor(line + 1, y), QColor(Qt::white));

    // Above the title's note row, shaded by its class: one grey row of pixels.
    const QRectF note = cellText(2, 0);
    const int x = qRound(note.left()) + 2;
    // With the note's text top at 100, the line is at row 95, row 96 is shaded and row 94 is
    // white.
    const int top = qRound(note.top()) - padding - 1;
    QCOMPARE(image.pixelColor(x, top), grid);
    QCOMPARE(image.pixelColor(x, top + 1), shaded);
    QCOMPARE(image.pixelColor(x, top - 1), QColor(Qt::white));

    // The row's last cell, which the row's markup leaves out, is white inside its lines.
    const QRectF last = cellText(1, table->columns() - 1);
    // The last column's cell, absent from the row's markup, shows white.
    QCOMPARE(image.pixelColor(qRound(last.left()), y), QColor(Qt::white));
}

// Where a piece of the list ends and the next one goes on with its table, the grid has
// one line as between any two rows: a page of the list cut into pieces looks as it does in
// one piece, with its rows where they were.
void PrintPreviewWindowTest::cutTablePrintsAsOneTable()
{
    const ReportTexts texts = ReportTexts::builtIn();
    std::vector<MediaRecord> titles(40);
    for (size_t i = 0; i < titles.size(); ++i) {
        titles[i].set(MediaField::number, QString::number(10 + i));
        titles[i].set(MediaField::title, u"Pelíšky"_s);
        titles[i].set(MediaField::note, u"Poznámka"_s);
    }
    const QString page = Reports::reportPage(
        Reports::PageKind::Print, texts.listHeading,
        Reports::titleListBody(texts, 40, [&titles](qsizetype i) -> const TextRecord& {
            return titles[static_cast<size_t>(i)];
        }));
    // The same stylesheet is used for both printouts.
    const QString styleSheet = QString::fromUtf8(PrintPreviewWindow::shippedStyleSheet());
    // Prints the page cut at chunkSize characters into a PDF file and returns its path, or an
    // empty string when printing or writing fails; pieces receives the number of pieces.
    const auto printed = [&](qsizetype chunkSize, int* pieces) {
        ChunkedReport report(page, m_folder->printFolder(), styleSheet, chunkSize);
        report.splitAll();
        *pieces = report.chunkCount();
        const std::optional<QByteArray> pdf = ReportPrinting::pdfPages(report, nullptr, u"%1"_s);
        const QString path = m_dir->filePath(u"cut-%1.pdf"_s.arg(chunkSize));
        QFile file(path);
        if (!pdf || !file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size())
            return QString();
        return path;
    };
    int onePiece = 0;
    int cut = 0;
    // Ten times the default chunk size keeps the page in one piece; 800 cuts it into more than
    // six.
    const QString one = printed(Reports::DefaultChunkSize * 10, &onePiece);
    const QString many = printed(800, &cut);
    QCOMPARE(onePiece, 1);
    QVERIFY(cut > 6);
    // Cutting the page does not change the page count.
    QCOMPARE(PdfFiles::pageCount(many), PdfFiles::pageCount(one));

    // The grid's lines down the first column: as many, where they were, none wider.
    const auto lines = [](const QImage& image) {
        const int middle = image.height() / 2;
        int left = 0;
        while (left < image.width() && qGray(image.pixel(left, middle)) > 160)
            ++left;
        QList<QPair<int, int>> runs; // first row, rows
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(left + 2, y)) > 160)
                continue;
            if (!runs.isEmpty() && runs.last().first + runs.last().second == y)
                ++runs.last().second;
            else
                runs.append({y, 1});
        }
        return runs;
    };
    // Pages 1 and 2, rendered at 100 dots per inch.
    for (int number = 1; number <= 2; ++number) {

        const QList<QPair<int, int>> whole = lines(PdfFiles::page(one, number, 100));
        const QList<QPair<int, int>> pieces = lines(PdfFiles::page(many, number, 100));
        // Over twenty lines show that rows were found.
        QVERIFY(whole.size() > 20);
        QVERIFY2(pieces.size() == whole.size(),
                 qPrintable(u"page %1: %2 lines instead of %3"_s.arg(number)
                                .arg(pieces.size())
                                .arg(whole.size())));
        int widest = 0;
        for (const auto& line : whole)
            widest = std::max(widest, line.second);
        for (qsizetype i = 0; i < whole.size(); ++i) {
            // Each line must lie within one pixel of its place in the one-piece printout and be no
            // thicker than the thickest line there, so a cut doubles no line.
            QVERIFY2(qAbs(pieces[i].first - whole[i].first) <= 1 && pieces[i].second <= widest,
                     qPrintable(u"page %1, line %2: %3 rows at %4 instead of %5 at %6"_s.arg(number)
                                    .arg(i)
                                    .arg(pieces[i].second)
                                    .arg(pieces[i].first)
                                    .arg(whole[i].second)
                                    .arg(whole[i].first)));
        }
    }
}

void PrintPreviewWindowTest::longPageShowsBeforeItIsLaidOut()
{
    // 150 detailed titles: far more than one screen.
    writePrintPage(*m_folder, 150);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ReportView* view = window->view();
    // Painting asks for the first pieces only.
    view->viewport()->repaint();

    // The first screen is there while most of the page waits for idle time.
    QVERIFY(!view->isFullyMeasured());
    QVERIFY(view->pieceDocument(0)->toPlainText().contains(u"Žluťoučký kůň"_s));
    // Before measuring, the scroll range rests on an estimate that is already taller than the
    // view.
    const int estimated = view->verticalScrollBar()->maximum();
    QVERIFY(estimated > view->height());

    // Idle time measures it all; the scroll bar then covers the page's true height.
    QTRY_VERIFY_WITH_TIMEOUT(view->isFullyMeasured(), 60000);
    QVERIFY(view->report()->complete());
    QVERIFY(view->pieceCount() > 10);
    qreal height = 0;
    for (int i = 0; i < view->pieceCount(); ++i)
        height += view->pieceDocument(i)->documentLayout()->documentSize().height();
    // The range is the pieces' summed height plus 8, rounded up, less the viewport's height:
    // 10000.3 in a 600-pixel viewport gives 10009 - 600 = 9409.
    QCOMPARE(view->verticalScrollBar()->maximum(), qCeil(height + 8) - view->viewport()->height());

    // End shows the last title, Home the first.
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    const QTextDocument* last = view->pieceDocument(view->pieceCount() - 1);
    const QPointF lastNumber =
        view->mapFromPiece(view->pieceCount() - 1, textPoint(*last, u"Číslo:"_s, true));
    QVERIFY(view->viewport()->rect().contains(lastNumber.toPoint()));
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
}

void PrintPreviewWindowTest::namedFilesAreNotOpened_data()
{
    QTest::addColumn<QString>("markup"); // %1: the path
    // A path of the test's own is used as it is; "fifo" and "file" make one in the temporary
    // folder.
    QTest::addColumn<QString>("target"); // "fifo", "file" or a path of its own

    QTest::newRow("/dev/zero as a picture") << u"<img src='%1'>"_s << u"/dev/zero"_s;
    QTest::newRow("FIFO as a picture") << u"<IMG SRC=\"%1\">"_s << u"fifo"_s;
    QTest::newRow("FIFO as a file: picture") << u"<img src=\"file://%1\">"_s << u"fifo"_s;
    QTest::newRow("FIFO as a background")
        << u"<TABLE BACKGROUND=\"%1\"><TR><TD>x</TD></TR></TABLE>"_s << u"fifo"_s;
    QTest::newRow("FIFO as a stylesheet")
        << u"<LINK REL=\"stylesheet\" HREF=\"%1\">"_s << u"fifo"_s;
    QTest::newRow("FIFO imported by a style")
        << u"I <style>@import url(%1);</style> J"_s << u"fifo"_s;
    QTest::newRow("/dev/zero imported by a style")
        << u"I <style>@import url('%1');</style> J"_s << u"/dev/zero"_s;
    QTest::newRow("local file as a picture")
        << u"<img src=\"%1\" width=20 height=20>"_s << u"file"_s;
    QTest::newRow("local file as a frame") << u"<iframe src=\"%1\"></iframe>"_s << u"file"_s;
    QTest::newRow("local file as frames")
        << u"<FRAMESET><FRAME SRC=\"%1\"></FRAMESET>"_s << u"file"_s;
    QTest::newRow("local file as a link") << u"<a href=\"%1\">odkaz</a>"_s << u"file"_s;
}

void PrintPreviewWindowTest::namedFilesAreNotOpened()
{
    QFETCH(QString, markup);
    QFETCH(QString, target);
    QString path = target;
    if (target == u"fifo") {
        path = m_dir->filePath(u"pipe"_s);
        // A named pipe, readable by its owner only; opening it for reading would block until a
        // writer came.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (target == u"file") {
        path = m_dir->filePath(u"secret.txt"_s);
        // The secret file's text must not reach the page.
        QVERIFY(TestFiles::writeBytes(path, "secret"));
    }
    // The first title's note holds the markup that names the path.
    writePrintPage(*m_folder, 3, markup.arg(path));
    std::unique_ptr<FifoWatch> fifo;
    if (target == u"fifo")
        fifo = std::make_unique<FifoWatch>(path);
    std::unique_ptr<OpenWatch> file;
    if (target == u"file") {
        // The watch starts after the file is written, so writing it does not count as an opening.
        file = std::make_unique<OpenWatch>(path);
        QVERIFY(file->isValid());
    }

    // Shown, measured, printed and previewed: every way the page is laid out and painted.
    m_services->printToPdf = m_dir->filePath(u"out.pdf"_s);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->view()->viewport()->repaint();
    // Shown, painted, fully measured, printed and previewed: every way the page is laid out.
    window->view()->measureAll();
    window->buttonClick(u"print"_s);
    window->buttonClick(u"printpreview"_s);

    // Printing still succeeds around the refused resource.
    QCOMPARE(m_services->printOutcomes.constLast().status, PrintStatus::Printed);
    if (fifo)
        QVERIFY(!fifo->opened());
    if (file)
        QVERIFY(!file->opened());
    // The page still shows around the refused resource, with its own stylesheet.
    const QTextDocument* first = window->view()->pieceDocument(0);
    QVERIFY(first->toPlainText().contains(u"Žluťoučký kůň"_s));
    QVERIFY(!first->toPlainText().contains(u"secret"_s));
    QCOMPARE(blockContaining(*first, u"Tavrino 2006"_s).blockFormat().background().color(),
             QColor(0xd4, 0xd0, 0xc8));
    // No address was passed to the platform to open.
    QVERIFY(m_services->openedUrls.isEmpty());
}

void PrintPreviewWindowTest::linksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("opened"); // empty: refused

    // An http address is opened as written.
    QTest::newRow("http") << u"http://www.example.org/film?id=1"_s
                          << u"http://www.example.org/film?id=1"_s;
    // The scheme's capitals are folded, since the address is compared as a QUrl.
    QTest::newRow("https") << u"HTTPS://www.example.org/"_s << u"https://www.example.org/"_s;
    QTest::newRow("file") << u"file:///etc/passwd"_s << QString();
    QTest::newRow("local path") << u"/etc/passwd"_s << QString();
    QTest::newRow("relative") << u"preview.htm"_s << QString();
    QTest::newRow("script") << u"javascript:alert(1)"_s << QString();
    // Without a host the address is refused.
    QTest::newRow("http without host") << u"http:/etc/passwd"_s << QString();
}

void PrintPreviewWindowTest::linksOpenOnlyWebAddresses()
{
    QFETCH(QString, href);
    QFETCH(QString, opened);
    writePrintPage(*m_folder, 3, u"Viz <A HREF=\"%1\">stránka filmu</A>."_s.arg(href));
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ReportView* view = window->view();
    const QTextDocument* first = view->pieceDocument(0);
    // The link's first character, mapped from its piece into the viewport.
    const QPoint link = view->mapFromPiece(0, textPoint(*first, u"stránka filmu"_s)).toPoint();
    QVERIFY(view->viewport()->rect().contains(link));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, link);

    if (opened.isEmpty()) {
        QVERIFY(m_services->openedUrls.isEmpty());
        QCOMPARE(m_services->messages.size(), 1);
        QCOMPARE(m_services->messages[0].icon, MessageIcon::Information);
        // A refused link gets an information message that names the allowed schemes.
        QVERIFY2(m_services->messages[0].text.contains(u"http a https"_s),
                 qPrintable(m_services->messages[0].text));
    } else {
        QCOMPARE(m_services->openedUrls, QList<QUrl>{QUrl(opened)});
        QVERIFY(m_services->messages.isEmpty());
    }
    // A click beside the link opens nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(link.x(), 2));
    // The second click added no opening.
    QVERIFY(m_services->openedUrls.size() <= 1);
}

void PrintPreviewWindowTest::previewClosesWithEscape()
{
    writePrintPage(*m_folder, 40);
    // The real platform services show a real print preview dialog.
    QtPlatformServices services;
    Texts texts(*m_folder);
    PrintPreviewWindow window(services, texts);
    window.navigate(m_folder->printPage());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Two rounds: a second preview must open and close in the same way.
    for (int round = 1; round <= 2; ++round) {
        QPointer<QPrintPreviewDialog> preview;
        QElapsedTimer sinceShown;
        QElapsedTimer sinceEscape;
        bool forced = false;
        bool progressShown = false;
        QTimer poll;
        poll.setInterval(20);
        // buttonClick returns only once the preview is closed, so this timer acts from inside the
        // dialog's event loop.
        connect(&poll, &QTimer::timeout, &window, [&] {
            if (!preview) {
                auto* shown = window.findChild<QPrintPreviewDialog*>();
                if (shown && shown->isVisible()) {
                    preview = shown;
                    sinceShown.start();
                }
                return;
            }
            // Longer than a progress window waits before it shows itself.
            if (!sinceEscape.isValid() && sinceShown.elapsed() > 800) {
                sinceEscape.start();
                // Nothing of the work that made the pages stays in front of them.
                for (QProgressDialog* progress : window.findChildren<QProgressDialog*>())
                    progressShown = progressShown || progress->isVisible();
                QTest::keyClick(preview->windowHandle(), Qt::Key_Escape);
                return;
            }
            // A preview that stays open fails the test instead of hanging it.
            if (sinceEscape.isValid() && sinceEscape.elapsed() > 2000 && !forced) {
                forced = true;
                for (QProgressDialog* progress : window.findChildren<QProgressDialog*>())
                    progress->cancel();
                preview->reject();
            }
        });
        poll.start();
        window.buttonClick(u"printpreview"_s);
        // The preview closed, so polling stops for this round.
        poll.stop();
        QVERIFY2(sinceEscape.isValid(), qPrintable(u"round %1: no preview"_s.arg(round)));
        QVERIFY2(!progressShown, qPrintable(u"round %1: a progress over the preview"_s.arg(round)));
        QVERIFY2(!forced, qPrintable(u"round %1: Esc left the preview open"_s.arg(round)));
        // The progress windows of the round are gone too.
        QVERIFY(window.findChildren<QProgressDialog*>().isEmpty());
    }
}

void PrintPreviewWindowTest::previewPaintsAgainAfterCancel()
{
    // The detailed list on thirteen pages of the preview's printer.
    constexpr int Titles = 34;
    writePrintPage(*m_folder, Titles);
    const QString pdf = m_dir->filePath(u"preview.pdf"_s);
    // The fake preview paints twice, and the progress of the first painting is cancelled after its
    // first step.
    m_services->previewPaints = 2;
    m_services->previewToPdf = pdf;
    m_services->cancelProgressAfter = 1;
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());

    window->buttonClick(u"printpreview"_s);

    // The first painting was cancelled; the next one, as when printing from the preview,
    // draws the whole report.
    QCOMPARE(m_services->previewPaintsFinished, (QList<bool>{false, true}));
    QCOMPARE(m_services->progressOpen, 0);
    // Thirteen pages: the detailed list on the preview's printer.
    QCOMPARE(PdfFiles::pageCount(pdf), 13);
    const QString text = PdfFiles::text(pdf);
    // Every title printed once, although the first painting stopped early.
    QCOMPARE(text.count(u"Žluťoučký kůň"_s), Titles);
    QVERIFY(text.contains(u"Číslo:"_s));
}

void PrintPreviewWindowTest::pdfButtonSavesTheReport()
{
    constexpr int Titles = 30;
    writePrintPage(*m_folder, Titles);
    const QString path = m_dir->filePath(u"sestava.pdf"_s);
    // The first save dialog answers with the path; the second is cancelled.
    m_services->saveFileNames.enqueue(path);
    m_services->saveFileNames.enqueue(std::nullopt);
    m_services->printToPdf = m_dir->filePath(u"printed.pdf"_s);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QTest::mouseClick(window->toolBar()->widgetForAction(window->findChild<QAction*>(u"pdf"_s)),
                      Qt::LeftButton);

    QVERIFY(m_services->messages.isEmpty());
    // Saving as PDF goes past the printer.
    QCOMPARE(m_services->printed, 0);
    const QString text = PdfFiles::text(path);
    QCOMPARE(text.count(u"Žluťoučký kůň"_s), Titles);
    // The same pages as printing gives.
    window->buttonClick(u"print"_s);
    // Saving and printing give the same page count.
    QCOMPARE(PdfFiles::pageCount(path), PdfFiles::pageCount(m_services->printToPdf));
    // The next dialog opens where the last PDF went; cancelled, it writes nothing.
    window->buttonClick(u"pdf"_s);
    QCOMPARE(m_services->saveRequests.size(), 2);
    // The second dialog starts in the folder of the last saved PDF.
    QCOMPARE(m_services->saveRequests.at(1).directory, m_dir->path());
    // Only the saved and the printed PDFs exist; the cancelled save wrote nothing.
    QCOMPARE(QDir(m_dir->path()).entryList({u"*.pdf"_s}).size(), 2);
}

// The cells' black text is left to the painter, which gives it the paper's ink: on a desktop
// that writes white text on grey, the report is still shown on white and saved in black.
void PrintPreviewWindowTest::cellTextIsInkWhateverThePalette()
{
    const QPalette desktop = QGuiApplication::palette();
    // Restores the desktop palette when the test ends, also when a check fails early.
    const auto restore = qScopeGuard([&desktop] { QGuiApplication::setPalette(desktop); });
    QPalette dark = desktop;
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x50, 0x50, 0x50));
    QGuiApplication::setPalette(dark);
    // A table and nothing else: its black text is the only ink darker than its red text.
    writeBytes(
        m_folder->printPage(),
        "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
        "charset=windows-1250\"></HEAD><BODY><TABLE CLASS=\"tabL0\"><TR "
        "CLASS=\"lineL1\"><TD>MMMM WWWW</TD><TD><FONT COLOR=\"#c00000\">MMMM</FONT> <SPAN "
        "STYLE=\"background-color: #ffff00\">WWWW</SPAN></TD></TR></TABLE></BODY></HTML>\r\n");
    writeBytes(QDir(m_folder->printFolder()).filePath(u"styles_tab.css"_s),
               PrintPreviewWindow::shippedStyleSheet());
    // The darkest grey of any pixel, from 0 for black to 255 for white.
    const auto darkest = [](const QImage& image) {
        int least = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        }
        return least;
    };
    const auto has = [](const QImage& image, const std::function<bool(QColor)>& wanted) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (wanted(image.pixelColor(x, y)))
                    return true;
            }
        }
        return false;
    };
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Once its piece is laid out.
    QImage shown;
    // Grabs the viewport; some pixel darker than 40 means black text was painted.
    const auto inkShown = [&] {
        shown = window->view()->viewport()->grab().toImage();
        return darkest(shown) < 40;
    };
    // Retried, since the piece is laid out in idle time after the window shows.
    QTRY_VERIFY2(inkShown(), qPrintable(QString::number(darkest(shown))));
    // The corner stays white despite the grey base of the palette.
    QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(Qt::white));
    // Colours of their own stay.
    QVERIFY(has(shown, [](QColor c) { return c.red() > 150 && c.green() < 80; }));
    QVERIFY(has(shown, [](QColor c) { return c == QColor(0xff, 0xff, 0x00); }));

    const QString path = m_dir->filePath(u"sestava.pdf"_s);
    m_services->saveFileNames.enqueue(path);
    window->buttonClick(u"pdf"_s);
    // The saved PDF's first page, rendered at 100 dots per inch.
    const QImage saved = PdfFiles::firstPage(path, 100);
    QVERIFY(!saved.isNull());
    // Above the page's number, which is black anyway.
    const QImage table = saved.copy(0, 0, saved.width(), saved.height() / 2);
    QVERIFY2(darkest(table) < 40, qPrintable(QString::number(darkest(table))));
}

void PrintPreviewWindowTest::hostileContentIsBounded_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("shown"); // a text the preview still shows of the note
    // Part of the note is left out, and an ellipsis marks where.
    QTest::addColumn<bool>("shortened");

    // Joins times copies of piece.
    const auto repeated = [](QStringView piece, int times) {
        QString out;
        for (int i = 0; i < times; ++i)
            out += piece;
        return out;
    };
    // Ten thousand tables, each nested in the one before it, then their closing tags.
    QTest::newRow("10,000 nested tables") << repeated(u"<table><tr><td>", 10000) + u"Uvnitř"_s +
                                                 repeated(u"</td></tr></table>", 10000)
                                          << u"Uvnitř"_s << false;
    QTest::newRow("10,000 nested tables never closed")
        << repeated(u"<TABLE BORDER=1><TR><TD>a", 10000) << u"aaaa"_s << true;
    QTest::newRow("10,000 nested lists") << repeated(u"<ul><li>b", 10000) << u"b"_s << true;
    // A word of 2^20 letters after an opening word.
    QTest::newRow("1 MB word") << u"Začátek "_s + QString(1 << 20, u'w') << u"Začátek"_s << true;
    QTest::newRow("1 MB word in bold pieces")
        << repeated(u"<b>wwwwwwwwww</b>", 100000) << u"wwwwwwwwww"_s << true;
    // Within the bounds of nesting and words, yet a minute, seconds of layout without more.
    QTest::newRow("2,000 tables, each 8 deep")
        << repeated(repeated(u"<table><tr><td>", 8) + u"Hloubka"_s +
                        repeated(u"</td></tr></table>", 8),
                    2000) +
               u"Konec"_s
        << u"Hloubka"_s << true;
    // One table of twenty thousand rows, with text after it.
    QTest::newRow("20,000 rows") << u"<table>"_s + repeated(u"<tr><td>řádek</td></tr>", 20000) +
                                        u"</table>Konec"_s
                                 << u"řádek"_s << true;
    QTest::newRow("300,000 short words")
        << repeated(u"slovo ", 300000) + u"Konec"_s << u"slovo slovo"_s << true;
}

void PrintPreviewWindowTest::hostileContentIsBounded()
{
    QFETCH(QString, note);
    QFETCH(QString, shown);
    QFETCH(bool, shortened);
    writePrintPage(*m_folder, 3, note);
    // Printing is part of the timed work.
    m_services->printToPdf = m_dir->filePath(u"out.pdf"_s);
    const auto window = makeWindow();

    // Without bounds this took minutes; the limit only tells a hang from a slow machine.
    QElapsedTimer clock;
    clock.start();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->view()->viewport()->repaint();
    window->view()->measureAll();
    window->buttonClick(u"print"_s);
    // The whole sequence must end within 30 seconds.
    QVERIFY2(clock.elapsed() < 30000, QByteArray::number(clock.elapsed()).constData());

    QCOMPARE(m_services->printOutcomes.constLast().status, PrintStatus::Printed);
    QString text;
    for (int piece = 0; piece < window->view()->pieceCount(); ++piece)
        text += window->view()->pieceDocument(piece)->toPlainText();
    QVERIFY(text.contains(shown));
    // An ellipsis appears exactly in the rows that are shortened.
    QCOMPARE(text.contains(QChar(0x2026)), shortened);
    // The text after the hostile markup is cut away.
    QVERIFY(!text.contains(u"Konec"_s));
    // The titles after the hostile one are all there.
    QCOMPARE(text.count(u"Žluťoučký kůň"_s), 3);
}

void PrintPreviewWindowTest::windowAnswersWhileHostileContentIsLaidOut_data()
{
    // The same rows as above, plus one more.
    hostileContentIsBounded_data();
    // Within the bounds of nesting and words, yet seconds of layout without more.
    QString cells;
    for (int i = 0; i < 10000; ++i)
        cells += u"<td>c</td>"_s;
    // One row of ten thousand cells.
    QTest::newRow("10,000 cells in a row")
        << u"<table><tr>"_s + cells + u"</tr></table>"_s << u"c"_s << true;
}

// The longest the window's thread may go without answering. Under the sanitizers every step
// runs several times slower; a window frozen by the layout still takes far longer.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 LongestAnsweringGapMs = 3000;
#else
constexpr qint64 LongestAnsweringGapMs = 1000;
#endif

void PrintPreviewWindowTest::windowAnswersWhileHostileContentIsLaidOut()
{
    QFETCH(QString, note);
    QFETCH(QString, shown);
    QFETCH(bool, shortened);
    writePrintPage(*m_folder, 3, note);
    const auto window = makeWindow();

    // A timer of the window's thread keeps firing from the moment the page is opened until
    // it is laid out; the limits only tell a frozen window or a hang from a slow machine.
    QElapsedTimer clock;
    clock.start();
    // A tick every 5 ms records the longest gap between ticks; a long gap means the window's
    // thread was busy.
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(5);
    // Connected with the test object as context, so the timer runs on the thread that lays out the
    // page.
    connect(&ticker, &QTimer::timeout, this, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    ticker.start();
    window->navigate(m_folder->printPage());
    window->show();
    ReportView* view = window->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->isFullyMeasured(), 60000);
    // The stretch since the last tick counts too, in case the end froze.
    longestGap = std::max(longestGap, clock.elapsed() - lastTick);
    QVERIFY2(longestGap < LongestAnsweringGapMs, QByteArray::number(longestGap).constData());

    QString text;
    for (int piece = 0; piece < view->pieceCount(); ++piece)
        text += view->pieceDocument(piece)->toPlainText();
    QVERIFY(text.contains(shown));
    QCOMPARE(text.contains(QChar(0x2026)), shortened);
    // All three titles are still shown.
    QCOMPARE(text.count(u"Žluťoučký kůň"_s), 3);
}

void PrintPreviewWindowTest::pieceBeingLaidOutIsNotWaitedFor_data()
{
    QTest::addColumn<bool>("close"); // else another page is shown

    QTest::newRow("closing") << true;
    QTest::newRow("another page") << false;
}

void PrintPreviewWindowTest::pieceBeingLaidOutIsNotWaitedFor()
{
    QFETCH(bool, close);
    // Seconds of layout in one piece: bounds far wider than the preview's own let it through.
    QString tables;
    // Four hundred tables, each eight deep, inside one cell: a piece that takes seconds to lay
    // out.
    for (int i = 0; i < 400; ++i) {
        tables += QString(u"<table><tr><td>"_s).repeated(8) + u"x"_s +
                  QString(u"</td></tr></table>"_s).repeated(8);
    }
    const QString page =
        Reports::reportPage(Reports::PageKind::Print, u"Seznam"_s,
                            u"<TABLE><TR><TD>"_s + tables + u"</TD></TR></TABLE>"_s);
    Reports::MarkupBounds wide;
    // Every bound is set to 2^30, for each field and for the piece.
    wide.field = {1 << 30, 1 << 30, 1 << 30, 1 << 30};
    wide.piece = wide.field;
    auto view = std::make_unique<ReportView>();
    view->resize(600, 400);
    // The view gets the report directly, without a window.
    view->setReport(std::make_unique<ChunkedReport>(page, m_dir->path(), QString(),
                                                    Reports::DefaultChunkSize, wide));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Painted, the view asks for the piece; its layout gets under way.
    view->viewport()->repaint();
    // 100 ms for the piece's layout to start.
    QTest::qWait(100);

    QElapsedTimer clock;
    clock.start();
    // Destroying the view or giving it another report must not wait for that layout to finish.
    if (close) {
        view.reset();
    } else {
        view->setReport(
            ChunkedReport::fromText(u"<HTML><BODY>Jiná stránka</BODY></HTML>"_s, m_dir->path()));
    }
    QVERIFY2(clock.elapsed() < LongestAnsweringGapMs,
             QByteArray::number(clock.elapsed()).constData());
    if (!close)
        QVERIFY(view->pieceDocument(0)->toPlainText().contains(u"Jiná stránka"_s));
}

QTEST_MAIN(PrintPreviewWindowTest)
#include "tst_print_preview_window.moc"
