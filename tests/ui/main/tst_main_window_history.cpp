/*
 * Checks data/history.csv, to which each catalogue save appends the lendings, returns and
 * reservations it changed. openCatalogue writes three titles, the second already lent, and opens
 * the window. select clicks the row of a title number, command sends Ctrl and a letter to the
 * window, and fillDialog sets a handler for a named modal dialog before sending the key that opens
 * it. In these tests Ctrl+Z opens the lending dialog, Ctrl+R the reservation, Ctrl+Y returns a
 * title and Ctrl+J saves. The history is read back with Python's csv module, so another parser
 * checks its quoting.
 */
#include "main_window_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using GuiSteps::cancelModalActions;
using GuiSteps::whenModal;

namespace {

// Title 2 starts lent, so returning it records a return with these values.
QList<QStringList> catalogue()
{
    return {MainWindowFixture::title(u"1"_s, u"Pelíšky"_s),
            MainWindowFixture::title(u"2"_s, u"Kolja"_s,
                                     {{MediaField::lentDate, u"1.2.2026"_s},
                                      {MediaField::lentUntil, u"8.2.2026"_s},
                                      {MediaField::lentClientId, u"5"_s},
                                      {MediaField::lentTo, u"Petr Svoboda"_s},
                                      {MediaField::lentContact, u"602"_s}}),
            MainWindowFixture::title(u"3"_s, u"Samotáři"_s)};
}

// The file as Python's csv module reads it, one JSON list a row, with the time replaced by
// whether it is an ISO 8601 time with its offset from UTC.
QByteArray pythonRows(const QString& path)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    // Without python3 the result is this text, so a comparison fails with a readable value;
    // savedLendingsAreRecorded skips before calling it.
    if (python.isEmpty())
        return "no python3";
    QProcess process;
    // The script parses strictly as UTF-8, keeps the header row, and replaces the time of each
    // later row with whether it has a numeric UTC offset or is 19 characters ending in Z.
    process.start(
        python,
        {u"-c"_s,
         u"import csv, json, re, sys\n"
         "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
         "    for i, row in enumerate(csv.reader(f, strict=True)):\n"
         "        if i > 0:\n"
         "            row[0] = bool(re.fullmatch(r'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"
         "[+-]\\d\\d:\\d\\d|.{19}Z', row[0]))\n"
         "        print(json.dumps(row, ensure_ascii=False))\n"_s,
         path});
    // Waits up to 30 seconds; on failure the result carries Python's error output.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "python failed: " + process.readAllStandardError();
    return process.readAllStandardOutput();
}

} // namespace

// Each save of the catalogue appends to data/history.csv what the save changed in the
// lending and reservation fields, and only that.
class MainWindowHistoryTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void savedLendingsAreRecorded();
    void failedAppendKeepsTheSaveAndCatchesUp();

private:
    MainWindow* openCatalogue();
    void select(const QString& number);
    void command(int key);
    bool fillDialog(int key, const QString& name, const QStringList& texts);

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void MainWindowHistoryTest::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    cancelModalActions();
}

MainWindow* MainWindowHistoryTest::openCatalogue()
{
    m_fixture->writeCatalogue(catalogue());
    MainWindow* window = m_fixture->open();
    // Keyboard commands need the window active, but a failure here only warns; command activates
    // it again before each key.
    if (window && !QTest::qWaitForWindowActive(window))
        qWarning("main window not active");
    return window;
}

void MainWindowHistoryTest::select(const QString& number)
{
    QTreeView* list = m_fixture->titleView();
    const auto& rows = m_fixture->titles().rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].record.field(0) == number) {
            const QModelIndex index = list->model()->index(int(i), 3);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            return;
        }
    }
    // QFAIL returns from this helper only, so the calling test goes on after the failure is
    // logged.
    QFAIL("no such title");
}

void MainWindowHistoryTest::command(int key)
{
    MainWindow* window = m_fixture->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("main window not active");
    QTest::keyClick(window, Qt::Key(key), Qt::ControlModifier);
}

// The date, the length (lending only), the id, the name and the contact, then the button.
bool MainWindowHistoryTest::fillDialog(int key, const QString& name, const QStringList& texts)
{
    bool timedOut = false;
    // Stays false if the dialog never opened.
    bool ran = false;
    whenModal(
        name,
        [&](QWidget* dialog) {
            ran = true;
            QStringList fields = {u"txtPujceno"_s, u"txtPjakdlouho"_s, u"txtPid"_s, u"txtPkomu"_s,
                                  u"txtPkontakt"_s};
            // A reservation has no length field, so four texts skip txtPjakdlouho.
            if (texts.size() == 4)
                fields.removeAt(1);
            for (qsizetype i = 0; i < texts.size(); ++i)
                dialog->findChild<QLineEdit*>(fields[i])->setText(texts[i]);
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdAdd"_s), Qt::LeftButton);
        },
        &timedOut);
    // The key is sent after the handler is set because the dialog opens modally during the key
    // click.
    command(key);
    return ran && !timedOut;
}

