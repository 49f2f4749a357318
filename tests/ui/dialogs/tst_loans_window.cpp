#include "lang/relabel.h"
#include "lang/texts.h"
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "ui/dialogs/lending_test_support.h"
#include "ui/dialogs/loans_window.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QLocale Czech(QLocale::Czech, QLocale::CzechRepublic);
const QDate Today(2024, 3, 15);

MediaRecord title(const QString& number, const QString& name)
{
    MediaRecord record;
    record.set(MediaField::number, number);
    record.set(MediaField::title, name);
    return record;
}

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
    return record;
}

// The catalogue in its shown order: free, lent, reserved, lent and reserved, free.
std::vector<MediaRecord> catalogue()
{
    return {
        title(u"1"_s, u"Volný"_s),
        lent(title(u"7"_s, u"Kolja"_s), u"01.03.24"_s, u"Novák Jan"_s),
        reserved(title(u"3"_s, u"Pelíšky"_s), u"Svobodová Eva"_s),
        reserved(lent(title(u"12"_s, u"Samotáři"_s), u"10.2.2024"_s, u"Beneš Ota"_s),
                 u"Malá Ida"_s),
        title(u"5"_s, u"Také volný"_s),
    };
}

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
    const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

class Fixture
{
public:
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
                                       u"Půjčeno"_s, u"Dní"_s, u"Pro koho"_s}));
        QCOMPARE(keys, (QList<int>{22, 25, 37, 38, 34, 1361, 40}));

        // Sorted by number at first.
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(rowTexts(list, 0), (QStringList{u"3"_s, u"Pelíšky"_s, QString(), QString(),
                                                 QString(), QString(), u"Svobodová Eva"_s}));
        QCOMPARE(rowTexts(list, 1),
                 (QStringList{u"7"_s, u"Kolja"_s, u"Novák Jan"_s, u"603 123 456"_s, u"01.03.24"_s,
                              u"14"_s, QString()}));
        QCOMPARE(rowTexts(list, 2),
                 (QStringList{u"12"_s, u"Samotáři"_s, u"Beneš Ota"_s, u"603 123 456"_s,
                              u"10.2.2024"_s, u"34"_s, u"Malá Ida"_s}));
        QCOMPARE(window->findChild<QLabel*>(u"lblCount"_s)->text(),
                 u"Půjčeno: 2     Rezervováno: 2"_s);
        for (const QString& name : {u"cmdPrint"_s, u"cmdExport"_s, u"cmdClose"_s}) {
            auto* button = window->findChild<QPushButton*>(name);
            QVERIFY(button);
            QVERIFY(!button->autoDefault());
        }
    }

    // A header click sorts; the dates as dates, with what is no date after them.
    void sortsByTheClickedColumn()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QTreeView* list = window->list();
        QAbstractItemModelTester tester(list->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        list->setCurrentIndex(list->model()->index(0, 0)); // a kept index must follow its row
        clickHeader(list, 4);
        QCOMPARE(columnTexts(list, 0), (QStringList{u"12"_s, u"7"_s, u"3"_s}));
        QCOMPARE(list->currentIndex().row(), 2);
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
        clickHeader(list, 6); // by reservation: Malá Ida (Samotáři), Svobodová Eva, then Kolja
        const QModelIndex samotari = list->model()->index(0, 1);
        QCOMPARE(samotari.data().toString(), u"Samotáři"_s);

        if (doubleClick) {
            const QRect cell = list->visualRect(samotari);
            // As the system delivers it: a click, then the double click.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(window->isVisible());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            list->setCurrentIndex(samotari);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(!window->isVisible());
        QCOMPARE(window->chosenPosition(), std::optional<qsizetype>(3));
        QCOMPARE(fixture.services.saveRequests.size(), 0);
        QCOMPARE(fixture.services.previews, 0);
    }

    void closingChoosesNothing()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        window->findChild<QPushButton*>(u"cmdClose"_s)->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QVERIFY(!window->chosenPosition());
    }

    void exportsAndPrintsTheListAsShown()
    {
        Fixture fixture;
        const std::unique_ptr<LoansWindow> window = fixture.open();
        clickHeader(window->list(), 5); // by days: 14 (Kolja), 34 (Samotáři), then none
        const QString path = fixture.program.path(u"vypujcky.htm"_s);
        fixture.services.saveFileNames.enqueue(path);
        window->findChild<QPushButton*>(u"cmdExport"_s)->click();

        QCOMPARE(fixture.services.saveRequests.size(), 1);
        QCOMPARE(fixture.services.saveRequests[0].filters.constFirst(),
                 u"Všechny soubory (*.*) (*.*)"_s);
        const QString page = CodePage::decode(readBytes(path));
        QVERIFY(page.contains(u"<TITLE>Přehled výpůjček Tavrino 2006</TITLE>"_s));
        QVERIFY(page.contains(u"<TD>Dní</TD>"_s));
        const qsizetype kolja = page.indexOf(u"<TD>Kolja</TD>"_s);
        const qsizetype samotari = page.indexOf(u"<TD>Samotáři</TD>"_s);
        const qsizetype pelisky = page.indexOf(u"<TD>Pelíšky</TD>"_s);
        QVERIFY(kolja > 0 && kolja < samotari && samotari < pelisky);

        bool previewed = false;
        whenModal(u"frmPrint"_s, [&previewed](QWidget* preview) {
            previewed = true;
            preview->close();
        });
        window->findChild<QPushButton*>(u"cmdPrint"_s)->click();
        QVERIFY(previewed);
        const QString printed =
            CodePage::decode(readBytes(fixture.program.path(u"print/preview.htm"_s)));
        QVERIFY(printed.contains(u"<TITLE></TITLE>"_s));
        QVERIFY(printed.contains(u"<TD>Samotáři</TD>"_s));
        QVERIFY(window->isVisible());
    }

    void languageFileRelabelsTheWindow()
    {
        Fixture fixture;
        QVERIFY(writeBytes(fixture.program.path(u"lang.abc"_s),
                           windows1250(u"1360 Loans\r\n1361 Days\r\n0022 No.\r\n1362 &Print...\r\n"
                                       u"1365 Lent: %1, reserved: %2\r\n"_s)));
        const std::unique_ptr<LoansWindow> window = fixture.open();
        QCOMPARE(window->windowTitle(), u"Loans"_s);
        QCOMPARE(window->list()->model()->headerData(5, Qt::Horizontal).toString(), u"Days"_s);
        QCOMPARE(window->list()->model()->headerData(0, Qt::Horizontal).toString(), u"No."_s);
        QCOMPARE(window->findChild<QPushButton*>(u"cmdPrint"_s)->text(), u"&Print..."_s);
        QCOMPARE(window->findChild<QLabel*>(u"lblCount"_s)->text(), u"Lent: 2, reserved: 2"_s);
        QVERIFY(fixture.services.messages.isEmpty());
    }
};

QTEST_MAIN(LoansWindowTest)
#include "tst_loans_window.moc"
