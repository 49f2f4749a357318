/*
 * Drives the title dialog in its add and edit modes, giving each test a new temporary program
 * folder with five pick-list files written by init(), and a fake platform service that counts
 * busy-pointer calls, beeps and messages. Each test builds a dialog through open(), or through
 * openShown() when focus, keys or clicks matter. It then reads widgets by object name and turns
 * the dialog's entered values into a record with TitleList::newTitle or TitleList::editedTitle, to
 * check what would be stored. The first open() in a test builds the Texts, and every later dialog
 * in that test reuses it.
 */
#include "lang/texts.h"
#include "store/code_page.h"
#include "store/title_list.h"
#include "support/fake_platform_services.h"
#include "title_dialog_test_support.h"
#include "ui/dialogs/title_dialog.h"
#include "ui/pick_lists.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// Registers the mode enum with the meta-type system, which QTest::addColumn and QFETCH need in
// order to carry it as data-driven input.
Q_DECLARE_METATYPE(TitleDialog::Mode)

namespace {

// Writes the text through CodePage::encode and truncates earlier content, so rewriting a pick-list
// file mid-test replaces it wholly. A failed open records a test failure but returns only from
// this helper, and the calling test keeps running.
void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(CodePage::encode(text));
}

// Sets field i from list entry i, so the list's order must follow the record's field indices;
// fields past the list's end stay as a default-built record leaves them.
MediaRecord makeRecord(const QStringList& fields)
{
    MediaRecord record;
    for (int i = 0; i < fields.size(); ++i)
        record.setField(i, fields[i]);
    return record;
}

// A title with every field filled, lent and reserved, a note over two lines.
MediaRecord fullRecord()
{
    // Twenty-two entries for field indices 0 to 21: index 0 is the number, and typedTextIsCleaned
    // expects indices 12 to 20 to come back untouched. The last entry holds a CRLF break, which
    // the note box shows as a plain newline.
    return makeRecord({u"7"_s,           u"DVD"_s,
                       u"PAL"_s,         u"Pelíšky"_s,
                       u"Komedie"_s,     u"Sbírka"_s,
                       u"2"_s,           u"1999"_s,
                       u"čeština"_s,     u"115"_s,
                       u"1"_s,           u"dobrá"_s,
                       u"1.2.2007"_s,    u"týden"_s,
                       u"3"_s,           u"Novák Jan"_s,
                       u"603 111 222"_s, u"2.2.2007"_s,
                       u"4"_s,           u"Malá Eva"_s,
                       u"777 000 111"_s, u"první řádek\r\ndruhý, řádek"_s});
}

} // namespace

// Each slot is a Qt Test function, and init() and cleanup() run around every one of them, so no
// test sees another's folder, services or Texts.
class TitleDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window_data();
    void window();
    void startsWithDefaults();
    void controlArraysCarryTheirIndex();
    void pickListsAreReadAtEveryOpening();
    void missingPickListFileGivesAnEmptyList();
    void languageFileRelabels_data();
    void languageFileRelabels();
    void subtitlesRule_data();
    void subtitlesRule();
    void greyedBoxLeavesTheThirdStateOnClick();
    void editUnchangedKeepsTheRecord();
    void typedTextIsCleaned();
    void noteKeepsTypedLineBreaks();
    void longFieldIsNotCut();
    void escapeAndEnterDoNotClose_data();
    void escapeAndEnterDoNotClose();
    void buttonsAcceptAndReject();
    void accessKeysReachTheirControls_data();
    void accessKeysReachTheirControls();
    void sharedAccessKeysCycle();
    void pickListDropsBesideItsField_data();
    void pickListDropsBesideItsField();
    void enterInPickListMovesOn_data();
    void enterInPickListMovesOn();
    void digitFields_data();
    void digitFields();

