/*
 * Drives the main window's add-title and edit-title commands through the GUI, one fresh program
 * folder per test. init() writes twelve catalogue records, with record 5 lent, and a medium
 * pick-list file with two entries, then shows a MainWindow built on a fake platform-services
 * object that records message boxes and hands out queued answers. runCommand() triggers a named
 * menu action and arms a watch so a lambda can fill in the modal TitleDialog and press its
 * buttons. Each test then checks the title model's rows, marks, counter and modified flag, the
 * status labels and the detail panel. cleanup() clears the modified flag, the flag that makes
 * closing ask whether to save, before destroying the window.
 */
#include "lang/texts.h"
#include "models/record_table_model.h"
#include "store/code_page.h"
#include "store/row_marks.h"
#include "support/fake_platform_services.h"
#include "support/gui_steps.h"
#include "support/test_files.h"
#include "ui/dialogs/title_dialog.h"
#include "ui/dialogs/title_dialog_test_support.h"
#include "ui/main/detail_panel.h"
#include "ui/main/main_window.h"
#include "ui/pick_lists.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A record line of the catalogue file: number, title, album, subtitles, note; the lending
// fields when lentTo is given.
QString titleLine(int number, const QString& title, const QString& subtitles = u"0"_s,
                  const QString& lentTo = QString())
{
    // A QStringList built with a size holds that many empty strings, so any field not set below
    // stays empty; MediaField values serve as indexes.
    QStringList fields(MediaRecord::FieldCount);
    fields[int(MediaField::number)] = QString::number(number);
    fields[int(MediaField::medium)] = u"DVD"_s;
    fields[int(MediaField::title)] = title;
    fields[int(MediaField::album)] = u"Album "_s + title;
    fields[int(MediaField::mediaCount)] = u"1"_s;
    // The year is derived from the number, e.g. number 5 gives 1995, so every record differs in
    // more than its title.
    fields[int(MediaField::year)] = QString::number(1990 + number);
    fields[int(MediaField::subtitles)] = subtitles;
    // The lending fields are filled only for a lent record, and the date and client id are fixed
    // values.
    if (!lentTo.isEmpty()) {
        fields[int(MediaField::lentDate)] = u"1.2.2007"_s;
        fields[int(MediaField::lentClientId)] = u"3"_s;
        fields[int(MediaField::lentTo)] = lentTo;
    }
    // The note carries a CRLF break; the edit test expects the dialog to show it as a single
    // newline.
    fields[int(MediaField::note)] = u"poznámka\r\nřádek 2"_s;
    return TestFiles::recordLine(fields);
}

// Twelve titles with Czech names; number 5 is lent.
const QStringList TitleNames{
    u"Pelíšky"_s,  u"Kolja"_s,   u"Obecná škola"_s, u"Vesničko má"_s,  u"Slunce"_s,  u"Cesta"_s,
    u"Dědictví"_s, u"Marečku"_s, u"Limonádový"_s,   u"Kulový blesk"_s, u"Jáchyme"_s, u"Samotáři"_s};

} // namespace

// QtTest calls init() before each test slot and cleanup() after it, and runs a slot once per row
// that its _data function adds.
class MainWindowTitlesTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addNumbersFollowTheCounter();
    void addWithDefaultsGivesAFreeTitle();
    void addCleansAndSavesTypedText();
    void addPlacesByTheSortAndKeepsSelection();
    void addClosedChangesNothing_data();
    void addClosedChangesNothing();
    void addRefusedWhenCatalogueFull();
    void editWithoutSelection();
    void editWritesBackDescriptiveFields();
    void editUnchangedSubtitles_data();
    void editUnchangedSubtitles();
    void editClosedChangesNothing();

private:
    // Triggers the menu command; when a title dialog opens, drive() runs in it. A dialog that
    // drive() leaves open is closed, so a failed check cannot hang the test.
    bool runCommand(const QString& action, const std::function<void(TitleDialog*)>& drive);
    // The argument is a model row, a position in the current sort order, not a title number;
    // rowOfNumber() converts between the two.
    QStringList rowFields(int row) const { return m_window->titles().record(row).fields(); }
    int rowOfNumber(const QString& number) const;
    QString statusText(const QString& label) const
    {
        return m_window->findChild<QLabel*>(label)->text();
    }
    static void click(TitleDialog* dialog, const QString& button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    // Each member is replaced in init(), so no state carries over between tests. The window is
    // built with *m_services and *m_texts and is declared after them, so it is destroyed first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakePlatformServices> m_services;
    std::unique_ptr<Texts> m_texts;
    std::unique_ptr<MainWindow> m_window;
};

