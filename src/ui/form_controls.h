#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>
#include <span>

class PlatformServices;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The one way the windows build their controls: each window keeps a table of control rows
// (name, kind, place in twips, text, language key, the field a caption leads to) and hands
// it to build(), which makes the widgets alike in every form, in the table's order (which
// is also the Tab order and the order re-labelling walks), and carries their language keys
// where re-labelling looks for them.
namespace FormControls {

enum class Kind
{
    Caption,     // right-aligned caption in the caption colour
    LeftCaption, // the same, read from the left (the note's caption, a unit)
    DimCaption,  // left-aligned, in a darker grey
    Text,        // borderless single-line field
    BoldText,
    Digits, // digits only
    BoldDigits,
    Length,  // digits and the keypad's decimal character
    Check,   // check box on the field colour
    Note,    // borderless multi-line field
    Button,  // push button that is never the default
    Number,  // bold left-aligned label showing a record's number
    Value,   // a record's text shown as it is, on the field colour
    Figure,  // a counter on the field colour
    Picture, // picture button; the row's text is its image key
    Custom,  // made by the window's own factory
};

struct ControlRow
{
    const char16_t* name;
    Kind kind;
    int left, top, width, height;    // twips
    const char16_t* text = u"";      // caption, field text or image key
    int key = 0;                     // language key; 0: none
    const char16_t* buddy = nullptr; // the field a caption's access key leads to
};

// The controls a form built from its table, found by object name.
class NamedControls final
{
public:
    // Names and places the control and gives it its language key (0: none) and, as a
    // member of a control array such as "imgBut(3)", its index.
    void add(QWidget* control, const QString& name, const QRect& geometry, int key);
    // A caption's access key may lead to a field that comes later in the table, so captions
    // are linked to their fields once the whole table is built.
    void setBuddyLater(QLabel* caption, const QString& fieldName);
    // Links the captions to their fields; a caption left without one shows no markers.
    void linkBuddies() const;

    template <typename T> T* find(QStringView name) const
    {
        return qobject_cast<T*>(m_byName.value(name.toString()));
    }
    // Every control, in the order added.
    const QList<QWidget*>& all() const { return m_order; }

private:
    QHash<QString, QWidget*> m_byName;
    QList<QWidget*> m_order;
    QList<QPair<QLabel*, QString>> m_buddies;
    QList<QLabel*> m_labels;
};

using CustomFactory = std::function<QWidget*(QWidget* parent, const ControlRow& row)>;

// Builds the rows into parent, adding to controls. Digit fields filter their keys with a
// beep through services.
void build(QWidget* parent, std::span<const ControlRow> rows, PlatformServices& services,
           NamedControls& controls, const CustomFactory& custom = {});

// "imgBut(3)" for member 3 of the control array imgBut.
QString arrayName(QStringView base, int index);

// The language key re-labelling reads from a window or control (the tag property).
void setLanguageKey(QObject* object, int key);

void setColours(QWidget* widget, QPalette::ColorRole backgroundRole, const QColor& background,
                QPalette::ColorRole textRole, const QColor& foreground);
// A flat panel in one colour.
void paintBackground(QWidget* widget, const QColor& colour);
void makeBold(QWidget* widget);
// Fills the widget with the entry fields' colour, so that a figure or a check box reads
// as part of the form's data rather than as a caption.
void fillWithFieldColour(QWidget* widget, const QColor& textColour);

// The frame the dialogs share: a fixed-size modal tool window with a close box only, the
// dark face with light captions and the 8-point font the twip sizes were made for.
void setUpDialog(QDialog* dialog, int widthTwips, int heightTwips);

// A right-aligned caption in the caption colour, on whatever lies behind it.
QLabel* makeCaption(QWidget* parent, const QString& text);
// A borderless single-line field on the field colour, framed while it has the focus.
QLineEdit* makeEntryField(QWidget* parent, const QString& text = QString());
// A borderless multi-line field on the field colour, framed while it has the focus; Tab
// leaves it, as in the other fields.
QPlainTextEdit* makeNoteField(QWidget* parent);
// A button in the system colours that is never the default: Enter in a field must not
// press it, the forms give Enter its meaning themselves.
QPushButton* makeButton(QWidget* parent, const QString& text);

// A multi-line field keeps its line breaks as the files do, CR LF; these convert between
// that and what the field shows.
QString noteForField(QStringView stored);
QString noteForRecord(const QPlainTextEdit* note);

} // namespace FormControls
