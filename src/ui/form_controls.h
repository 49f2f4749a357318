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

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The pieces the windows build their controls from, so that every form paints its fields,
// captions and buttons alike and carries its language keys where re-labelling looks for
// them. Each window keeps its own table of controls; these only turn a row into a widget.
namespace FormControls {

// The language key re-labelling reads from a window or control (the tag property).
void setLanguageKey(QObject* object, int key);

void setColours(QWidget* widget, QPalette::ColorRole backgroundRole, const QColor& background,
                QPalette::ColorRole textRole, const QColor& foreground);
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

// The controls a form built from its table, found by object name. A caption's access key
// may lead to a field that comes later in the table, so captions are linked to their
// fields once the whole table is built.
class NamedControls final
{
public:
    // Names and places the control and gives it its language key (0: none) and, as a
    // member of a control array, its index.
    void add(QWidget* control, const QString& name, const QRect& geometry, int key);
    // The caption's access key will lead to the field of this name.
    void setBuddyLater(QLabel* caption, const QString& fieldName);
    // Links the captions to their fields; a caption left without one shows no markers.
    void linkBuddies() const;

    template <typename T> T* find(QStringView name) const
    {
        return qobject_cast<T*>(m_byName.value(name.toString()));
    }

private:
    QHash<QString, QWidget*> m_byName;
    QList<QPair<QLabel*, QString>> m_buddies;
    QList<QLabel*> m_labels;
};

} // namespace FormControls