void MainWindowTitlesTest::init()
{
    // A new temporary folder per test keeps a catalogue saved by one test, e.g. through mTsaveall,
    // out of the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir(u"data"_s));
    QString catalogue;
    // Numbers run from 1 to 12, and i == 4 makes number 5 (Slunce) the lent title.
    for (int i = 0; i < TitleNames.size(); ++i)
        catalogue += titleLine(i + 1, TitleNames[i], u"0"_s, i == 4 ? u"Novák Jan"_s : QString());
    QFile file(m_dir->filePath(u"data/medias.tvd"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The catalogue goes to disk through CodePage::encode, the same encoding the save test
    // compares against.
    file.write(CodePage::encode(catalogue));
    file.close();
    QFile medium(m_dir->filePath(u"data/medium.txt"_s));
    QVERIFY(medium.open(QIODevice::WriteOnly));
    // Two medium entries, which the add test later expects as the size of the dialog's first pick
    // list.
    medium.write("DVD\r\nVHS\r\n");
    medium.close();

    m_services = std::make_unique<FakePlatformServices>();
    m_texts = std::make_unique<Texts>(ProgramFolder(m_dir->path()));
    m_window = std::make_unique<MainWindow>(ProgramFolder(m_dir->path()), *m_services, *m_texts);
    m_window->show();
    // The window must be exposed before the test clicks the header viewport at computed positions.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // New titles in the tests are expected to be numbered from 13, which relies on the counter
    // starting at 12.
    QCOMPARE(m_window->titles().count(), 12);
    QCOMPARE(m_window->titles().titleCounter(), 12);
}

void MainWindowTitlesTest::cleanup()
{
    // A test that changed the catalogue leaves it modified; the flag is cleared before the window
    // goes away.
    if (m_window)
        m_window->titles().setModified(false);
    m_window.reset();
    m_services.reset();
    m_dir.reset();
}

bool MainWindowTitlesTest::runCommand(const QString& actionName,
                                      const std::function<void(TitleDialog*)>& drive)
{
    // opened is set only inside the dialog handler, so it stays false when the command is refused
    // before any dialog appears.
    bool opened = false;
    bool timedOut = false;
    // The handler is armed before the action is triggered because a modal dialog blocks the
    // trigger call until the dialog closes.
    GuiSteps::whenModalOf<TitleDialog>(
        [&opened, &drive](TitleDialog* dialog) {
            opened = true;
            drive(dialog);
            // If drive() returns early, e.g. after a failed QCOMPARE inside the lambda, rejecting
            // the dialog lets the blocked trigger call return.
            if (dialog->isVisible())
                dialog->reject();
        },
        &timedOut, 1000);
    // A false result from triggerAction is reported the same way as a command that opened no
    // dialog.
    if (!GuiSteps::triggerAction(m_window.get(), actionName))
        return false;
    // A command that opened no dialog leaves the watch waiting: end it before the next one.
    if (!opened)
        GuiSteps::cancelModalActions();
    // Tests expect true for commands that opened a dialog and false for refused ones such as a
    // full catalogue or a missing selection.
    return opened;
}

// Linear search on the number field; returns -1 when no row has that number. The result changes
// whenever the sort changes.
int MainWindowTitlesTest::rowOfNumber(const QString& number) const
{
    const auto& rows = m_window->titles().rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].record.field(int(MediaField::number)) == number)
            return int(i);
    }
    return -1;
}

// With the counter at 12 the dialog must show 13, and the counter and lblTotal follow each add.
// The second add, with no name typed, still takes the next number, 14.
void MainWindowTitlesTest::addNumbersFollowTheCounter()
{
    QString shownNumber;
    QVERIFY(runCommand(u"mTadd"_s, [&](TitleDialog* dialog) {
        QCOMPARE(dialog->objectName(), u"frmNew"_s);
        shownNumber = dialog->findChild<QLabel*>(u"lblID"_s)->text();
        dialog->findChild<QLineEdit*>(u"txtName"_s)->setText(u"Třináctý"_s);
        click(dialog, u"cmdAdd"_s);
    }));
    QCOMPARE(shownNumber, u"13"_s);
    QCOMPARE(m_window->titles().count(), 13);
    QCOMPARE(m_window->titles().titleCounter(), 13);
    QCOMPARE(statusText(u"lblTotal"_s), u"13"_s);
    const int row = rowOfNumber(u"13"_s);
    QVERIFY(row >= 0);
    QCOMPARE(rowFields(row).at(int(MediaField::title)), u"Třináctý"_s);

    QVERIFY(runCommand(u"mTadd"_s, [&](TitleDialog* dialog) {
        shownNumber = dialog->findChild<QLabel*>(u"lblID"_s)->text();
        click(dialog, u"cmdAdd"_s);
    }));
    QCOMPARE(shownNumber, u"14"_s);
    QCOMPARE(m_window->titles().titleCounter(), 14);
    QVERIFY(rowOfNumber(u"14"_s) >= 0);
    // The pick lists of each opening come from the files.
    QVERIFY(runCommand(u"mTadd"_s, [&](TitleDialog* dialog) {
        QCOMPARE(dialog->pickLists().list(0)->count(), 2);
        click(dialog, u"cmdCancel"_s);
    }));
}