private:
    // Builds the dialog without showing it, which is enough for tests that only set records or
    // read widget state.
    std::unique_ptr<TitleDialog> open(TitleDialog::Mode mode = TitleDialog::Mode::Add);
    // Shows and activates the dialog for tests that send keys or clicks, which reach widgets only
    // in an active, focused window.
    std::unique_ptr<TitleDialog> openShown(TitleDialog::Mode mode = TitleDialog::Mode::Add);
    QString dataPath(const QString& name) const { return m_dir->filePath(u"data/"_s + name); }

    // Owns one test's program folder; resetting it removes the folder along with every file the
    // test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Counters on this fake (busyCalls, busyDepth, beeps, messages) are read directly by the
    // tests, starting from zero in each test.
    std::unique_ptr<FakePlatformServices> m_services;
    // Null at the start of each test and created by the first open(), so a language file written
    // before that call is already in the folder when the Texts is built.
    std::unique_ptr<Texts> m_texts;
};

std::unique_ptr<TitleDialog> TitleDialogTest::open(TitleDialog::Mode mode)
{
    const ProgramFolder folder(m_dir->path());
    if (!m_texts)
        m_texts = std::make_unique<Texts>(folder);
    return std::make_unique<TitleDialog>(mode, folder, *m_services, *m_texts);
}

std::unique_ptr<TitleDialog> TitleDialogTest::openShown(TitleDialog::Mode mode)
{
    auto dialog = open(mode);
    dialog->show();
    dialog->activateWindow();
    // Only warns when activation fails, so the test still runs; its focus checks are what would
    // then fail.
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("dialog did not become active");
    return dialog;
}

void TitleDialogTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The pick-list files go into data/ below the temporary folder, which the dialog receives as
    // its ProgramFolder.
    QVERIFY(QDir(m_dir->path()).mkdir(u"data"_s));
    // CRLF line ends throughout; genre.txt has a blank middle line, which later tests expect to
    // survive as an empty item, giving three entries.
    writeFile(dataPath(u"medium.txt"_s), u"DVD\r\nVHS\r\nCD\r\n"_s);
    writeFile(dataPath(u"format.txt"_s), u"PAL\r\nNTSC\r\n"_s);
    writeFile(dataPath(u"genre.txt"_s), u"Komedie\r\n\r\nDrama\r\n"_s);
    writeFile(dataPath(u"language.txt"_s), u"čeština\r\nangličtina\r\n"_s);
    writeFile(dataPath(u"quality.txt"_s), u"výborná\r\ndobrá\r\n"_s);
    m_services = std::make_unique<FakePlatformServices>();
    m_texts.reset(); // the folder is new
}

void TitleDialogTest::cleanup()
{
    m_services.reset();
    // Drops the folder last, after the services.
    m_dir.reset();
}

// One row per mode. The object name, tag, caption and main button differ between the rows, and the
// medium field's background switches between active and inactive border colour, while the name
// field stays inactive in both.
void TitleDialogTest::window_data()
{
    QTest::addColumn<TitleDialog::Mode>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("buttonTag");
    QTest::addColumn<QColor>("mediumBackground");

    QTest::newRow("add") << TitleDialog::Mode::Add << u"frmNew"_s << u"108"_s
                         << u"  Přidat titul..."_s << u"Přidat t&itul"_s << u"107"_s
                         << SystemColour::activeBorder();
    QTest::newRow("edit") << TitleDialog::Mode::Edit << u"frmEdit"_s << u"105"_s
                          << u"  Upravit záznam titulu..."_s << u"Upravit t&itul"_s << u"106"_s
                          << SystemColour::inactiveBorder();
}

