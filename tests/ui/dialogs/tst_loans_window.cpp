/*
 * Tests the loans overview window over an in-memory catalogue: which titles it lists, how it
 * sorts, shows and filters overdue titles, what Enter or a double click hands back, and what its
 * export, print and reminder commands write. A Fixture holds the temporary program folder, the
 * records, fake services and Texts. Its open() builds a LoansWindow that reads records through an
 * accessor into that vector, with today and the locale fixed so day counts do not depend on the
 * run date. Tests that need other records replace them before calling open(). Results come from
 * the list model, labels, files written to queued save paths and the preview page under print/.
 */
#include "lang/texts.h"
#include "relabel/relabel.h"
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "support/test_records.h"
#include "ui/dialogs/lending_test_support.h"
#include "ui/dialogs/loans_window.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The window gets this locale and this today, so days, due dates and overdue states come out the
// same on any machine.
const QLocale Czech(QLocale::Czech, QLocale::CzechRepublic);
const QDate Today(2024, 3, 15);

using TestRecords::title;

// Each helper changes its own copy of the record and returns it, so calls nest; fixed contacts let
// rows be compared in full.
MediaRecord lent(MediaRecord record, const QString& date, const QString& to)
{
    record.set(MediaField::lentDate, date);
    record.set(MediaField::lentTo, to);
    record.set(MediaField::lentContact, u"603 123 456"_s);
    return record;
}

MediaRecord reserved(MediaRecord record, const QString& who)
{
    record.set(MediaField::reservedFor, who);
    record.set(MediaField::reservedContact, u"774 000 999"_s);
    return record;
}

// The term stays free text; the window works the due date out of it, as the due-date column below
// shows.
MediaRecord until(MediaRecord record, const QString& howLong, const QString& clientId = {})
{
    record.set(MediaField::lentUntil, howLong);
    record.set(MediaField::lentClientId, clientId);
    return record;
}

// Today is 15 March 2024: Kolja is 3 days overdue, Amélie 10, Samotáři not yet, Obecná
// škola was lent with a date after today.
std::vector<MediaRecord> overdueCatalogue()
{
    // Traced from the terms: number 7, lent on the 5th for 7 days, is due on the 12th; number 9,
    // lent on the 1st for 4 days, is due on the 5th; number 20, lent on the 20th for 1 day, is due
    // on the 21st; number 12 gives its due date outright. Both overdue titles carry client id 4.
    return {
        until(lent(title(u"7"_s, u"Kolja"_s), u"05.03.24"_s, u"Novák Jan"_s), u"na 7 dní"_s,
              u"4"_s),
        until(lent(title(u"12"_s, u"Samotáři"_s), u"14.03.24"_s, u"Beneš Ota"_s),
              u"do 31.12.2099"_s),
        reserved(title(u"3"_s, u"Pelíšky"_s), u"Svobodová Eva"_s),
        until(lent(title(u"20"_s, u"Obecná škola"_s), u"20.03.24"_s, u"Beneš Ota"_s), u"1 den"_s),
        until(lent(title(u"9"_s, u"Amélie"_s), u"01.03.24"_s, u"Novák Jan"_s), u"4 dny"_s, u"4"_s),
    };
}

// The catalogue in its shown order: free, lent, reserved, lent and reserved, free.
std::vector<MediaRecord> catalogue()
{
    // Number 12's lent date has a four-digit year and no leading zero, unlike the others, so both
    // forms must be read.
    return {
        title(u"1"_s, u"Volný"_s),
        lent(title(u"7"_s, u"Kolja"_s), u"01.03.24"_s, u"Novák Jan"_s),
        reserved(title(u"3"_s, u"Pelíšky"_s), u"Svobodová Eva"_s),
        reserved(lent(title(u"12"_s, u"Samotáři"_s), u"10.2.2024"_s, u"Beneš Ota"_s),
                 u"Malá Ida"_s),
        title(u"5"_s, u"Také volný"_s),
    };
}

// Reads display texts through the model, so the order is the one the view shows.
QStringList rowTexts(const QTreeView* list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        texts.append(list->model()->index(row, column).data().toString());
    return texts;
}

QStringList columnTexts(const QTreeView* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts.append(list->model()->index(row, column).data().toString());
    return texts;
}

