/*
 * Drives the about window in a temporary program folder with fake platform services, checking its
 * size and focus, page switching by clicks, keys and access keys, pressed faces, the licence page,
 * links, the system info button and relabelling from a language file. Each test builds its own
 * Fixture, calls open to show the window and wait until it is active, then finds widgets by object
 * name. Clicks go to the window handle, so they reach whatever widget lies under the point, as the
 * window system would deliver them.
 */
#include "about/about_window.h"
#include "about/face_button.h"
#include "about/system_facts.h"
#include "lang/texts.h"
#include "reports/maker_info.h"
#include "store/code_page.h"
#include "support/fake_platform_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using TestFiles::writeBytes;

namespace {

// The licence has Czech letters and CRLF line ends; it is written through CodePage::encode, and
// the licence test expects the CRLFs back as single newlines.
const QString LicenceText = u"Licenční podmínky\r\nŽluťoučký kůň úpěl ďábelské ódy."_s;

// A program folder with a licence, and the about box over it, shown and active.
struct Fixture
{
    QTemporaryDir dir;
    FakePlatformServices services;
    // Texts is made on the first open and then reused, so a language file written before open is
    // read from the same folder the window uses.
    std::unique_ptr<Texts> texts;
    std::unique_ptr<AboutWindow> window;

    // Without a licence the folder starts empty; a failed write ends the constructor early through
    // QVERIFY and marks the test failed.
    explicit Fixture(bool withLicence = true)
    {
        if (withLicence)
            QVERIFY(writeBytes(dir.filePath(u"licence.txt"_s), CodePage::encode(LicenceText)));
    }

    AboutWindow& open()
    {
        if (!texts)
            texts = std::make_unique<Texts>(ProgramFolder(dir.path()));
        window = std::make_unique<AboutWindow>(ProgramFolder(dir.path()), services, *texts);
        window->show();
        // A window that never becomes active only warns, so later focus checks fail on their own
        // rather than here.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the about box did not become active");
        return *window;
    }

    template <typename T = QWidget> T* child(const QString& name) const
    {
        // A missing child is warned about by name and returned as null, so the warning comes
        // before the caller uses it.
        T* found = window->findChild<T*>(name);
        if (!found)
            qWarning("no %s", qPrintable(name));
        return found;
    }

    QString text(const QString& name) const { return child<QLabel>(name)->text(); }

    // Lists the visible pages in page order; tests expect exactly one of the four.
    QStringList visiblePages() const
    {
        QStringList visible;
        for (const QString& name :
             {u"picProgram"_s, u"picAutor"_s, u"picSystem"_s, u"rtfLicence"_s}) {
            if (child(name)->isVisible())
                visible << name;
        }
        return visible;
    }

    // A click as the window system delivers it: to whatever lies under the point.
    void clickAt(QWidget* widget, QPoint point = QPoint())
    {
        // A null point means the widget's centre, so QPoint(0, 0) also lands on the centre; the
        // point is mapped into window coordinates because the click is sent to the window handle.
        const QPoint at =
            widget->mapTo(window.get(), point.isNull() ? widget->rect().center() : point);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }
};

// Indexed by page number: 0 program, 1 author, 2 system, 3 licence.
const QStringList PageNames{u"picProgram"_s, u"picAutor"_s, u"picSystem"_s, u"rtfLicence"_s};

} // namespace

// Each slot is one test; a slot ending in _data supplies the rows for the slot of the same name.
class AboutWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnTheProgramPage();
    void programPageShowsTheProgram();
    void bottomButtonsSwitchPages_data();
    void bottomButtonsSwitchPages();
    void closeButtonClosesTheWindow();
    void pressedFaceShowsDuringThePress();
    void pressedFaceStaysWhenReleasedOutside();
    void keysOnTheBottomBar_data();
    void keysOnTheBottomBar();
    void pageButtonsTakeTabAndSpace();
    void zOnTheBottomBarCloses();
    void accessKeysClickTheButtons_data();
    void accessKeysClickTheButtons();
    void systemPageShowsTheComputer();
    void licencePageShowsTheLicence();
    void licenceRefusesTyping();
    void missingLicenceLeavesThePageEmpty();
    void links_data();
    void links();
    void plainAuthorLabelsAreNoLinks();
    void systemInfoButtonWithoutToolSaysSo();
    void languageFileRelabelsEveryKeyedText();

private:
    void showPageByButton(Fixture& fixture, int index);
};