void TitleDialogTest::window()
{
    QFETCH(TitleDialog::Mode, mode);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QString, caption);
    QFETCH(QString, buttonText);
    QFETCH(QString, buttonTag);
    QFETCH(QColor, mediumBackground);

    auto dialog = open(mode);
    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(dialog->property("tag").toString(), tag);
    QCOMPARE(dialog->windowTitle(), caption);
    QVERIFY(dialog->isModal());

    const Qt::WindowFlags flags = dialog->windowFlags();
    // Masking with WindowType_Mask isolates the window type, so this asserts a tool window; the
    // hints below allow a close box but no minimise or maximise box.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes leave the window no room to resize.
    QCOMPARE(dialog->minimumSize(), QSize(px(8070), px(3735)));
    QCOMPARE(dialog->maximumSize(), QSize(px(8070), px(3735)));

    auto* add = dialog->findChild<QPushButton*>(u"cmdAdd"_s);
    auto* cancel = dialog->findChild<QPushButton*>(u"cmdCancel"_s);
    QVERIFY(add && cancel);
    QCOMPARE(add->text(), buttonText);
    QCOMPARE(add->property("tag").toString(), buttonTag);
    QCOMPARE(cancel->text(), u"&Zavřít"_s);
    QCOMPARE(cancel->property("tag").toString(), u"103"_s);
    // Neither button is default or auto-default, which fits escapeAndEnterDoNotClose, where Enter
    // never closes the dialog.
    for (const QPushButton* button : {add, cancel})
        QVERIFY(!button->autoDefault() && !button->isDefault());

    auto* medium = dialog->findChild<QLineEdit*>(u"txtMedium"_s);
    QCOMPARE(medium->palette().color(QPalette::Base), mediumBackground);
    QCOMPARE(dialog->findChild<QLineEdit*>(u"txtName"_s)->palette().color(QPalette::Base),
             SystemColour::inactiveBorder());
}

void TitleDialogTest::startsWithDefaults()
{
    auto dialog = open();
    // A new title shows number 0 until setNumber supplies one.
    QCOMPARE(dialog->findChild<QLabel*>(u"lblID"_s)->text(), u"0"_s);
    QVERIFY(!dialog->findChild<QCheckBox*>(u"chkSubtitle"_s)->isChecked());
    QCOMPARE(dialog->pickLists().shownIndex(), -1);
    // Loading shows the busy pointer and gives the normal one back.
    QVERIFY(m_services->busyCalls > 0);
    QCOMPARE(m_services->busyDepth, 0);

    // newTitle takes the number as a separate argument, and the entered title supplies the rest;
    // with untouched controls, only the medium count and subtitles carry values.
    dialog->setNumber(u"13"_s);
    const MediaRecord record =
        TitleList::newTitle(dialog->number().toInt(), dialog->enteredTitle());
    // Starts as FieldCount empty strings. Only three entries differ: number 13, media count 1 and
    // subtitles 0.
    QStringList expected(MediaRecord::FieldCount);
    expected[int(MediaField::number)] = u"13"_s;
    expected[int(MediaField::mediaCount)] = u"1"_s;
    expected[int(MediaField::subtitles)] = u"0"_s;
    QCOMPARE(record.fields(), expected);
}

void TitleDialogTest::controlArraysCarryTheirIndex()
{
    auto dialog = open();
    // Both arrays run from index 0 to 4, one member per pick list, with names like imgBut(2); each
    // carries its index as a property and has no tag.
    for (int i = 0; i < 5; ++i) {
        for (const QString& array : {u"imgBut"_s, u"lstData"_s}) {
            const QString name = u"%1(%2)"_s.arg(array).arg(i);
            QWidget* member = dialog->findChild<QWidget*>(name);
            QVERIFY2(member, qPrintable(name));
            QCOMPARE(member->property("index").toInt(), i);
            QVERIFY(!member->property("tag").isValid());
        }
    }
    // Unlike the array members, this caption carries both an index and a tag, so a language file
    // relabels it through the tag.
    auto* caption = dialog->findChild<QLabel*>(u"lblLab(12)"_s);
    QCOMPARE(caption->property("index").toInt(), 12);
    QCOMPARE(caption->property("tag").toString(), u"56"_s);
    QCOMPARE(caption->text(), u" P&oznámka:"_s);
    // The ID caption has no key, so no language file can take its text away.
    QVERIFY(!dialog->findChild<QLabel*>(u"lblLab(13)"_s)->property("tag").isValid());
}