void clickHeader(QTreeView* list, int section)
{
    QHeaderView* header = list->header();
    // The click lands 5 pixels into the section, halfway down the header, in the header viewport's
    // coordinates.
    const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

class Fixture
{
public:
    // Members are built in declaration order: program before folder, which is made from program's
    // root, and folder before texts.
    Fixture() : records(catalogue()), folder(program.root()) {}

    std::unique_ptr<LoansWindow> open()
    {
        auto window = std::make_unique<LoansWindow>(
            folder, services, texts, u"Všechny soubory"_s, static_cast<qsizetype>(records.size()),
            [this](qsizetype i) -> const TextRecord& { return records[static_cast<size_t>(i)]; },
            nullptr, Today, Czech);
        window->show();
        return window;
    }

    TempProgramFolder program;
    std::vector<MediaRecord> records;
    ProgramFolder folder;
    FakePlatformServices services;
    Texts texts{folder};
};

} // namespace

class LoansWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    // Each test builds its own Fixture, so only the modal setup is shared here.
    void init() { cancelModalActions(); }

    void listsEveryLentAndReservedTitle()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QCOMPARE(window->objectName(), u"frmLoans"_s);
        QCOMPARE(window->windowTitle(), u"Přehled výpůjček"_s);
        QTreeView* list = window->list();
        QCOMPARE(list->objectName(), u"lvLoans"_s);

        QStringList headers;
        QList<int> keys;
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            headers.append(list->model()->headerData(column, Qt::Horizontal).toString());
            keys.append(list->model()
                            ->headerData(column, Qt::Horizontal, LanguageKey::ColumnKeyRole)
                            .toInt());
        }
        QCOMPARE(headers, (QStringList{u"Číslo"_s, u"Název"_s, u"Komu"_s, u"Kontakt"_s,
                                       u"Půjčeno"_s, u"Vrátit do"_s, u"Dní"_s, u"Po termínu"_s,
                                       u"Pro koho"_s, u"Kontakt"_s}));
        // Each column also reports the language key of its header; the second contact column
        // reuses key 38.
        QCOMPARE(keys, (QList<int>{22, 25, 37, 38, 34, 1650, 1361, 1651, 40, 38}));

        // Nothing overdue: sorted by number.
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(rowTexts(list, 0),
                 (QStringList{u"3"_s, u"Pelíšky"_s, QString(), QString(), QString(), QString(),
                              QString(), QString(), u"Svobodová Eva"_s, u"774 000 999"_s}));
        QCOMPARE(rowTexts(list, 1),
                 (QStringList{u"7"_s, u"Kolja"_s, u"Novák Jan"_s, u"603 123 456"_s, u"01.03.24"_s,
                              QString(), u"14"_s, QString(), QString(), QString()}));
        QCOMPARE(
            rowTexts(list, 2),
            (QStringList{u"12"_s, u"Samotáři"_s, u"Beneš Ota"_s, u"603 123 456"_s, u"10.2.2024"_s,
                         QString(), u"34"_s, QString(), u"Malá Ida"_s, u"774 000 999"_s}));
        // Number 12 is both lent and reserved, so it counts in both totals.
        QCOMPARE(window->findChild<QLabel*>(u"lblCount"_s)->text(),
                 u"Půjčeno: 2     Rezervováno: 2"_s);
        for (const QString& name : {u"cmdPrint"_s, u"cmdExport"_s, u"cmdClose"_s}) {
            auto* button = window->findChild<QPushButton*>(name);
            QVERIFY(button);
            // None of the buttons is an auto-default, so Return in the list is not taken by a
            // button.
            QVERIFY(!button->autoDefault());
        }
    }

    // A header click sorts; the dates as dates, with what is no date after them.
    void sortsByTheClickedColumn()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QTreeView* list = window->list();
        // The tester checks that the model's signals and data stay consistent through each sort.
        QAbstractItemModelTester tester(list->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        list->setCurrentIndex(list->model()->index(0, 0)); // a kept index must follow its row
        // Column 4 sorts as dates: number 12's earlier date comes before number 7, and number 3,
        // with no lent date, comes last.
        clickHeader(list, 4);
        QCOMPARE(columnTexts(list, 0), (QStringList{u"12"_s, u"7"_s, u"3"_s}));
        // The current index sat on number 3 and follows it to the last row.
        QCOMPARE(list->currentIndex().row(), 2);
        // Descending, the dates reverse, but the row without a date stays at the end.
        clickHeader(list, 4);
        QCOMPARE(columnTexts(list, 0), (QStringList{u"7"_s, u"12"_s, u"3"_s}));
        clickHeader(list, 1);
        QCOMPARE(columnTexts(list, 1), (QStringList{u"Kolja"_s, u"Pelíšky"_s, u"Samotáři"_s}));
    }

    void enterOrDoubleClickHandsBackTheTitle_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double click") << true;
    }
    void enterOrDoubleClickHandsBackTheTitle()
    {
        QFETCH(bool, doubleClick);
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QTreeView* list = window->list();
        clickHeader(list, 8); // by reservation: Malá Ida (Samotáři), Svobodová Eva, then Kolja
        const QModelIndex samotari = list->model()->index(0, 1);
        QCOMPARE(samotari.data().toString(), u"Samotáři"_s);

        if (doubleClick) {
            const QRect cell = list->visualRect(samotari);
            // As the system delivers it: a click, then the double click.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            // The single click alone must not close the window.
            QVERIFY(window->isVisible());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            list->setCurrentIndex(samotari);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(!window->isVisible());
        // The position is the record's index in the records vector, where number 12 sits at index
        // 3.
        QCOMPARE(window->chosenPosition(), std::optional<qsizetype>(3));
        // Choosing a title neither saves a file nor opens a preview.
        QCOMPARE(fixture.services.saveRequests.size(), 0);
        QCOMPARE(fixture.services.previews, 0);
    }

    void closingChoosesNothing()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        window->findChild<QPushButton*>(u"cmdClose"_s)->click();
        QVERIFY(!window->isVisible());
        // Closing rejects and leaves no chosen position.
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QVERIFY(!window->chosenPosition());
    }

    void exportsAndPrintsTheListAsShown()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        clickHeader(window->list(), 6); // by days: 14 (Kolja), 34 (Samotáři), then none
        const QString path = fixture.program.path(u"vypujcky.htm"_s);
        fixture.services.saveFileNames.enqueue(path);
        window->findChild<QPushButton*>(u"cmdExport"_s)->click();

        QCOMPARE(fixture.services.saveRequests.size(), 1);
        // The filter text is checked exactly as the window builds it from the label given in
        // open().
        QCOMPARE(fixture.services.saveRequests[0].filters.constFirst(),
                 u"Všechny soubory (*.*) (*.*)"_s);
        const QString page = CodePage::decode(readBytes(path));
        QVERIFY(page.contains(u"<TITLE>Přehled výpůjček Tavrino 2006</TITLE>"_s));
        QVERIFY(page.contains(u"<TD>Dní</TD>"_s));
        const qsizetype kolja = page.indexOf(u"<TD>Kolja</TD>"_s);
        const qsizetype samotari = page.indexOf(u"<TD>Samotáři</TD>"_s);
        const qsizetype pelisky = page.indexOf(u"<TD>Pelíšky</TD>"_s);
        // The page follows the sort in force: by days, 14 before 34, and the row with no days
        // last.
        QVERIFY(kolja > 0 && kolja < samotari && samotari < pelisky);

        bool previewed = false;
        // The callback notes the modal preview and closes it, so the print click can return.
        whenModal(u"frmPrint"_s, [&previewed](QWidget* preview) {
            previewed = true;
            preview->close();
        });
        window->findChild<QPushButton*>(u"cmdPrint"_s)->click();
        QVERIFY(previewed);
        const QString printed =
            CodePage::decode(readBytes(fixture.program.path(u"print/preview.htm"_s)));
        // The printed page has an empty title, unlike the exported one.
        QVERIFY(printed.contains(u"<TITLE></TITLE>"_s));
        QVERIFY(printed.contains(u"<TD>Samotáři</TD>"_s));
        QVERIFY(window->isVisible());
    }

    // Overdue titles first, most overdue at the top, in a colour of their own; a lent date
    // after today gives no days, and says why.
    void showsOverdueTitlesFirstAndApart()
    {
        Fixture fixture;
        fixture.records = overdueCatalogue();
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QTreeView* list = window->list();
        // Overdue rows come first, most overdue at the top: number 9 at 10 days, then number 7 at
        // 3; the rest follow by number.
        QCOMPARE(columnTexts(list, 0), (QStringList{u"9"_s, u"7"_s, u"3"_s, u"12"_s, u"20"_s}));
        // Due dates are shown with four-digit years; the reserved-only title has none.
        QCOMPARE(columnTexts(list, 5), (QStringList{u"05.03.2024"_s, u"12.03.2024"_s, QString(),
                                                    u"31.12.2099"_s, u"21.03.2024"_s}));
        QCOMPARE(columnTexts(list, 7),
                 (QStringList{u"10"_s, u"3"_s, QString(), QString(), QString()}));
        // The sort indicator marks the overdue column as the sort in force.
        QCOMPARE(list->header()->sortIndicatorSection(), 7);

        const QAbstractItemModel* model = list->model();
        const QVariant overdue = model->index(1, 1).data(Qt::BackgroundRole);
        QVERIFY(overdue.isValid());
        // The two overdue rows share one background, checked in different columns; row 3, number
        // 12, not yet due, has no colour.
        QCOMPARE(model->index(0, 4).data(Qt::BackgroundRole), overdue);
        QVERIFY(model->index(1, 1).data(Qt::ForegroundRole).isValid());
        QVERIFY(!model->index(3, 1).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model->index(3, 1).data(Qt::ForegroundRole).isValid());
        // The tooltip gives the days over and the due date.
        QCOMPARE(model->index(1, 0).data(Qt::ToolTipRole).toString(),
                 u"Po termínu 3 dní (vrátit do 12.03.2024)"_s);

        // Never a negative count of days.
        QCOMPARE(model->index(4, 6).data().toString(), QString());
        // Row 4 is number 20, lent after today: its days cell is empty, and its tooltip gives the
        // reason.
        QVERIFY(model->index(4, 6).data(Qt::ToolTipRole).toString().contains(u"po dnešku"_s));
        // An ordinary row, number 12, has no tooltip in the days column.
        QVERIFY(!model->index(3, 6).data(Qt::ToolTipRole).isValid());
    }

    void checkBoxShowsOnlyOverdueTitles()
    {
        Fixture fixture;
        fixture.records = overdueCatalogue();
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QTreeView* list = window->list();
        QAbstractItemModelTester tester(list->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* onlyOverdue = window->findChild<QCheckBox*>(u"chkOverdue"_s);
        QVERIFY(onlyOverdue);
        QCOMPARE(onlyOverdue->text(), u"&Jen po termínu"_s);
        QTest::mouseClick(onlyOverdue, Qt::LeftButton);
        // The box keeps only the two overdue rows.
        QCOMPARE(columnTexts(list, 0), (QStringList{u"9"_s, u"7"_s}));
        // A sort keeps the filter; Enter hands back the title as it is in the catalogue.
        clickHeader(list, 1);
        QCOMPARE(columnTexts(list, 1), (QStringList{u"Amélie"_s, u"Kolja"_s}));
        QTest::mouseClick(onlyOverdue, Qt::LeftButton);
        // Clearing the box brings back all five rows.
        QCOMPARE(list->model()->rowCount(), 5);
        QTest::mouseClick(onlyOverdue, Qt::LeftButton);
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        // With the box set again and the title sort still in force, row 1 is number 7, which is
        // index 0 in the records, so the position maps back through both filter and sort.
        QCOMPARE(window->chosenPosition(), std::optional<qsizetype>(0));
    }

    // The reminder sheet groups the overdue titles by client, with the client book's phone
    // and address where the id matches, as HTML through the report frame and as CSV.
    void exportsTheReminderSheet()
    {
        Fixture fixture;
        fixture.records = overdueCatalogue();
        // The client book holds id 4, which both overdue loans carry, so the sheet can add that
        // client's phone and address.
        QVERIFY(writeBytes(fixture.program.path(u"data/clients.tvd"_s),
                           recordsBytes({client({u"4"_s, u"Novák"_s, u"Jan"_s, u"Krátká 3"_s,
                                                 u"Brno"_s, u"602 00"_s, u"605 111 222"_s})})));
        const std::unique_ptr<LoansWindow> window = fixture.open();
        // The reminder button is enabled only when something is overdue.
        QVERIFY(window->findChild<QPushButton*>(u"cmdReminders"_s)->isEnabled());

        const QString html = fixture.program.path(u"upominky.htm"_s);
        fixture.services.saveFileNames.enqueue(html);
        window->findChild<QAction*>(u"mRemindersHtml"_s)->trigger();
        const QString page = CodePage::decode(readBytes(html));
        QVERIFY(page.contains(u"<TITLE>Upomínky: tituly po termínu Tavrino 2006</TITLE>"_s));
        // Under the client heading come the loan's own contact, then the phone and the address
        // from the client book, the address as street, postcode and city.
        QVERIFY(page.contains(u"<H3>Novák Jan</H3>\r\n<P>Kontakt: 603 123 456<BR>"
                              u"Telefon: 605 111 222<BR>Adresa: Krátká 3, 602 00 Brno</P>"_s));
        const qsizetype amelie = page.indexOf(u"<TD>Amélie</TD>"_s);
        const qsizetype kolja = page.indexOf(u"<TD>Kolja</TD>"_s);
        // Within one client, the most overdue title comes first.
        QVERIFY(amelie > 0 && amelie < kolja);
        // The title not yet due and its borrower are left out.
        QVERIFY(!page.contains(u"Samotáři"_s));
        QVERIFY(!page.contains(u"Beneš"_s));

        const QString csv = fixture.program.path(u"upominky.csv"_s);
        fixture.services.saveFileNames.enqueue(csv);
        fixture.services.saveFilterChoices.enqueue(0); // UTF-8
        window->findChild<QAction*>(u"mRemindersCsv"_s)->trigger();
        const QByteArray bytes = readBytes(csv);
        // The first filter choice writes UTF-8 with a byte order mark, which is skipped before the
        // text is compared.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // One row per overdue title, with the client columns repeated on each; the address is
        // quoted because it holds a comma, and the last column counts days past the due date.
        QCOMPARE(QString::fromUtf8(bytes.sliced(3)),
                 u"ID,Klient,Kontakt,Telefon,Adresa,Číslo,Název,Půjčeno,Vrátit do,"
                 u"Dní po termínu\r\n"
                 u"4,Novák Jan,603 123 456,605 111 222,\"Krátká 3, 602 00 Brno\",9,Amélie,"
                 u"01.03.24,05.03.2024,10\r\n"
                 u"4,Novák Jan,603 123 456,605 111 222,\"Krátká 3, 602 00 Brno\",7,Kolja,"
                 u"05.03.24,12.03.2024,3\r\n"_s);

        bool previewed = false;
        whenModal(u"frmPrint"_s, [&previewed](QWidget* preview) {
            previewed = true;
            preview->close();
        });
        // Printing the reminders goes through the same modal preview and preview file as the loans
        // list.
        window->findChild<QAction*>(u"mRemindersPrint"_s)->trigger();
        QVERIFY(previewed);
        const QString printed =
            CodePage::decode(readBytes(fixture.program.path(u"print/preview.htm"_s)));
        QVERIFY(printed.contains(u"<H3>Novák Jan</H3>"_s));
        QVERIFY(fixture.services.messages.isEmpty());
    }

    void nothingOverdueGivesNoReminders()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        // The default catalogue has no lending terms, so nothing can be overdue and the button
        // stays disabled.
        QVERIFY(!window->findChild<QPushButton*>(u"cmdReminders"_s)->isEnabled());
    }

    void languageFileRelabelsTheWindow()
    {
        Fixture fixture;
        // Key 1365 has two placeholders, filled with the lent and reserved counts; 0022 and 1361
        // are the keys the number and days headers report.
        QVERIFY(writeBytes(fixture.program.path(u"lang.abc"_s),
                           windows1250(u"1360 Loans\r\n1361 Days\r\n0022 No.\r\n1362 &Print...\r\n"
                                       u"1365 Lent: %1, reserved: %2\r\n"_s)));
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QCOMPARE(window->windowTitle(), u"Loans"_s);
        QCOMPARE(window->list()->model()->headerData(6, Qt::Horizontal).toString(), u"Days"_s);
        QCOMPARE(window->list()->model()->headerData(0, Qt::Horizontal).toString(), u"No."_s);
        QCOMPARE(window->findChild<QPushButton*>(u"cmdPrint"_s)->text(), u"&Print..."_s);
        QCOMPARE(window->findChild<QLabel*>(u"lblCount"_s)->text(), u"Lent: 2, reserved: 2"_s);
        QVERIFY(fixture.services.messages.isEmpty());
    }
};

QTEST_MAIN(LoansWindowTest)
#include "tst_loans_window.moc"
