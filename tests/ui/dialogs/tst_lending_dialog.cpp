/*
 * Tests the lending and reservation dialog: its title block and empty entry fields, the calendar
 * and client-book buttons, input rules, access keys and relabelling from a language file. Each
 * test opens the dialog through open(), which builds a Texts for the temporary program folder on
 * first use, so a language file written before that call is the one read. Modal windows such as
 * the client book are driven by whenModal callbacks that run while the modal window is up. Results
 * are read back from named child widgets, from entry() and result(), and from the fake services'
 * beeps and messages.
 */
#include "lang/texts.h"
#include "relabel/relabel.h"
#include "services/pick_target.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_dialog.h"
#include "ui/dialogs/lending_test_support.h"
#include "widgets/image_button.h"
#include "widgets/month_calendar.h"
#include "widgets/twips.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

// Declared so the kind can be a column type in the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(LendingDialog::Kind)

namespace {

// Lending and reservation values are set so the tests can check that none of them reach the entry
// fields; the title's "&" must show as plain text.
MediaRecord lentTitle()
{
    MediaRecord title;
    title.set(MediaField::number, u"17"_s);
    title.set(MediaField::title, u"Pelíšky & spol."_s);
    title.set(MediaField::album, u"Kolekce"_s);
    title.set(MediaField::year, u"1999"_s);
    title.set(MediaField::lentDate, u"1.1.2020"_s);
    title.set(MediaField::lentTo, u"Novák Jan"_s);
    title.set(MediaField::reservedFor, u"Svoboda Petr"_s);
    return title;
}

} // namespace

class LendingDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void showsTitleBlockAndEmptyFields_data();
    void showsTitleBlockAndEmptyFields();
    void calendarButtonTogglesCalendarAndButtons_data();
    void calendarButtonTogglesCalendarAndButtons();
    void pickedDateFillsFieldAndMovesFocus_data();
    void pickedDateFillsFieldAndMovesFocus();
    void clientButtonFillsFromClientBook_data();
    void clientButtonFillsFromClientBook();
    void clientBookClosedWithoutUseChangesNothing();
    void clientIdTakesDigitsOnly();
    void entryKeepsTextsAsTyped();
    void buttonsAcceptOrReject_data();
    void buttonsAcceptOrReject();
    void accessKeys_data();
    void accessKeys();
    void languageFileRelabels();
    void captionsWithoutAFieldShowNoMarkers_data();
    void captionsWithoutAFieldShowNoMarkers();

private:
    // Defaults to lentTitle(), so most tests give only the kind.
    std::unique_ptr<LendingDialog> open(LendingDialog::Kind kind,
                                        const MediaRecord& title = lentTitle());
    // Each helper looks a direct or nested child up by object name and returns null when there is
    // none.
    static QLineEdit* field(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QLineEdit*>(QLatin1String(name));
    }
    static ImageButton* image(QWidget* dialog, const char* name)
    {
        return dialog->findChild<ImageButton*>(QLatin1String(name));
    }
    static QPushButton* button(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QPushButton*>(QLatin1String(name));
    }

    // Types text character by character, accented letters included.
    static void type(QWidget* widget, const QString& text)
    {
        // Each character goes as a click of Qt::Key_unknown carrying that character as its text,
        // so the widget takes the text itself rather than a key code.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), {});
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<FakePlatformServices> m_services;
    // Built on a test's first open(), after any language file the test writes.
    std::unique_ptr<Texts> m_texts;
};

void LendingDialogTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_services = std::make_unique<FakePlatformServices>();
    m_texts.reset(); // the folder is new
    cancelModalActions();
}

std::unique_ptr<LendingDialog> LendingDialogTest::open(LendingDialog::Kind kind,
                                                       const MediaRecord& title)
{
    const ProgramFolder folder(m_folder->root());
    // Texts is built only here, after the test has written any lang.abc, and is then shared by
    // every dialog the test opens.
    if (!m_texts)
        m_texts = std::make_unique<Texts>(folder);
    auto dialog = std::make_unique<LendingDialog>(kind, title, folder, *m_services, *m_texts);
    dialog->show();
    // A dialog that never becomes active only gives a warning; tests that need focus then fail on
    // their own checks.
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("dialog not active");
    return dialog;
}