void AboutWindowTest::initTestCase()
{
    // This version shows up as " 1.0.3" on the program page and in the mail subject.
    QCoreApplication::setApplicationVersion(u"1.0.3"_s);
}

void AboutWindowTest::opensOnTheProgramPage()
{
    Fixture fixture;
    AboutWindow& window = fixture.open();

    // The window's name, its title with a leading blank, modality, the fixed size 633 x 461, the
    // program page alone, focus on the bottom bar and no message.
    QCOMPARE(window.objectName(), u"frmAbout"_s);
    QCOMPARE(window.windowTitle(), u" O programu..."_s);
    QVERIFY(window.isModal());
    QCOMPARE(window.size(), QSize(633, 461));
    QCOMPARE(fixture.visiblePages(), QStringList{u"picProgram"_s});
    QCOMPARE(window.currentPage(), int(AboutWindow::ProgramPage));
    QCOMPARE(QApplication::focusWidget(), fixture.child(u"picDown"_s));
    QVERIFY(fixture.services.messages.isEmpty());
}

void AboutWindowTest::programPageShowsTheProgram()
{
    Fixture fixture;
    fixture.open();

    // Each value label starts with a blank before its text.
    QCOMPARE(fixture.text(u"lblVerze"_s), u" 1.0.3"_s);
    QCOMPARE(fixture.text(u"lblCompanyName"_s), u" "_s + MakerInfo::companyName.toString());
    // The executable is the test binary itself.
    QCOMPARE(fixture.text(u"lblExeName"_s), u" tst_about_window"_s);
    QCOMPARE(fixture.text(u"lblPath"_s), u" "_s + fixture.dir.path());
    // The version information has no file description: a blank and nothing after it.
    QCOMPARE(fixture.text(u"lblDescription"_s), u" "_s);
}

void AboutWindowTest::showPageByButton(Fixture& fixture, int index)
{
    // Clicks the image of a bottom button: 0 program, 1 author, 2 system, 3 licence, 4 close.
    fixture.clickAt(fixture.child(u"imgButt(%1)"_s.arg(index)));
}

void AboutWindowTest::bottomButtonsSwitchPages_data()
{
    QTest::addColumn<QString>("clicked"); // "i" the image, "l" its caption, then the index
    QTest::addColumn<QString>("visible");

    QTest::newRow("author image") << u"i1"_s << u"picAutor"_s;
    QTest::newRow("system caption") << u"l2"_s << u"picSystem"_s;
    // Steps are clicked in order and only the last page stays visible.
    QTest::newRow("system then licence") << u"i2 i3"_s << u"rtfLicence"_s;
    QTest::newRow("licence caption then program") << u"l3 l0"_s << u"picProgram"_s;
    // The image and then the caption of the same page keep that page shown.
    QTest::newRow("same page twice") << u"i1 l1"_s << u"picAutor"_s;
}

void AboutWindowTest::bottomButtonsSwitchPages()
{
    QFETCH(QString, clicked);
    QFETCH(QString, visible);

    Fixture fixture;
    fixture.open();
    for (const QString& step : clicked.split(u' ')) {
        // The first letter picks the control array and the rest is the index: "l3" becomes
        // lblButt(3).
        const QString array = step.front() == u'i' ? u"imgButt"_s : u"lblButt"_s;
        fixture.clickAt(fixture.child(u"%1(%2)"_s.arg(array, step.mid(1))));
    }
    QCOMPARE(fixture.visiblePages(), QStringList{visible});
    // A click leaves the focus on the bar, so its letters work next.
    QCOMPARE(QApplication::focusWidget(), fixture.child(u"picDown"_s));
}

