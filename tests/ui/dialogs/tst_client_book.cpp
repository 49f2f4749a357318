/*
 * Drives the client book window end to end with Qt Test. Each slot writes a client file into a
 * fresh temporary program folder, opens the window with fake platform services, and works it
 * through mouse and keyboard events. It then checks the record model, widget texts, the file bytes
 * and what the fake services recorded. The fake services log message boxes and beeps and answer
 * questions from a queue, which a slot must fill before the action that asks. init gives each slot
 * a new folder and services; open() builds the language texts on its first call in a slot and
 * reuses them when that slot reopens the window.
 */
#include "lang/texts.h"
#include "models/record_table_model.h"
#include "relabel/relabel.h"
#include "services/pick_target.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_test_support.h"
#include "widgets/image_button.h"
#include "widgets/twips.h"
#include "widgets/up_down_arrows.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {

// Twelve clients in file order; the list shows them by ID as text: 1, 10, 11, 12, 2, ...
QList<QStringList> twelveClients()
{
    QList<QStringList> clients;
    const QStringList surnames{u"Novák"_s,     u"Svoboda"_s, u"Dvořák"_s,  u"Černý"_s,
                               u"Procházka"_s, u"Kučera"_s,  u"Veselý"_s,  u"Horák"_s,
                               u"Němec"_s,     u"Marek"_s,   u"Pokorný"_s, u"Král"_s};
    const QStringList names{u"Jan"_s,   u"Petr"_s,  u"Eva"_s,   u"Jana"_s, u"Pavel"_s, u"Marie"_s,
                            u"Tomáš"_s, u"Lucie"_s, u"Karel"_s, u"Anna"_s, u"Josef"_s, u"Věra"_s};
    // Each client takes its position plus one as id, street Ulice n, city Brno, postcode 60200 and
    // phone 60 followed by n, so client 2 has phone 602 and client 12 has 6012; the note is empty.
    // Slots rely on these phones and on the surname and name order.
    for (int i = 0; i < 12; ++i) {
        clients.append(client({QString::number(i + 1), surnames[i], names[i],
                               QStringLiteral("Ulice %1").arg(i + 1), u"Brno"_s, u"60200"_s,
                               QStringLiteral("60%1").arg(i + 1), QString()}));
    }
    return clients;
}

// Surnames in file order, used to show that sorting by surname really changed the order of the
// list.
QStringList twelveClientSurnames()
{
    QStringList surnames;
    for (const QStringList& client : twelveClients())
        surnames.append(client[1]);
    return surnames;
}

} // namespace

// Fixture for the client book: per-slot temporary folder, fake services and language texts, plus
// helpers that find widgets by object name and click rows and header sections.
class ClientBookTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpShowsTheBookSortedById();
    void startUpWithoutFileIsEmpty();
    void damagedFileKeepsRowsAndCounterNoLower();
    void addGivesNextIdAndKeepsFields();
    void addRefusedWhenBookIsFull();
    void confirmAndUseNeedASelectedRow_data();
    void confirmAndUseNeedASelectedRow();
    void confirmChangesRewritesSelectedRow();
    void clearEmptiesOnlyTheFields();
    void doubleQuotesAreStoredAsApostrophes();
    void keyboardMovesShowTheRow();
    void useHandsTheClientToItsTarget_data();
    void useHandsTheClientToItsTarget();
    void pickClientSetsTargetAndWaits();
    void searchWalksMatchesWithoutWrapping();
    void searchPositionResets_data();
    void searchPositionResets();
    void searchFindsByColumn_data();
    void searchFindsByColumn();
    void emptySearchAsksAndChangesNothing();
    void columnRule_data();
    void columnRule();
    void upDownStepsBetweenOneAndEight();
    void upDownShowsItsArrows();
    void sortUsesPerColumnDirections();
    void sortAloneIsNotOfferedForSaving();
    void closingAsksAndSaves_data();
    void closingAsksAndSaves();
    void closingCancelledKeepsTheBook_data();
    void closingCancelledKeepsTheBook();
    void addAndChangeAreTakenBack();
    void savedFileFollowsListOrder();
    void failedSaveKeepsWindowOpen();
    void accessKeys_data();
    void accessKeys();
    void sharedAccessKeysTakeTurns_data();
    void sharedAccessKeysTakeTurns();
    void languageFileRelabels();

private:
    std::unique_ptr<ClientBookWindow> open();
    static QLineEdit* field(QWidget* window, const char* name);
    static QPushButton* button(QWidget* window, const char* name);
    static QTreeView* list(QWidget* window);
    static void clickRow(QWidget* window, int row);
    static void clickHeader(QWidget* window, int column);
    static QStringList columnTexts(ClientBookWindow& window, int column);
    static int selectedRow(QWidget* window);
    // Path of the client file inside the temporary folder; every write and read-back in the slots
    // goes through it.
    QString clientsFile() const { return m_folder->path(QStringLiteral("data/clients.tvd")); }
    // Writes the records in the byte form recordsBytes gives. A QVERIFY failure returns only from
    // this helper, so the calling slot carries on after being marked failed.
    void writeClients(const QList<QStringList>& clients)
    {
        QVERIFY(writeBytes(clientsFile(), recordsBytes(clients)));
    }

    // Replaced in init for each slot, so no file written by one slot reaches the next.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<FakePlatformServices> m_services;
    // Built lazily in open() from the folder; null until then and reset in init.
    std::unique_ptr<Texts> m_texts;
};

void ClientBookTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_services = std::make_unique<FakePlatformServices>();
    // These texts were read from the previous slot's folder, so they are dropped here and rebuilt
    // by the next open().
    m_texts.reset(); // the folder is new
    cancelModalActions();
}

// m_texts is kept until the next init; the windows are locals of each slot and are already gone by
// this point.
void ClientBookTest::cleanup()
{
    m_services.reset();
    m_folder.reset();
}

// Builds the window on the fixture's folder and shows it. Failing to become exposed or active only
// warns; slots that need keyboard focus, such as accessKeys, verify activation again themselves.
std::unique_ptr<ClientBookWindow> ClientBookTest::open()
{
    const ProgramFolder folder(m_folder->root());
    if (!m_texts)
        m_texts = std::make_unique<Texts>(folder);
    auto window = std::make_unique<ClientBookWindow>(folder, *m_services, *m_texts);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("client book not exposed");
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("client book not active");
    return window;
}

// Finds a line edit by object name; the name must be Latin-1, and a missing widget yields null.
QLineEdit* ClientBookTest::field(QWidget* window, const char* name)
{
    return window->findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* ClientBookTest::button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QLatin1String(name));
}