void LendingDialogTest::showsTitleBlockAndEmptyFields_data()
{
    QTest::addColumn<LendingDialog::Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("dateCaption");
    QTest::addColumn<QString>("addText");
    // Caption, date label and button texts keep their "&" markers, since the test compares widget
    // texts as set.
    QTest::newRow("lend") << LendingDialog::Kind::Lend << u"frmPujceni"_s
                          << u"  Půjčení titulu..."_s << u"Půjčen&o:"_s << u"Z&apůjčit"_s;
    QTest::newRow("reserve") << LendingDialog::Kind::Reserve << u"frmReserve"_s
                             << u"  Rezervování titulu..."_s << u"Rezerv&ováno:"_s
                             << u"&Rezervovat"_s;
}

void LendingDialogTest::showsTitleBlockAndEmptyFields()
{
    QFETCH(LendingDialog::Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, dateCaption);
    QFETCH(QString, addText);
    auto dialog = open(kind);

    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->size(), QSize(px(6615), px(2565)));
    // The title block shows number, title, album and year from the record.
    QCOMPARE(dialog->findChild<QLabel*>(u"lblID"_s)->text(), u"17"_s);
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(2)"_s)->text(), u"Pelíšky & spol."_s);
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(4)"_s)->text(), u"Kolekce"_s);
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(6)"_s)->text(), u"1999"_s);
    // lblLab(13) is the date caption, the one caption that differs between the kinds.
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(13)"_s)->text(), dateCaption);
    QCOMPARE(button(dialog.get(), "cmdAdd")->text(), addText);
    QCOMPARE(button(dialog.get(), "cmdCancel")->text(), u"&Zavřít"_s);

    // Nothing comes from the title's lending or reservation fields.
    const QList<QLineEdit*> fields =
        dialog->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    // Only the lending dialog has the how-long field, giving five direct-child line edits against
    // four for a reservation.
    QCOMPARE(fields.size(), kind == LendingDialog::Kind::Lend ? 5 : 4);
    // Every field starts empty, although the record has a lent date, a borrower and a reservation.
    for (const QLineEdit* input : fields)
        QVERIFY2(input->text().isEmpty(), qPrintable(input->objectName()));
    QCOMPARE(field(dialog.get(), "txtPjakdlouho") != nullptr, kind == LendingDialog::Kind::Lend);

    const auto* calendar = dialog->findChild<MonthCalendar*>(u"mwCal"_s);
    QVERIFY(calendar);
    QVERIFY(calendar->isHidden());
    QVERIFY(button(dialog.get(), "cmdAdd")->isVisible());
    QVERIFY(button(dialog.get(), "cmdCancel")->isVisible());
    // Both image buttons start in their unpressed image; the client button also carries index 6,
    // matching its object name.
    QCOMPARE(image(dialog.get(), "imgBut(5)")->shownImage(), u"calendar1"_s);
    QCOMPARE(image(dialog.get(), "imgBut(6)")->shownImage(), u"user1"_s);
    QCOMPARE(image(dialog.get(), "imgBut(6)")->property(LanguageKey::IndexProperty).toInt(), 6);
}

void LendingDialogTest::calendarButtonTogglesCalendarAndButtons_data()
{
    QTest::addColumn<LendingDialog::Kind>("kind");
    QTest::newRow("lend") << LendingDialog::Kind::Lend;
    QTest::newRow("reserve") << LendingDialog::Kind::Reserve;
}

void LendingDialogTest::calendarButtonTogglesCalendarAndButtons()
{
    QFETCH(LendingDialog::Kind, kind);
    auto dialog = open(kind);
    auto* calendar = dialog->findChild<MonthCalendar*>(u"mwCal"_s);
    ImageButton* calendarButton = image(dialog.get(), "imgBut(5)");

    // The first click shows the calendar at a fixed spot and hides both push buttons; the calendar
    // button keeps its normal image meanwhile.
    QTest::mouseClick(calendarButton, Qt::LeftButton);
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->geometry(), QRect(px(4080), 0, px(2325), px(2310)));
    QVERIFY(!button(dialog.get(), "cmdAdd")->isVisible());
    QVERIFY(!button(dialog.get(), "cmdCancel")->isVisible());
    QCOMPARE(calendarButton->shownImage(), u"calendar1"_s);

    // A second click hides the calendar and brings both buttons back.
    QTest::mouseClick(calendarButton, Qt::LeftButton);
    QVERIFY(calendar->isHidden());
    QVERIFY(button(dialog.get(), "cmdAdd")->isVisible());
    QVERIFY(button(dialog.get(), "cmdCancel")->isVisible());
}

void LendingDialogTest::pickedDateFillsFieldAndMovesFocus_data()
{
    QTest::addColumn<LendingDialog::Kind>("kind");
    QTest::addColumn<QString>("focused");
    QTest::newRow("lend: how long") << LendingDialog::Kind::Lend << u"txtPjakdlouho"_s;
    QTest::newRow("reserve: client id") << LendingDialog::Kind::Reserve << u"txtPid"_s;
}

