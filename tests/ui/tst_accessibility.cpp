/*
 * Checks what assistive technology reads from each window of the program. Every Tab stop and every
 * focusable calendar part must have a name that no other control shares. Fields must be named by
 * their captions, in Czech and, once an English language file is written, in English. Picture
 * buttons must get names of their own, and a borderless field must draw a focus frame. init
 * creates a new temporary program folder with a data subfolder and new fake services and drops the
 * Texts object. open builds Texts from the folder on its first call in a test, reuses it
 * afterwards, and then constructs and shows the requested window.
 */
#include "about/about_window.h"
#include "lang/texts.h"
#include "report_windows/print_preview_window.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/accessibility_check.h"
#include "support/fake_platform_services.h"
#include "support/test_files.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_dialog.h"
#include "ui/dialogs/loans_window.h"
#include "ui/dialogs/title_dialog.h"
#include "ui/main/main_window.h"
#include "widgets/focus_frame.h"
#include "widgets/month_calendar.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using AccessibilityCheck::nameOf;

namespace {

// One value per window under test. open's switch builds each one, and the data functions pass them
// as a column, which the Q_DECLARE_METATYPE below allows.
enum class Window
{
    AddTitle,
    EditTitle,
    Lend,
    Reserve,
    ClientBook,
    About,
    PrintPreview,
    Loans,
    Main
};

// An English language file: every caption, button and tooltip key the windows use, the menu
// texts that the picture buttons would take as tooltips included.
const QString English =
    QStringList{
        u"0001 -"_s,
        u"0002 T&itle"_s,
        u"0003 &Add..."_s,
        u"0004 &Edit..."_s,
        u"0005 Chan&ge"_s,
        u"0006 &Clear"_s,
        u"0043 &Name:"_s,
        u"0044 &Album:"_s,
        u"0045 &Count:"_s,
        u"0046 &Medium:"_s,
        u"0047 &Format:"_s,
        u"0048 &Genre:"_s,
        u"0049 &Year:"_s,
        u"0050 &Language:"_s,
        u"0051 &Length:"_s,
        u"0052 min."_s,
        u"0053 &Subtitles:"_s,
        u"0054 &Yes"_s,
        u"0055 &Quality:"_s,
        u"0056 N&ote:"_s,
        u"0057 Lent &on:"_s,
        u"0058 &How long:"_s,
        u"0059 &ID:"_s,
        u"0060 &To:"_s,
        u"0061 Contact:"_s,
        u"0062 Reser&ved:"_s,
        u"0063 &ID:"_s,
        u"0064 &For:"_s,
        u"0065 Contact:"_s,
        u"0066 Save chan&ges"_s,
        u"0067 &Search:"_s,
        u"0068 In &column:"_s,
        u"0083 Clients:"_s,
        u"0092 &Surname:"_s,
        u"0093 &First name:"_s,
        u"0094 St&reet:"_s,
        u"0095 &Town:"_s,
        u"0096 &Postcode:"_s,
        u"0097 &Phone:"_s,
        u"0098 N&ote:"_s,
        u"0099 &Add"_s,
        u"0100 &Confirm"_s,
        u"0101 C&lear"_s,
        u"0102 &Use"_s,
        u"0103 Cl&ose"_s,
        u"0107 Add t&itle"_s,
        u"0106 Edit t&itle"_s,
        u"0114 &Lend"_s,
        u"0116 &Reserve"_s,
        u"0203 More system information"_s,
        u"0204 &Program"_s,
        u"0205 &Author"_s,
        u"0206 &System"_s,
        u"0207 &Licence"_s,
        u"0208 &Close"_s,
        u"1101 Close"_s,
        u"1112 Preview"_s,
        u"1123 Print"_s,
    }
        .join(u"\r\n"_s);

} // namespace

// Lets Window serve as a QTest data column for addColumn and QFETCH.
Q_DECLARE_METATYPE(Window)

class AccessibilityTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void everyControlTabReachesHasAName_data();
    void everyControlTabReachesHasAName();
    void fieldsAreNamedByTheirCaptions_data();
    void fieldsAreNamedByTheirCaptions();
    void pictureButtonsHaveNamesOfTheirOwn();
    void fieldsShowTheFocus();