// The client list is the tree view named lvClient; all row and header helpers go through it.
QTreeView* ClientBookTest::list(QWidget* window)
{
    return window->findChild<QTreeView*>(QStringLiteral("lvClient"));
}

// Row is the shown position in the current sort, not the id: with the book sorted by id as text,
// row 4 is id 2. The click lands in column 1 after scrolling, so the cell's rectangle lies inside
// the viewport.
void ClientBookTest::clickRow(QWidget* window, int row)
{
    QTreeView* view = list(window);
    const QModelIndex index = view->model()->index(row, 1);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Clicks the middle of a header section: a section starting at viewport x 64 and 120 wide is
// clicked at x 124, half way down the header.
void ClientBookTest::clickHeader(QWidget* window, int column)
{
    QHeaderView* header = list(window)->header();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Reads the model's rows rather than the view, in their current order, so the result follows
// sorting and adds.
QStringList ClientBookTest::columnTexts(ClientBookWindow& window, int column)
{
    QStringList texts;
    for (const RecordList::Row& row : window.clients().rows())
        texts.append(row.record.fieldText(column));
    return texts;
}

// Gives -1 when nothing is selected, else the first selected row in shown order.
int ClientBookTest::selectedRow(QWidget* window)
{
    const QModelIndexList rows = list(window)->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Ids are written from 10 down to 1, so the expected list shows that start-up sorts by id compared
// as text: 10 falls between 1 and 2.
void ClientBookTest::startUpShowsTheBookSortedById()
{
    QList<QStringList> clients;
    for (int id = 10; id >= 1; --id)
        clients.append(client({QString::number(id), QStringLiteral("S%1").arg(id)}));
    writeClients(clients);
    auto window = open();
    // The tester checks the model's consistency for as long as it lives, here to the end of the
    // slot.
    QAbstractItemModelTester tester(window->model());

    QCOMPARE(window->objectName(), u"frmClients"_s);
    QCOMPARE(window->windowTitle(), u"  Kniha klientů půjčovny..."_s);
    QCOMPARE(window->size(), QSize(px(9510), px(6840)));
    QCOMPARE(columnTexts(*window, 0), QStringList({u"1"_s, u"10"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                                   u"6"_s, u"7"_s, u"8"_s, u"9"_s}));
    QCOMPARE(window->findChild<QLabel*>(u"lblKlientu"_s)->text(), u"10"_s);
    // A freshly read book is unmodified, has not searched yet and selects no row.
    QVERIFY(!window->clients().isModified());
    QCOMPARE(window->clients().searchPosition(), 0);
    QCOMPARE(selectedRow(window.get()), -1);

    // The eight columns with their headers, widths and language keys.
    const QStringList headers{u"ID"_s,    u"Přijmení"_s, u"Jméno"_s,   u"Ulice"_s,
                              u"Město"_s, u"Psč"_s,      u"Telefon"_s, u"Poznámka"_s};
    const QList<int> widths{960, 1800, 1800, 1800, 1560, 780, 1800, 2400};
    const QList<int> keys{36, 84, 85, 86, 87, 88, 89, 41};
    // For each of the eight columns, the header text, the language key under ColumnKeyRole and the
    // section width are checked at the same index of the three lists above.
    QCOMPARE(window->model()->columnCount(), 8);
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(window->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QCOMPARE(
            window->model()->headerData(column, Qt::Horizontal, LanguageKey::ColumnKeyRole).toInt(),
            keys[column]);
        QCOMPARE(list(window.get())->header()->sectionSize(column), px(widths[column]));
    }
}

// Without a client file the book opens empty and silent: count label 0, column field at its
// default 1, no message, and busyDepth at 0 after opening.
void ClientBookTest::startUpWithoutFileIsEmpty()
{
    auto window = open();
    QCOMPARE(window->clients().count(), 0);
    QCOMPARE(window->findChild<QLabel*>(u"lblKlientu"_s)->text(), u"0"_s);
    QCOMPARE(field(window.get(), "txtCols")->text(), u"1"_s);
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(m_services->busyDepth, 0);
}

void ClientBookTest::damagedFileKeepsRowsAndCounterNoLower()
{
    // Two whole records are followed by a third one cut inside its last quoted field.
    QByteArray bytes = recordsBytes({client({u"1"_s, u"A"_s}), client({u"2"_s, u"B"_s})});
    bytes += QByteArrayLiteral("\"3\",\"C\",\"cut");
    QVERIFY(writeBytes(clientsFile(), bytes));
    auto window = open();
    // Only the two whole records are kept, and the counter is 2.
    QCOMPARE(columnTexts(*window, 1), QStringList({u"A"_s, u"B"_s}));
    QCOMPARE(window->clients().counter(), 2);
    // Said at once: which file, and how many records were read.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Warning);
    QVERIFY(m_services->messages[0].text.contains(u"clients.tvd"_s));
    QVERIFY(m_services->messages[0].text.contains(u"2"_s));
    // Adding after the damaged read issues id 3, so the next id follows the records kept.
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);
    QCOMPARE(columnTexts(*window, 0), QStringList({u"1"_s, u"2"_s, u"3"_s}));

    // Saving keeps the original beside the new file.
    m_services->answers.enqueue(MessageAnswer::Yes);
    window->close();
    // Both the .damaged copy and the ~ copy hold the bytes as first written, the cut tail
    // included.
    QCOMPARE(readBytes(clientsFile() + u".damaged"_s), bytes);
    QCOMPARE(readBytes(clientsFile() + u"~"_s), bytes);
}

void ClientBookTest::addGivesNextIdAndKeepsFields()
{
    // Two adds from an empty book issue ids 1 and 2 with the same typed fields; the form keeps its
    // text after each add.
    auto window = open();
    field(window.get(), "txtSurname")->setText(u"Nová"_s);
    field(window.get(), "txtName")->setText(u"Eva"_s);
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);

    QCOMPARE(columnTexts(*window, 0), QStringList({u"1"_s, u"2"_s}));
    QCOMPARE(columnTexts(*window, 1), QStringList({u"Nová"_s, u"Nová"_s}));
    QCOMPARE(window->findChild<QLabel*>(u"lblKlientu"_s)->text(), u"2"_s);
    QVERIFY(window->clients().isModified());
    QCOMPARE(field(window.get(), "txtSurname")->text(), u"Nová"_s);
    QCOMPARE(m_services->busyDepth, 0);

    // A row clicked and added again gives a second client with the same data and a new
    // id; the selection stays on the clicked row.
    writeClients(twelveClients());
    // The new window reads the twelve clients just written; the first window is destroyed by the
    // assignment.
    window = open();
    clickRow(window.get(), 4); // id 2
    QCOMPARE(field(window.get(), "txtSurname")->text(), u"Svoboda"_s);
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);
    QCOMPARE(window->clients().count(), 13);
    // The new id is 13; its shown position is looked up because sorting by id as text puts 13
    // right after 12, not at the end.
    const int added = static_cast<int>(columnTexts(*window, 0).indexOf(u"13"_s));
    QVERIFY(added >= 0);
    QCOMPARE(window->clients().record(added).fieldText(1), u"Svoboda"_s);
    // Phone 602 shows that the copy takes the phone of id 2 as well as the surname.
    QCOMPARE(window->clients().record(added).fieldText(6), u"602"_s);
    QCOMPARE(window->clients().record(selectedRow(window.get())).fieldText(0), u"2"_s);
}