void TitleDialogTest::pickListsAreReadAtEveryOpening()
{
    {
        auto dialog = open();
        const QListWidget* genre = dialog->pickLists().list(2);
        QCOMPARE(genre->count(), 3);
        // The blank line is kept as an empty item rather than skipped.
        QCOMPARE(genre->item(1)->text(), QString());
        QCOMPARE(dialog->pickLists().list(3)->item(0)->text(), u"čeština"_s);
    }
    writeFile(dataPath(u"language.txt"_s), u"němčina\r\n"_s);
    auto dialog = open(TitleDialog::Mode::Edit);
    // The one-line file now gives one item, and the two earlier entries are gone.
    QCOMPARE(dialog->pickLists().list(3)->count(), 1);
    QCOMPARE(dialog->pickLists().list(3)->item(0)->text(), u"němčina"_s);
}

void TitleDialogTest::missingPickListFileGivesAnEmptyList()
{
    // With genre.txt removed, its list ends up empty, the other lists still load, and no message
    // goes through the services.
    QVERIFY(QFile::remove(dataPath(u"genre.txt"_s)));
    auto dialog = open();
    QCOMPARE(dialog->pickLists().list(2)->count(), 0);
    QCOMPARE(dialog->pickLists().list(1)->count(), 2);
    QCOMPARE(m_services->messages.size(), 0);
}

void TitleDialogTest::languageFileRelabels_data()
{
    QTest::addColumn<TitleDialog::Mode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("buttonText");
    QTest::newRow("add") << TitleDialog::Mode::Add << u"Add a title"_s << u"Add"_s;
    QTest::newRow("edit") << TitleDialog::Mode::Edit << u"Edit a title"_s << u"Save"_s;
}

void TitleDialogTest::languageFileRelabels()
{
    QFETCH(TitleDialog::Mode, mode);
    QFETCH(QString, caption);
    QFETCH(QString, buttonText);

    // The file sits in the program folder, not in data/, and is written before open() builds the
    // Texts. Each line is a four-digit key followed by its text; 0108 and 0107 serve add mode, and
    // 0105 and 0106 serve edit mode, matching the tags checked in window_data.
    writeFile(m_dir->filePath(u"lang.abc"_s), u"0108 Add a title\r\n0107 Add\r\n"
                                              u"0105 Edit a title\r\n0106 Save\r\n"
                                              u"0043 &Name:\r\n0054 &Yes\r\n"
                                              u"0002 Medium list\r\n"_s);
    auto dialog = open(mode);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->findChild<QPushButton*>(u"cmdAdd"_s)->text(), buttonText);
    // Only the 0043 line carries this text, and only the 0054 line carries the check box text
    // checked next.
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(1)"_s)->text(), u"&Name:"_s);
    QCOMPARE(dialog->findChild<QCheckBox*>(u"chkSubtitle"_s)->text(), u"&Yes"_s);
    // Keys missing from the file empty their texts; keyless controls keep theirs.
    QCOMPARE(dialog->findChild<QPushButton*>(u"cmdCancel"_s)->text(), QString());
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(13)"_s)->text(), u"ID:"_s);
    // Array members without a tag take their index as tooltip key.
    QCOMPARE(dialog->findChild<QWidget*>(u"imgBut(2)"_s)->toolTip(), u"Medium list"_s);
    // Index 2 of either array matches key 0002, the one line here that no control tag uses.
    QCOMPARE(dialog->findChild<QWidget*>(u"lstData(2)"_s)->toolTip(), u"Medium list"_s);
    // The access key of a relabelled caption still leads to its field.
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(1)"_s)->buddy(),
             dialog->findChild<QLineEdit*>(u"txtName"_s));
}

