/*
 * Tests the history dialog and the statistics dialog against a history file written into a fresh
 * temporary program folder for each test. Each test first appends a small fixed set of events
 * through HistoryFile::append. It then builds a Texts and the window over the same folder and fake
 * platform services, and reads results from the window's list model, labels and tables, or from
 * files written through the fake save dialog. Events carry a fixed contact and lent date and times
 * at a fixed offset, so exported rows can be compared byte for byte.
 */
#include "history/history_file.h"
#include "lang/texts.h"
#include "lending_test_support.h"
#include "support/fake_platform_services.h"
#include "ui/dialogs/history_window.h"
#include "ui/dialogs/statistics_window.h"

#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeZone>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Every event time is 09:30 at a fixed offset of 3600 seconds, which is why exported times end in
// +01:00 and shown times read 09:30.
QDateTime at(int month, int day)
{
    return QDateTime(QDate(2026, month, day), QTime(9, 30), QTimeZone(3600));
}

HistoryEvent historyEvent(HistoryEventKind kind, const QString& number, const QString& title,
                          const QString& id, const QString& name)
{
    // The last three values land in the export's contact, lentDate and lentUntil columns, with
    // lentUntil left empty.
    return {kind, number, title, id, name, u"777"_s, u"1.3.2026"_s, QString()};
}

} // namespace

// The history window over a history file in a temporary program folder, and the statistics
// window beside it.
class HistoryWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void damagedFileOpensWithItsCount();
    void filtersAndChoosesATitle();
    void exportsTheEventsShown();
    void statisticsCountAndSave();

private:
    QString history() const { return m_folder->path(u"data/history.csv"_s); }
    void writeHistory();
    QStringList shownRows(HistoryWindow& window, int column) const;

    // init rebuilds both before every test function, so no file, queued answer or message carries
    // over between tests.
    std::unique_ptr<TempProgramFolder> m_folder;
    FakePlatformServices& services() { return *m_services; }
    std::unique_ptr<FakePlatformServices> m_services;
};

void HistoryWindowTest::init()
{
    // QtTest calls init before each test function, so every test starts with an empty folder and
    // fake services with empty queues.
    m_folder = std::make_unique<TempProgramFolder>();
    m_services = std::make_unique<FakePlatformServices>();
    cancelModalActions();
}

void HistoryWindowTest::writeHistory()
{
    using K = HistoryEventKind;
    // The lend and the reservation share the first time, and the return of number 12 follows a
    // week later, giving three events in all.
    QVERIFY(HistoryFile::append(history(),
                                {historyEvent(K::Lend, u"12"_s, u"Kolja"_s, u"7"_s, u"Jan Novák"_s),
                                 historyEvent(K::Reserve, u"3"_s, u"Samotáři"_s, u"8"_s, u"Eva"_s)},
                                at(3, 1))
                .ok());
    QVERIFY(HistoryFile::append(
                history(), {historyEvent(K::Return, u"12"_s, u"Kolja"_s, u"7"_s, u"Jan Novák"_s)},
                at(3, 8))
                .ok());
}

QStringList HistoryWindowTest::shownRows(HistoryWindow& window, int column) const
{
    QStringList rows;
    // Rows are read from the view's model in shown order, so the window's filtering and ordering
    // show up in the result.
    QAbstractItemModel* model = window.list()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, column).data().toString());
    return rows;
}