void AboutWindowTest::closeButtonClosesTheWindow()
{
    Fixture fixture;
    AboutWindow& window = fixture.open();
    // lblButt(4) is the close caption; closing this way rejects the dialog.
    fixture.clickAt(fixture.child(u"lblButt(4)"_s));
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void AboutWindowTest::pressedFaceShowsDuringThePress()
{
    Fixture fixture;
    AboutWindow& window = fixture.open();
    auto* image = fixture.child<FaceButton>(u"imgButt(2)"_s);
    const QPoint at = image->mapTo(&window, image->rect().center());
    // The released face is grabbed first, to compare the pressed and the restored pictures against
    // it.
    const QImage released = image->grab().toImage();

    // The page changes only on release: while the button is down, the face changes and the program
    // page stays.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    QVERIFY(image->showsPressedFace());
    QVERIFY(image->grab().toImage() != released);
    QCOMPARE(fixture.visiblePages(), QStringList{u"picProgram"_s});

    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
    QVERIFY(!image->showsPressedFace());
    QCOMPARE(image->grab().toImage(), released);
    QCOMPARE(fixture.visiblePages(), QStringList{u"picSystem"_s});
}

void AboutWindowTest::pressedFaceStaysWhenReleasedOutside()
{
    Fixture fixture;
    AboutWindow& window = fixture.open();
    auto* image = fixture.child<FaceButton>(u"imgButt(1)"_s);

    // Sent straight to the image, the release lands outside it at (-20, -20), so no click happens
    // and the pressed face remains.
    QTest::mousePress(image, Qt::LeftButton, {}, image->rect().center());
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(image->showsPressedFace());
    QCOMPARE(window.currentPage(), int(AboutWindow::ProgramPage));

    // A full click afterwards restores the face and switches to the author page.
    QTest::mouseClick(image, Qt::LeftButton);
    QVERIFY(!image->showsPressedFace());
    QCOMPARE(window.currentPage(), int(AboutWindow::AuthorPage));
}

void AboutWindowTest::keysOnTheBottomBar_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");

    // A, S, L and P pick pages; another key, such as Enter or a digit, goes back to the program
    // page.
    QTest::newRow("A") << 0 << int(Qt::Key_A) << 1;
    QTest::newRow("S") << 0 << int(Qt::Key_S) << 2;
    QTest::newRow("L") << 0 << int(Qt::Key_L) << 3;
    QTest::newRow("P") << 3 << int(Qt::Key_P) << 0;
    QTest::newRow("Enter") << 2 << int(Qt::Key_Return) << 0;
    QTest::newRow("digit") << 1 << int(Qt::Key_5) << 0;
    // Letting go of a lone modifier is no key of its own: the page stays.
    QTest::newRow("Shift alone") << 3 << int(Qt::Key_Shift) << 3;
}

void AboutWindowTest::keysOnTheBottomBar()
{
    QFETCH(int, startPage);
    QFETCH(int, key);
    QFETCH(int, page);

    Fixture fixture;
    AboutWindow& window = fixture.open();
    // A start page other than 0 is reached by a click, which also leaves the focus on the bar.
    if (startPage != 0)
        showPageByButton(fixture, startPage);
    QWidget* bar = fixture.child(u"picDown"_s);
    QCOMPARE(QApplication::focusWidget(), bar);

    // None of these keys closes the window.
    QTest::keyClick(bar, Qt::Key(key));
    QVERIFY(window.isVisible());
    QCOMPARE(fixture.visiblePages(), QStringList{PageNames[page]});
}

// Tab goes from the bar through the page buttons, which show their focus; Space presses
// one. Moving between them leaves the page alone; a page letter still works on them.
void AboutWindowTest::pageButtonsTakeTabAndSpace()
{
    Fixture fixture;
    AboutWindow& window = fixture.open();
    auto* author = fixture.child<FaceButton>(u"imgButt(1)"_s);
    const QImage unfocused = author->grab().toImage();
    // Tab from the bar reaches imgButt(0) first, then imgButt(1).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture.child(u"imgButt(0)"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), author);
    // The focused button's picture differs from its unfocused grab, so the focus is drawn.
    QVERIFY(author->grab().toImage() != unfocused);

    // Space switches the page and leaves no pressed face behind.
    QTest::keyClick(author, Qt::Key_Space);
    QCOMPARE(fixture.visiblePages(), QStringList{u"picAutor"_s});
    QVERIFY(!author->showsPressedFace());
    QTest::keyClick(author, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture.child(u"imgButt(2)"_s));
    QCOMPARE(fixture.visiblePages(), QStringList{u"picAutor"_s});
    // L typed on a page button rather than the bar still picks the licence page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L);
    QCOMPARE(fixture.visiblePages(), QStringList{u"rtfLicence"_s});

    // A click still gives the focus to the bar, not to the button.
    fixture.clickAt(fixture.child(u"imgButt(0)"_s));
    QCOMPARE(QApplication::focusWidget(), fixture.child(u"picDown"_s));
    // Z on the bar closes the window, which shows the click gave the focus back to the bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    QVERIFY(!window.isVisible());
}

