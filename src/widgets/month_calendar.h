#pragma once

#include <QFrame>

class QCalendarWidget;

// A month calendar of fixed size (2325 x 2310 twips) that hands the clicked day over as
// text in the user's short date form, never as a date to compute with. Return, Enter and
// Space take the chosen day as a click does; Esc asks its owner to close it.
class MonthCalendar final : public QFrame
{
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    // The text a click on this day yields: the short date form with a four-digit year,
    // as the catalogue's dates are written, whatever the locale's own year length.
    static QString dayText(QDate day);
    // A date format with "yy" widened to "yyyy"; "yyyy" and quoted text stay.
    static QString fourDigitYears(const QString& format);
    // The calendar inside the frame, made the first time it is shown or asked for.
    QCalendarWidget* calendar();
    void setVisible(bool visible) override;

signals:
    void dayClicked(const QString& dayText);
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Month and day names follow the widget's locale, which a window takes from the
    // program's language; the day names' length is chosen again when it changes.
    void changeEvent(QEvent* event) override;

private:
    void fitDayNames();

    QCalendarWidget* m_calendar = nullptr;
};
