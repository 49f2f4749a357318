/*
 * Drives PickLists through a real window: each test builds a PickListForm, which loads the list
 * files that init() writes into a fresh temporary program folder. The tests then change the focus,
 * press keys and click, and check which list is shown and what text reaches its field. PickLists
 * ties each list to one field and one image button, and takes for each field the widget that comes
 * after it. It hides any open list when a control passed to hideOnFocusOf gets the focus, and
 * shownIndex() reports the open list, or -1 when none is shown.
 */
#include "store/code_page.h"
#include "store/program_folder.h"
#include "ui/pick_lists.h"
#include "widgets/image_button.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

// A small title form: five pick fields with their buttons, and a name field that hides
// the lists when it gets the focus.
class PickListForm
{
public:
    explicit PickListForm(const ProgramFolder& folder)
    {
        window.resize(600, 500);
        name = new QLineEdit(&window);
        name->setObjectName(QStringLiteral("txtName"));
        // Field i sits at y = 30 + 20*i, so the fields never overlap, and every button shows the
        // combo picture.
        for (int i = 0; i < PickLists::Count; ++i) {
            fields.append(new QLineEdit(&window));
            fields[i]->move(20, 30 + i * 20);
            buttons.append(new ImageButton(&window));
            buttons[i]->setImageKey(QStringLiteral("combo"));
        }
        // year is not a pick field; it only serves as the widget that the third field moves on to.
        year = new QLineEdit(&window);
        // PickLists places each dropped list from these values, so the point checked in
        // focusingAFieldDropsItsListAndOtherControlsHideIt follows from them and changes if any of
        // them changes.
        const PickLists::Geometry geometry{1320, 2055, 1785, {1080, 1320, 1560, 2040, 2760}};
        // The last argument gives, for each field in turn, where Enter or Tab moves on to: the
        // fourth and fifth fields both continue to name.
        lists = new PickLists(&window, geometry, fields, buttons,
                              {fields[1], fields[2], year, name, name});
        // Focus on name closes whatever list is open; several tests rely on this to get
        // shownIndex() back to -1.
        lists->hideOnFocusOf({name});
        lists->loadAll(folder);
        window.show();
        window.activateWindow();
        // The focus checks only hold in an active window; a failed wait ends the constructor early
        // and fails the test.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit* name = nullptr;
    QLineEdit* year = nullptr;
    QList<QLineEdit*> fields;
    QList<ImageButton*> buttons;
    PickLists* lists = nullptr;
};

class PickListsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // emplace() destroys the previous temporary folder and makes a new empty one, so no list
        // file carries over from one test to the next.
        m_dir.emplace();
        QDir(m_dir->path()).mkpath(QStringLiteral("data"));
        // The empty middle line must become an empty entry, giving this list three entries.
        writeList(QStringLiteral("medium"), "DVD\r\n\r\nBlu-ray\r\n");
        writeList(QStringLiteral("format"), "PAL\r\nNTSC\r\n");
        // These bytes are single-byte code-page text, not UTF-8; the first entry compared below
        // shows that loadAll converts them.
        writeList(QStringLiteral("language"), "\xe8"
                                              "e\x9atina\r\nangli\xe8tina\r\n");
        writeList(QStringLiteral("quality"), "DVD-Rip\r\n");
        // no genre.txt: its list stays empty
    }

    void filesFillTheListsAndAMissingFileLeavesItsListEmpty()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        QCOMPARE(form.lists->list(0)->count(), 3);
        QCOMPARE(form.lists->list(0)->item(1)->text(), QString());
        // Index 2 is the list with no file, so it loads with no entries and no error.
        QCOMPARE(form.lists->list(2)->count(), 0);
        QCOMPARE(form.lists->list(3)->item(0)->text(), QStringLiteral(u"čeština"));
        QCOMPARE(form.lists->list(0)->objectName(), QStringLiteral("lstData(0)"));
        // Loading alone shows no list.
        QCOMPARE(form.lists->shownIndex(), -1);
    }

    void focusingAFieldDropsItsListAndOtherControlsHideIt()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        form.fields[3]->setFocus();
        QCOMPARE(form.lists->shownIndex(), 3);
        // The point comes from PickLists' placing of the fourth list from the form's geometry.
        QCOMPARE(form.lists->list(3)->geometry().topLeft(), QPoint(88, 136));
        QVERIFY(form.fields[3]->hasFocus()); // the list does not take the focus
        form.fields[0]->setFocus();
        QCOMPARE(form.lists->shownIndex(), 0);
        form.name->setFocus();
        QCOMPARE(form.lists->shownIndex(), -1);
    }

    void arrowingThroughAListCopiesEachEntryWholeIntoTheField()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        // VHS is not an entry, yet the first Down still selects the first entry and replaces the
        // field's whole text.
        form.fields[0]->setText(QStringLiteral("VHS"));
        form.fields[0]->setFocus();
        QListWidget* list = form.lists->list(0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(form.fields[0]->text(), QStringLiteral("DVD"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(form.fields[0]->text(), QString()); // the empty entry empties the field
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(form.fields[0]->text(), QStringLiteral("Blu-ray"));
        // Arrowing keeps the list open; only a pick by Enter or a double click closes it.
        QVERIFY(list->isVisible());
    }

    void enterInAListHidesItAndMovesToTheNextField()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        form.fields[1]->setFocus();
        QListWidget* list = form.lists->list(1);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        // Enter takes the current entry, hides the list and moves to the widget given for field 1,
        // which is fields[2].
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QVERIFY(form.fields[2]->hasFocus());
        QCOMPARE(form.fields[1]->text(), QStringLiteral("PAL"));
        // The next field's own list opens through its focus rule.
        QCOMPARE(form.lists->shownIndex(), 2);
    }

    void theButtonOpensTheListAndFocusesTheFieldThenClosesIt()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        // Starting from name leaves no list open, so the first click opens list 0.
        form.name->setFocus();
        QTest::mouseClick(form.buttons[0], Qt::LeftButton);
        QCOMPARE(form.lists->shownIndex(), 0);
        QVERIFY(form.fields[0]->hasFocus());
        // The second click on the same button closes the list but leaves the focus in the field.
        QTest::mouseClick(form.buttons[0], Qt::LeftButton);
        QCOMPARE(form.lists->shownIndex(), -1);
        QVERIFY(form.fields[0]->hasFocus());
    }

    void aDoubleClickHidesTheListWithoutOpeningAnother()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        form.fields[4]->setFocus();
        QListWidget* list = form.lists->list(4);
        list->setFocus();
        const QRect itemRect = list->visualItemRect(list->item(0));
        // An item view needs the first click of the pair to know the pressed entry.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
        // The double click copies the entry and hides the list, and the focus that returns to the
        // field must not reopen it, so shownIndex() ends at -1.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
        QCOMPARE(form.fields[4]->text(), QStringLiteral("DVD-Rip"));
        QCOMPARE(form.lists->shownIndex(), -1);
    }

    // The list took the focus from the mouse; Tab goes on from its field, past the field's
    // own button, and Shift+Tab goes back to the field.
    void tabAfterAMousePickMovesOnFromTheField()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        form.fields[1]->setFocus();
        QListWidget* list = form.lists->list(1);
        // A mouse pick copies the second entry into the field and leaves the focus in the list
        // itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(form.fields[1]->text(), QStringLiteral("NTSC"));

        // Tab from the list goes on from field 1, skipping buttons[1], to fields[2], whose focus
        // opens list 2.
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.fields[2]);
        QCOMPARE(form.lists->shownIndex(), 2); // the next field's own list

        QListWidget* next = form.lists->list(2);
        next->setFocus();
        // Shift+Tab from list 2 returns to its own field and leaves no list shown.
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.fields[2]);
        QCOMPARE(form.lists->shownIndex(), -1);
    }

    // Tab reaches a button; Space opens its list with the focus in it. A mouse click leaves
    // the focus alone.
    void theKeyboardReachesAndPressesTheButtons()
    {
        PickListForm form(ProgramFolder(m_dir->path()));
        // Buttons take the focus only by Tab, so a click leaves the focus where it was.
        QCOMPARE(form.buttons[0]->focusPolicy(), Qt::TabFocus);
        form.fields[0]->setFocus();
        QTest::keyClick(form.fields[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.buttons[0]);
        QCOMPARE(form.lists->shownIndex(), 0); // still open from the field

        // With every list hidden, the Space press alone must open list 0 and put the focus in it.
        form.lists->hideAll();
        QTest::keyClick(form.buttons[0], Qt::Key_Space);
        QCOMPARE(form.lists->shownIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), form.lists->list(0));

        form.name->setFocus();
        // Even coming from name, a click on a button focuses that button's field rather than the
        // list.
        QTest::mouseClick(form.buttons[3], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form.fields[3]);
        QCOMPARE(form.lists->shownIndex(), 3);
    }

private:
    // pickListFile gives the file path for a base name; the bytes are written raw, without text
    // mode, so the CRLF line ends reach the loader unchanged.
    void writeList(const QString& baseName, const char* bytes)
    {
        QFile file(ProgramFolder(m_dir->path()).pickListFile(baseName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Held in an optional so init() can replace the folder before each test.
    std::optional<QTemporaryDir> m_dir;
};

QTEST_MAIN(PickListsTest)
#include "tst_pick_lists.moc"
