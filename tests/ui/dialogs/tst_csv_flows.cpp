/*
 * Tests the CSV export and import flows against a fake platform service that queues the answers of
 * file dialogs and records each request, message and busy level. An export gets its path and
 * filter index from those queues, and its file is compared byte for byte with CsvFile's own
 * encoding of the same text. An import queues an open path and uses whenModal to close or click
 * buttons in the import dialog once it appears. The round trip exports sample titles in either
 * encoding and checks that the import plan gives back the same fields, the highest number and the
 * folder.
 */
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "store/csv_file.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "ui/dialogs/csv_flows.h"
#include "ui/dialogs/lending_test_support.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

// Lets QTest::addColumn and QFETCH carry the encoding enum as a column of test data.
Q_DECLARE_METATYPE(CsvFile::Encoding)

namespace {

// Five titles numbered 1 to 5, with Czech letters, a CRLF line break, a comma and apostrophes in
// the note, so the export must quote and encode them; the third also gets lending fields, so those
// columns are not all empty.
std::vector<MediaRecord> sampleCatalogue()
{
    std::vector<MediaRecord> records;
    for (int i = 1; i <= 5; ++i) {
        MediaRecord record;
        record.set(MediaField::number, QString::number(i));
        record.set(MediaField::title, u"Šíleně smutná princezna, díl %1"_s.arg(i));
        record.set(MediaField::note, u"řádek 1\r\nřádek 2, s čárkou a 'apostrofem'"_s);
        records.push_back(record);
    }
    records[2].set(MediaField::lentDate, u"1.3.2024"_s);
    records[2].set(MediaField::lentTo, u"Horáková Jana"_s);
    return records;
}

// Copies the caption list into a QStringList, because the export calls below take the captions in
// that form.
QStringList captions()
{
    QStringList headers;
    for (const QString& caption : TitleImport::czechCaptions())
        headers.append(caption);
    return headers;
}

// The lambda captures the vector by reference, so the vector must outlive every call; each test
// keeps it as a local until the flow returns.
CsvFlows::RecordAt recordsAt(const std::vector<MediaRecord>& records)
{
    return [&records](qsizetype i) -> const TextRecord& { return records[static_cast<size_t>(i)]; };
}

} // namespace