void ClientBookTest::addRefusedWhenBookIsFull()
{
    QByteArray bytes;
    // 32767 records fill the book; about 30 bytes are reserved per record so the array is not
    // regrown on each append.
    bytes.reserve(32767 * 30);
    for (int id = 1; id <= 32767; ++id)
        bytes += recordBytes(client({QString::number(id), u"X"_s}));
    QVERIFY(writeBytes(clientsFile(), bytes));
    auto window = open();
    QCOMPARE(window->clients().count(), 32767);

    // The refused add changes nothing: count, counter and modified flag stay, and one message
    // names the limit 32767 under the title Tavrino.
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);
    QCOMPARE(window->clients().count(), 32767);
    QCOMPARE(window->clients().counter(), 32767);
    QVERIFY(!window->clients().isModified());
    QCOMPARE(m_services->messages.size(), 1);
    QVERIFY(m_services->messages[0].text.contains(u"32767"_s));
    QCOMPARE(m_services->messages[0].title, u"Tavrino"_s);
}

void ClientBookTest::confirmAndUseNeedASelectedRow_data()
{
    // Both commands act on the selected row, so each is tried with none selected.
    QTest::addColumn<QString>("command");
    QTest::newRow("confirm changes") << u"cmdEdit"_s;
    QTest::newRow("use") << u"cmdUse"_s;
}

void ClientBookTest::confirmAndUseNeedASelectedRow()
{
    QFETCH(QString, command);
    writeClients(twelveClients());
    auto window = open();
    // A surname is typed so that an edit or add that went ahead would leave Jiný in the list,
    // which the last check rules out.
    field(window.get(), "txtSurname")->setText(u"Jiný"_s);
    QTest::mouseClick(window->findChild<QPushButton*>(command), Qt::LeftButton);

    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             u"Nejdříve si musíte zvolit záznam se který chcete pracovat"_s);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Information);
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(m_services->messages[0].title, u"Tavrino"_s);
    QVERIFY(window->isVisible());
    QVERIFY(!window->clients().isModified());
    QVERIFY(!window->pickedClient());
    QVERIFY(!columnTexts(*window, 1).contains(u"Jiný"_s));
}

void ClientBookTest::confirmChangesRewritesSelectedRow()
{
    writeClients(twelveClients());
    auto window = open();
    clickRow(window.get(), 0); // id 1
    field(window.get(), "txtSurname")->setText(u"Zeman"_s);
    field(window.get(), "txtPhone")->setText(u"777"_s);
    // The note uses a bare line feed; the stored field holds it as CR LF.
    window->findChild<QPlainTextEdit*>(u"txtNote"_s)->setPlainText(u"řádek\ndruhý"_s);
    QTest::mouseClick(button(window.get(), "cmdEdit"), Qt::LeftButton);

    const TextRecord& record = window->clients().record(0);
    QCOMPARE(record.fields(), QStringList({u"1"_s, u"Zeman"_s, u"Jan"_s, u"Ulice 1"_s, u"Brno"_s,
                                           u"60200"_s, u"777"_s, u"řádek\r\ndruhý"_s}));
    QVERIFY(window->clients().isModified());
    // Confirming changes rewrites the row in place, so no new id is issued and the counter stays
    // at 12.
    QCOMPARE(window->clients().counter(), 12);
}

void ClientBookTest::clearEmptiesOnlyTheFields()
{
    writeClients(twelveClients());
    auto window = open();
    clickRow(window.get(), 2);
    // Clear empties the six line edits and the note but leaves the selection on row 2 and the book
    // untouched.
    QTest::mouseClick(button(window.get(), "cmdClear"), Qt::LeftButton);
    for (const char* name : {"txtSurname", "txtName", "txtStreet", "txtCity", "txtPsc", "txtPhone"})
        QVERIFY2(field(window.get(), name)->text().isEmpty(), name);
    QVERIFY(window->findChild<QPlainTextEdit*>(u"txtNote"_s)->toPlainText().isEmpty());
    QCOMPARE(selectedRow(window.get()), 2);
    QCOMPARE(window->clients().count(), 12);
    QVERIFY(!window->clients().isModified());
}

void ClientBookTest::doubleQuotesAreStoredAsApostrophes()
{
    // A double quote typed into any field is stored as an apostrophe, both in the record and in
    // the saved file.
    auto window = open();
    const char* names[] = {"txtSurname", "txtName", "txtStreet", "txtCity", "txtPsc", "txtPhone"};
    for (const char* name : names)
        field(window.get(), name)->setText(u"a\"b"_s);
    window->findChild<QPlainTextEdit*>(u"txtNote"_s)->setPlainText(u"\"n\""_s);
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);
    QCOMPARE(window->clients().record(0).fields(),
             QStringList(
                 {u"1"_s, u"a'b"_s, u"a'b"_s, u"a'b"_s, u"a'b"_s, u"a'b"_s, u"a'b"_s, u"'n'"_s}));
    // Yes answers the save question that Cancel asks, since the add left the book modified.
    m_services->answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(button(window.get(), "cmdCancel"), Qt::LeftButton);
    QCOMPARE(readBytes(clientsFile()), recordBytes({u"1"_s, u"a'b"_s, u"a'b"_s, u"a'b"_s, u"a'b"_s,
                                                    u"a'b"_s, u"a'b"_s, u"'n'"_s}));
}

