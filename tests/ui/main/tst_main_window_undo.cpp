/*
 * Drives the main window through the fixture against a three-title catalogue written fresh for
 * each test, and checks undo and redo. A command that is taken back must restore the rows,
 * counters and saved file byte for byte, and done again it must restore the command's result. The
 * undo and redo entries, the window caption, the closing question, the keys and reloading must all
 * follow the recorded steps. init writes the catalogue and keeps its bytes. open activates the
 * window so key clicks reach it and by default sorts by title, so rowOf finds titles by number
 * rather than position. cleanup queues a No answer before closing, so a pending save question
 * never waits.
 */
#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What the user does between selecting title 2 and undoing it.
using Command = std::function<void(MainWindowFixture&)>;

// Three titles numbered 1 to 3. Title 1 is lent, and title 2 has a reservation and a note holding
// a comma and a CR LF pair, so the byte-for-byte comparisons of the saved file also cover those
// characters.
QList<QStringList> catalogue()
{
    return {
        MainWindowFixture::title(u"1"_s, u"Pelíšky"_s, {{MediaField::lentTo, u"Jan"_s}}),
        MainWindowFixture::title(
            u"2"_s, u"Kolja"_s,
            {{MediaField::reservedFor, u"Eva"_s}, {MediaField::note, u"a,\r\nb"_s}}),
        MainWindowFixture::title(u"3"_s, u"Amadeus"_s, {{MediaField::year, u"1984"_s}}),
    };
}

// Fills the modal window of that name and presses its button.
void inDialog(MainWindowFixture& fixture, const QString& action, const QString& dialog,
              const std::function<void(QWidget*)>& fill)
{
    // The modal handler is registered before the action fires, because the dialog opens from
    // inside the action. If the named window never shows, timedOut is set and the check after
    // trigger fails.
    bool timedOut = false;
    GuiSteps::whenModal(
        dialog,
        [&fill](QWidget* shown) {
            fill(shown);
            // The confirming button is looked up as cmdAdd in every dialog used here, the edit,
            // lend and reserve dialogs included.
            QTest::mouseClick(shown->findChild<QPushButton*>(u"cmdAdd"_s), Qt::LeftButton);
        },
        &timedOut);
    QVERIFY(fixture.trigger(action));
    QVERIFY(!timedOut);
}

// field is the line edit's object name, such as txtName, not its caption; the text is set whole
// rather than typed key by key.
void type(QWidget* dialog, const QString& field, const QString& text)
{
    dialog->findChild<QLineEdit*>(field)->setText(text);
}

// A snapshot of what the catalogue holds in memory, so undo is checked on the rows and counters as
// well as in the saved file.
struct Shown
{
    std::vector<RecordList::Row> rows;
    int titleCounter;
    int lentCount;
};

} // namespace

// Lets a std::function serve as a QTest data column; without it addColumn<Command> and QFETCH
// would not compile.
Q_DECLARE_METATYPE(Command)

class MainWindowUndoTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyCommandIsTakenBackAndDoneAgain_data();
    void everyCommandIsTakenBackAndDoneAgain();
    void clearThenUndoKeySavesTheSameFile();
    void captionAndClosingFollowTheSavedState();
    void closingQuestionCanBeCancelled();
    void entriesNameTheStep();
    void textFieldTakesBackItsOwnTypingFirst();
    void usualKeys();
    void readingTheCatalogueForgetsTheSteps();

private:
    // Sorted by title unless told: the rows' order then differs from the file's.
    MainWindow* open(bool sortByTitle = true);
    Shown shown() const;
    void compareShown(const Shown& actual, const Shown& expected) const;
    int rowOf(const QString& number) const;
    QAction* action(const QString& name) const { return m_fixture->child<QAction>(name); }

    // Recreated in every init, so each test starts from a newly written catalogue and a new set of
    // services.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // The catalogue file's bytes as init wrote them, before any window opened; tests that end at
    // the saved point compare the saved file against it.
    QByteArray m_original;
};

void MainWindowUndoTest::init()
{
    // Drops any modal handler left armed by an earlier test, so it cannot fill in a dialog this
    // test opens.
    GuiSteps::cancelModalActions();
    m_fixture = std::make_unique<MainWindowFixture>();
    m_fixture->writeCatalogue(catalogue());
    m_original = m_fixture->readFile(u"data/medias.tvd"_s);
}

