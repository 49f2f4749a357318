#pragma once

#include "store/media_record.h"

#include <QWidget>
#include <array>

class ImageButton;
class MonthCalendar;
class PickLists;
class PlatformServices;
class ProgramFolder;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

// picRight: the selected title's fields 2 to 22 in editable fields, with the five pick
// lists, the month calendar for the two dates, the buttons that open the client book and
// "Potvrdit změny". It only shows and collects: a title changes through Change alone. When
// it is shorter than its design height, a scroll bar moves the fields up and down.
class DetailPanel final : public QWidget
{
    Q_OBJECT

public:
    DetailPanel(PlatformServices& services, QWidget* parent);
    ~DetailPanel() override;

    // Fields 2 to 22 of the record; the number is not shown.
    void showTitle(const TextRecord& record);
    // The panel's text for a field: subtitles "0", "1" or "2"; a note's line breaks as the
    // files keep them, CR LF; nothing for the number.
    QString text(MediaField field) const;
    void setText(MediaField field, const QString& text);
    // Every field as the panel holds it, the number left empty.
    MediaRecord enteredTitle() const;

    // The caption after the length field ("min."), as the language file left it.
    QString unitText() const;

    void hidePopups();
    void loadPickLists(const ProgramFolder& folder);
    PickLists& pickLists() const { return *m_pickLists; }

signals:
    void changeRequested();
    // A client book button was clicked; pickTarget names the field group to fill.
    void clientBookRequested(qint16 pickTarget);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Field
    {
        QLineEdit* line = nullptr;
        QPlainTextEdit* note = nullptr;
        QCheckBox* check = nullptr;
    };

    void layOut();
    void scrollTo(int value);
    void toggleCalendar(int buttonIndex);
    void dayClicked(const QString& dayText);

    QWidget* m_inner = nullptr; // picRmain
    QLabel* m_unit = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    std::array<Field, MediaRecord::FieldCount> m_fields{};
    std::array<ImageButton*, 9> m_buttons{}; // imgBut(0) to imgBut(8)
    MonthCalendar* m_calendar = nullptr;
    PickLists* m_pickLists = nullptr;
    // The date field a clicked day goes to (mMain::PickTarget), set by the button that
    // showed the calendar and cleared by a client book button.
    qint16 m_pickTarget = 0;
};
