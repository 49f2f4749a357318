/*
 * Builds the lending or the reservation dialog from row tables of twip geometry, links its two
 * picture buttons to a month calendar and to the client book, and hands the typed texts back
 * through entry(). The constructor builds the shared title block, the rows of its own kind and the
 * closing rows. It then shows the buttons, hides the calendar and relabels, and only after that
 * fills the title labels. The calendar sits over the two push buttons, so toggleCalendar and
 * datePicked hide those buttons whenever it shows and bring them back when it goes. pickClient
 * copies a client from the client book only when the answer carries this dialog's target.
 */
#include "ui/dialogs/lending_dialog.h"

#include "lang/message_texts.h"
#include "lang/texts.h"
#include "relabel/window_language.h"
#include "services/pick_target.h"
#include "services/platform_services.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/form_controls.h"
#include "widgets/access_keys.h"
#include "widgets/accessible_names.h"
#include "widgets/digit_key_filter.h"
#include "widgets/image_button.h"
#include "widgets/month_calendar.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <span>

using namespace FormControls;

namespace {

// The title block and the buttons, shared by both dialogs.
constexpr ControlRow TitleBlock[] = {
    {u"lblLab(1)", Kind::Caption, 120, 120, 1695, 255, u"Název:", 43, nullptr},
    {u"lblLab(2)", Kind::Value, 1920, 120, 2055, 225, u"", 0, nullptr},
    {u"lblLab(3)", Kind::Caption, 120, 360, 1695, 255, u"Album:", 44, nullptr},
    {u"lblLab(4)", Kind::Value, 1920, 360, 2055, 225, u"", 0, nullptr},
    {u"lblLab(5)", Kind::Caption, 120, 600, 1695, 255, u"Rok:", 49, nullptr},
    {u"lblLab(6)", Kind::Value, 1920, 600, 2055, 225, u"", 0, nullptr},
};

// The input rows in creation order, which is also the Tab order.
constexpr ControlRow LendRows[] = {
    {u"lblLab(13)", Kind::Caption, 120, 960, 1695, 255, u"Půjčen&o:", 57, u"txtPujceno"},
    {u"txtPujceno", Kind::Text, 1920, 960, 1760, 225, u"", 0, nullptr},
    {u"imgBut(5)", Kind::Picture, 3720, 960, 240, 240, u"calendar", 0, nullptr},
    {u"lblLab(25)", Kind::Caption, 120, 1200, 1695, 255, u"Jak d&louho:", 58, u"txtPjakdlouho"},
    {u"txtPjakdlouho", Kind::Text, 1920, 1200, 2055, 225, u"", 0, nullptr},
    {u"lblLab(14)", Kind::Caption, 120, 1440, 1695, 255, u"&ID:", 59, u"txtPid"},
    {u"txtPid", Kind::Digits, 1920, 1440, 1760, 225, u"", 0, nullptr},
    {u"imgBut(6)", Kind::Picture, 3720, 1440, 240, 240, u"user", 0, nullptr},
    {u"lblLab(15)", Kind::Caption, 120, 1680, 1695, 255, u"Ko&mu:", 60, u"txtPkomu"},
    {u"txtPkomu", Kind::Text, 1920, 1680, 2055, 225, u"", 0, nullptr},
    {u"lblLab(16)", Kind::Caption, 120, 1920, 1695, 255, u"Kontakt:", 61, u"txtPkontakt"},
    {u"txtPkontakt", Kind::Text, 1920, 1920, 2055, 225, u"", 0, nullptr},
    {u"cmdAdd", Kind::Button, 4320, 120, 2055, 375, u"Z&apůjčit", 114, nullptr},
};

// The lending rows without the "Jak dlouho" pair, so every row below the date moves up by 240
// twips (the ID row is at 1200 instead of 1440). The names match LendRows, so buildControls finds
// the same fields; no txtPjakdlouho is built here.
constexpr ControlRow ReserveRows[] = {
    {u"lblLab(13)", Kind::Caption, 120, 960, 1695, 255, u"Rezerv&ováno:", 62, u"txtPujceno"},
    {u"txtPujceno", Kind::Text, 1920, 960, 1760, 225, u"", 0, nullptr},
    {u"imgBut(5)", Kind::Picture, 3720, 960, 240, 240, u"calendar", 0, nullptr},
    {u"lblLab(14)", Kind::Caption, 120, 1200, 1695, 255, u"&ID:", 63, u"txtPid"},
    {u"txtPid", Kind::Digits, 1920, 1200, 1760, 225, u"", 0, nullptr},
    {u"imgBut(6)", Kind::Picture, 3720, 1200, 240, 240, u"user", 0, nullptr},
    {u"lblLab(15)", Kind::Caption, 120, 1440, 1695, 255, u"Ko&mu:", 64, u"txtPkomu"},
    {u"txtPkomu", Kind::Text, 1920, 1440, 2055, 225, u"", 0, nullptr},
    {u"lblLab(16)", Kind::Caption, 120, 1680, 1695, 255, u"Kontakt:", 65, u"txtPkontakt"},
    {u"txtPkontakt", Kind::Text, 1920, 1680, 2055, 225, u"", 0, nullptr},
    {u"cmdAdd", Kind::Button, 4320, 120, 2055, 375, u"&Rezervovat", 116, nullptr},
};

// Built after either kind's rows; lblID is a Number control that the constructor fills with the
// title's number.
constexpr ControlRow Closing[] = {
    {u"cmdCancel", Kind::Button, 4320, 600, 2055, 375, u"&Zavřít", 103, nullptr},
    {u"lblLab(0)", Kind::Caption, 120, 2280, 255, 255, u"ID:", 0, nullptr},
    {u"lblID", Kind::Number, 480, 2280, 2415, 255, u"0", 0, nullptr},
};

// The client area in twips, handed to setUpDialog.
constexpr int ClientWidth = 6615;  // twips
constexpr int ClientHeight = 2565; // twips
// At left 4080 and top 0 the calendar starts left of the buttons' 4320 and above cmdAdd (120 to
// 495) and cmdCancel (600 to 975), so it hides both when it shows.
constexpr int CalendarLeft = 4080; // twips; it covers the two buttons
constexpr int CalendarTop = 0;

} // namespace