void ClientBookTest::keyboardMovesShowTheRow()
{
    writeClients(twelveClients());
    auto window = open();
    clickRow(window.get(), 0);
    QCOMPARE(field(window.get(), "txtSurname")->text(), u"Novák"_s);
    // From id 1 at row 0, Down selects row 1, id 10 (Marek Anna), and the form follows the
    // keyboard selection as it does a click.
    QTest::keyClick(list(window.get()), Qt::Key_Down);
    QCOMPARE(selectedRow(window.get()), 1); // id 10
    QCOMPARE(field(window.get(), "txtSurname")->text(), u"Marek"_s);
    QCOMPARE(field(window.get(), "txtName")->text(), u"Anna"_s);
}

void ClientBookTest::useHandsTheClientToItsTarget_data()
{
    // Targets 0 to 3 receive the client; 4, 5 and -1 close the book as accepted but hand nothing
    // over.
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("handed");
    QTest::newRow("lending dialog") << 0 << true;
    QTest::newRow("reservation dialog") << 1 << true;
    QTest::newRow("panel lending") << 2 << true;
    QTest::newRow("panel reservation") << 3 << true;
    QTest::newRow("lending date") << 4 << false;
    QTest::newRow("reservation date") << 5 << false;
    QTest::newRow("negative") << -1 << false;
}

void ClientBookTest::useHandsTheClientToItsTarget()
{
    QFETCH(int, target);
    QFETCH(bool, handed);
    writeClients({client({u"1"_s, u"Novák"_s, QString(), u"Ulice"_s, u"Brno"_s, u"60200"_s,
                          u"777 111"_s, u"pozn"_s})});
    auto window = open();
    // setPickTarget takes a qint16, so each row's int is narrowed; all values in the data fit.
    window->setPickTarget(static_cast<qint16>(target));
    clickRow(window.get(), 0);
    QTest::mouseClick(button(window.get(), "cmdUse"), Qt::LeftButton);

    // Use hides the window with Accepted for every target, whether the client is handed over or
    // not.
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QCOMPARE(window->pickedClient().has_value(), handed);
    if (handed) {
        QCOMPARE(window->pickedClient()->id, u"1"_s);
        // Surname, one blank, first name: the blank stays when the first name is empty.
        QCOMPARE(window->pickedClient()->name, u"Novák "_s);
        QCOMPARE(window->pickedClient()->contact, u"777 111"_s);
        QCOMPARE(window->pickedClient()->target, target);
    }
    QVERIFY(m_services->messages.isEmpty()); // nothing changed, so no save question
}

void ClientBookTest::pickClientSetsTargetAndWaits()
{
    // pickClient builds its own window, so the slot makes its own Texts rather than going through
    // open().
    Texts texts{ProgramFolder(m_folder->root())};
    writeClients(twelveClients());
    QWidget opener;
    bool timedOut = false;
    qint16 targetSeen = -1;
    // pickClient runs the book while the slot waits on it, so the clicks are handed to whenModal
    // to run on the window named frmClients; timedOut must stay false for the checks below to mean
    // anything.
    whenModal(
        u"frmClients"_s,
        [&](QWidget* book) {
            targetSeen = qobject_cast<ClientBookWindow*>(book)->pickTarget();
            clickRow(book, 4); // id 2
            QTest::mouseClick(button(book, "cmdUse"), Qt::LeftButton);
        },
        &timedOut);
    const std::optional<PickedClient> picked = ClientBookWindow::pickClient(
        &opener, ProgramFolder(m_folder->root()), *m_services, texts, mMain::PanelReserveClient);
    QVERIFY(!timedOut);
    // PanelReserveClient sets target 3 on the book before the action runs, and the pick carries it
    // back.
    QCOMPARE(targetSeen, qint16(3));
    QVERIFY(picked);
    QCOMPARE(picked->target, qint16(3));
    QCOMPARE(picked->id, u"2"_s);
    // The name joins surname and first name with one blank.
    QCOMPARE(picked->name, u"Svoboda Petr"_s);
    QCOMPARE(picked->contact, u"602"_s);

    // Closed without Use: nothing picked.
    whenModal(
        u"frmClients"_s,
        [&](QWidget* book) {
            targetSeen = qobject_cast<ClientBookWindow*>(book)->pickTarget();
            QTest::keyClick(book, Qt::Key_Escape);
        },
        &timedOut);
    // Escape closes the book without Use, so pickClient returns no client; LendDialogClient gives
    // target 0.
    QVERIFY(!ClientBookWindow::pickClient(&opener, ProgramFolder(m_folder->root()), *m_services,
                                          texts, mMain::LendDialogClient));
    QVERIFY(!timedOut);
    QCOMPARE(targetSeen, qint16(0));
}

void ClientBookTest::searchWalksMatchesWithoutWrapping()
{
    // Shown order: 1 Novák, 10 Marek, 11 Pokorný, 12 Král, 2 Svoboda, 3 Dvořák, 4 Černý,
    // 5 Procházka, 6 Kučera, 7 Veselý, 8 Horák, 9 Němec.
    writeClients(twelveClients());
    auto window = open();
    QLineEdit* columns = field(window.get(), "txtCols");
    // Column 2 is the surname: the field counts columns from 1, while fieldText counts from 0.
    columns->setText(u"2"_s);
    field(window.get(), "txtSearch")->setText(u"ák"_s);
    auto* search = window->findChild<ImageButton*>(u"imgSearch"_s);

    // Clicks the search picture and returns the selected row's surname, or an empty string if
    // nothing is selected.
    const auto searchOnce = [&] {
        QTest::mouseClick(search, Qt::LeftButton);
        const int row = selectedRow(window.get());
        return row < 0 ? QString() : window->clients().record(row).fieldText(1);
    };
    QCOMPARE(searchOnce(), u"Novák"_s);
    // The search position is the shown row of the last match counted from 1: Novák at row 0 gives
    // 1, Dvořák at row 5 gives 6, Horák at row 10 gives 11.
    QCOMPARE(window->clients().searchPosition(), 1);
    QCOMPARE(field(window.get(), "txtSurname")->text(), u"Novák"_s);
    // A found row takes the focus to the list, and the form is filled from it.
    QCOMPARE(QApplication::focusWidget(), list(window.get()));
    QCOMPARE(searchOnce(), u"Dvořák"_s);
    QCOMPARE(window->clients().searchPosition(), 6);
    QCOMPARE(searchOnce(), u"Horák"_s);
    QCOMPARE(window->clients().searchPosition(), 11);
    // Row 12 does not match: nothing new is selected and the position goes back to 0.
    QCOMPARE(searchOnce(), u"Horák"_s);
    QCOMPARE(window->clients().searchPosition(), 0);
    QCOMPARE(searchOnce(), u"Novák"_s);
    QCOMPARE(search->shownImage(), u"search1"_s);

    // When the last match is the last row, the next search starts at row 1 again.
    field(window.get(), "txtSearch")->setText(u"němec"_s);
    QCOMPARE(searchOnce(), u"Němec"_s);
    QCOMPARE(window->clients().searchPosition(), 12);
    // Searching on from position 12, past the last row, starts over and finds the same row again.
    QCOMPARE(searchOnce(), u"Němec"_s);
    QCOMPARE(window->clients().searchPosition(), 12);

    // Enter in the search field searches as well.
    field(window.get(), "txtSearch")->setText(u"marek"_s);
    field(window.get(), "txtSearch")->setFocus();
    QTest::keyClick(field(window.get(), "txtSearch"), Qt::Key_Return);
    // Marek is shown at row 1, so the position is 2.
    QCOMPARE(window->clients().searchPosition(), 2);
    QVERIFY(window->isVisible());
    QCOMPARE(m_services->busyDepth, 0);
}

