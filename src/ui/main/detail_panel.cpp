/*
 * Builds the right-hand title panel and moves text between it and a record. The constructor builds
 * every control from row tables into one inner widget. It then stores each title field's line
 * edit, note or check box in m_fields by field index and wires up the pick lists, the two calendar
 * buttons and the two client book buttons. showTitle and setText write a record's texts into
 * whichever control a field has, and text and enteredTitle read them back. On each resize, layOut
 * decides whether the inner widget fits or needs the scroll bar. m_pickTarget is set by whichever
 * button last opened the calendar or the client book; dayClicked and the calendar's close handler
 * then read it.
 */
#include "ui/main/detail_panel.h"

#include "services/pick_target.h"
#include "ui/form_controls.h"
#include "ui/pick_lists.h"
#include "ui/title_fields.h"
#include "widgets/image_button.h"
#include "widgets/month_calendar.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace FormControls;

namespace {

constexpr int PanelWidth = 3735;  // picRight
constexpr int InnerHeight = 7545; // picRmain's design height
constexpr int InnerWidth = 3480;  // beside the scroll bar
constexpr int FullWidth = 3700;   // without the scroll bar
constexpr int Inset = 20;
constexpr int ScrollBarWidth = 255;
constexpr int CalendarLeft = 1080;
constexpr int CalendarAboveField = 2340;

// Positions used by TitleFields to lay out both field groups. The pick lists below reuse fieldLeft
// and wideField, so each list lines up under its field.
const TitleFields::Geometry PanelGeometry{
    .captionLeft = 120,
    .captionWidth = 1095,
    .fieldLeft = 1320,
    .wideField = 2055,
    .narrowField = 1760,
    .buttonLeft = 3120,
    .sideCaption = Kind::LeftCaption,
    .noteCaption = QRect(120, 2880, 3255, 255),
    .note = QRect(120, 3120, 3255, 1065),
    .unit = QRect(3120, 0, 375, 255),
};

// The single button row; it is found again by its name cmdSave after building, and its click is
// connected to changeRequested.
constexpr ControlRow ChangeButton[] = {
    {u"cmdSave", Kind::Button, 360, 6960, 2775, 375, u"Pot&vrdit změny", 66},
};

} // namespace