// Only 0, 1 and 2 map to a check state. Any other stored value, whether empty, out of range or
// text, shows unchecked and is written back as 0.
void TitleDialogTest::subtitlesRule_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Qt::CheckState>("shown");
    QTest::addColumn<QString>("written");

    QTest::newRow("0") << u"0"_s << Qt::Unchecked << u"0"_s;
    QTest::newRow("1") << u"1"_s << Qt::Checked << u"1"_s;
    QTest::newRow("2 greyed") << u"2"_s << Qt::PartiallyChecked << u"2"_s;
    QTest::newRow("empty after Clear") << QString() << Qt::Unchecked << u"0"_s;
    QTest::newRow("3") << u"3"_s << Qt::Unchecked << u"0"_s;
    QTest::newRow("-1") << u"-1"_s << Qt::Unchecked << u"0"_s;
    QTest::newRow("text") << u"ano"_s << Qt::Unchecked << u"0"_s;
}

void TitleDialogTest::subtitlesRule()
{
    QFETCH(QString, stored);
    QFETCH(Qt::CheckState, shown);
    QFETCH(QString, written);

    auto dialog = open(TitleDialog::Mode::Edit);
    MediaRecord record = fullRecord();
    record.set(MediaField::subtitles, stored);
    dialog->setRecord(record);
    QCOMPARE(dialog->findChild<QCheckBox*>(u"chkSubtitle"_s)->checkState(), shown);
    // editedTitle merges the dialog's values into the original record, and only the subtitles
    // field is compared.
    QCOMPARE(TitleList::editedTitle(record, dialog->enteredTitle()).text(MediaField::subtitles),
             written);
}

void TitleDialogTest::greyedBoxLeavesTheThirdStateOnClick()
{
    auto dialog = openShown(TitleDialog::Mode::Edit);
    MediaRecord record = fullRecord();
    record.set(MediaField::subtitles, u"2"_s);
    dialog->setRecord(record);
    auto* box = dialog->findChild<QCheckBox*>(u"chkSubtitle"_s);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);

    // Starting from greyed, the first click gives Checked and later clicks only toggle, so the
    // mouse never brings the partial state back.
    const QList<Qt::CheckState> afterClicks{Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (Qt::CheckState expected : afterClicks) {
        // Clicks 6 pixels from the left edge at half the box's height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCOMPARE(box->checkState(), expected);
    }
}

void TitleDialogTest::editUnchangedKeepsTheRecord()
{
    auto dialog = open(TitleDialog::Mode::Edit);
    const MediaRecord original = fullRecord();
    dialog->setRecord(original);
    QCOMPARE(dialog->findChild<QLabel*>(u"lblID"_s)->text(), u"7"_s);
    QCOMPARE(dialog->findChild<QLineEdit*>(u"txtName"_s)->text(), u"Pelíšky"_s);
    QCOMPARE(dialog->findChild<QLineEdit*>(u"txtKvalita"_s)->text(), u"dobrá"_s);
    // The stored CRLF in the note shows in the box as a single newline.
    QCOMPARE(dialog->findChild<QPlainTextEdit*>(u"txtNote"_s)->toPlainText(),
             u"první řádek\ndruhý, řádek"_s);
    // Showing a record and reading it back without changes yields identical fields, so the note's
    // newline returns to CRLF and no field is altered.
    QCOMPARE(TitleList::editedTitle(original, dialog->enteredTitle()).fields(), original.fields());
}