void ClientBookTest::searchPositionResets_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("positionBefore"); // right after the change
    QTest::addColumn<int>("positionAfter");  // after the next search
    // Surnames with "ák" lie at rows 1, 6 and 11; two searches stand at row 6.
    QTest::newRow("a new search text goes on after the last match") << u"text"_s << 6 << 11;
    // Changing the column, even up and back down to 2, resets the position to 0, so the next
    // search finds Novák at 1.
    QTest::newRow("a column change starts at the top") << u"column"_s << 0 << 1;
    // A right click on the picture resets the position in the same way.
    QTest::newRow("a right click starts at the top") << u"right"_s << 0 << 1;
}

void ClientBookTest::searchPositionResets()
{
    QFETCH(QString, how);
    QFETCH(int, positionBefore);
    QFETCH(int, positionAfter);
    writeClients(twelveClients());
    auto window = open();
    QLineEdit* columns = field(window.get(), "txtCols");
    QLineEdit* text = field(window.get(), "txtSearch");
    auto* search = window->findChild<ImageButton*>(u"imgSearch"_s);
    columns->setText(u"2"_s);
    text->setText(u"ák"_s);
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::mouseClick(search, Qt::LeftButton);
    // Two searches for ák leave the position on Dvořák at 6.
    QCOMPARE(window->clients().searchPosition(), 6);

    if (how == u"text") {
        // The same matches in another case: the position stays at 6 and the next search goes on to
        // Horák at 11.
        text->setText(u"ÁK"_s);
    } else if (how == u"column") {
        // One click near the top edge steps up and one near the bottom steps down, ending on
        // column 2 again.
        auto* upDown = window->findChild<UpDownArrows*>(u"UpDown1"_s);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 2));
        QTest::mouseClick(upDown, Qt::LeftButton, {},
                          QPoint(upDown->width() / 2, upDown->height() - 2));
        QCOMPARE(columns->text(), u"2"_s);
    }
    if (how == u"right") {
        // The release comes before the click it completes: reset, then search.
        QTest::mousePress(search, Qt::RightButton);
        // While the right button is held, the picture shows search2.
        QCOMPARE(search->shownImage(), u"search2"_s);
        QTest::mouseRelease(search, Qt::RightButton);
    } else {
        // positionBefore is checked only on the left-click paths; on the right-click path the
        // release resets and searches in one step.
        QCOMPARE(window->clients().searchPosition(), positionBefore);
        QTest::mouseClick(search, Qt::LeftButton);
    }
    QCOMPARE(window->clients().searchPosition(), positionAfter);
    QCOMPARE(search->shownImage(), u"search1"_s);
}

void ClientBookTest::searchFindsByColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("idsFound");
    // An empty id marks a search that finds nothing more and puts the position back to 0.
    QTest::newRow("ids containing 1, in list order")
        << u"1"_s << u"1"_s << QStringList({u"1"_s, u"10"_s, u"11"_s, u"12"_s, QString()});
    QTest::newRow("lower-case part of a first name")
        << u"3"_s << u"ucie"_s << QStringList({u"8"_s, QString()});
    QTest::newRow("accents are not folded") << u"2"_s << u"novak"_s << QStringList({QString()});
    // Only client 12's phone, 6012, contains 6012; 6010 and 6011 do not.
    QTest::newRow("phone column") << u"7"_s << u"6012"_s << QStringList({u"12"_s});
}

void ClientBookTest::searchFindsByColumn()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QStringList, idsFound);
    writeClients(twelveClients());
    auto window = open();
    field(window.get(), "txtCols")->setText(column);
    field(window.get(), "txtSearch")->setText(text);
    for (const QString& id : idsFound) {
        // Each click either selects the next matching row or, for an empty id, ends the walk.
        QTest::mouseClick(window->findChild<ImageButton*>(u"imgSearch"_s), Qt::LeftButton);
        if (id.isEmpty()) {
            QCOMPARE(window->clients().searchPosition(), 0);
        } else {
            QCOMPARE(window->clients().record(selectedRow(window.get())).fieldText(0), id);
        }
    }
}

void ClientBookTest::emptySearchAsksAndChangesNothing()
{
    writeClients(twelveClients());
    auto window = open();
    field(window.get(), "txtSearch")->setText(u"svoboda"_s);
    field(window.get(), "txtCols")->setText(u"2"_s);
    QTest::mouseClick(window->findChild<ImageButton*>(u"imgSearch"_s), Qt::LeftButton);
    // Svoboda is shown at row 4, so the position is 5.
    QCOMPARE(window->clients().searchPosition(), 5);
    field(window.get(), "txtSearch")->clear();
    // With the search text cleared, the click asks instead of searching.
    QTest::mouseClick(window->findChild<ImageButton*>(u"imgSearch"_s), Qt::LeftButton);

    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text, u"Nebyl zadán text pro hledání."_s);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Question);
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    // The position, the selection and the picture are left as they were before the empty search.
    QCOMPARE(window->clients().searchPosition(), 5);
    QCOMPARE(selectedRow(window.get()), 4);
    QCOMPARE(window->findChild<ImageButton*>(u"imgSearch"_s)->shownImage(), u"search1"_s);
    QCOMPARE(m_services->busyDepth, 0);

    // Enter searches from the search field; the release of an Enter pressed elsewhere
    // (the one that closed this message) does not ask again.
    QLineEdit* text = field(window.get(), "txtSearch");
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(m_services->messages.size(), 2);
    // Only the release reaches the field here, as happens when a message box closed on the Enter
    // press; it must not search again.
    QTest::keyRelease(text, Qt::Key_Return);
    QCOMPARE(m_services->messages.size(), 2);
}

