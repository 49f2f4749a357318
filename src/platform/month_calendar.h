#pragma once

#include <QFrame>

class QCalendarWidget;

// A month calendar of fixed size (2325 x 2310 twips) that hands the clicked day over as
// text in the user's short date form, never as a date to compute with.
class MonthCalendar final : public QFrame
{
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    // The text a click on this day yields.
    static QString dayText(QDate day);
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    void dayClicked(const QString& dayText);

private:
    QCalendarWidget* m_calendar;
};
