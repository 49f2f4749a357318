/*
 * Widget tests for PrintPreviewWindow. They run against a temporary ProgramFolder and a
 * FakePlatformServices, which counts print and preview requests and collects messages. init
 * creates a fresh folder and fake before each test, and cleanup releases them in reverse order.
 * writePrintPage produces the detailed list as the print flow does, encoded with CodePage and
 * placed beside the shipped stylesheet, so navigate() can load it. The tests check captions from a
 * language file, toolbar layout, geometry while resizing, styled rendering, printing to PDF, error
 * reporting, and the toolbar actions.
 */
#include "platform/twips.h"
#include "reports/print_preview_window.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "support/test_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// QVERIFY inside a helper returns only from this void function, so a failure here is recorded but
// the calling test goes on running.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(TestFiles::writeBytes(path, bytes));
}

// The detailed list of n titles as the print flow writes it, with the shipped stylesheet.
void writePrintPage(const ProgramFolder& folder, int titleCount)
{
    const ReportTexts texts = ReportTexts::builtIn();
    std::vector<MediaRecord> titles(static_cast<size_t>(titleCount));
    for (int i = 0; i < titleCount; ++i) {
        titles[static_cast<size_t>(i)].set(MediaField::number, QString::number(i + 1));
        titles[static_cast<size_t>(i)].set(MediaField::title, u"Žluťoučký kůň"_s);
        // Each title gets the same number-prefixed fields, so the expected table shape does not
        // depend on which title is looked at.
        titles[static_cast<size_t>(i)].set(MediaField::subtitles, u"0"_s);
    }
    const QString body =
        Reports::fExpTabDetail(texts, titleCount, [&titles](qsizetype i) -> const TextRecord& {
            return titles[static_cast<size_t>(i)];
        });
    const QString page =
        Reports::reportPage(Reports::PageKind::Print, texts.detailedListHeading, body);
    // A CR LF is appended, then the text is encoded with CodePage::encode. The page test then
    // checks that the browser decodes it by the charset the page declares.
    writeBytes(folder.printPage(), CodePage::encode(QString(page + u"\r\n"_s)));
    // The window's shippedStyleSheet bytes go into the print folder as styles_tab.css; the colour
    // checks in the rendering test depend on this file.
    writeBytes(QDir(folder.printFolder()).filePath(u"styles_tab.css"_s),
               PrintPreviewWindow::shippedStyleSheet());
}

// Walks blocks in document order, table cells included, and returns the first whose text contains
// the string. Returns an invalid block when none does.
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
    // Reads the bytes as Latin-1 so each byte maps to one character. Then takes the first /Count
    // that follows a /Type /Pages marker with no '>' in between.
    const QRegularExpressionMatch match =
        QRegularExpression(u"/Type\\s*/Pages\\b[^>]*/Count\\s+(\\d+)"_s)
            .match(QString::fromLatin1(pdf));
    // No match gives 0, which makes the caller's page-count check fail.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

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

private:
    std::unique_ptr<PrintPreviewWindow> makeWindow();

    // Recreated by init for every test. The window receives the folder and services by reference,
    // so both must outlive any window from makeWindow.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<FakePlatformServices> m_services;
};

void PrintPreviewWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = std::make_unique<ProgramFolder>(m_dir->path());
    m_services = std::make_unique<FakePlatformServices>();
}

void PrintPreviewWindowTest::cleanup()
{
    // Services and folder go first; resetting the temporary directory last deletes the files the
    // test wrote.
    m_services.reset();
    m_folder.reset();
    m_dir.reset();
}

std::unique_ptr<PrintPreviewWindow> PrintPreviewWindowTest::makeWindow()
{
    return std::make_unique<PrintPreviewWindow>(*m_folder, *m_services);
}

void PrintPreviewWindowTest::texts_data()
{
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("toolTips");

    // The built-in caption keeps its two leading spaces in the window title. Tool tips follow the
    // action order: exit, preview, print.
    QTest::newRow("built-in") << QByteArray() << u"  Připravená tisková sestava"_s
                              << QStringList{u"Zavřít"_s, u"Náhled před tiskem"_s, u"Tisk"_s};
    // Each line is a numeric key, a space and the text. The expected values map 0109 to the
    // caption and 1101, 1112 and 1123 to the three tool tips.
    QTest::newRow("language file")
        << QByteArray("0109 Print ready\r\n1101 Close\r\n1112 Print preview\r\n"
                      "1123 Print \x9A"
                      "e\r\n")
        << u"Print ready"_s << QStringList{u"Close"_s, u"Print preview"_s, u"Print še"_s};
    // A key missing from the file empties its text.
    QTest::newRow("keys missing") << QByteArray("0042 Tavrino\r\n") << QString()
                                  << QStringList{QString(), QString(), QString()};
}

void PrintPreviewWindowTest::texts()
{
    QFETCH(QByteArray, languageFile);
    QFETCH(QString, caption);
    QFETCH(QStringList, toolTips);
    // An empty row writes no file, so the window falls back to its built-in texts.
    if (!languageFile.isEmpty())
        writeBytes(m_folder->languageFile(), languageFile);

    const auto window = makeWindow();

    QCOMPARE(window->objectName(), u"frmPrint"_s);
    QCOMPARE(window->windowTitle(), caption);
    const QList<QAction*> actions = window->toolBar()->actions();
    QCOMPARE(actions.size(), 3);
    QStringList shown;
    for (QAction* action : actions)
        shown << action->toolTip();
    QCOMPARE(shown, toolTips);
    // No messages means loading the texts, even with keys missing, raised no error.
    QVERIFY(m_services->messages.isEmpty());
}