void MainWindowUndoTest::cleanup()
{
    GuiSteps::cancelModalActions();
    if (MainWindow* window = m_fixture->window()) {
        // Closing with unsaved steps asks whether to save; queuing No answers that question
        // without saving, so a pending question never waits.
        m_fixture->services.answers.enqueue(MessageAnswer::No);
        window->close();
    }
    m_fixture.reset();
}

MainWindow* MainWindowUndoTest::open(bool sortByTitle)
{
    MainWindow* window = m_fixture->open();
    if (!window)
        return nullptr;
    // The keys go to the active window.
    QApplication::setActiveWindow(window);
    // Returns null rather than failing here, so each test's QVERIFY(window) reports the failure.
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    // One click on the title header sorts ascending, which puts title 3 on row 0, title 2 on row 1
    // and title 1 on row 2, the reverse of the file's order.
    if (sortByTitle)
        m_fixture->clickHeader(int(MediaField::title)); // Amadeus, Kolja, Pelíšky
    return window;
}

Shown MainWindowUndoTest::shown() const
{
    const TitleList& titles = m_fixture->titles();
    return {titles.rows(), titles.titleCounter(), titles.lentCount()};
}

void MainWindowUndoTest::compareShown(const Shown& actual, const Shown& expected) const
{
    // Sizes are compared first, so the loop below never indexes expected out of range.
    QCOMPARE(actual.rows.size(), expected.rows.size());
    for (size_t row = 0; row < actual.rows.size(); ++row) {
        // Each row's fields and marks are compared in place, so a record restored to the wrong
        // row, or one that lost a mark, fails.
        QCOMPARE(actual.rows[row].record.fields(), expected.rows[row].record.fields());
        QCOMPARE(actual.rows[row].marks, expected.rows[row].marks);
    }
    QCOMPARE(actual.titleCounter, expected.titleCounter);
    QCOMPARE(actual.lentCount, expected.lentCount);
}

int MainWindowUndoTest::rowOf(const QString& number) const
{
    const TitleList& titles = m_fixture->titles();
    // Searches the number field instead of using positions, because sorting moves rows; returns -1
    // when no row has that number.
    for (int row = 0; row < titles.count(); ++row) {
        if (titles.record(row).fieldText(int(MediaField::number)) == number)
            return row;
    }
    return -1;
}

// Each row pairs a command on the selected title 2 with the undo entry's text expected after it.
// The add row's entry names 4, the number after the three titles written.
void MainWindowUndoTest::everyCommandIsTakenBackAndDoneAgain_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("change") << Command([](MainWindowFixture& f) {
        // One recorded step: a field edited in the detail panel and then saved. The genre holds
        // quotes and non-ASCII letters, so the file comparisons cover them.
        f.window()->detailPanel()->setText(MediaField::genre, u"Drama \"ČR\""_s);
        QVERIFY(f.trigger(u"mTsave"_s));
    }) << u"Zpět: Změnit titul 2"_s;
    QTest::newRow("clear") << Command([](MainWindowFixture& f) {
        QVERIFY(f.trigger(u"mTremove"_s));
    }) << u"Zpět: Vyčistit titul 2"_s;
    QTest::newRow("add") << Command([](MainWindowFixture& f) {
        inDialog(f, u"mTadd"_s, u"frmNew"_s,
                 [](QWidget* dialog) { type(dialog, u"txtName"_s, u"Babička"_s); });
    }) << u"Zpět: Přidat titul 4"_s;
    QTest::newRow("edit") << Command([](MainWindowFixture& f) {
        inDialog(f, u"mTedit"_s, u"frmEdit"_s,
                 [](QWidget* dialog) { type(dialog, u"txtName"_s, u"Zzz"_s); });
    }) << u"Zpět: Upravit titul 2"_s;
    QTest::newRow("lend") << Command([](MainWindowFixture& f) {
        inDialog(f, u"mTpujcit"_s, u"frmPujceni"_s, [](QWidget* dialog) {
            type(dialog, u"txtPujceno"_s, u"1.2.2026"_s);
            type(dialog, u"txtPkomu"_s, u"Novák"_s);
        });
    }) << u"Zpět: Půjčit titul 2"_s;
    QTest::newRow("reserve") << Command([](MainWindowFixture& f) {
        inDialog(f, u"mTreserve"_s, u"frmReserve"_s, [](QWidget* dialog) {
            type(dialog, u"txtPujceno"_s, u"3.2.2026"_s);
            type(dialog, u"txtPkomu"_s, u"Malá"_s);
        });
    }) << u"Zpět: Rezervovat titul 2"_s;
    // Drops title 2's reservation directly, with no dialog.
    QTest::newRow("cancel reservation")
        << Command([](MainWindowFixture& f) { QVERIFY(f.trigger(u"mTdelreserve"_s)); })
        << u"Zpět: Zrušit rezervaci titulu 2"_s;
    // This row records two steps, which is why the test undoes and redoes twice when the data tag
    // is return.
    QTest::newRow("return") << Command([](MainWindowFixture& f) {
        f.window()->detailPanel()->setText(MediaField::lentTo, u"Petr"_s);
        QVERIFY(f.trigger(u"mTsave"_s)); // lent first, then returned
        QVERIFY(f.trigger(u"mTvraceni"_s));
    }) << u"Zpět: Vrátit titul 2"_s;
}