private:
    std::unique_ptr<QWidget> open(Window which);
    // Writes text as lang.abc in the program folder's root, encoded by TestFiles::windows1250; a
    // later call overwrites it, as pictureButtonsHaveNamesOfTheirOwn does.
    void writeLanguage(const QString& text)
    {
        QVERIFY(TestFiles::writeBytes(QDir(m_dir->path()).filePath(u"lang.abc"_s),
                                      TestFiles::windows1250(text)));
    }

    // The program folder for the current test, replaced in init so that files written by one test
    // are gone in the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakePlatformServices> m_services;
    // Built by open from m_dir on first use and reset in init, because it was read from the
    // previous test's folder.
    std::unique_ptr<Texts> m_texts;
};

void AccessibilityTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkpath(u"data"_s);
    m_services = std::make_unique<FakePlatformServices>();
    m_texts.reset(); // the folder is new
}

std::unique_ptr<QWidget> AccessibilityTest::open(Window which)
{
    const ProgramFolder folder(m_dir->path());
    if (!m_texts)
        m_texts = std::make_unique<Texts>(folder);
    Texts& texts = *m_texts;
    // A record with only its number set, given to the lending dialogs as the title being lent or
    // reserved.
    MediaRecord title;
    title.set(MediaField::number, u"1"_s);
    std::unique_ptr<QWidget> window;
    switch (which) {
    case Window::AddTitle:
        window = std::make_unique<TitleDialog>(TitleDialog::Mode::Add, folder, *m_services, texts);
        break;
    case Window::EditTitle:
        window = std::make_unique<TitleDialog>(TitleDialog::Mode::Edit, folder, *m_services, texts);
        break;
    case Window::Lend:
        window = std::make_unique<LendingDialog>(LendingDialog::Kind::Lend, title, folder,
                                                 *m_services, texts);
        break;
    case Window::Reserve:
        window = std::make_unique<LendingDialog>(LendingDialog::Kind::Reserve, title, folder,
                                                 *m_services, texts);
        break;
    case Window::ClientBook:
        window = std::make_unique<ClientBookWindow>(folder, *m_services, texts);
        break;
    case Window::About:
        window = std::make_unique<AboutWindow>(folder, *m_services, texts);
        break;
    case Window::PrintPreview:
        window = std::make_unique<PrintPreviewWindow>(*m_services, texts);
        break;
    case Window::Loans: {
        // Static, because the callback returns a reference to it and the window may call the
        // callback long after open returns; a local record would dangle.
        static const MediaRecord lent = [] {
            MediaRecord record;
            record.set(MediaField::number, u"1"_s);
            record.set(MediaField::lentTo, u"Jan"_s);
            return record;
        }();
        // The loans window gets one row and a callback that returns the same lent record for any
        // index.
        window = std::make_unique<LoansWindow>(folder, *m_services, texts, u"*"_s, 1,
                                               [](qsizetype) -> const TextRecord& { return lent; });
        break;
    }
    case Window::Main:
        window = std::make_unique<MainWindow>(folder, *m_services, texts);
        break;
    }
    window->show();
    // An unexposed window only logs a warning, and the checks that follow then report what
    // actually failed.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not shown");
    return window;
}

void AccessibilityTest::everyControlTabReachesHasAName_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<bool>("english");
    const QList<std::pair<const char*, Window>> windows{{"add title", Window::AddTitle},
                                                        {"edit title", Window::EditTitle},
                                                        {"lend", Window::Lend},
                                                        {"reserve", Window::Reserve},
                                                        {"client book", Window::ClientBook},
                                                        {"about", Window::About},
                                                        {"print preview", Window::PrintPreview},
                                                        {"loans overview", Window::Loans},
                                                        {"main window", Window::Main}};
    for (const auto& [name, which] : windows) {
        QTest::newRow(name) << which << false;
        QTest::newRow(qPrintable(QLatin1String(name) + u" in English"_s)) << which << true;
    }
}