void LendingDialogTest::pickedDateFillsFieldAndMovesFocus()
{
    QFETCH(LendingDialog::Kind, kind);
    QFETCH(QString, focused);
    auto dialog = open(kind);
    auto* calendar = dialog->findChild<MonthCalendar*>(u"mwCal"_s);
    // This typed text must be replaced by the picked day, not added to.
    field(dialog.get(), "txtPujceno")->setText(u"typed"_s);
    QTest::mouseClick(image(dialog.get(), "imgBut(5)"), Qt::LeftButton);

    const QDate day = clickDay(calendar);
    QVERIFY(day.isValid());
    // The day is written in the current locale's short format.
    QCOMPARE(field(dialog.get(), "txtPujceno")->text(),
             QLocale().toString(day, QLocale::ShortFormat));
    QVERIFY(calendar->isHidden());
    QVERIFY(button(dialog.get(), "cmdAdd")->isVisible());
    QVERIFY(button(dialog.get(), "cmdCancel")->isVisible());
    // After a pick, focus moves to the next field: the how-long field when lending, the client id
    // field when reserving.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void LendingDialogTest::clientButtonFillsFromClientBook_data()
{
    QTest::addColumn<LendingDialog::Kind>("kind");
    QTest::addColumn<int>("target");
    // The target is the value the client book reports through pickTarget: 0 for a lend, 1 for a
    // reservation.
    QTest::newRow("lend") << LendingDialog::Kind::Lend << 0;
    QTest::newRow("reserve") << LendingDialog::Kind::Reserve << 1;
}

void LendingDialogTest::clientButtonFillsFromClientBook()
{
    QFETCH(LendingDialog::Kind, kind);
    QFETCH(int, target);
    // Two clients; the second has only its id, names and seventh value, so the fields filled below
    // come from the second row.
    QVERIFY(writeBytes(m_folder->path(u"data/clients.tvd"_s),
                       recordsBytes({client({u"1"_s, u"Novák"_s, u"Jan"_s, u"Ulice"_s, u"Brno"_s,
                                             u"60200"_s, u"777 111"_s}),
                                     client({u"2"_s, u"Černá"_s, u"Eva"_s, QString(), QString(),
                                             QString(), u"603"_s})})));
    auto dialog = open(kind);
    // This date must survive the choice of a client.
    field(dialog.get(), "txtPujceno")->setText(u"dnes"_s);

    bool timedOut = false;
    qint16 targetSeen = -1;
    QString clientButtonImage;
    // The callback runs while the client book is open: it records the book's target and the client
    // button's image at that moment, then selects the second client's row and presses Use.
    whenModal(
        u"frmClients"_s,
        [&](QWidget* book) {
            targetSeen = qobject_cast<ClientBookWindow*>(book)->pickTarget();
            clientButtonImage = image(dialog.get(), "imgBut(6)")->shownImage();
            auto* list = book->findChild<QTreeView*>(u"lvClient"_s);
            const QModelIndex second = list->model()->index(1, 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(second).center());
            QTest::mouseClick(button(book, "cmdUse"), Qt::LeftButton);
        },
        &timedOut);
    // The checks below rely on the callback having run before this click returns.
    QTest::mouseClick(image(dialog.get(), "imgBut(6)"), Qt::LeftButton);

    QVERIFY(!timedOut);
    QCOMPARE(targetSeen, qint16(target));
    QCOMPARE(clientButtonImage, u"user2"_s); // pressed while the book is open
    QCOMPARE(image(dialog.get(), "imgBut(6)")->shownImage(), u"user1"_s);
    // The id comes from the chosen client, the name joins surname and first name with a space, and
    // the contact takes the seventh value.
    QCOMPARE(field(dialog.get(), "txtPid")->text(), u"2"_s);
    QCOMPARE(field(dialog.get(), "txtPkomu")->text(), u"Černá Eva"_s);
    QCOMPARE(field(dialog.get(), "txtPkontakt")->text(), u"603"_s);
    QCOMPARE(field(dialog.get(), "txtPujceno")->text(), u"dnes"_s);
    QVERIFY(dialog->isVisible());
}

void LendingDialogTest::clientBookClosedWithoutUseChangesNothing()
{
    QVERIFY(writeBytes(m_folder->path(u"data/clients.tvd"_s),
                       recordsBytes({client({u"1"_s, u"Novák"_s, u"Jan"_s})})));
    auto dialog = open(LendingDialog::Kind::Lend);
    field(dialog.get(), "txtPkomu")->setText(u"ručně"_s);
    bool timedOut = false;
    whenModal(
        u"frmClients"_s, [](QWidget* book) { book->close(); }, &timedOut);
    QTest::mouseClick(image(dialog.get(), "imgBut(6)"), Qt::LeftButton);
    QVERIFY(!timedOut);
    QVERIFY(field(dialog.get(), "txtPid")->text().isEmpty());
    QCOMPARE(field(dialog.get(), "txtPkomu")->text(), u"ručně"_s);
    QCOMPARE(image(dialog.get(), "imgBut(6)")->shownImage(), u"user1"_s);
}

void LendingDialogTest::clientIdTakesDigitsOnly()
{
    auto dialog = open(LendingDialog::Kind::Reserve);
    QLineEdit* id = field(dialog.get(), "txtPid");
    id->setFocus();
    // The letter and the dash are refused with one beep each, and the digits keep their order.
    QTest::keyClicks(id, u"1a2-"_s);
    QCOMPARE(id->text(), u"12"_s);
    QCOMPARE(m_services->beeps, 2);
}

void LendingDialogTest::entryKeepsTextsAsTyped()
{
    auto dialog = open(LendingDialog::Kind::Lend);
    type(field(dialog.get(), "txtPujceno"), u"1. 2. 2024"_s);
    type(field(dialog.get(), "txtPjakdlouho"), u"týden"_s);
    type(field(dialog.get(), "txtPid"), u"42"_s);
    type(field(dialog.get(), "txtPkomu"), u"\"Honza\" Novák"_s);
    // A lone space is kept, not trimmed away.
    type(field(dialog.get(), "txtPkontakt"), u" "_s);
    // entry() hands back the texts as typed: the date is not parsed and the quotes stay.
    const LendingEntry entry = dialog->entry();
    QCOMPARE(entry.date, u"1. 2. 2024"_s);
    QCOMPARE(entry.until, u"týden"_s);
    QCOMPARE(entry.clientId, u"42"_s);
    QCOMPARE(entry.name, u"\"Honza\" Novák"_s);
    QCOMPARE(entry.contact, u" "_s);

    // This second dialog reuses the first one's Texts.
    auto reservation = open(LendingDialog::Kind::Reserve);
    type(field(reservation.get(), "txtPujceno"), u"zítra"_s);
    QCOMPARE(reservation->entry().date, u"zítra"_s);
    // A reservation has no how-long field, so until stays empty.
    QVERIFY(reservation->entry().until.isEmpty());
}

void LendingDialogTest::buttonsAcceptOrReject_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // Only the add button accepts; the close button, the window's close box and Escape all reject.
    QTest::newRow("lend") << u"cmdAdd"_s << int(QDialog::Accepted);
    QTest::newRow("close button") << u"cmdCancel"_s << int(QDialog::Rejected);
    QTest::newRow("close box") << u"box"_s << int(QDialog::Rejected);
    QTest::newRow("escape") << u"escape"_s << int(QDialog::Rejected);
}