// Each command, taken back, leaves the catalogue and its file as they were, and done again,
// as the command left them; in between, the title is selected and shown.
void MainWindowUndoTest::everyCommandIsTakenBackAndDoneAgain()
{
    QFETCH(Command, command);
    QFETCH(QString, undoText);
    MainWindow* window = open();
    QVERIFY(window);
    window->selectRow(rowOf(u"2"_s));
    QVERIFY(!action(u"mTundo"_s)->isEnabled());
    // "return" lends in a step of its own first; the state before is the one before it.
    const Shown before = shown();
    // The save in sorted order is the baseline. It can differ from m_original, so every later save
    // is compared with this one and not with init's file.
    QVERIFY(m_fixture->trigger(u"mTsaveall"_s)); // in the order shown
    const QByteArray savedBefore = m_fixture->readFile(u"data/medias.tvd"_s);

    command(*m_fixture);
    // Lending a reserved title asks first; taking steps back and forth asks nothing.
    const qsizetype asked = m_fixture->services.messages.size();
    QCOMPARE(action(u"mTundo"_s)->text(), undoText);
    const Shown after = shown();
    QVERIFY(m_fixture->trigger(u"mTsaveall"_s));
    const QByteArray saved = m_fixture->readFile(u"data/medias.tvd"_s);
    // The command must change the file; otherwise the undo comparisons below would pass without
    // testing anything.
    QVERIFY(saved != savedBefore);
    // Saving marks the catalogue unmodified, so the undo below has to step back past that saved
    // point.
    QVERIFY(!window->titles().isModified());

    // Only the return row records two steps, so the data tag decides how many times to undo and
    // redo.
    const bool twoSteps = QTest::currentDataTag() == QByteArray("return");
    QVERIFY(m_fixture->trigger(u"mTundo"_s));
    if (twoSteps)
        QVERIFY(m_fixture->trigger(u"mTundo"_s));
    compareShown(shown(), before);
    QVERIFY(window->titles().isModified()); // undone past the save
    // Undo reselects title 2 and the detail panel shows its restored fields; the two compared
    // fields show that the panel was refreshed from the record.
    QCOMPARE(window->selectedRow(), rowOf(u"2"_s));
    const int row = rowOf(u"2"_s);
    QCOMPARE(window->detailPanel()->text(MediaField::title),
             window->titles().record(row).fieldText(int(MediaField::title)));
    QCOMPARE(window->detailPanel()->text(MediaField::reservedFor),
             window->titles().record(row).fieldText(int(MediaField::reservedFor)));
    QVERIFY(m_fixture->trigger(u"mTsaveall"_s));
    // Saving the restored state must reproduce the baseline bytes exactly.
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), savedBefore);

    QVERIFY(m_fixture->trigger(u"mTredo"_s));
    if (twoSteps)
        QVERIFY(m_fixture->trigger(u"mTredo"_s));
    compareShown(shown(), after);
    // Once every step is redone there is nothing left to redo.
    QVERIFY(!action(u"mTredo"_s)->isEnabled());
    QVERIFY(m_fixture->trigger(u"mTsaveall"_s));
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), saved);
    QCOMPARE(m_fixture->services.messages.size(), asked);
}