LendingDialog::LendingDialog(Kind kind, const MediaRecord& title, const ProgramFolder& folder,
                             PlatformServices& services, Texts& texts, QWidget* parent,
                             LayoutSettings* layout)
    : QDialog(parent), m_kind(kind), m_folder(folder), m_services(services), m_texts(texts),
      m_layout(layout)
{
    const bool lend = kind == Kind::Lend;
    setObjectName(lend ? QStringLiteral("frmPujceni") : QStringLiteral("frmReserve"));
    // Key 113 or 115 is the caption's entry in the language file; each row's own key is in its
    // table.
    setLanguageKey(this, lend ? 113 : 115);
    setWindowTitle(lend ? QStringLiteral("  Půjčení titulu...")
                        : QStringLiteral("  Rezervování titulu..."));
    setUpDialog(this, ClientWidth, ClientHeight);

    buildControls();

    // Start-up: buttons shown and calendar hidden before the language is applied.
    m_add->show();
    m_cancel->show();
    m_calendar->hide();
    // Runs after the show and hide calls, so relabelling sees the start-up state of the buttons
    // and the calendar.
    relabelWindow(this, m_texts, m_services);
    AccessibleNames::nameControls(
        this, {{QStringLiteral("imgBut(5)"), texts.text(TextKey::CalendarButtonName),
                QStringLiteral("txtPujceno")},
               {QStringLiteral("imgBut(6)"), texts.text(TextKey::ClientBookButtonName),
                QStringLiteral("txtPkomu")},
               {QStringLiteral("mwCal"), texts.text(TextKey::CalendarName)},
               // The calendar inside the frame, and the month grid in it that takes the focus.
               {QStringLiteral("monthCalendar"), texts.text(TextKey::CalendarName)},
               {QStringLiteral("qt_calendar_calendarview"), texts.text(TextKey::CalendarName)}});
    AccessKeys::install(this);

    // The input fields start empty even for a title that is already lent or reserved.
    m_number->setText(title.text(MediaField::number));
    m_title->setText(title.text(MediaField::title));
    m_album->setText(title.text(MediaField::album));
    m_year->setText(title.text(MediaField::year));
}

LendingDialog::~LendingDialog() = default;