void ClientBookTest::columnRule_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll"); // typing replaces the text
    QTest::addColumn<QString>("keys");   // '<' is Backspace
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // The column field holds 1 to 8: typing 9 after 1 makes 19, which becomes 8; an empty field or
    // 0 becomes 1; a letter is refused with a beep.
    QTest::newRow("9 after 1 gives 8") << u"1"_s << false << u"9"_s << u"8"_s << 0;
    QTest::newRow("deleting the digit gives 1") << u"5"_s << false << u"<"_s << u"1"_s << 0;
    QTest::newRow("0 gives 1") << u"4"_s << true << u"0"_s << u"1"_s << 0;
    QTest::newRow("in range stays") << u"1"_s << true << u"7"_s << u"7"_s << 0;
    QTest::newRow("a letter is swallowed with a beep") << u"4"_s << false << u"x"_s << u"4"_s << 1;
}

void ClientBookTest::columnRule()
{
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    auto window = open();
    QLineEdit* columns = field(window.get(), "txtCols");
    columns->setText(start);
    columns->setFocus();
    // With selectAll the typed key replaces the text; otherwise the cursor goes to the end and the
    // key is appended.
    if (selectAll)
        columns->selectAll();
    else
        columns->end(false);
    for (const QChar key : keys) {
        if (key == u'<')
            QTest::keyClick(columns, Qt::Key_Backspace);
        else
            QTest::keyClick(columns, key.toLatin1());
    }
    QCOMPARE(columns->text(), expected);
    QCOMPARE(m_services->beeps, beeps);
}

void ClientBookTest::upDownStepsBetweenOneAndEight()
{
    auto window = open();
    QLineEdit* columns = field(window.get(), "txtCols");
    auto* upDown = window->findChild<QWidget*>(u"UpDown1"_s);
    QVERIFY(upDown);
    // Points two pixels inside the top and bottom edges pick the up and down halves.
    const QPoint up(upDown->width() / 2, 2);
    const QPoint down(upDown->width() / 2, upDown->height() - 2);
    // Down at 1 stays 1; nine Ups, two more than needed, stop at 8; Down then gives 7. The limits
    // are reached without a beep.
    QTest::mouseClick(upDown, Qt::LeftButton, {}, down);
    QCOMPARE(columns->text(), u"1"_s);
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(upDown, Qt::LeftButton, {}, up);
    QCOMPARE(columns->text(), u"8"_s);
    QTest::mouseClick(upDown, Qt::LeftButton, {}, down);
    QCOMPARE(columns->text(), u"7"_s);

    // The arrow keys in the column field step it as well.
    columns->setFocus();
    // Down from 7 gives 6; three Ups reach 8, the third one clamped.
    QTest::keyClick(columns, Qt::Key_Down);
    QCOMPARE(columns->text(), u"6"_s);
    QTest::keyClick(columns, Qt::Key_Up);
    QTest::keyClick(columns, Qt::Key_Up);
    QTest::keyClick(columns, Qt::Key_Up);
    QCOMPARE(columns->text(), u"8"_s);
    QCOMPARE(m_services->beeps, 0);
}

// Dark pixels in the middle of each half, away from the button edges: the arrows.
void ClientBookTest::upDownShowsItsArrows()
{
    auto window = open();
    auto* upDown = window->findChild<QWidget*>(u"UpDown1"_s);
    QVERIFY(upDown);
    QCOMPARE(upDown->geometry(), twipsRect(6241, 120, 255, 225));
    const QImage image = upDown->grab().toImage();
    // Counts pixels darker than gray 100 in rows from top to bottom - 1, leaving four pixels at
    // each side so the button borders do not count.
    const auto arrowPixels = [&image](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++dark;
        return dark;
    };
    const int middle = image.height() / 2;
    // Each half must hold at least three dark pixels; the rows next to the middle are skipped so
    // the divide between the halves does not count.
    QVERIFY2(arrowPixels(2, middle - 1) >= 3, "no up arrow");
    QVERIFY2(arrowPixels(middle + 2, image.height() - 1) >= 3, "no down arrow");
}

void ClientBookTest::sortUsesPerColumnDirections()
{
    writeClients(twelveClients());
    auto window = open();
    const QStringList ascending{u"1"_s, u"10"_s, u"11"_s, u"12"_s, u"2"_s, u"3"_s,
                                u"4"_s, u"5"_s,  u"6"_s,  u"7"_s,  u"8"_s, u"9"_s};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());

    // The book already shows ascending by id, so the first click on the ID header turns it
    // descending, and each further click toggles it.
    clickHeader(window.get(), 0);
    QCOMPARE(columnTexts(*window, 0), descending);
    clickHeader(window.get(), 0);
    QCOMPARE(columnTexts(*window, 0), ascending);
    clickHeader(window.get(), 0);
    QCOMPARE(columnTexts(*window, 0), descending);

    // Another column sorts ascending the first time; back on column 1 it keeps its own
    // direction, descending.
    clickHeader(window.get(), 1);
    const QStringList surnames = columnTexts(*window, 1);
    // The surnames are checked with locale collation, not code-point order, under which Černý
    // would sort after Veselý.
    const QCollator collator{QLocale()};
    QVERIFY(
        std::is_sorted(surnames.begin(), surnames.end(), [&](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        }));
    // Differing from the file order shows that the click really re-sorted the list.
    QVERIFY(surnames != twelveClientSurnames());
    QCOMPARE(window->clients().sortColumn(), 1);
    QCOMPARE(window->clients().sortOrder(), Qt::AscendingOrder);
    clickHeader(window.get(), 0);
    QCOMPARE(columnTexts(*window, 0), descending);
    QCOMPARE(list(window.get())->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(list(window.get())->header()->sortIndicatorSection(), 0);
}