void MainWindowUndoTest::clearThenUndoKeySavesTheSameFile()
{
    // Unsorted, so saving writes the rows in file order and the result can be compared with
    // m_original byte for byte.
    MainWindow* window = open(false);
    QVERIFY(window);
    window->selectRow(rowOf(u"1"_s));
    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(window->titles().record(rowOf(u"1"_s)).fieldText(int(MediaField::title)).isEmpty());
    QTest::keyClick(window, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(window->titles().record(rowOf(u"1"_s)).fieldText(int(MediaField::title)),
             u"Pelíšky"_s);
    // Undoing back to the saved point leaves the catalogue unmodified without any save.
    QVERIFY(!window->titles().isModified());
    QVERIFY(m_fixture->trigger(u"mTsaveall"_s));
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_original);

    // Both redo keys do it again; Alt+Backspace takes it back once more.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window->titles().record(rowOf(u"1"_s)).fieldText(int(MediaField::title)).isEmpty());
    QTest::keyClick(window, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(window->titles().record(rowOf(u"1"_s)).fieldText(int(MediaField::title)).isEmpty());
}

// Title 3 has no reservation, yet cancelling one still records a step and marks the window
// modified. Undoing returns to the saved point, so closing asks nothing and writes nothing.
void MainWindowUndoTest::captionAndClosingFollowTheSavedState()
{
    MainWindow* window = open();
    QVERIFY(window);
    QVERIFY(!window->isWindowModified());
    window->selectRow(rowOf(u"3"_s));
    QVERIFY(m_fixture->trigger(u"mTdelreserve"_s));
    QVERIFY(window->isWindowModified());
    QVERIFY(m_fixture->trigger(u"mTundo"_s));
    QVERIFY(!window->isWindowModified());
    QVERIFY(!window->titles().isModified());
    QVERIFY(window->close());
    QVERIFY(m_fixture->services.messages.isEmpty());
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_original);
}

void MainWindowUndoTest::closingQuestionCanBeCancelled()
{
    MainWindow* window = open();
    QVERIFY(window);
    window->selectRow(rowOf(u"2"_s));
    QVERIFY(m_fixture->trigger(u"mTremove"_s));
    // A queued Cancel answers the save question, so close returns false and leaves the window, the
    // file and the undo stack as they were.
    m_fixture->services.answers.enqueue(MessageAnswer::Cancel);
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    // Exactly one question was asked, and it offered Yes, No and Cancel.
    QCOMPARE(m_fixture->services.messages.size(), 1);
    const FakePlatformServices::Message& question = m_fixture->services.messages[0];
    QCOMPARE(question.text, u"Chcete uložit databázi medii před uzavřením?"_s);
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    QCOMPARE(question.cancelText, u"Zrušit"_s);
    QCOMPARE(m_fixture->readFile(u"data/medias.tvd"_s), m_original);
    // Nothing lost: the change can still be taken back or saved.
    QVERIFY(window->titles().isModified());
    QVERIFY(action(u"mTundo"_s)->isEnabled());

    // Konec asks the same question.
    m_fixture->services.answers.enqueue(MessageAnswer::Cancel);
    // trigger only reports that the action ran; the visible window shows that the exit was
    // cancelled, and the count of 2 shows the question was asked once more.
    QVERIFY(m_fixture->trigger(u"mTexit"_s));
    QVERIFY(window->isVisible());
    QCOMPARE(m_fixture->services.messages.size(), 2);
}