// A history cut mid-line, with garbage and a line in another encoding, opens with the
// readable events and the count of the others; events appended later come after them.
void HistoryWindowTest::damagedFileOpensWithItsCount()
{
    writeHistory();
    QFile file(history());
    QVERIFY(file.open(QIODevice::Append));
    // Each of these three writes is expected to count as one unreadable line; the last one stops
    // mid-field with no line end.
    file.write("2026-03-09T10:00:00+01:00,lend,5,\x8a\xe9k,1,Jan,,1.3.2026,\r\n");
    // The length is given because the bytes begin with a zero, which would end a plain C string at
    // once.
    file.write(QByteArray("\x00\x01\xff garbage\r\n", 13));
    file.write("2026-03-09T10:00:00+01:00,lend,5,Fil");
    file.close();
    // The event appended after the cut line must still be read on its own, giving four readable
    // events and three unreadable lines.
    QVERIFY(HistoryFile::append(history(),
                                {historyEvent(HistoryEventKind::Lend, u"5"_s, u"Vratné lahve"_s,
                                              u"9"_s, u"Petr"_s)},
                                at(3, 10))
                .ok());

    Texts texts{ProgramFolder(m_folder->root())};
    HistoryWindow window(ProgramFolder(m_folder->root()), services(), texts, history());
    QCOMPARE(window.log().unreadableLines(), 3);
    auto* unreadable = window.findChild<QLabel*>(u"lblHistoryUnreadable"_s);
    QCOMPARE(unreadable->text(), u"3 řádky historie nelze přečíst; jsou vynechány."_s);
    // Newest first: the last lend, the return, then the first append's two events in reverse file
    // order, reservation before lend.
    QCOMPARE(shownRows(window, 1),
             (QStringList{u"půjčení"_s, u"vrácení"_s, u"rezervace"_s, u"půjčení"_s}));
    QCOMPARE(shownRows(window, 0).first(), u"2026-03-10 09:30"_s);
    QCOMPARE(window.findChild<QLabel*>(u"lblHistoryCount"_s)->text(), u"Událostí: 4 z 4"_s);
    QVERIFY(services().messages.isEmpty());
}