DetailPanel::DetailPanel(PlatformServices& services, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picRight"));
    setFixedWidth(px(PanelWidth));
    paintBackground(this, SystemColour::inactiveBorder());

    // Every field lives in m_inner, so scrolling only has to move this one widget; the panel
    // itself paints only the frame around it.
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("picRmain"));
    paintBackground(m_inner, SystemColour::darkShadow3D());

    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("fsbScroll"));
    m_scrollBar->setSingleStep(px(240));
    // Stays hidden until layOut finds the panel shorter than the design height.
    m_scrollBar->hide();

    // Every control built by the three calls below is registered here by name. All three builds
    // must run before any of the find calls that follow.
    NamedControls controls;
    build(m_inner, TitleFields::rows(TitleFields::Descriptive, PanelGeometry), services, controls);
    build(m_inner, TitleFields::rows(TitleFields::Lending, PanelGeometry), services, controls);
    build(m_inner, ChangeButton, services, controls);

    // Each field name is looked up as all three control types, and the slot keeps whatever each
    // find returns. Fields in neither table keep all three pointers null, so text() returns an
    // empty string for them and setText() does nothing.
    const auto collect = [&](std::span<const TitleFields::Field> fields) {
        for (const TitleFields::Field& field : fields) {
            Field& slot = m_fields[static_cast<size_t>(field.field)];
            const QStringView name(field.name);
            slot.line = controls.find<QLineEdit>(name);
            slot.note = controls.find<QPlainTextEdit>(name);
            slot.check = controls.find<QCheckBox>(name);
        }
    };
    collect(TitleFields::Descriptive);
    collect(TitleFields::Lending);
    // The buttons are named imgBut(0) to imgBut(8). The code below uses 0 to 4 for the pick lists,
    // 5 and 7 for the calendar and 6 and 8 for the client book.
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
        m_buttons[static_cast<size_t>(i)] = controls.find<ImageButton>(arrayName(u"imgBut", i));

    // The caption beside the length field; unitText() returns its text.
    m_unit = controls.find<QLabel>(u"lblLab(11)");

    // Created after the fields, on the same parent; toggleCalendar also raises it so it is drawn
    // over them.
    m_calendar = new MonthCalendar(m_inner);
    m_calendar->setObjectName(QStringLiteral("mvCal"));
    m_calendar->hide();

    const auto line = [this](MediaField field) {
        return m_fields[static_cast<size_t>(field)].line;
    };
    PickLists::Geometry lists;
    lists.fieldLeft = PanelGeometry.fieldLeft;
    lists.listWidth = PanelGeometry.wideField;
    lists.listHeight = 1785;
    // This order ties list i to button i and to the i-th entry of each of the three lists passed
    // to PickLists below.
    const MediaField pickFields[PickLists::Count] = {MediaField::medium, MediaField::format,
                                                     MediaField::genre, MediaField::language,
                                                     MediaField::quality};
    // Every list hangs just below its field.
    for (int i = 0; i < PickLists::Count; ++i)
        lists.shownTop[i] = TitleFields::top(pickFields[i]) + 240;
    QWidget* note = m_fields[static_cast<size_t>(MediaField::note)].note;
    // The third list follows the same order and names the field after each list's own field:
    // format after medium, and so on down to the note after quality.
    m_pickLists =
        new PickLists(m_inner, lists,
                      {line(MediaField::medium), line(MediaField::format), line(MediaField::genre),
                       line(MediaField::language), line(MediaField::quality)},
                      {m_buttons[0], m_buttons[1], m_buttons[2], m_buttons[3], m_buttons[4]},
                      {line(MediaField::format), line(MediaField::genre), line(MediaField::year),
                       line(MediaField::length), note});
    m_pickLists->hideOnFocusOf(
        {line(MediaField::title), line(MediaField::album), line(MediaField::mediaCount),
         line(MediaField::year), m_fields[static_cast<size_t>(MediaField::subtitles)].check, note,
         line(MediaField::lentDate), line(MediaField::lentUntil), line(MediaField::lentClientId),
         line(MediaField::lentTo), line(MediaField::lentContact)});
    // Length is not in the list above: the lists close when length loses focus rather than when it
    // gains it.
    m_pickLists->hideOnFocusLossOf({line(MediaField::length)});

    connect(controls.find<QPushButton>(u"cmdSave"), &QPushButton::clicked, this,
            &DetailPanel::changeRequested);
    connect(m_buttons[5], &ImageButton::clicked, this, [this] { toggleCalendar(5); });
    connect(m_buttons[7], &ImageButton::clicked, this, [this] { toggleCalendar(7); });
    // Setting a client target here means a later day click matches no date and dayClicked ignores
    // it. The signal carries the same target so LendingCommands knows which group of fields to
    // fill.
    connect(m_buttons[6], &ImageButton::clicked, this, [this] {
        m_pickTarget = mMain::PanelLendClient;
        emit clientBookRequested(mMain::PanelLendClient);
    });
    connect(m_buttons[8], &ImageButton::clicked, this, [this] {
        m_pickTarget = mMain::PanelReserveClient;
        emit clientBookRequested(mMain::PanelReserveClient);
    });
    connect(m_calendar, &MonthCalendar::dayClicked, this, &DetailPanel::dayClicked);
    // Focus goes back to the calendar button that opened the calendar. Any target other than the
    // lending date, including a client target, sends it to button 7.
    connect(m_calendar, &MonthCalendar::closeRequested, this, [this] {
        const bool lending = m_pickTarget == mMain::PanelLendDate;
        m_buttons[lending ? 5 : 7]->setFocus(Qt::OtherFocusReason);
        m_calendar->hide();
    });
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &DetailPanel::scrollTo);
}

DetailPanel::~DetailPanel() = default;

void DetailPanel::showTitle(const TextRecord& record)
{
    // Starts at 1: field 0 is the number, which the panel does not show.
    for (int field = 1; field < MediaRecord::FieldCount; ++field)
        setText(static_cast<MediaField>(field), record.fieldText(field));
}

QString DetailPanel::text(MediaField field) const
{
    // The pointers are checked in a fixed order (line, then check box, then note), and the first
    // one that is set decides how the text is read.
    const Field& slot = m_fields[static_cast<size_t>(field)];
    if (slot.line)
        return slot.line->text();
    if (slot.check)
        return TitleFields::subtitlesOf(slot.check);
    if (slot.note)
        return noteForRecord(slot.note);
    return QString();
}