void TitleDialogTest::typedTextIsCleaned()
{
    auto dialog = openShown(TitleDialog::Mode::Edit);
    const MediaRecord original = fullRecord();
    dialog->setRecord(original);
    auto* name = dialog->findChild<QLineEdit*>(u"txtName"_s);
    auto* album = dialog->findChild<QLineEdit*>(u"txtAlbum"_s);
    name->clear();
    // Typed text and setText both end up cleaned, so the cleaning does not rely on key events;
    // each double quote becomes a single quote.
    typeText(name, u"\"Dobrý\" den, \"x\""_s);
    album->setText(u"a\"b"_s);

    const MediaRecord edited = TitleList::editedTitle(original, dialog->enteredTitle());
    QCOMPARE(edited.text(MediaField::title), u"'Dobrý' den, 'x'"_s);
    QCOMPARE(edited.text(MediaField::album), u"a'b"_s);
    // Number, lending and reservation fields are not the dialog's.
    for (int field : {0, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        QCOMPARE(edited.fieldText(field), original.fieldText(field));
}

void TitleDialogTest::noteKeepsTypedLineBreaks()
{
    auto dialog = openShown();
    auto* note = dialog->findChild<QPlainTextEdit*>(u"txtNote"_s);
    note->setFocus();
    typeText(note, u"řádek 1"_s);
    // Return in the note adds a line and leaves the dialog open; the second Return leaves a
    // trailing break in the stored text.
    QTest::keyClick(note, Qt::Key_Return);
    typeText(note, u"\"2\", konec"_s);
    QTest::keyClick(note, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // In the expected text, each typed Return is stored as CRLF and the double quotes have become
    // single.
    QCOMPARE(TitleList::newTitle(dialog->number().toInt(), dialog->enteredTitle())
                 .text(MediaField::note),
             u"řádek 1\r\n'2', konec\r\n"_s);
}

void TitleDialogTest::longFieldIsNotCut()
{
    auto dialog = open(TitleDialog::Mode::Edit);
    MediaRecord record = fullRecord();
    // QLineEdit's default maximum length is 32767, so 40000 characters come back whole only if the
    // dialog lifts that limit.
    const QString longName(40000, u'x');
    record.set(MediaField::title, longName);
    dialog->setRecord(record);
    QCOMPARE(TitleList::editedTitle(record, dialog->enteredTitle()).text(MediaField::title),
             longName);
}

// Covers Escape, main Enter and keypad Enter, in line edits, in the note and on both buttons.
void TitleDialogTest::escapeAndEnterDoNotClose_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Esc in name") << u"txtName"_s << int(Qt::Key_Escape);
    QTest::newRow("Enter in name") << u"txtName"_s << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in medium") << u"txtMedium"_s << int(Qt::Key_Enter);
    QTest::newRow("Enter in year") << u"txtYear"_s << int(Qt::Key_Return);
    QTest::newRow("Esc in note") << u"txtNote"_s << int(Qt::Key_Escape);
    QTest::newRow("Enter on the add button") << u"cmdAdd"_s << int(Qt::Key_Return);
    QTest::newRow("Esc on the close button") << u"cmdCancel"_s << int(Qt::Key_Escape);
}

void TitleDialogTest::escapeAndEnterDoNotClose()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    auto dialog = openShown();
    QWidget* widget = dialog->findChild<QWidget*>(focus);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));
    QVERIFY(dialog->isVisible());
    // Along with the visibility check, result() still holds the 0 a dialog starts with.
    QCOMPARE(dialog->result(), 0);
}