void AboutWindowTest::zOnTheBottomBarCloses()
{
    Fixture fixture;
    AboutWindow& window = fixture.open();
    QTest::keyClick(fixture.child(u"picDown"_s), Qt::Key_Z);
    QVERIFY(!window.isVisible());
}

void AboutWindowTest::accessKeysClickTheButtons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page"); // -1: closed

    // On the bar, the letter's release and then Alt's reach the bar's own key handling too.
    for (const QString& focus : {u"picDown"_s, u"rtfLicence"_s}) {
        // Row names carry the focused widget's name, such as "Alt+A from picDown".
        const QByteArray from = " from " + focus.toLatin1();
        QTest::newRow(QByteArray("Alt+A" + from).constData()) << focus << int(Qt::Key_A) << 1;
        QTest::newRow(QByteArray("Alt+S" + from).constData()) << focus << int(Qt::Key_S) << 2;
        QTest::newRow(QByteArray("Alt+L" + from).constData()) << focus << int(Qt::Key_L) << 3;
        QTest::newRow(QByteArray("Alt+P" + from).constData()) << focus << int(Qt::Key_P) << 0;
        // -1 marks Z, which closes the window instead of showing a page.
        QTest::newRow(QByteArray("Alt+Z" + from).constData()) << focus << int(Qt::Key_Z) << -1;
    }
}

void AboutWindowTest::accessKeysClickTheButtons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, page);

    Fixture fixture;
    AboutWindow& window = fixture.open();
    // For all five buttons, caption lblButt(i) has imgButt(i) as its buddy.
    for (int index = 0; index < 5; ++index) {
        QCOMPARE(fixture.child<QLabel>(u"lblButt(%1)"_s.arg(index))->buddy(),
                 fixture.child(u"imgButt(%1)"_s.arg(index)));
    }
    // The licence text takes the focus only on its own page.
    showPageByButton(fixture, focus == u"rtfLicence"_s || page != 3 ? 3 : 2);
    // The start page is 3 except when the bar has the focus and the key is L, when it is 2; so
    // from the bar every page key leads away from its start page.
    QWidget* focused = fixture.child(focus);
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);

    // As a hand types it: Alt goes up last, after the click the letter started.
    QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(focused, Qt::Key(key), Qt::AltModifier);
    QTest::keyRelease(focused, Qt::Key(key), Qt::AltModifier);
    // The QTRY forms keep processing events until the result appears or the time runs out.
    if (page < 0) {
        QTRY_VERIFY(!window.isVisible());
        return;
    }
    QTRY_COMPARE(fixture.visiblePages(), QStringList{PageNames[page]});
    // The button pressed by its key shows its face again.
    QTRY_VERIFY(!fixture.child<FaceButton>(u"imgButt(%1)"_s.arg(page))->showsPressedFace());
    // Letting go of Alt last must not move the page again.
    QTest::keyRelease(focused, Qt::Key_Alt);
    QCOMPARE(fixture.visiblePages(), QStringList{PageNames[page]});
}

void AboutWindowTest::systemPageShowsTheComputer()
{
    Fixture fixture;
    fixture.open();
    showPageByButton(fixture, 2);

    // Screen and system texts must match SystemFacts' own formatting and also have their shape,
    // such as " 1920 x 1080".
    QCOMPARE(fixture.text(u"lblMonitor"_s),
             SystemFacts::screenResolutionText(SystemFacts::primaryScreenPixels()));
    QVERIFY(fixture.text(u"lblMonitor"_s).contains(QRegularExpression(u"^ \\d+ x \\d+$"_s)));
    QCOMPARE(fixture.text(u"lblUserName"_s), u" "_s + SystemFacts::userName());
    QCOMPARE(fixture.text(u"lblComputerName"_s), u" "_s + SystemFacts::computerName());
    QCOMPARE(fixture.text(u"lblOS"_s),
             SystemFacts::operatingSystemText(SystemFacts::currentOsVersion()));
    QVERIFY(fixture.text(u"lblOS"_s).size() > 1);
    QVERIFY(fixture.text(u"lblOSverze"_s).contains(QRegularExpression(u"^ \\d+\\.\\d+\\.\\d+ "_s)));
    // Memory amounts are digits and commas followed by " kB", such as " 2,048,000 kB".
    const QRegularExpression memory(u"^ [0-9][0-9,]* kB$"_s);
    for (const QString& name : {u"lblTotalFys"_s, u"lblAvaFyz"_s, u"lblTotalVir"_s, u"lblAvaVir"_s})
        QVERIFY2(fixture.text(name).contains(memory), qPrintable(fixture.text(name)));
    QVERIFY(fixture.child(u"cmdSysInfo"_s)->isVisible());
}