// An add with nothing typed fills only number, media count "1" and subtitles "0". It must get the
// Free marks and set the modified flag.
void MainWindowTitlesTest::addWithDefaultsGivesAFreeTitle()
{
    QVERIFY(!m_window->titles().isModified());
    QVERIFY(runCommand(u"mTadd"_s, [](TitleDialog* dialog) { click(dialog, u"cmdAdd"_s); }));

    const int row = rowOfNumber(u"13"_s);
    QVERIFY(row >= 0);
    QStringList expected(MediaRecord::FieldCount);
    expected[int(MediaField::number)] = u"13"_s;
    expected[int(MediaField::mediaCount)] = u"1"_s;
    expected[int(MediaField::subtitles)] = u"0"_s;
    QCOMPARE(rowFields(row), expected);
    QCOMPARE(m_window->titles().marks(row), marksFor(TitleStatus::Free));
    QVERIFY(m_window->titles().isModified());

    // Closing now asks whether to save.
    m_services->answers.enqueue(MessageAnswer::No);
    QVERIFY(m_window->close());
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text, u"Chcete uložit databázi medii před uzavřením?"_s);
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::YesNoCancel);
}

// Text is typed key by key, so the dialog's input handling runs. The saved line shows the double
// quotes turned into single quotes, the checked subtitle box stored as "1", year 2001, and the
// Return in the note written as CRLF.
void MainWindowTitlesTest::addCleansAndSavesTypedText()
{
    QVERIFY(runCommand(u"mTadd"_s, [](TitleDialog* dialog) {
        typeText(dialog->findChild<QLineEdit*>(u"txtName"_s), u"Film \"Ať žije\""_s);
        typeText(dialog->findChild<QLineEdit*>(u"txtYear"_s), u"2001"_s);
        dialog->findChild<QCheckBox*>(u"chkSubtitle"_s)->setChecked(true);
        auto* note = dialog->findChild<QPlainTextEdit*>(u"txtNote"_s);
        typeText(note, u"první, \"řádek\""_s);
        QTest::keyClick(note, Qt::Key_Return);
        typeText(note, u"druhý"_s);
        click(dialog, u"cmdAdd"_s);
    }));

    // Saving must show no message; the test then looks for the new record's line anywhere in the
    // rewritten file.
    QVERIFY(GuiSteps::triggerAction(m_window.get(), u"mTsaveall"_s));
    QVERIFY(m_services->messages.isEmpty());
    QFile file(m_dir->filePath(u"data/medias.tvd"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray expected =
        CodePage::encode(u"\"13\",\"\",\"\",\"Film 'Ať žije'\",\"\",\"\",\"1\",\"2001\",\"\",\"\","
                         u"\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                         u"\"první, 'řádek'\r\ndruhý\"\r\n"_s);
    // On failure the file contents are printed alongside the check.
    QVERIFY2(bytes.contains(expected), bytes.constData());
}

// After sorting by title, "Kolja a spol." must land directly after "Kolja" and not at the end,
// while the selection, status labels and panel stay as they were.
void MainWindowTitlesTest::addPlacesByTheSortAndKeepsSelection()
{
    QHeaderView* header = m_window->findChild<QTreeView*>(u"lvMedia"_s)->header();
    const int column = int(MediaField::title);
    // The click lands 5 pixels into the title section, halfway down the header, which sorts by
    // that column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    QCOMPARE(m_window->titles().sortColumn(), int(MediaField::title));
    const int selected = rowOfNumber(u"2"_s); // Kolja
    m_window->selectRow(selected);
    const QString position = statusText(u"lblVyber"_s);
    const QString lent = statusText(u"lblPujceno"_s);
    const QString panelName = m_window->detailPanel()->text(MediaField::title);
    QCOMPARE(panelName, u"Kolja"_s);

    QVERIFY(runCommand(u"mTadd"_s, [](TitleDialog* dialog) {
        dialog->findChild<QLineEdit*>(u"txtName"_s)->setText(u"Kolja a spol."_s);
        click(dialog, u"cmdAdd"_s);
    }));

    const int added = rowOfNumber(u"13"_s);
    // Example: if Kolja sits at sorted row 4, the new title must be at row 5, with rows still
    // after it.
    QCOMPARE(added, rowOfNumber(u"2"_s) + 1);
    QVERIFY(added < m_window->titles().count() - 1);
    // The selection stays on its title; panel and figures are left alone.
    QCOMPARE(rowFields(m_window->selectedRow()).at(0), u"2"_s);
    QCOMPARE(statusText(u"lblVyber"_s), position);
    QCOMPARE(statusText(u"lblPujceno"_s), lent);
    QCOMPARE(m_window->detailPanel()->text(MediaField::title), panelName);
}

// Cancel button and window close box, both of which must discard the typed name.
void MainWindowTitlesTest::addClosedChangesNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Close button") << false;
    QTest::newRow("close box") << true;
}

void MainWindowTitlesTest::addClosedChangesNothing()
{
    QFETCH(bool, closeBox);
    const auto rowsBefore = m_window->titles().rows();
    QVERIFY(runCommand(u"mTadd"_s, [closeBox](TitleDialog* dialog) {
        typeText(dialog->findChild<QLineEdit*>(u"txtName"_s), u"Nic"_s);
        // Escape in the name box must leave the dialog open; only the close that follows may end
        // it.
        QTest::keyClick(dialog->findChild<QLineEdit*>(u"txtName"_s), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        if (closeBox)
            dialog->close();
        else
            click(dialog, u"cmdCancel"_s);
    }));
    QCOMPARE(m_window->titles().count(), 12);
    // Records and marks are compared row by row, so reordering or any changed field fails the
    // test.
    for (size_t i = 0; i < rowsBefore.size(); ++i) {
        QVERIFY(m_window->titles().rows()[i].record == rowsBefore[i].record);
        QCOMPARE(m_window->titles().rows()[i].marks, rowsBefore[i].marks);
    }
    QCOMPARE(m_window->titles().titleCounter(), 12);
    QVERIFY(!m_window->titles().isModified());
}

// Fills the catalogue to MediaRecord::MaxTitles records with only the number set and loads the
// file straight into the model, bypassing the menu.
void MainWindowTitlesTest::addRefusedWhenCatalogueFull()
{
    QString text;
    for (int i = 0; i < MediaRecord::MaxTitles; ++i) {
        QStringList fields(MediaRecord::FieldCount);
        fields[0] = QString::number(i + 1);
        text += TestFiles::recordLine(fields);
    }
    const QString path = m_dir->filePath(u"data/medias.tvd"_s);
    QVERIFY(TestFiles::writeBytes(path, TestFiles::windows1250(text)));
    m_window->titles().load(path);

    // The add command must open no dialog and report one Ok message that contains 32767, leaving
    // the count, counter and modified flag as loaded.
    QVERIFY(!runCommand(u"mTadd"_s, [](TitleDialog*) {}));
    QCOMPARE(m_window->titles().count(), MediaRecord::MaxTitles);
    QCOMPARE(m_window->titles().titleCounter(), MediaRecord::MaxTitles);
    QVERIFY(!m_window->titles().isModified());
    QCOMPARE(m_services->messages.size(), 1);
    QVERIFY(m_services->messages[0].text.contains(u"32767"_s));
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
}

void MainWindowTitlesTest::editWithoutSelection()
{
    // A freshly opened window has no selection, so the edit command must show an information
    // message instead of a dialog.
    QCOMPARE(m_window->selectedRow(), -1);
    QVERIFY(!runCommand(u"mTedit"_s, [](TitleDialog*) {}));
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->messages[0].text,
             u"Nejdříve si musíte zvolit titul se který chcete pracovat"_s);
    QCOMPARE(m_services->messages[0].icon, MessageIcon::Information);
    QCOMPARE(m_services->messages[0].buttons, MessageButtons::Ok);
    QVERIFY(!m_window->titles().isModified());
}

// Edits the lent title 5. Only title, album and medium may change; lending fields, marks, the lent
// figure and the counter must stay.
void MainWindowTitlesTest::editWritesBackDescriptiveFields()
{
    const int row = rowOfNumber(u"5"_s); // Slunce, lent
    m_window->selectRow(row);
    const QStringList before = rowFields(row);
    const RowMarks marks = m_window->titles().marks(row);
    QCOMPARE(marks, marksFor(TitleStatus::Lent));
    const QString lent = statusText(u"lblPujceno"_s);

    QVERIFY(runCommand(u"mTedit"_s, [](TitleDialog* dialog) {
        QCOMPARE(dialog->objectName(), u"frmEdit"_s);
        QCOMPARE(dialog->findChild<QLabel*>(u"lblID"_s)->text(), u"5"_s);
        auto* name = dialog->findChild<QLineEdit*>(u"txtName"_s);
        QCOMPARE(name->text(), u"Slunce"_s);
        // The CRLF stored in the note appears as a single newline in the dialog.
        QCOMPARE(dialog->findChild<QPlainTextEdit*>(u"txtNote"_s)->toPlainText(),
                 u"poznámka\nřádek 2"_s);
        name->setText(u"Slunce, seno"_s);
        auto* album = dialog->findChild<QLineEdit*>(u"txtAlbum"_s);
        // end(false) moves the cursor to the end without selecting, so the typed text is appended
        // to "Album Slunce" and its quotes become single quotes.
        album->end(false);
        typeText(album, u" \"2\""_s);
        dialog->findChild<QLineEdit*>(u"txtMedium"_s)->setText(u"VHS"_s);
        click(dialog, u"cmdAdd"_s);
    }));

    QStringList expected = before;
    expected[int(MediaField::title)] = u"Slunce, seno"_s;
    expected[int(MediaField::album)] = u"Album Slunce '2'"_s;
    expected[int(MediaField::medium)] = u"VHS"_s;
    QCOMPARE(rowFields(row), expected);
    QCOMPARE(m_window->titles().marks(row), marks);
    QCOMPARE(statusText(u"lblPujceno"_s), lent);
    QCOMPARE(m_window->titles().titleCounter(), 12);
    QVERIFY(m_window->titles().isModified());

    // The panel shows the old name until the title is shown again.
    QCOMPARE(m_window->detailPanel()->text(MediaField::title), u"Slunce"_s);
    // Selecting the same row again is what refreshes the detail panel with the new name.
    m_window->selectRow(m_window->selectedRow());
    QCOMPARE(m_window->detailPanel()->text(MediaField::title), u"Slunce, seno"_s);
}

// Each row gives the subtitles value set before the edit and the value expected after confirming
// the edit unchanged; an empty value comes back as "0".
void MainWindowTitlesTest::editUnchangedSubtitles_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("0") << u"0"_s << u"0"_s;
    QTest::newRow("1") << u"1"_s << u"1"_s;
    QTest::newRow("2 kept") << u"2"_s << u"2"_s;
    QTest::newRow("empty after Clear") << QString() << u"0"_s;
}