void ClientBookTest::sortAloneIsNotOfferedForSaving()
{
    writeClients(twelveClients());
    const QByteArray before = readBytes(clientsFile());
    auto window = open();
    // Sorting twice by first name only reorders the list: the book stays unmodified, Cancel closes
    // without asking, and the file keeps its bytes.
    clickHeader(window.get(), 2);
    clickHeader(window.get(), 2);
    QVERIFY(!window->clients().isModified());
    QTest::mouseClick(button(window.get(), "cmdCancel"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(readBytes(clientsFile()), before);
}

void ClientBookTest::closingAsksAndSaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    // Each close route is tried once with Yes and once with No, eight rows in all.
    for (const QString& how : {u"cmdCancel"_s, u"escape"_s, u"close box"_s, u"cmdUse"_s}) {
        QTest::addRow("%s, Yes", qPrintable(how)) << how << true;
        QTest::addRow("%s, No", qPrintable(how)) << how << false;
    }
}

void ClientBookTest::closingAsksAndSaves()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    writeClients(twelveClients());
    const QByteArray before = readBytes(clientsFile());
    auto window = open();
    clickRow(window.get(), 0);
    field(window.get(), "txtSurname")->setText(u"Nováková"_s);
    // Adding from row 0 copies id 1 with the new surname as client 13.
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);

    // The answer is queued before the close so the fake services can give it to the save question.
    m_services->answers.enqueue(yes ? MessageAnswer::Yes : MessageAnswer::No);
    if (how == u"escape")
        QTest::keyClick(window.get(), Qt::Key_Escape);
    else if (how == u"close box")
        window->close();
    else
        QTest::mouseClick(window->findChild<QPushButton*>(how), Qt::LeftButton);

    QVERIFY(!window->isVisible());
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text, u"Chcete uložit databázi klientů před uzavřením?"_s);
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::YesNoCancel);
    QCOMPARE(m_services->messages[0].cancelText, u"Zrušit"_s);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::None);
    QCOMPARE(m_services->messages[0].title, u"Tavrino"_s);
    // No closes without writing the file.
    if (!yes) {
        QCOMPARE(readBytes(clientsFile()), before);
        return;
    }
    // Written in list order: by id as text, the new client 13 after 12.
    QList<QStringList> expected = twelveClients();
    // Client 13 is client 1 with the new id and surname.
    QStringList added = expected[0];
    added[0] = u"13"_s;
    added[1] = u"Nováková"_s;
    // File-order indices of ids 1, 10, 11 and 12, then client 13, then indices 1 to 8 for ids 2 to
    // 9: the list's order by id as text.
    const QList<int> order{0, 9, 10, 11};
    QList<QStringList> listOrder;
    for (int i : order)
        listOrder.append(expected[i]);
    listOrder.append(added);
    for (int i = 1; i <= 8; ++i)
        listOrder.append(expected[i]);
    QCOMPARE(readBytes(clientsFile()), recordsBytes(listOrder));
}

void ClientBookTest::closingCancelledKeepsTheBook_data()
{
    QTest::addColumn<QString>("how");
    for (const QString& how : {u"cmdCancel"_s, u"escape"_s, u"close box"_s, u"cmdUse"_s})
        QTest::newRow(qPrintable(how)) << how;
}

void ClientBookTest::closingCancelledKeepsTheBook()
{
    QFETCH(QString, how);
    writeClients(twelveClients());
    const QByteArray before = readBytes(clientsFile());
    auto window = open();
    clickRow(window.get(), 0);
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);

    // Cancel on the save question keeps the window open by every route, Use included, with the
    // file unwritten, the added row kept, the book still modified and no client picked.
    m_services->answers.enqueue(MessageAnswer::Cancel);
    if (how == u"escape")
        QTest::keyClick(window.get(), Qt::Key_Escape);
    else if (how == u"close box")
        window->close();
    else
        QTest::mouseClick(window->findChild<QPushButton*>(how), Qt::LeftButton);

    QVERIFY(window->isVisible());
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(readBytes(clientsFile()), before);
    QCOMPARE(window->clients().count(), 13);
    QVERIFY(window->clients().isModified());
    QVERIFY(!window->pickedClient());
}

void ClientBookTest::addAndChangeAreTakenBack()
{
    writeClients(twelveClients());
    const QByteArray before = readBytes(clientsFile());
    auto window = open();
    // A copy of the rows as read, compared against after both steps are taken back.
    const std::vector<RecordList::Row> rows = window->clients().rows();
    clickRow(window.get(), 0);
    field(window.get(), "txtSurname")->setText(u"Jiná"_s);
    QTest::mouseClick(button(window.get(), "cmdEdit"), Qt::LeftButton);
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);
    QCOMPARE(window->clients().count(), 13);
    QCOMPARE(window->clients().counter(), 13);

    list(window.get())->setFocus();
    // Alt+Backspace takes back the last step; taking back the add also returns the counter to 12.
    QTest::keyClick(window.get(), Qt::Key_Backspace, Qt::AltModifier); // the add
    QCOMPARE(window->clients().count(), 12);
    QCOMPARE(window->clients().counter(), 12);
    QTest::keyClick(window.get(), Qt::Key_Backspace, Qt::AltModifier); // the change
    QCOMPARE(window->clients().count(), int(rows.size()));
    for (int row = 0; row < window->clients().count(); ++row)
        QCOMPARE(window->clients().record(row).fields(), rows[size_t(row)].record.fields());
    // The changed client is selected and shown as it was.
    QCOMPARE(selectedRow(window.get()), 0);
    QCOMPARE(field(window.get(), "txtSurname")->text(),
             window->clients().record(0).fieldText(int(ClientField::surname)));
    QVERIFY(!window->clients().isModified());

    // Done again, both come back; back at the file's state nothing is asked on closing.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->clients().count(), 13);
    QCOMPARE(window->clients().record(0).fieldText(int(ClientField::surname)), u"Jiná"_s);
    // Taking both back again returns the book to the file's state, so closing finds nothing to
    // save.
    QTest::keyClick(window.get(), Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(window.get(), Qt::Key_Backspace, Qt::AltModifier);
    window->close();
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(readBytes(clientsFile()), before);
}

void ClientBookTest::savedFileFollowsListOrder()
{
    writeClients(twelveClients());
    auto window = open();
    // Sort by surname, then confirm the first shown row without changes so the book becomes
    // modified and Cancel's Yes saves it.
    clickHeader(window.get(), 1);
    const QStringList idsBySurname = columnTexts(*window, 0);
    clickRow(window.get(), 0);
    QTest::mouseClick(button(window.get(), "cmdEdit"), Qt::LeftButton);
    m_services->answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(button(window.get(), "cmdCancel"), Qt::LeftButton);
    QVERIFY(!window->isVisible());

    QList<QStringList> expected;
    // Ids run from 1 to 12, so id - 1 indexes the file-order list.
    for (const QString& id : idsBySurname)
        expected.append(twelveClients().at(id.toInt() - 1));
    QCOMPARE(readBytes(clientsFile()), recordsBytes(expected));

    // Read back, the book is sorted by id again and keeps every id.
    window = open();
    QCOMPARE(columnTexts(*window, 0),
             QStringList({u"1"_s, u"10"_s, u"11"_s, u"12"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s,
                          u"7"_s, u"8"_s, u"9"_s}));
    QCOMPARE(window->clients().counter(), 12);
}