void TitleDialogTest::buttonsAcceptAndReject()
{
    auto dialog = openShown();
    // Clicking Add accepts and hides the dialog.
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdAdd"_s), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    // The previous, hidden dialog is destroyed when the new one is assigned.
    dialog = openShown(TitleDialog::Mode::Edit);
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"cmdCancel"_s), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));

    // The close box closes like Close.
    dialog = openShown();
    // close() returns true only when the close event is accepted, and the dialog then reports
    // Rejected, just as Close does.
    QVERIFY(dialog->close());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TitleDialogTest::accessKeysReachTheirControls_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("target");
    // Each key is the underlined letter of a caption or of the check box, and the target is the
    // control that must get focus, not its label.
    QTest::newRow("Počet medii") << int(Qt::Key_P) << u"txtCountMedia"_s;
    QTest::newRow("Medium") << int(Qt::Key_M) << u"txtMedium"_s;
    QTest::newRow("Formát") << int(Qt::Key_F) << u"txtFormat"_s;
    QTest::newRow("Rok") << int(Qt::Key_R) << u"txtYear"_s;
    QTest::newRow("Jazyk") << int(Qt::Key_J) << u"txtLanguage"_s;
    QTest::newRow("Délka") << int(Qt::Key_D) << u"txtMinute"_s;
    QTest::newRow("Kvalita") << int(Qt::Key_K) << u"txtKvalita"_s;
    QTest::newRow("Poznámka") << int(Qt::Key_O) << u"txtNote"_s;
    QTest::newRow("Titulky") << int(Qt::Key_T) << u"chkSubtitle"_s;
}