void MainWindowHistoryTest::savedLendingsAreRecorded()
{
    MainWindow* window = openCatalogue();
    QVERIFY(window);
    select(u"1"_s);
    QVERIFY(fillDialog(Qt::Key_Z, u"frmPujceni"_s,
                       {u"1.3.2026"_s, u"8.3.2026"_s, u"7"_s, u"Jan Novák"_s, u"777"_s}));
    select(u"2"_s);
    command(Qt::Key_Y);
    select(u"3"_s);
    QVERIFY(fillDialog(Qt::Key_R, u"frmReserve"_s,
                       {u"2.3.2026"_s, u"8"_s, u"Eva, \"Malá\""_s, u"888"_s}));
    // A lending edited and put back before the save is no change.
    select(u"1"_s);
    command(Qt::Key_Y);
    QVERIFY(fillDialog(Qt::Key_Z, u"frmPujceni"_s,
                       {u"1.3.2026"_s, u"8.3.2026"_s, u"7"_s, u"Jan Novák"_s, u"777"_s}));
    command(Qt::Key_J);
    QVERIFY(!m_fixture->titles().isModified());
    QVERIFY(m_fixture->services.messages.isEmpty());

    const QString history = m_fixture->path(u"data/history.csv"_s);
    if (QStandardPaths::findExecutable(u"python3"_s).isEmpty())
        QSKIP("python3 is not installed");
    // The header, then one row per change with the time as true; the reservation has no end date,
    // and the double quotes in the name come out as single quotes, as in the catalogue.
    const QByteArray recorded =
        R"(["time", "event", "number", "title", "clientId", "name", "contact", "lentDate", "lentUntil"])"
        "\n"
        R"([true, "lend", "1", "Pelíšky", "7", "Jan Novák", "777", "1.3.2026", "8.3.2026"])"
        "\n"
        R"([true, "return", "2", "Kolja", "5", "Petr Svoboda", "602", "1.2.2026", "8.2.2026"])"
        "\n"
        R"([true, "reserve", "3", "Samotáři", "8", "Eva, 'Malá'", "888", "2.3.2026", ""])"
        "\n";
    QCOMPARE(pythonRows(history), recorded);

    // Another lending that is thrown away when the window closes records nothing.
    select(u"3"_s);
    QVERIFY(fillDialog(Qt::Key_Z, u"frmPujceni"_s,
                       {u"3.3.2026"_s, u"4.3.2026"_s, u"8"_s, u"Eva"_s, u"888"_s}));
    // No to the save question discards the lending, so the history stays as it was.
    m_fixture->services.answers.enqueue(MessageAnswer::No);
    window->close();
    QCOMPARE(pythonRows(history), recorded);
}

void MainWindowHistoryTest::failedAppendKeepsTheSaveAndCatchesUp()
{
    // A folder in the history's place: the append fails whoever runs the test.
    QVERIFY(QDir().mkpath(m_fixture->path(u"data/history.csv"_s)));
    MainWindow* window = openCatalogue();
    QVERIFY(window);
    select(u"2"_s);
    command(Qt::Key_Y);
    command(Qt::Key_J);
    QVERIFY(!m_fixture->titles().isModified());
    QList<QStringList> saved = catalogue();
    // Indices 12 to 16 hold the five lending fields set in catalogue(); the return emptied them,
    // and the save wrote that though the history append failed.
    for (int field = 12; field <= 16; ++field)
        saved[1][field].clear();
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), MainWindowFixture::catalogueBytes(saved));
    // The one message names history.csv.
    QCOMPARE(m_fixture->services.messages.size(), 1);
    QVERIFY(m_fixture->services.messages[0].text.contains(u"history.csv"_s));

    // Once the history can be written, the next save records what the failed one could not.
    QVERIFY(QDir().rmdir(m_fixture->path(u"data/history.csv"_s)));
    // Nothing is modified now, yet this save writes the pending return without a new message.
    command(Qt::Key_J);
    QCOMPARE(m_fixture->services.messages.size(), 1);
    const QList<QByteArray> lines = m_fixture->readFile(u"data/history.csv"_s).split('\n');
    QCOMPARE(lines.size(), 3); // the header, the return and the empty end
    // Unquoted fields, and the line ends with a carriage return before its newline.
    QVERIFY(lines[1].contains(",return,2,Kolja,5,Petr Svoboda,602,1.2.2026,8.2.2026\r"));
}

QTEST_MAIN(MainWindowHistoryTest)
#include "tst_main_window_history.moc"