void LendingDialogTest::buttonsAcceptOrReject()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    auto dialog = open(LendingDialog::Kind::Lend);
    // close() stands in for the window's close box.
    if (how == u"box")
        dialog->close();
    else if (how == u"escape")
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->findChild<QPushButton*>(how), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
    QVERIFY(m_services->messages.isEmpty());
}

void LendingDialogTest::accessKeys_data()
{
    QTest::addColumn<LendingDialog::Kind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("effect"); // a field's name, or the dialog's result
    const auto lend = LendingDialog::Kind::Lend;
    const auto reserve = LendingDialog::Kind::Reserve;
    // Each key is the letter after the "&" in that caption or button text.
    QTest::newRow("Půjčeno") << lend << int(Qt::Key_O) << u"txtPujceno"_s;
    QTest::newRow("Jak dlouho") << lend << int(Qt::Key_L) << u"txtPjakdlouho"_s;
    QTest::newRow("ID") << lend << int(Qt::Key_I) << u"txtPid"_s;
    QTest::newRow("Komu") << lend << int(Qt::Key_M) << u"txtPkomu"_s;
    QTest::newRow("Zapůjčit") << lend << int(Qt::Key_A) << u"accepted"_s;
    QTest::newRow("Zavřít") << lend << int(Qt::Key_Z) << u"rejected"_s;
    // The reservation rows have no how-long field and so no L row.
    QTest::newRow("Rezervováno") << reserve << int(Qt::Key_O) << u"txtPujceno"_s;
    QTest::newRow("reservation ID") << reserve << int(Qt::Key_I) << u"txtPid"_s;
    QTest::newRow("reservation Komu") << reserve << int(Qt::Key_M) << u"txtPkomu"_s;
    QTest::newRow("Rezervovat") << reserve << int(Qt::Key_R) << u"accepted"_s;
}