void DetailPanel::setText(MediaField field, const QString& text)
{
    const Field& slot = m_fields[static_cast<size_t>(field)];
    if (slot.line) {
        slot.line->setText(text);
        // Moves the cursor to the start so that a text longer than the field shows its beginning
        // rather than its end.
        slot.line->setCursorPosition(0);
    } else if (slot.check) {
        TitleFields::showSubtitles(slot.check, text);
    } else if (slot.note) {
        // Notes are converted both ways: noteForField when writing to the editor here, and
        // noteForRecord in text(). enteredTitle therefore gets the record's form of the line
        // breaks.
        slot.note->setPlainText(noteForField(text));
    }
}

MediaRecord DetailPanel::enteredTitle() const
{
    MediaRecord record;
    // Field 0, the number, is never set, so it stays as a new MediaRecord leaves it.
    for (int field = 1; field < MediaRecord::FieldCount; ++field)
        record.setField(field, text(static_cast<MediaField>(field)));
    return record;
}

QString DetailPanel::unitText() const
{
    return m_unit->text();
}

void DetailPanel::hidePopups()
{
    m_pickLists->hideAll();
    m_calendar->hide();
}

void DetailPanel::loadPickLists(const ProgramFolder& folder)
{
    m_pickLists->loadAll(folder);
}

void DetailPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// The panel's height decides between two layouts. Example: if px(InnerHeight + Inset) were 520 and
// the panel 400 pixels high, the scroll range is 0 to 120 with a page step of 400. At value 120
// the inner widget's top moves to px(Inset) − 120, which brings its bottom into view.
void DetailPanel::layOut()
{
    const int visible = height();
    if (visible < px(InnerHeight)) {
        m_inner->setGeometry(px(Inset), px(Inset), px(InnerWidth), px(InnerHeight));
        m_scrollBar->setGeometry(px(InnerWidth), 0, px(ScrollBarWidth), visible);
        m_scrollBar->setRange(0, px(InnerHeight + Inset) - visible);
        m_scrollBar->setPageStep(visible);
        m_scrollBar->show();
        // Keep the fields where the scroll bar says they are.
        scrollTo(m_scrollBar->value());
    } else {
        m_inner->setGeometry(px(Inset), px(Inset), px(FullWidth), visible);
        // The bar is hidden before its value is reset. The valueChanged that setValue emits then
        // reaches scrollTo while the bar is hidden, so it does not move the inner widget away from
        // the geometry just set.
        m_scrollBar->hide();
        m_scrollBar->setValue(0);
    }
}

void DetailPanel::scrollTo(int value)
{
    // Ignored while the bar is hidden, so a value change then never shifts the fields.
    if (!m_scrollBar->isHidden())
        m_inner->move(px(Inset), px(Inset) - value);
}

void DetailPanel::toggleCalendar(int buttonIndex)
{
    // Button 5 means the lending date; any other index means the reservation date. The target is
    // set even when this click hides the calendar.
    const bool lending = buttonIndex == 5;
    m_pickTarget = lending ? mMain::PanelLendDate : mMain::PanelReserveDate;
    const QLineEdit* dateField =
        m_fields[static_cast<size_t>(lending ? MediaField::lentDate : MediaField::reservedDate)]
            .line;
    // The calendar is placed at a fixed distance above its date field, using the field's current
    // y, so it opens over the fields above that date.
    m_calendar->move(px(CalendarLeft), dateField->y() - px(CalendarAboveField));
    m_calendar->raise();
    m_calendar->setVisible(!m_calendar->isVisible());
    // Space on the button Tab reached: the days are chosen by keyboard, so they get it.
    if (m_calendar->isVisible() && m_buttons[buttonIndex]->hasFocus())
        m_calendar->setFocus(Qt::OtherFocusReason);
}

void DetailPanel::dayClicked(const QString& dayText)
{
    MediaField dateField;
    MediaField next;
    // Only the two date targets take a day. After a client book button has set a client target, a
    // click here changes nothing.
    if (m_pickTarget == mMain::PanelLendDate) {
        dateField = MediaField::lentDate;
        next = MediaField::lentUntil;
    } else if (m_pickTarget == mMain::PanelReserveDate) {
        dateField = MediaField::reservedDate;
        next = MediaField::reservedClientId;
    } else {
        return;
    }
    setText(dateField, dayText);
    m_calendar->hide();
    // Focus then moves to the field that follows the date: "lent until" for lending, the client ID
    // for a reservation.
    m_fields[static_cast<size_t>(next)].line->setFocus(Qt::OtherFocusReason);
}