void MainWindowTitlesTest::editUnchangedSubtitles()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);

    const int row = rowOfNumber(u"3"_s);
    // The stored value is set through the model's edit() instead of the dialog, so values the
    // checkbox cannot produce, such as "2" or empty, can be tested.
    MediaRecord record(m_window->titles().record(row));
    record.set(MediaField::subtitles, stored);
    m_window->titles().edit(row, record);
    m_window->selectRow(row);

    // Confirming without touching anything must still rewrite the subtitles field as given in the
    // data row and mark the catalogue modified.
    QVERIFY(runCommand(u"mTedit"_s, [](TitleDialog* dialog) { click(dialog, u"cmdAdd"_s); }));
    record.set(MediaField::subtitles, written);
    QCOMPARE(rowFields(row), record.fields());
    QVERIFY(m_window->titles().isModified());
}

void MainWindowTitlesTest::editClosedChangesNothing()
{
    const int row = rowOfNumber(u"1"_s);
    m_window->selectRow(row);
    const QStringList before = rowFields(row);
    // The name and subtitle box are changed before Cancel, so the test proves the changes are
    // dropped, not merely absent.
    QVERIFY(runCommand(u"mTedit"_s, [](TitleDialog* dialog) {
        dialog->findChild<QLineEdit*>(u"txtName"_s)->setText(u"Jiný"_s);
        dialog->findChild<QCheckBox*>(u"chkSubtitle"_s)->setChecked(true);
        click(dialog, u"cmdCancel"_s);
    }));
    QCOMPARE(rowFields(row), before);
    QVERIFY(!m_window->titles().isModified());
}

// QTEST_MAIN supplies main() with a QApplication; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(MainWindowTitlesTest)
#include "tst_main_window_titles.moc"
