#include "widgets/month_calendar.h"

#include "widgets/twips.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QVBoxLayout>

namespace {
constexpr int WidthTwips = 2325;
constexpr int HeightTwips = 2310;

// Czech "po", "út" fit a seventh of the calendar; English "Mon", "Wed" do not, and elided
// names are worse than single letters.
bool shortNamesFit(const QFont& font, const QLocale& locale, int width)
{
    const QFontMetrics metrics(font);
    const int room = width / 7 - 4;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        if (metrics.horizontalAdvance(locale.dayName(day, QLocale::ShortFormat)) > room)
            return false;
    return true;
}

} // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFixedSize(px(WidthTwips), px(HeightTwips));
}

QCalendarWidget* MonthCalendar::calendar()
{
    if (m_calendar)
        return m_calendar;
    // Made when first shown: a month calendar was a twelfth of the program's start, and
    // most sessions never open one.
    m_calendar = new QCalendarWidget(this);
    // Found by this name to be named too: a screen reader reaches it as a table of its own.
    m_calendar->setObjectName(QStringLiteral("monthCalendar"));

    // The month has to fit the small fixed frame: at 8 points the first column falls off,
    // so 7 points, no week numbers and day names that fit.
    QFont small = font();
    small.setPointSize(7);
    m_calendar->setFont(small);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    fitDayNames();
    m_calendar->setGridVisible(false);
    m_calendar->setSelectedDate(QDate::currentDate());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    layout->setSpacing(0);
    layout->addWidget(m_calendar);

    // The keyboard focus, and with it the frame's name, goes to the month grid. Its window
    // named the frame; the calendar and the grid made since take that name (a later
    // naming finds them by their own names).
    setFocusProxy(m_calendar);
    m_calendar->setAccessibleName(accessibleName());
    connect(m_calendar, &QCalendarWidget::clicked, this,
            [this](QDate day) { emit dayClicked(dayText(day)); });
    if (auto* grid =
            m_calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))) {
        grid->setAccessibleName(accessibleName());
        grid->installEventFilter(this);
    }
    if (isVisible())
        m_calendar->show();
    return m_calendar;
}

void MonthCalendar::setVisible(bool visible)
{
    if (visible)
        calendar();
    QFrame::setVisible(visible);
}

void MonthCalendar::showEvent(QShowEvent* event)
{
    // Shown with its window without being shown itself.
    calendar();
    QFrame::showEvent(event);
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QFrame::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        emit dayClicked(dayText(m_calendar->selectedDate()));
        return true;
    case Qt::Key_Escape:
        emit closeRequested();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void MonthCalendar::fitDayNames()
{
    if (!m_calendar)
        return;
    m_calendar->setHorizontalHeaderFormat(
        shortNamesFit(m_calendar->font(), m_calendar->locale(), width())
            ? QCalendarWidget::ShortDayNames
            : QCalendarWidget::SingleLetterDayNames);
}

void MonthCalendar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        fitDayNames();
}

QString MonthCalendar::dayText(QDate day)
{
    const QLocale locale;
    return locale.toString(day, fourDigitYears(locale.dateFormat(QLocale::ShortFormat)));
}

QString MonthCalendar::fourDigitYears(const QString& format)
{
    // "yy" alone is a two-digit year; longer runs of y and quoted text stay as they are.
    QString result;
    result.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (!quoted && c == u'y' && i + run < format.size() && format[i + run] == u'y')
            ++run;
        if (!quoted && c == u'y' && run == 2)
            result += QStringLiteral("yyyy");
        else
            result += format.sliced(i, run);
        i += run;
    }
    return result;
}