void PrintPreviewWindowTest::toolBarHasPicturesOnly()
{
    const auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // A newly shown window is maximized.
    QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
    QToolBar* toolBar = window->toolBar();
    QCOMPARE(toolBar->objectName(), u"tlbMain"_s);
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QStringList keys;
    for (QAction* action : toolBar->actions()) {
        keys << action->objectName();
        QVERIFY(action->text().isEmpty());
        QVERIFY(!action->icon().isNull());
        // Checks that the icon actually renders at 16 by 16, not only that one is set.
        QVERIFY(!action->icon().pixmap(16, 16).isNull());
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        QVERIFY(button);
        QVERIFY(button->isVisible());
    }
    // Object names fix both the set of actions and their order on the toolbar.
    QCOMPARE(keys, (QStringList{u"exit"_s, u"printpreview"_s, u"print"_s}));
}

void PrintPreviewWindowTest::browserFillsTheWindowBelowTheToolBar()
{
    const auto window = makeWindow();
    // Starts from the normal state so the sizes set below apply.
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The toolbar spans the full width at the top with height px(360), and the browser fills
    // everything below it.
    const auto check = [&window] {
        const QRect inner = window->rect();
        QCOMPARE(window->toolBar()->geometry(), QRect(0, 0, inner.width(), px(360)));
        QCOMPARE(window->browser()->geometry(),
                 QRect(0, px(360), inner.width(), inner.height() - px(360)));
    };
    for (const QSize size : {QSize(640, 480), QSize(900, 300), QSize(300, 700)}) {
        window->resize(size);
        // QTRY waits for the window system to apply the new size before the layout is checked.
        QTRY_COMPARE(window->size(), size);
        check();
    }

    // Minimizing and restoring must leave the same layout in place.
    window->showMinimized();
    QTest::qWait(20);
    window->showNormal();
    QTRY_VERIFY(window->isVisible());
    check();
    QVERIFY(m_services->messages.isEmpty());
}

void PrintPreviewWindowTest::pageIsShownWithItsStyleSheet()
{
    writePrintPage(*m_folder, 2);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());

    const QTextDocument& document = *window->browser()->document();
    // Decoded by the charset the page declares.
    QVERIFY(document.toPlainText().contains(u"Žluťoučký kůň"_s));

    // The header bar takes its background from the stylesheet beside the page.
    const QTextBlock bar = blockContaining(document, u"Tavrino 2006"_s);
    QVERIFY(bar.isValid());
    QCOMPARE(bar.blockFormat().background().color(), QColor(0xd4, 0xd0, 0xc8));

    // Both detail tables are there, their even rows shaded by class lineL2.
    const QTextBlock number = blockContaining(document, u"Název:"_s);
    QVERIFY(number.isValid());
    // The cell containing the label gives the table it sits in, which must have two columns and
    // thirteen rows.
    QTextTable* table = QTextCursor(number).currentTable();
    QVERIFY(table);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->rows(), 13);
    QCOMPARE(table->cellAt(3, 0).format().background().color(), QColor(0xee, 0xee, 0xee));
    QCOMPARE(table->cellAt(2, 0).format().background().color(), QColor(0xff, 0xff, 0xff));
}

void PrintPreviewWindowTest::printButtonPrintsThePage()
{
    writePrintPage(*m_folder, 40);
    // With printToPdf set, the click is expected to produce a PDF at this path, so its pages can
    // be counted.
    m_services->printToPdf = m_dir->filePath(u"out.pdf"_s);
    const auto window = makeWindow();
    window->navigate(m_folder->printPage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QToolBar* toolBar = window->toolBar();
    // Clicks the tool button widget itself, so the test goes through the real button rather than
    // triggering the action directly.
    QTest::mouseClick(toolBar->widgetForAction(window->findChild<QAction*>(u"print"_s)),
                      Qt::LeftButton);

    QCOMPARE(m_services->printed, 1);
    QCOMPARE(m_services->previews, 0);
    QFile pdf(m_services->printToPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Forty detail tables do not fit on one page.
    QVERIFY2(pdfPageCount(bytes) > 1, QByteArray::number(pdfPageCount(bytes)).constData());
    // Printing leaves the window open.
    QVERIFY(window->isVisible());
}

void PrintPreviewWindowTest::failedPrintIsReported()
{
    writePrintPage(*m_folder, 1);
    // The target folder does not exist, so producing the PDF fails. One error message naming the
    // path must follow, while the print request is still counted.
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

    window->findChild<QAction*>(u"printpreview"_s)->trigger();
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printed, 0);

    // An unknown button name does nothing: neither counter moves.
    window->buttonClick(u"unknown"_s);
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printed, 0);
}

void PrintPreviewWindowTest::exitButtonCloses()
{
    const auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The spy is attached before the trigger, so the finished signal emitted on closing is caught.
    QSignalSpy finished(window.get(), &QDialog::finished);

    window->findChild<QAction*>(u"exit"_s)->trigger();

    // Exit hides the dialog and emits finished exactly once.
    QVERIFY(!window->isVisible());
    QCOMPARE(finished.size(), 1);
}

QTEST_MAIN(PrintPreviewWindowTest)
#include "tst_print_preview_window.moc"