void LendingDialogTest::accessKeys()
{
    QFETCH(LendingDialog::Kind, kind);
    QFETCH(int, key);
    QFETCH(QString, effect);
    auto dialog = open(kind);
    QTest::keyClick(dialog.get(), Qt::Key(key), Qt::AltModifier);
    if (effect == u"accepted" || effect == u"rejected") {
        // QTRY_VERIFY polls until the dialog hides; the result then shows which button the key
        // pressed.
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(),
                 int(effect == u"accepted" ? QDialog::Accepted : QDialog::Rejected));
    } else {
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), effect);
    }
}

void LendingDialogTest::languageFileRelabels()
{
    // Each line is a four-digit key and its text: 0113 the window title, 0114 the add button, 0057
    // the date caption, 0043 the first title-block caption and 0005 the calendar tooltip.
    const QString lines = u"0113 Lending\r\n0114 &Lend\r\n0057 &Date:\r\n0043 Title:\r\n"
                          u"0005 Calendar\r\n"_s;
    QVERIFY(writeBytes(m_folder->path(u"lang.abc"_s), windows1250(lines)));
    auto dialog = open(LendingDialog::Kind::Lend);
    QCOMPARE(dialog->windowTitle(), u"Lending"_s);
    QCOMPARE(button(dialog.get(), "cmdAdd")->text(), u"&Lend"_s);
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(1)"_s)->text(), u"Title:"_s);
    QCOMPARE(image(dialog.get(), "imgBut(5)")->toolTip(), u"Calendar"_s);
    // Keys missing from the file empty their texts; the title block has none.
    QCOMPARE(button(dialog.get(), "cmdCancel")->text(), QString());
    QCOMPARE(dialog->findChild<QLabel*>(u"lblLab(2)"_s)->text(), u"Pelíšky & spol."_s);
    QCOMPARE(dialog->findChild<QLabel*>(u"lblID"_s)->text(), u"17"_s);

    // The "&" in "&Date:" makes Alt+D the date field's access key in place of the default one.
    QTest::keyClick(dialog.get(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), field(dialog.get(), "txtPujceno"));
}

void LendingDialogTest::captionsWithoutAFieldShowNoMarkers_data()
{
    QTest::addColumn<LendingDialog::Kind>("kind");
    QTest::newRow("lend") << LendingDialog::Kind::Lend;
    QTest::newRow("reserve") << LendingDialog::Kind::Reserve;
}

// The title block's captions lead to no field: a marker from the language file is no
// access key there and must not show as "&".
void LendingDialogTest::captionsWithoutAFieldShowNoMarkers()
{
    QFETCH(LendingDialog::Kind, kind);
    // "&&" stands for a literal "&" and a single "&" is an access-key marker, which the
    // title-block captions drop; the ID caption is written under both 0059 and 0063, so lblLab(14)
    // reads "&ID:" in either kind.
    const QString lines = u"0043 &Title:\r\n0044 A&lbum && more:\r\n0049 &Year:\r\n"
                          u"0059 &ID:\r\n0063 &ID:\r\n"_s;
    QVERIFY(writeBytes(m_folder->path(u"lang.abc"_s), windows1250(lines)));
    auto dialog = open(kind);
    const auto caption = [&dialog](const QString& name) {
        return dialog->findChild<QLabel*>(name)->text();
    };
    QCOMPARE(caption(u"lblLab(1)"_s), u"Title:"_s);
    QCOMPARE(caption(u"lblLab(3)"_s), u"Album & more:"_s);
    QCOMPARE(caption(u"lblLab(5)"_s), u"Year:"_s);
    // A caption that leads to a field keeps its access key.
    QCOMPARE(caption(u"lblLab(14)"_s), u"&ID:"_s);
    // That kept key puts focus in the client id field, in both kinds.
    QTest::keyClick(dialog.get(), Qt::Key_I, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), field(dialog.get(), "txtPid"));
    // The title's own "&" is data, not a marker.
    QCOMPARE(caption(u"lblLab(2)"_s), u"Pelíšky & spol."_s);
}

QTEST_MAIN(LendingDialogTest)
#include "tst_lending_dialog.moc"