void AboutWindowTest::licencePageShowsTheLicence()
{
    Fixture fixture;
    fixture.open();
    // L on the bar opens the licence page, as its button does.
    QTest::keyClick(fixture.child(u"picDown"_s), Qt::Key_L);

    auto* licence = fixture.child<QTextEdit>(u"rtfLicence"_s);
    QVERIFY(licence->isVisible());
    // The CRLF line ends come back as single newlines in the plain text.
    QCOMPARE(licence->toPlainText(), QString(LicenceText).replace(u"\r\n"_s, u"\n"_s));
    QVERIFY(licence->isReadOnly());
}

void AboutWindowTest::licenceRefusesTyping()
{
    Fixture fixture;
    fixture.open();
    showPageByButton(fixture, 3);
    auto* licence = fixture.child<QTextEdit>(u"rtfLicence"_s);
    const QString before = licence->toPlainText();
    licence->setFocus();
    // The clipboard holds text so that Ctrl+V has something it could paste.
    QApplication::clipboard()->setText(u"pasted"_s);

    // Typing, editing keys, select-all, paste, cut and Delete must all leave the text as it was.
    QTest::keyClicks(licence, u"typed text"_s);
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab})
        QTest::keyClick(licence, key);
    QTest::keyClick(licence, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(licence, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(licence, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(licence, Qt::Key_Delete);

    QCOMPARE(licence->toPlainText(), before);
    // Keys typed into the licence must not close the window.
    QVERIFY(fixture.window->isVisible());
}

void AboutWindowTest::missingLicenceLeavesThePageEmpty()
{
    // With no licence.txt the page is empty and no message is shown.
    Fixture fixture(false);
    fixture.open();
    QVERIFY(fixture.child<QTextEdit>(u"rtfLicence"_s)->toPlainText().isEmpty());
    QVERIFY(fixture.services.messages.isEmpty());
}

void AboutWindowTest::links_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("tooltip");

    const QString web = MakerInfo::webAddress.toString();
    // Two blanks before the digits: one from the subject, one that the version row begins with.
    QTest::newRow("mail") << 1 << u"Label2(17)"_s
                          << QUrl(u"mailto:"_s + MakerInfo::mailAddress.toString() +
                                  u"?subject=Tavrino  1.0.3"_s)
                          << false;
    QTest::newRow("web") << 1 << u"Label2(19)"_s << QUrl(web) << false;
    QTest::newRow("Skype caption")
        << 1 << u"Label2(20)"_s << QUrl(u"https://www.skype.com/"_s) << true;
    QTest::newRow("ICQ caption") << 1 << u"Label2(22)"_s << QUrl(u"https://www.icq.com/"_s) << true;
    // The logo sits on the program page (0); the other links are on the author page (1).
    QTest::newRow("logo") << 0 << u"Image3"_s << QUrl(web) << true;
}

void AboutWindowTest::links()
{
    QFETCH(int, page);
    QFETCH(QString, label);
    QFETCH(QUrl, url);
    QFETCH(bool, tooltip);

    Fixture fixture;
    fixture.open();
    showPageByButton(fixture, page);
    QLabel* link = fixture.child<QLabel>(label);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    // Opening the link is made to fail, yet no message may follow, and the URL is recorded exactly
    // once.
    fixture.services.openUrlResult = false;
    fixture.clickAt(link);
    QCOMPARE(fixture.services.openedUrls, QList<QUrl>{url});
    QVERIFY(fixture.services.messages.isEmpty());
    // Only the Skype, ICQ and logo rows expect the URL as the tooltip.
    if (tooltip)
        QCOMPARE(link->toolTip(), url.toString());
}

void AboutWindowTest::plainAuthorLabelsAreNoLinks()
{
    Fixture fixture;
    fixture.open();
    showPageByButton(fixture, 1);
    QCOMPARE(fixture.text(u"Label2(0)"_s), u" Jméno:"_s);
    QCOMPARE(fixture.text(u"Label2(1)"_s), MakerInfo::firstName.toString());
    QCOMPARE(fixture.text(u"Label2(16)"_s), u" E-mail:"_s);
    QCOMPARE(fixture.text(u"Label2(17)"_s), MakerInfo::mailAddress.toString());
    // Captions and the name are plain labels: clicking them opens nothing.
    for (const QString& name : {u"Label2(0)"_s, u"Label2(1)"_s, u"Label2(16)"_s})
        fixture.clickAt(fixture.child(name));
    QVERIFY(fixture.services.openedUrls.isEmpty());
}

void AboutWindowTest::systemInfoButtonWithoutToolSaysSo()
{
    // PATH points at an empty folder so that no system information tool can be found; the old PATH
    // is put back right after the click.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir emptyBin;
    qputenv("PATH", QFile::encodeName(emptyBin.path()));

    Fixture fixture;
    fixture.open();
    showPageByButton(fixture, 2);
    QTest::mouseClick(fixture.child<QPushButton>(u"cmdSysInfo"_s), Qt::LeftButton);
    qputenv("PATH", path);

    // Exactly one message with the fixed text, no icon and the program name as its title, and no
    // program started.
    QCOMPARE(fixture.services.messages.size(), 1);
    QCOMPARE(fixture.services.messages[0].text,
             u"Information on system are not in this sometime available."_s);
    QCOMPARE(fixture.services.messages[0].icon, MessageIcon::None);
    QCOMPARE(fixture.services.messages[0].title, u"Tavrino"_s);
    QVERIFY(fixture.services.startedPrograms.isEmpty());
}

void AboutWindowTest::languageFileRelabelsEveryKeyedText()
{
    Fixture fixture;
    // Every key of the window, each text naming its key; key 1 gives a button its tooltip.
    QByteArray lines = "0001 Menu one\r\n";
    // Keys 180 to 208 become zero-padded lines such as "0185 K185", so each label shows its own
    // key.
    for (int key = 180; key <= 208; ++key)
        lines += QByteArray::number(key).rightJustified(4, '0') + " K" + QByteArray::number(key) +
                 "\r\n";
    // Key 204 gets a caption with an ampersand, so the access-key check at the end has a letter to
    // use.
    lines.replace("K204", "&Program EN");
    QVERIFY(writeBytes(fixture.dir.filePath(u"lang.abc"_s), lines));
    // The language file is written before open, because Texts reads it then.
    AboutWindow& window = fixture.open();

    // Key 180 titles the window, 181 to 185 label the program captions, 186 to 193 the even author
    // captions, 194 to 202 the system captions, 203 the button and 204 to 208 the bottom captions.
    QCOMPARE(window.windowTitle(), u"K180"_s);
    const QStringList programValues{u"lblVerze"_s, u"lblCompanyName"_s, u"lblExeName"_s,
                                    u"lblPath"_s, u"lblDescription"_s};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(fixture.text(u"lblProgram(%1)"_s.arg(i)), u"K%1"_s.arg(181 + i));
    for (int row = 0; row < 8; ++row)
        QCOMPARE(fixture.text(u"Label2(%1)"_s.arg(2 * row)), u"K%1"_s.arg(186 + row));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(fixture.text(u"lblSystem(%1)"_s.arg(i)), u"K%1"_s.arg(194 + i));
    QCOMPARE(fixture.child<QPushButton>(u"cmdSysInfo"_s)->text(), u"K203"_s);
    QCOMPARE(fixture.text(u"lblButt(0)"_s), u"&Program EN"_s);
    for (int i = 1; i < 5; ++i)
        QCOMPARE(fixture.text(u"lblButt(%1)"_s.arg(i)), u"K%1"_s.arg(204 + i));

    // Captions without a key and the values keep their texts.
    QCOMPARE(fixture.text(u"Label2(16)"_s), u" E-mail:"_s);
    QCOMPARE(fixture.text(u"Label2(22)"_s), u"ICQ:"_s);
    QCOMPARE(fixture.text(u"lblVerze"_s), u" 1.0.3"_s);
    QCOMPARE(fixture.text(u"lblTitle(1)"_s), u"Tavrino"_s);
    QCOMPARE(fixture.child(u"imgButt(1)"_s)->toolTip(), u"Menu one"_s);
    QVERIFY(fixture.services.messages.isEmpty());

    // The replaced caption's access key still works.
    showPageByButton(fixture, 3);
    // Alt+P from the licence page goes back to the program page through the replaced "&Program EN"
    // caption.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(window.currentPage(), int(AboutWindow::ProgramPage));
}

// QTEST_MAIN with widgets included makes a QApplication, which the windows and the clipboard need.
QTEST_MAIN(AboutWindowTest)
#include "tst_about_window.moc"