// A screen reader reaches more than the Tab stop inside a calendar: the calendar itself and
// its parts down to the month grid, each of which says whether it takes the focus.
static QStringList unnamedInsideCalendar(QWidget* window)
{
    QStringList unnamed;
    // A std::function lets the lambda call itself. Depth 0 is the calendar, 1 its parts and 2
    // their children; anything deeper is skipped.
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                                     int depth) {
        if (!node || depth > 2)
            return;
        // Only focusable nodes count, and a name made only of spaces counts as none; the class
        // name tells which part lacked a name, or ? when the node has no object.
        if (node->state().focusable && node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(u"inside the calendar: "_s +
                           QLatin1StringView(
                               node->object() ? node->object()->metaObject()->className() : "?"));
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    for (QWidget* calendar : window->findChildren<MonthCalendar*>())
        walk(QAccessible::queryAccessibleInterface(calendar), 0);
    return unnamed;
}

// Walks the Tab order of each window in each of its states (a pick list dropped open, the
// calendar shown, each page of the about box) and asks what assistive technology reads.
void AccessibilityTest::everyControlTabReachesHasAName()
{
    QFETCH(Window, which);
    QFETCH(bool, english);
    if (english)
        writeLanguage(English);
    const std::unique_ptr<QWidget> window = open(which);

    QStringList unnamed;
    // An empty focus chain would make every check below pass without examining anything.
    QVERIFY(!AccessibilityCheck::focusChain(window.get()).isEmpty());
    // No name, or one another control has too: either way the listener cannot tell.
    const auto check = [&](const QString& state) {
        for (const QString& stop : AccessibilityCheck::unnamedStops(window.get()))
            unnamed.append(state + u": "_s + stop);
        for (const QString& shared : AccessibilityCheck::sharedNames(window.get()))
            unnamed.append(state + u": shared by "_s + shared);
    };
    check(u"as opened"_s);
    if (which == Window::AddTitle || which == Window::EditTitle) {
        window->findChild<QLineEdit*>(u"txtLanguage"_s)->setFocus();
        check(u"language list shown"_s);
    } else if (which == Window::Lend || which == Window::Reserve) {
        QTest::mouseClick(window->findChild<QWidget*>(u"imgBut(5)"_s), Qt::LeftButton);
        check(u"calendar shown"_s);
        // The calendar's inner parts are reached only while it is shown, so they are walked right
        // after the button that opens it is clicked.
        unnamed += unnamedInsideCalendar(window.get());
    } else if (which == Window::Main) {
        window->findChild<QLineEdit*>(u"txtLanguage"_s)->setFocus();
        check(u"language list shown"_s);
        QTest::mouseClick(window->findChild<QWidget*>(u"imgBut(5)"_s), Qt::LeftButton);
        check(u"calendar shown"_s);
        unnamed += unnamedInsideCalendar(window.get());
    } else if (which == Window::About) {
        // Walks every page value from AuthorPage through LicencePage, after the state as opened
        // has already been checked.
        for (int page = AboutWindow::AuthorPage; page <= AboutWindow::LicencePage; ++page) {
            static_cast<AboutWindow*>(window.get())->showPage(page);
            check(u"page %1"_s.arg(page));
        }
    }
    // Problems are collected first and reported in one failure, so a single run lists every
    // unnamed or shared control in every state.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
}

void AccessibilityTest::fieldsAreNamedByTheirCaptions_data()
{
    // Each row names a control in one window and the names expected from the built-in texts and
    // from the English file; both About rows expect the same name in either language.
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("english");
    // The subtitles check box must take its name from its caption and not from the yes text shown
    // on the box itself.
    QTest::newRow("subtitles, not their box's Ano")
        << Window::AddTitle << u"chkSubtitle"_s << u"Titulky"_s << u"Subtitles"_s;
    QTest::newRow("name") << Window::EditTitle << u"txtName"_s << u"Název"_s << u"Name"_s;
    QTest::newRow("genre") << Window::AddTitle << u"txtGenre"_s << u"Žánr"_s << u"Genre"_s;
    QTest::newRow("note") << Window::AddTitle << u"txtNote"_s << u"Poznámka"_s << u"Note"_s;
    QTest::newRow("how long") << Window::Lend << u"txtPjakdlouho"_s << u"Jak dlouho"_s
                              << u"How long"_s;
    QTest::newRow("contact") << Window::Reserve << u"txtPkontakt"_s << u"Kontakt"_s << u"Contact"_s;
    QTest::newRow("column") << Window::ClientBook << u"txtCols"_s << u"Ve sloupci"_s
                            << u"In column"_s;
    QTest::newRow("postcode") << Window::ClientBook << u"txtPsc"_s << u"Psč"_s << u"Postcode"_s;
    QTest::newRow("page button") << Window::About << u"imgButt(2)"_s << u"System"_s << u"System"_s;
    QTest::newRow("licence text") << Window::About << u"rtfLicence"_s << u"Licence – text"_s
                                  << u"Licence – text"_s;
    QTest::newRow("main window's subtitles")
        << Window::Main << u"chkSubtitle"_s << u"Titulky"_s << u"Subtitles"_s;
    QTest::newRow("main window's search")
        << Window::Main << u"txtSearch"_s << u"Hledat"_s << u"Search"_s;
    QTest::newRow("print button") << Window::PrintPreview << u"print"_s << u"Tisk"_s << u"Print"_s;
}

void AccessibilityTest::fieldsAreNamedByTheirCaptions()
{
    QFETCH(Window, which);
    QFETCH(QString, control);
    QFETCH(QString, czech);
    QFETCH(QString, english);
    // Each row is checked twice in the same folder: first with no language file, then after the
    // English file has been written.
    for (const bool translated : {false, true}) {
        if (translated)
            writeLanguage(English);
        const std::unique_ptr<QWidget> window = open(which);
        QWidget* widget = window->findChild<QWidget*>(control);
        if (!widget) { // a toolbar button goes by its action's name
            for (QWidget* each : window->findChildren<QWidget*>()) {
                // A toolbar button matches when it carries exactly one action with that object
                // name; if several match, the last one wins.
                if (each->actions().size() == 1 &&
                    each->actions().constFirst()->objectName() == control &&
                    each->inherits("QToolButton"))
                    widget = each;
            }
        }
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(nameOf(widget), translated ? english : czech);
    }
}

// Picture buttons without a tooltip of their own are named by what they do, never by the
// menu texts a language file gives them as tooltips by their index.
void AccessibilityTest::pictureButtonsHaveNamesOfTheirOwn()
{
    // The English file gives imgBut(1) the menu text - as its tooltip, and the name must not use
    // it. In the names below the fixed part stays in Czech, while the field's caption comes from
    // the English file.
    writeLanguage(English);
    const std::unique_ptr<QWidget> title = open(Window::AddTitle);
    QCOMPARE(title->findChild<QWidget*>(u"imgBut(1)"_s)->toolTip(), u"-"_s);
    QCOMPARE(nameOf(title->findChild<QWidget*>(u"imgBut(0)"_s)), u"Rozbalit seznam: Medium"_s);
    QCOMPARE(nameOf(title->findChild<QWidget*>(u"imgBut(1)"_s)), u"Rozbalit seznam: Format"_s);
    const std::unique_ptr<QWidget> lend = open(Window::Lend);
    QCOMPARE(nameOf(lend->findChild<QWidget*>(u"imgBut(5)"_s)), u"Kalendář: Lent on"_s);
    QCOMPARE(nameOf(lend->findChild<QWidget*>(u"imgBut(6)"_s)), u"Kniha klientů: To"_s);
    const std::unique_ptr<QWidget> book = open(Window::ClientBook);
    QCOMPARE(nameOf(book->findChild<QWidget*>(u"imgSearch"_s)), u"Vyhledat"_s);

    // The names themselves come from the language file when it has them.
    writeLanguage(English + u"\r\n1400 Open the list: %1\r\n1401 Calendar"_s);
    const std::unique_ptr<QWidget> english = open(Window::EditTitle);
    QCOMPARE(nameOf(english->findChild<QWidget*>(u"imgBut(4)"_s)), u"Open the list: Quality"_s);
    const std::unique_ptr<QWidget> reserve = open(Window::Reserve);
    // Key 1401 has no %1, so the reserve window's calendar button is named by that text alone,
    // with no caption.
    QCOMPARE(nameOf(reserve->findChild<QWidget*>(u"imgBut(5)"_s)), u"Calendar"_s);
}

// A borderless field shows a frame while it has the focus, and keeps its colours.
void AccessibilityTest::fieldsShowTheFocus()
{
    const std::unique_ptr<QWidget> window = open(Window::Lend);
    // The window must be active for setFocus to give the field the focus, and with it the frame
    // that the grab below has to show.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* field = window->findChild<QLineEdit*>(u"txtPkomu"_s);
    // Grabbed before focusing, to show that the highlight on the top edge appears only with the
    // focus.
    const QImage unfocused = field->grab().toImage();
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->hasFocus());
    auto* frame = field->findChild<FocusFrame*>();
    QVERIFY(frame && frame->isVisible());
    const QImage focused = field->grab().toImage();
    const QColor highlight = field->palette().color(QPalette::Highlight);
    // The middle of the top edge and the middle of the left edge, where the frame draws, must have
    // the palette's highlight colour.
    QCOMPARE(focused.pixelColor(field->width() / 2, 0), highlight);
    QCOMPARE(focused.pixelColor(0, field->height() / 2), highlight);
    QVERIFY(unfocused.pixelColor(field->width() / 2, 0) != highlight);
    // Inside the frame the field's own colour stays.
    QCOMPARE(focused.pixelColor(field->width() - 4, field->height() / 2),
             field->palette().color(QPalette::Base));

    // Moving the focus to another field must hide this field's frame.
    window->findChild<QLineEdit*>(u"txtPkontakt"_s)->setFocus(Qt::TabFocusReason);
    QVERIFY(!frame->isVisible());
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