// Every control is created by name from the tables and then looked up by that name, so a renamed
// row must be renamed in the lookups below as well.
void LendingDialog::buildControls()
{
    NamedControls controls;
    build(this, TitleBlock, m_services, controls);
    if (m_kind == Kind::Lend)
        build(this, LendRows, m_services, controls);
    else
        build(this, ReserveRows, m_services, controls);
    build(this, Closing, m_services, controls);

    const auto label = [&controls](const char16_t* name) { return controls.find<QLabel>(name); };
    const auto field = [&controls](const char16_t* name) { return controls.find<QLineEdit>(name); };
    const auto image = [&controls](const char16_t* name) {
        return controls.find<ImageButton>(name);
    };
    m_number = label(u"lblID");
    m_title = label(u"lblLab(2)");
    m_album = label(u"lblLab(4)");
    m_year = label(u"lblLab(6)");
    m_date = field(u"txtPujceno");
    // A reservation builds no txtPjakdlouho, which is why entry() tests m_until before it reads
    // it.
    m_until = field(u"txtPjakdlouho");
    m_clientId = field(u"txtPid");
    m_to = field(u"txtPkomu");
    m_contact = field(u"txtPkontakt");
    m_calendarButton = image(u"imgBut(5)");
    m_clientButton = image(u"imgBut(6)");
    m_add = controls.find<QPushButton>(u"cmdAdd");
    m_cancel = controls.find<QPushButton>(u"cmdCancel");

    // Created last so that, once shown, it lies above the buttons it covers.
    m_calendar = new MonthCalendar(this);
    m_calendar->setObjectName(QStringLiteral("mwCal"));
    m_calendar->move(px(CalendarLeft), px(CalendarTop));
    m_calendar->hide();

    // Accept only closes the dialog; the caller reads entry() afterwards.
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_calendarButton, &ImageButton::clicked, this, &LendingDialog::toggleCalendar);
    connect(m_clientButton, &ImageButton::clicked, this, &LendingDialog::pickClient);
    connect(m_calendar, &MonthCalendar::dayClicked, this, &LendingDialog::datePicked);
    // Focus goes back to the calendar button before the toggle, so it does not stay on a widget
    // that is about to be hidden; the toggle then shows the buttons again. A close request while
    // the calendar is hidden does nothing.
    connect(m_calendar, &MonthCalendar::closeRequested, this, [this] {
        if (m_calendar->isVisible()) {
            m_calendarButton->setFocus(Qt::OtherFocusReason);
            toggleCalendar();
        }
    });
}

// Fields in the order date, until, client ID, recipient, contact; until is an empty string for a
// reservation.
LendingEntry LendingDialog::entry() const
{
    return {m_date->text(), m_until ? m_until->text() : QString(), m_clientId->text(), m_to->text(),
            m_contact->text()};
}

// Each call flips the state. For example, hidden calendar: show is true, so the calendar appears
// and is raised, and cmdAdd and cmdCancel are hidden. The next call does the reverse. The move
// puts the calendar back in place each time.
void LendingDialog::toggleCalendar()
{
    m_calendar->move(px(CalendarLeft), px(CalendarTop));
    const bool show = m_calendar->isHidden();
    m_calendar->setVisible(show);
    if (show)
        m_calendar->raise();
    m_add->setVisible(!show);
    m_cancel->setVisible(!show);
    // Space on the button Tab reached: the days are chosen by keyboard, so they get it.
    if (show && m_calendarButton->hasFocus())
        m_calendar->setFocus(Qt::OtherFocusReason);
}

void LendingDialog::datePicked(const QString& dayText)
{
    // The day text is taken exactly as the calendar sends it, with no checking.
    m_date->setText(dayText);
    m_add->show();
    m_cancel->show();
    m_calendar->hide();
    (m_kind == Kind::Lend ? m_until : m_clientId)->setFocus(Qt::OtherFocusReason);
}

// The target code tells the client book which dialog asked. The result is used only when it comes
// back with the same target, so a pick made for the other kind of dialog is dropped. ID, name and
// contact are overwritten together.
void LendingDialog::pickClient()
{
    const qint16 target =
        m_kind == Kind::Lend ? mMain::LendDialogClient : mMain::ReserveDialogClient;
    const std::optional<PickedClient> client =
        ClientBookWindow::pickClient(this, m_folder, m_services, m_texts, target, m_layout);
    if (client && client->target == target) {
        m_clientId->setText(client->id);
        m_to->setText(client->name);
        m_contact->setText(client->contact);
    }
    // Called whether or not a client was taken.
    m_clientButton->showNormal();
}