void ClientBookTest::failedSaveKeepsWindowOpen()
{
    // No data folder, but a file in its place: the save cannot succeed, even as root.
    QDir(m_folder->root()).rmdir(u"data"_s);
    QVERIFY(writeBytes(m_folder->path(u"data"_s), QByteArrayLiteral("not a folder")));
    auto window = open();
    // The book that cannot be read is said to be so at once.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Warning);
    m_services->messages.clear();
    // An add makes the book modified, so Cancel asks to save.
    QTest::mouseClick(button(window.get(), "cmdAdd"), Qt::LeftButton);

    m_services->answers.enqueue(MessageAnswer::Yes);
    QTest::mouseClick(button(window.get(), "cmdCancel"), Qt::LeftButton);
    QVERIFY(window->isVisible());
    QVERIFY(window->clients().isModified());
    // messages[0] is the save question and messages[1] the error naming the file that could not be
    // written.
    QCOMPARE(m_services->messages.size(), 2);
    QCOMPARE(m_services->messages[1].icon, MessageIcon::Error);
    QVERIFY(m_services->messages[1].text.contains(u"data/clients.tvd"_s));
    QCOMPARE(window->clients().count(), 1);
    // The file named data keeps its bytes.
    QCOMPARE(readBytes(m_folder->path(u"data"_s)), QByteArrayLiteral("not a folder"));

    // The user may still decide to close without saving.
    m_services->answers.enqueue(MessageAnswer::No);
    window->close();
    QVERIFY(!window->isVisible());
    // The third message is the second save question, answered No.
    QCOMPARE(m_services->messages.size(), 3);
}

void ClientBookTest::accessKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused"); // the field the caption leads to
    QTest::newRow("Hledání") << int(Qt::Key_H) << u"txtSearch"_s;
    QTest::newRow("Jméno") << int(Qt::Key_J) << u"txtName"_s;
    QTest::newRow("Ulice") << int(Qt::Key_U) << u"txtStreet"_s;
    QTest::newRow("Telefon") << int(Qt::Key_T) << u"txtPhone"_s;
    QTest::newRow("Poznámka") << int(Qt::Key_O) << u"txtNote"_s;
    // A leading + marks a button: its effect is checked instead of the focus.
    QTest::newRow("Přidat") << int(Qt::Key_A) << u"+add"_s;
    QTest::newRow("Vyčistit") << int(Qt::Key_Y) << u"+clear"_s;
    QTest::newRow("Použít") << int(Qt::Key_P) << u"+use"_s;
    QTest::newRow("Zavřít") << int(Qt::Key_Z) << u"+close"_s;
}

void ClientBookTest::accessKeys()
{
    QFETCH(int, key);
    QFETCH(QString, focused);
    auto window = open();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A surname is typed so that Clear has something to empty.
    field(window.get(), "txtSurname")->setText(u"Malá"_s);
    QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);

    // A button's access key clicks it the way a mouse does, after its pressed look.
    if (focused == u"+add") {
        // QTRY_ polls the event loop until the delayed click has landed.
        QTRY_COMPARE(window->clients().count(), 1);
    } else if (focused == u"+clear") {
        QTRY_VERIFY(field(window.get(), "txtSurname")->text().isEmpty());
    } else if (focused == u"+use") {
        QTRY_COMPARE(m_services->messages.size(), 1); // no row selected
    } else if (focused == u"+close") {
        QTRY_VERIFY(!window->isVisible());
    } else {
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
}

void ClientBookTest::sharedAccessKeysTakeTurns_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("Ve sloupci, Psč") << int(Qt::Key_S) << QStringList({u"txtCols"_s, u"txtPsc"_s});
    QTest::newRow("Příjmení, Město")
        << int(Qt::Key_M) << QStringList({u"txtSurname"_s, u"txtCity"_s});
}

// Two captions with the same access key: each press moves on to the next field.
void ClientBookTest::sharedAccessKeysTakeTurns()
{
    QFETCH(int, key);
    QFETCH(QStringList, fields);
    auto window = open();
    QStringList visited;
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);
        QVERIFY(QApplication::focusWidget());
        visited.append(QApplication::focusWidget()->objectName());
    }
    // Which field gets the first press is not fixed here, so both lists are sorted before
    // comparing.
    std::sort(visited.begin(), visited.end());
    std::sort(fields.begin(), fields.end());
    QCOMPARE(visited, fields);
}

void ClientBookTest::languageFileRelabels()
{
    // Each line pairs a four-digit key with its text: column 1's language key is 84, so 0084
    // Surname relabels its header, while the ID column's key 36 has no line.
    const QString lines = u"0104 Client book\r\n0084 Surname\r\n0090 Select a client\r\n"
                          u"0102 &Use\r\n0067 &Find:\r\n"_s;
    // lang.abc sits at the folder's root, and open() builds Texts from this folder, so the file is
    // read when the window starts.
    QVERIFY(writeBytes(m_folder->path(u"lang.abc"_s), windows1250(lines)));
    writeClients(twelveClients());
    auto window = open();
    QCOMPARE(window->windowTitle(), u"Client book"_s);
    QCOMPARE(window->model()->headerData(1, Qt::Horizontal).toString(), u"Surname"_s);
    QCOMPARE(button(window.get(), "cmdUse")->text(), u"&Use"_s);
    // Keys the file lacks are emptied; the counter and the search picture have none.
    QCOMPARE(window->model()->headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(window->findChild<QLabel*>(u"lblKlientu"_s)->text(), u"12"_s);
    QCOMPARE(window->findChild<ImageButton*>(u"imgSearch"_s)->toolTip(), u"Vyhledat"_s);

    // Messages are read from the relabelled hidden labels.
    QTest::mouseClick(button(window.get(), "cmdUse"), Qt::LeftButton);
    // value(0) gives an empty message if none was shown, so a missing message fails the comparison
    // instead of indexing out of range.
    QCOMPARE(m_services->messages.value(0).text, u"Select a client"_s);
    // The relabelled access key works.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // &Find: makes Alt+F the access key of the search caption.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), field(window.get(), "txtSearch"));
}

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ClientBookTest)
#include "tst_client_book.moc"