void MainWindowUndoTest::entriesNameTheStep()
{
    MainWindow* window = open();
    QVERIFY(window);
    // With no step recorded the entries carry their bare words. Each step adds its name and title
    // number, and undoing moves that name to the redo entry.
    QCOMPARE(action(u"mTundo"_s)->text(), u"Zpět"_s);
    QCOMPARE(action(u"mTredo"_s)->text(), u"Znovu"_s);
    QVERIFY(!action(u"mTredo"_s)->isEnabled());
    window->selectRow(rowOf(u"1"_s));
    // Title 1 is the lent one, so returning it records a step.
    QVERIFY(m_fixture->trigger(u"mTvraceni"_s));
    window->selectRow(rowOf(u"3"_s));
    QVERIFY(m_fixture->trigger(u"mTremove"_s));
    QCOMPARE(action(u"mTundo"_s)->text(), u"Zpět: Vyčistit titul 3"_s);
    QVERIFY(m_fixture->trigger(u"mTundo"_s));
    QCOMPARE(action(u"mTundo"_s)->text(), u"Zpět: Vrátit titul 1"_s);
    QCOMPARE(action(u"mTredo"_s)->text(), u"Znovu: Vyčistit titul 3"_s);
    // The title undone is the one selected, whatever was selected before.
    QCOMPARE(window->selectedRow(), rowOf(u"3"_s));
    QVERIFY(m_fixture->trigger(u"mTundo"_s));
    QCOMPARE(window->selectedRow(), rowOf(u"1"_s));
    // With both steps undone, title 1 is lent again, as the catalogue was written.
    QCOMPARE(window->titles().lentCount(), 1);
    QVERIFY(!action(u"mTundo"_s)->isEnabled());
}

void MainWindowUndoTest::textFieldTakesBackItsOwnTypingFirst()
{
    MainWindow* window = open();
    QVERIFY(window);
    window->selectRow(rowOf(u"3"_s));
    // Clearing title 3 gives the catalogue a step to undo. The typing below gives the focused
    // field its own history, which Alt+Backspace takes back before touching the catalogue.
    QVERIFY(m_fixture->trigger(u"mTremove"_s));
    auto* genre = m_fixture->child<QLineEdit>(u"txtGenre"_s);
    QVERIFY(genre);
    genre->setFocus();
    const QString shownBefore = genre->text();
    QTest::keyClicks(genre, u"xy"_s);
    QCOMPARE(genre->text(), shownBefore + u"xy"_s);

    // The first undo removes only the typed xy, and the cleared title stays in the catalogue.
    QTest::keyClick(genre, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(genre->text(), shownBefore);
    QVERIFY(window->titles().record(rowOf(u"3"_s)).fieldText(int(MediaField::title)).isEmpty());
    // With no typing left to take back, the catalogue's step goes.
    QTest::keyClick(genre, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(window->titles().record(rowOf(u"3"_s)).fieldText(int(MediaField::title)),
             u"Amadeus"_s);
}

void MainWindowUndoTest::usualKeys()
{
    MainWindow* window = open();
    QVERIFY(window);
    window->selectRow(rowOf(u"2"_s));
    QVERIFY(m_fixture->trigger(u"mTremove"_s));
    // Ctrl+S saves: the catalogue becomes unmodified, and the file now differs from the original
    // because title 2 was cleared.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->titles().isModified());
    QVERIFY(m_fixture->readFile(u"data/medias.tvd"_s) != m_original);

    // Ctrl+F moves the focus to the search field.
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    auto* search = m_fixture->child<QLineEdit>(u"txtSearch"_s);
    QVERIFY(search);
    QVERIFY(search->hasFocus());
    // F3 searches on from the last match, in the number column chosen at start.
    window->selectRow(rowOf(u"2"_s));
    search->setText(u"3"_s);
    // From the selected title 2, searching for 3 lands on title 3; the search for 1 then continues
    // from that row and lands on title 1.
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(window->selectedRow(), rowOf(u"3"_s));
    search->setText(u"1"_s);
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(window->selectedRow(), rowOf(u"1"_s));
}

void MainWindowUndoTest::readingTheCatalogueForgetsTheSteps()
{
    MainWindow* window = open();
    QVERIFY(window);
    window->selectRow(rowOf(u"1"_s));
    QVERIFY(m_fixture->trigger(u"mTremove"_s));
    QVERIFY(m_fixture->trigger(u"mTundo"_s));
    QVERIFY(action(u"mTredo"_s)->isEnabled());
    // Loads the file straight into the title list rather than through a menu; both entries must
    // still be cleared.
    window->titles().load(m_fixture->path(u"data/medias.tvd"_s));
    // The rows read are new: no step recorded before applies to them.
    QVERIFY(!action(u"mTundo"_s)->isEnabled());
    QVERIFY(!action(u"mTredo"_s)->isEnabled());
    // The redo entry also returns to its bare word once its step is gone.
    QCOMPARE(action(u"mTredo"_s)->text(), u"Znovu"_s);
}

QTEST_MAIN(MainWindowUndoTest)
#include "tst_main_window_undo.moc"