void HistoryWindowTest::filtersAndChoosesATitle()
{
    writeHistory();
    HistoryFilter client;
    client.client = u"7"_s;
    Texts texts{ProgramFolder(m_folder->root())};
    // The client filter "7" keeps only the lend and the return of number 12.
    HistoryWindow window(ProgramFolder(m_folder->root()), services(), texts, history(), client);
    QCOMPARE(shownRows(window, 2), (QStringList{u"12"_s, u"12"_s}));

    // Typing replaces the filter; the list follows each key.
    window.findChild<QLineEdit*>(u"txtHistoryClient"_s)->clear();
    // The capitalised title still matches the lower-case "samo", so the match ignores case; with
    // the client field cleared only the reservation of number 3 is left.
    QTest::keyClicks(window.findChild<QLineEdit*>(u"txtHistoryTitle"_s), u"samo"_s);
    QCOMPARE(shownRows(window, 3), QStringList{u"Samotáři"_s});

    // Key events reach the list only once the window is shown and exposed.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.list()->setFocus();
    window.list()->setCurrentIndex(window.list()->model()->index(0, 0));
    QTest::keyClick(window.list(), Qt::Key_Return);
    QCOMPARE(window.chosenNumber(), std::optional<QString>(u"3"_s));
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void HistoryWindowTest::exportsTheEventsShown()
{
    writeHistory();
    HistoryFilter returns;
    // Only the return passes this filter, so the export must hold just the header and that one
    // row.
    returns.kind = HistoryEventKind::Return;
    Texts texts{ProgramFolder(m_folder->root())};
    HistoryWindow window(ProgramFolder(m_folder->root()), services(), texts, history(), returns);
    const QString target = m_folder->path(u"returns.csv"_s);
    // The fake save dialog answers with the next queued path.
    services().saveFileNames.enqueue(target);
    QTest::mouseClick(window.findChild<QPushButton*>(u"cmdHistoryExport"_s), Qt::LeftButton);
    // The file starts with the UTF-8 byte order mark, ends lines with CRLF and writes each time in
    // ISO form with its offset.
    QCOMPARE(readBytes(target),
             "\xef\xbb\xbftime,event,number,title,clientId,name,contact,lentDate,lentUntil\r\n"
             "2026-03-08T09:30:00+01:00,return,12,Kolja,7,Jan Novák,777,1.3.2026,\r\n");
    QVERIFY(services().messages.isEmpty());
}

void HistoryWindowTest::statisticsCountAndSave()
{
    writeHistory();
    std::vector<TextRecord> titles;
    // Builds a 22-field record with the medium in field 1 and the year in field 7; a lent title
    // also gets a lent date, a term and a name in fields 12, 13 and 15.
    const auto title = [](const QString& medium, const QString& year, bool lent) {
        QStringList fields(22);
        fields[1] = medium;
        fields[7] = year;
        if (lent) {
            fields[12] = u"01.03.2026"_s; // for a week: overdue on the 20th
            fields[13] = u"7 dní"_s;
            fields[15] = u"Jan"_s;
        }
        return TextRecord::fromFields(fields);
    };
    titles.push_back(title(u"DVD"_s, u"1996"_s, true));
    titles.push_back(title(u"DVD"_s, u"2001"_s, false));
    titles.push_back(title(u"VHS"_s, u"1994"_s, false));
    Texts texts{ProgramFolder(m_folder->root())};
    // The fixed today passed last makes the overdue count independent of the run date.
    StatisticsWindow window(
        ProgramFolder(m_folder->root()), services(), texts, 3,
        [&titles](qsizetype i) -> const TextRecord& { return titles[size_t(i)]; }, history(),
        nullptr, QDate(2026, 3, 20));

    const auto tableOf = [&window](int section) {
        QStringList rows;
        // Each section's table is read as "value=count" from its first two columns.
        const QTableWidget* table = window.sections()[section].table;
        for (int row = 0; row < table->rowCount(); ++row)
            rows.append(table->item(row, 0)->text() + u'=' + table->item(row, 1)->text());
        return rows;
    };
    QCOMPARE(tableOf(0), (QStringList{u"DVD=2"_s, u"VHS=1"_s}));
    // Years group by decade: the two titles from the 1990s give 1990=2, and the one from 2001
    // gives 2000=1.
    QCOMPARE(tableOf(5), (QStringList{u"1990=2"_s, u"2000=1"_s}));
    // The one lent title, lent on the 1st for seven days, was due on the 8th; no title is
    // reserved.
    QCOMPARE(tableOf(6), (QStringList{u"Půjčeno=1"_s, u"Rezervováno=0"_s, u"Po termínu=1"_s}));
    QCOMPARE(tableOf(7).last(), u"03/2026=1"_s);
    QCOMPARE(tableOf(8), QStringList{u"12 – Kolja=1"_s});
    // The lend on the 1st and its return on the 8th make one finished loan of 7.0 days.
    QCOMPARE(window.findChild<QLabel*>(u"lblStatsAverageLoan"_s)->text(),
             u"Průměrná délka výpůjčky: 7,0 dne (z 1 vrácených výpůjček)"_s);

    // Each chart as a PNG image, each table as CSV.
    const QString png = m_folder->path(u"medium.png"_s);
    services().saveFileNames.enqueue(png);
    // The test only checks that a readable image more than 300 pixels wide was written to the
    // queued path.
    QTest::mouseClick(window.findChild<QPushButton*>(u"cmdStatsPng(0)"_s), Qt::LeftButton);
    const QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 300);
    const QString csv = m_folder->path(u"decades.csv"_s);
    services().saveFileNames.enqueue(csv);
    QTest::mouseClick(window.findChild<QPushButton*>(u"cmdStatsCsv(5)"_s), Qt::LeftButton);
    // The CSV holds the table's rows under a header line, with the byte order mark and CRLF line
    // ends.
    QCOMPARE(readBytes(csv), "\xef\xbb\xbfHodnota,Počet\r\n1990,2\r\n2000,1\r\n");
    QVERIFY(services().messages.isEmpty());
}

QTEST_MAIN(HistoryWindowTest)
#include "tst_history_window.moc"