class CsvFlowsTest final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so a whenModal handler left over from an earlier test cannot
    // act on a later dialog.
    void init() { cancelModalActions(); }

    // The filter chosen in the save dialog names the encoding.
    void exportWritesTheChosenEncoding_data()
    {
        // The filter index picks the save dialog's entry: 0 is UTF-8 and 1 is Windows-1250, in the
        // order the filters are compared below.
        QTest::addColumn<int>("filter");
        QTest::addColumn<CsvFile::Encoding>("encoding");
        QTest::newRow("UTF-8") << 0 << CsvFile::Encoding::Utf8;
        QTest::newRow("Windows-1250") << 1 << CsvFile::Encoding::Windows1250;
    }
    void exportWritesTheChosenEncoding()
    {
        QFETCH(int, filter);
        QFETCH(CsvFile::Encoding, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"tituly.csv"_s);
        const std::vector<MediaRecord> records = sampleCatalogue();
        FakePlatformServices services;
        // Each queue holds one answer: the fake dialog returns this path as the chosen file and
        // this index as the chosen filter.
        services.saveFileNames.enqueue(path);
        services.saveFilterChoices.enqueue(filter);
        // The remembered folder becomes the save dialog's starting directory, as the request check
        // below shows.
        QString lastFolder = dir.path();

        QVERIFY(CsvFlows::exportRecords(nullptr, services, MessageTexts(), captions(), 5,
                                        recordsAt(records), &lastFolder));

        const SaveFileRequest& request = services.saveRequests.constFirst();
        QCOMPARE(request.filters, (QStringList{u"CSV v kódování UTF-8 (*.csv)"_s,
                                               u"CSV v kódování Windows-1250 (*.csv)"_s}));
        QCOMPARE(request.defaultSuffix, u"csv"_s);
        QVERIFY(request.confirmOverwrite);
        QCOMPARE(request.directory, dir.path());
        // The expected bytes come from the same CsvFile::text and encode calls, so this checks
        // that the flow picks the encoding from the filter and writes the text unchanged, not the
        // CSV format itself.
        QCOMPARE(readBytes(path),
                 CsvFile::encode(CsvFile::text(captions(), 5, recordsAt(records)), encoding));
        QVERIFY(services.messages.isEmpty());
        // A depth of 0 means every busy state the export began was also ended.
        QCOMPARE(services.busyDepth, 0);
    }

    void exportFailureIsReportedAndCancelWritesNothing()
    {
        QTemporaryDir dir;
        const std::vector<MediaRecord> records = sampleCatalogue();
        FakePlatformServices services;
        // A folder that does not exist, so the dialog falls back to the home directory.
        QString lastFolder = u"/nowhere/at/all"_s;

        // Cancelled: nothing asked after, nothing remembered.
        QVERIFY(!CsvFlows::exportRecords(nullptr, services, MessageTexts(), captions(), 5,
                                         recordsAt(records), &lastFolder));
        // No file name is queued, so the save dialog counts as cancelled: the flow returns false
        // and asks nothing more.
        QCOMPARE(services.saveRequests.constFirst().directory, QDir::homePath());
        QCOMPARE(lastFolder, u"/nowhere/at/all"_s);

        // A folder where the file should go.
        services.saveFileNames.enqueue(dir.path());
        // The chosen path is a directory, so writing fails: the flow returns false, shows one
        // error that names the native path, and keeps the old folder.
        QVERIFY(!CsvFlows::exportRecords(nullptr, services, MessageTexts(), captions(), 5,
                                         recordsAt(records), &lastFolder));
        QCOMPARE(services.messages.size(), 1);
        QVERIFY(services.messages[0].text.startsWith(u"Soubor CSV se nepodařilo uložit."_s));
        QVERIFY(services.messages[0].text.contains(QDir::toNativeSeparators(dir.path())));
        QCOMPARE(services.messages[0].icon, MessageIcon::Error);
        QCOMPARE(lastFolder, u"/nowhere/at/all"_s);
    }

    void exportsTheClientBookUnderItsCaptions()
    {
        TempProgramFolder program;
        // The program folder gets a client book of two clients, each with only a number, surname
        // and first name.
        QVERIFY(writeBytes(program.path(u"data/clients.tvd"_s),
                           recordsBytes({client({u"1"_s, u"Nováková"_s, u"Eva"_s}),
                                         client({u"2"_s, u"Černý"_s, u"Petr"_s})})));
        // The language file replaces the caption with this key by "Surname", which becomes the
        // second column's header while the other captions keep their defaults.
        QVERIFY(writeBytes(program.path(u"lang.abc"_s), windows1250(u"0084 Surname\r\n"_s)));
        const ProgramFolder folder(program.root());
        const QString path = program.path(u"klienti.csv"_s);
        FakePlatformServices services;
        services.saveFileNames.enqueue(path);
        // Filter 1 chooses Windows-1250, so the expected bytes are encoded that way.
        services.saveFilterChoices.enqueue(1);

        QVERIFY(CsvFlows::exportClientBook(nullptr, folder, services, Texts(folder).messages()));
        // The five fields the clients lack are written as empty cells, which gives the trailing
        // commas.
        QCOMPARE(readBytes(path),
                 windows1250(u"ID,Surname,Jméno,Ulice,Město,Psč,Telefon,Poznámka\r\n"
                             u"1,Nováková,Eva,,,,,\r\n"
                             u"2,Černý,Petr,,,,,\r\n"_s));
    }

    void importRefusesWhatIsNoCsvFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Each row holds either the file's content or a marker: "-" writes no file at all, and "/"
        // makes the directory itself the chosen path.
        QTest::newRow("empty") << QByteArray() << u"je prázdný"_s;
        QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0\x08\0", 8)
                                << u"neobsahuje text, ale binární data"_s;
        QTest::newRow("missing") << QByteArray("-") << u"nelze otevřít"_s;
        QTest::newRow("folder") << QByteArray("/") << u"není obyčejný soubor"_s;
    }
    void importRefusesWhatIsNoCsvFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath(u"tituly.csv"_s);
        // Turns the markers into a missing file or a directory path; any other bytes are written
        // to the file.
        if (bytes == "/")
            path = dir.path();
        else if (bytes != "-")
            QVERIFY(writeBytes(path, bytes));
        FakePlatformServices services;
        services.openFileNames.enqueue(path);
        bool opened = false;
        // If the import dialog ever opens, the handler records it and closes it, so a wrongly
        // accepted file fails the test instead of blocking it.
        whenModal(
            u"frmImportCsv"_s,
            [&opened](QWidget* window) {
                opened = true;
                window->close();
            },
            nullptr, 300);

        QVERIFY(!CsvFlows::importTitles(nullptr, services, MessageTexts(),
                                        TitleImport::czechCaptions(), {}));
        // Every refused case must be stopped before the dialog is shown, with one message that
        // names the file.
        QVERIFY(!opened);
        QCOMPARE(services.messages.size(), 1);
        QVERIFY2(services.messages[0].text.contains(message),
                 qPrintable(services.messages[0].text));
        QVERIFY(services.messages[0].text.contains(QDir::toNativeSeparators(path)));
        // The open dialog offers CSV-like extensions first and all files second.
        QCOMPARE(services.openRequests.constFirst().filters,
                 (QStringList{u"Soubory CSV (*.csv *.txt *.tsv)"_s, u"Všechny soubory (*)"_s}));
    }

    // Exported and imported again through both dialogs, the titles come back as they were.
    void importBringsBackWhatWasExported_data()
    {
        QTest::addColumn<int>("filter");
        QTest::newRow("UTF-8") << 0;
        QTest::newRow("Windows-1250") << 1;
    }
    void importBringsBackWhatWasExported()
    {
        QFETCH(int, filter);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"tituly.csv"_s);
        const std::vector<MediaRecord> records = sampleCatalogue();
        FakePlatformServices services;
        services.saveFileNames.enqueue(path);
        services.saveFilterChoices.enqueue(filter);
        // The folder pointer is left out here, so this export remembers no folder.
        QVERIFY(CsvFlows::exportRecords(nullptr, services, MessageTexts(), captions(), 5,
                                        recordsAt(records)));

        services.openFileNames.enqueue(path);
        // Accepts the dialog with the settings it detected, so the round trip relies on detecting
        // encoding, separator and header.
        whenModal(u"frmImportCsv"_s, [](QWidget* window) {
            window->findChild<QPushButton*>(u"cmdImport"_s)->click();
        });
        QString lastFolder;
        const std::optional<TitleImport::Plan> plan = CsvFlows::importTitles(
            nullptr, services, MessageTexts(), TitleImport::czechCaptions(), {}, &lastFolder);

        QVERIFY(plan);
        // Titles come back in file order with every field equal, including the note's CRLF and the
        // lending fields of the third record.
        QCOMPARE(plan->titles.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i)
            QCOMPARE(plan->titles[i].fields(), records[i].fields());
        // The highest number is 5, the largest of the numbers 1 to 5 that were exported.
        QCOMPARE(plan->highestNumber, 5);
        // After an accepted import the remembered folder is the folder of the opened file.
        QCOMPARE(lastFolder, QFileInfo(path).absolutePath());

        // Cancelled in the dialog: nothing to add.
        services.openFileNames.enqueue(path);
        // Cancelling in the dialog makes importTitles return an empty optional, the same as a
        // refused file.
        whenModal(u"frmImportCsv"_s, [](QWidget* window) {
            window->findChild<QPushButton*>(u"cmdCancel"_s)->click();
        });
        QVERIFY(!CsvFlows::importTitles(nullptr, services, MessageTexts(),
                                        TitleImport::czechCaptions(), {}));
    }
};

QTEST_MAIN(CsvFlowsTest)
#include "tst_csv_flows.moc"