void TitleDialogTest::accessKeysReachTheirControls()
{
    QFETCH(int, key);
    QFETCH(QString, target);

    auto dialog = openShown();
    // Alt plus the letter goes to the dialog as a whole, so the shortcut system, not a focused
    // widget, picks the target.
    QTest::keyClick(dialog.get(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dialog->findChild<QWidget*>(target));
}

void TitleDialogTest::sharedAccessKeysCycle()
{
    auto dialog = openShown();
    const auto widget = [&dialog](const QString& name) {
        return dialog->findChild<QWidget*>(name);
    };
    // "&Název" and "Žá&nr" share N, "&Album" and "&Ano" share A: each press moves on to the
    // next control with that key.
    const QList<QPair<Qt::Key, QSet<QWidget*>>> shared{
        {Qt::Key_N, {widget(u"txtName"_s), widget(u"txtGenre"_s)}},
        {Qt::Key_A, {widget(u"txtAlbum"_s), widget(u"chkSubtitle"_s)}},
    };
    // Two presses per shared key; collecting focus into a set checks that both controls are
    // reached without fixing which comes first.
    for (const auto& [key, targets] : shared) {
        QSet<QWidget*> reached;
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(dialog.get(), key, Qt::AltModifier);
            reached.insert(QApplication::focusWidget());
        }
        QCOMPARE(reached, targets);
    }
    // Reaching the check box through a shared key does not tick it.
    QVERIFY(!dialog->findChild<QCheckBox*>(u"chkSubtitle"_s)->isChecked());
    QVERIFY(dialog->isVisible());

    // "Přidat t&itul" and "&Zavřít" press their buttons.
    QTest::keyClick(dialog.get(), Qt::Key_I, Qt::AltModifier);
    // QTRY_VERIFY keeps processing events until the dialog hides or the timeout passes.
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    dialog = openShown(TitleDialog::Mode::Edit);
    QTest::keyClick(dialog.get(), Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TitleDialogTest::pickListDropsBesideItsField_data()
{
    // All lists share left 2040, width 1995 and height 1785 twips; only the top differs from row
    // to row.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("top"); // twips
    QTest::newRow("medium below") << u"txtMedium"_s << 0 << 840 + 240;
    QTest::newRow("format below") << u"txtFormat"_s << 1 << 1080 + 240;
    QTest::newRow("genre below") << u"txtGenre"_s << 2 << 1320 + 240;
    QTest::newRow("language from the top") << u"txtLanguage"_s << 3 << 0;
    // Traced: 2520 − 1800 gives a top of 720, and 720 plus the 1785 height ends at 2505, which is
    // less than 2520.
    QTest::newRow("quality above") << u"txtKvalita"_s << 4 << 2520 - 1800;
}

void TitleDialogTest::pickListDropsBesideItsField()
{
    QFETCH(QString, field);
    QFETCH(int, index);
    QFETCH(int, top);

    auto dialog = openShown();
    auto* line = dialog->findChild<QLineEdit*>(field);
    line->setFocus();
    // Focusing a field that has a list shows that list, reported by shownIndex; -1 means no list
    // is shown.
    QCOMPARE(dialog->pickLists().shownIndex(), index);
    const QListWidget* list = dialog->pickLists().list(index);
    QCOMPARE(list->geometry(), twipsRect(2040, top, 1995, 1785));
    // Lists above a field end before it, so the field stays visible while typing.
    if (top < line->y())
        QVERIFY(list->geometry().bottom() < line->y());

    // Fields without a list hide it again.
    dialog->findChild<QWidget*>(u"txtName"_s)->setFocus();
    QCOMPARE(dialog->pickLists().shownIndex(), -1);
}

void TitleDialogTest::enterInPickListMovesOn_data()
{
    // Two Down presses land on each list's second line, so medium gives VHS, format gives NTSC,
    // and genre's blank line gives an empty value.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("successor");
    QTest::addColumn<int>("shownAfter"); // a successor with a list of its own opens it
    QTest::newRow("medium") << 0 << u"txtMedium"_s << u"VHS"_s << u"txtFormat"_s << 1;
    QTest::newRow("format") << 1 << u"txtFormat"_s << u"NTSC"_s << u"txtGenre"_s << 2;
    QTest::newRow("genre") << 2 << u"txtGenre"_s << QString() << u"txtYear"_s << -1;
    QTest::newRow("language") << 3 << u"txtLanguage"_s << u"angličtina"_s << u"txtMinute"_s << -1;
    QTest::newRow("quality") << 4 << u"txtKvalita"_s << u"dobrá"_s << u"txtNote"_s << -1;
}

void TitleDialogTest::enterInPickListMovesOn()
{
    QFETCH(int, index);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, successor);
    QFETCH(int, shownAfter);

    auto dialog = openShown();
    dialog->findChild<QWidget*>(field)->setFocus();
    QListWidget* list = dialog->pickLists().list(index);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // The field already follows the list's current row before any Enter is pressed.
    QCOMPARE(dialog->findChild<QLineEdit*>(field)->text(), value);
    // Return moves focus to the next field; the dialog stays open, and that field's own list opens
    // if it has one.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog->findChild<QWidget*>(successor));
    QCOMPARE(dialog->pickLists().shownIndex(), shownAfter);
    QVERIFY(dialog->isVisible());
}

void TitleDialogTest::digitFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("recordField");

    // The count starts at 1, so typing at the end gives 12, with one beep each for x and -. Year
    // and length start empty, so 19a99 keeps 1999 with one beep and 9x0 keeps 90 with one beep;
    // the name field accepts everything without a beep.
    QTest::newRow("count") << u"txtCountMedia"_s << u"2x-"_s << u"12"_s << 2
                           << int(MediaField::mediaCount);
    QTest::newRow("year") << u"txtYear"_s << u"19a99"_s << u"1999"_s << 1 << int(MediaField::year);
    QTest::newRow("length") << u"txtMinute"_s << u"9x0"_s << u"90"_s << 1
                            << int(MediaField::length);
    QTest::newRow("name is free text")
        << u"txtName"_s << u"2x-"_s << u"2x-"_s << 0 << int(MediaField::title);
}

void TitleDialogTest::digitFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, beeps);
    QFETCH(int, recordField);

    auto dialog = openShown();
    auto* line = dialog->findChild<QLineEdit*>(field);
    line->setFocus();
    // Moves the cursor to the end, so the typed characters follow the default count of 1 instead
    // of landing before it.
    line->end(false);
    typeText(line, typed);
    QCOMPARE(TitleList::newTitle(dialog->number().toInt(), dialog->enteredTitle())
                 .fieldText(recordField),
             stored);
    // Each rejected character beeps once through this test's fresh fake, so the count equals the
    // number of non-digits typed into a digit field.
    QCOMPARE(m_services->beeps, beeps);
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TitleDialogTest)
#include "tst_title_dialog.moc"
