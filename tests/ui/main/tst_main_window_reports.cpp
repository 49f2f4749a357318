/*
 * Drives the report commands of the main window. Each test function gets a fresh fixture holding a
 * three-title catalogue. A test opens the window and triggers a menu action by object name. It
 * then checks two things: what the fake services recorded (messages, save requests) and what
 * reached disk, whether an HTML list, the print-preview page with its stylesheet, or a PDF read
 * back through PdfFiles. A save dialog is answered by queuing a path in saveFileNames before the
 * trigger; with nothing queued the dialog is cancelled.
 */
#include "main_window_fixture.h"
#include "models/record_table_model.h"
#include "report_windows/print_preview_window.h"
#include "support/pdf_files.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

// The five report commands as the menus run them: what they ask, where the page goes and
// which titles it holds.
class MainWindowReportsTest final : public QObject
{
    Q_OBJECT

private slots:
    // The catalogue is written before open(), so the window loads it at start-up. Numbers 1, 2 and
    // 3 carry Pelíšky, Amadeus and Kolja, which is also the row order until a header is clicked.
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_fixture->writeCatalogue({MainWindowFixture::title(u"1"_s, u"Pelíšky"_s),
                                   MainWindowFixture::title(u"2"_s, u"Amadeus"_s),
                                   MainWindowFixture::title(u"3"_s, u"Kolja"_s)});
    }
    // Destroying the fixture here means the next data row starts with no window, no recorded
    // messages and no files from the previous run.
    void cleanup() { m_fixture.reset(); }

    // The three commands that act on one chosen title; each must refuse to run while nothing is
    // selected.
    void detailCommandsNeedASelectedTitle_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("print detail") << u"mTdetail"_s;
        QTest::newRow("export detail") << u"mEtitul"_s;
        QTest::newRow("PDF detail") << u"mEpdfTitle"_s;
    }

    // Right after open() no row is selected. Each detail command must stop at the information
    // message, ask for no save name and write no print page.
    void detailCommandsNeedASelectedTitle()
    {
        QFETCH(QString, action);
        QVERIFY(m_fixture->open());
        QVERIFY(m_fixture->trigger(action));

        QCOMPARE(m_fixture->services.messages.size(), 1);
        QCOMPARE(m_fixture->services.messages[0].text,
                 u"Nejdříve si musíte zvolit titul se který chcete pracovat"_s);
        QCOMPARE(m_fixture->services.messages[0].icon, MessageIcon::Information);
        QVERIFY(m_fixture->services.saveRequests.isEmpty());
        QVERIFY(!QFile::exists(m_fixture->folder().printPage()));
    }

    void exportedListFollowsTheShownOrder()
    {
        MainWindow* window = m_fixture->open();
        QVERIFY(window);
        // Sorting by the title column gives Amadeus, Kolja, Pelíšky, so the export must follow the
        // view's order rather than the catalogue's 1, 2, 3.
        m_fixture->clickHeader(3); // by title
        const QString target = m_fixture->path(u"list.htm"_s);
        // The queued path is what the faked save dialog returns, so the export is written there.
        m_fixture->services.saveFileNames.enqueue(target);
        QVERIFY(m_fixture->trigger(u"mElist"_s));

        QCOMPARE(m_fixture->services.saveRequests.size(), 1);
        QCOMPARE(m_fixture->services.saveRequests[0].defaultSuffix, u"htm"_s);
        QVERIFY(
            m_fixture->services.saveRequests[0].filters.first().startsWith(u"Všechny soubory"_s));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray page = file.readAll();
        // The page is checked as raw bytes. It must end with CRLF, and the Czech texts are looked
        // up in their Windows-1250 encoding rather than in UTF-8.
        QVERIFY(page.endsWith("</BODY></HTML>\r\n"));
        const auto amadeus = page.indexOf("Amadeus");
        const auto kolja = page.indexOf("Kolja");
        const auto pelisky = page.indexOf(TestFiles::windows1250(u"Pelíšky"_s));
        // Requiring amadeus > 0 rejects a missing title (-1). Each later index must then be
        // greater, which fixes the order.
        QVERIFY(amadeus > 0 && amadeus < kolja && kolja < pelisky);
        QVERIFY(page.contains(TestFiles::windows1250(u"Seznam titulů"_s)));
    }

    void cancelledExportWritesNothing()
    {
        QVERIFY(m_fixture->open());
        QVERIFY(m_fixture->trigger(u"mElist"_s)); // the double answers Cancel
        QCOMPARE(m_fixture->services.saveRequests.size(), 1);
        // The root folder must list no files at all, so a cancelled save leaves not even a partial
        // page behind.
        QCOMPARE(QDir(m_fixture->folder().root()).entryList(QDir::Files), QStringList());
    }

    void printedDetailShowsTheSelectedTitleInThePreview()
    {
        MainWindow* window = m_fixture->open();
        QVERIFY(window);
        window->selectRow(2); // "3", Kolja
        bool previewShown = false;
        // The preview runs modally, so the handler is armed before trigger() and must close the
        // window, or the trigger would not return; it also records whether the window has the
        // expected class.
        GuiSteps::whenModal(u"frmPrint"_s, [&](QWidget* preview) {
            previewShown = qobject_cast<PrintPreviewWindow*>(preview) != nullptr;
            preview->close();
        });
        QVERIFY(m_fixture->trigger(u"mTdetail"_s));

        QVERIFY(previewShown);
        // The preview page stays on disk after the window closes, and the stylesheet lies beside
        // it in print/.
        const QByteArray page = m_fixture->readFile(u"print/preview.htm"_s);
        QVERIFY(page.contains("Kolja"));
        QVERIFY(!page.contains("Amadeus"));
        QVERIFY(page.contains(TestFiles::windows1250(u"Detail titulu"_s)));
        QVERIFY(QFile::exists(m_fixture->path(u"print/styles_tab.css"_s)));
    }

    void pdfEntriesSaveThePrintedReport_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("titles"); // in the order the PDF shows them
        QTest::addColumn<int>("pages");

        const QStringList all = {u"Amadeus"_s, u"Kolja"_s, u"Pelíšky"_s};
        QTest::newRow("short list") << u"mEpdfList"_s << u"Seznam titulů"_s << all << 1;
        // The page counts are exact: the short list fits on one page, the detailed list takes two.
        QTest::newRow("detailed list") << u"mEpdfDetailed"_s << u"Detailní seznam"_s << all << 2;
        QTest::newRow("title detail")
            << u"mEpdfTitle"_s << u"Detail titulu"_s << QStringList{u"Kolja"_s}
            << 2; // with the lending sheet, as printed
    }

    void pdfEntriesSaveThePrintedReport()
    {
        QFETCH(QString, action);
        QFETCH(QString, heading);
        QFETCH(QStringList, titles);
        QFETCH(int, pages);
        MainWindow* window = m_fixture->open();
        QVERIFY(window);
        m_fixture->clickHeader(3); // by title
        // After the sort the rows are Amadeus, Kolja and Pelíšky, so row 1 is the title the detail
        // PDF must hold; the list PDFs ignore the selection.
        window->selectRow(1);      // Kolja
        const QString target = m_fixture->path(u"report.pdf"_s);
        m_fixture->services.saveFileNames.enqueue(target);
        QVERIFY(m_fixture->trigger(action));

        // No message at all: the selection satisfies the detail command, and nothing fails along
        // the way.
        QVERIFY(m_fixture->services.messages.isEmpty());
        QCOMPARE(m_fixture->services.saveRequests.size(), 1);
        QCOMPARE(m_fixture->services.saveRequests[0].defaultSuffix, u"pdf"_s);
        QCOMPARE(PdfFiles::pageCount(target), pages);
        const QString text = PdfFiles::text(target);
        QVERIFY2(text.contains(heading), qPrintable(text));
        // Starting at -1 lets the first title sit at index 0. Every following title must appear
        // later, so a missing title (-1) fails as well.
        qsizetype previous = -1;
        for (const QString& title : titles) {
            const qsizetype at = text.indexOf(title);
            QVERIFY2(at > previous, qPrintable(title));
            previous = at;
        }
        // For the single-title detail, no other title may appear in the text.
        if (titles.size() == 1)
            QVERIFY(!text.contains(u"Amadeus"_s));
        // Nothing is written for the print preview.
        QVERIFY(!QFile::exists(m_fixture->folder().printPage()));
    }

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
};

QTEST_MAIN(MainWindowReportsTest)
#include "tst_main_window_reports.moc"
