#include "ui/form_controls.h"

#include "lang/relabel.h"
#include "platform/access_keys.h"
#include "platform/focus_frame.h"
#include "platform/twips.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>

namespace {

// Captions stand light grey on the forms' dark face.
QColor captionColour()
{
    return QColor(0xE0, 0xE0, 0xE0);
}

// "imgBut(3)" is member 3 of the control array imgBut; -1 for a name outside an array.
int arrayIndex(QStringView name)
{
    const qsizetype open = name.indexOf(u'(');
    if (open < 0 || !name.endsWith(u')'))
        return -1;
    bool ok = false;
    const int index = name.sliced(open + 1, name.size() - open - 2).toInt(&ok);
    return ok ? index : -1;
}

} // namespace

namespace FormControls {

void setLanguageKey(QObject* object, int key)
{
    object->setProperty(LanguageKey::TagProperty, QString::number(key));
}

void setColours(QWidget* widget, QPalette::ColorRole backgroundRole, const QColor& background,
                QPalette::ColorRole textRole, const QColor& foreground)
{
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole, background);
    palette.setColor(textRole, foreground);
    widget->setPalette(palette);
}

void makeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void fillWithFieldColour(QWidget* widget, const QColor& textColour)
{
    widget->setAutoFillBackground(true);
    setColours(widget, QPalette::Window, SystemColour::inactiveBorder(), QPalette::WindowText,
               textColour);
}

void setUpDialog(QDialog* dialog, int widthTwips, int heightTwips)
{
    dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->setFixedSize(px(widthTwips), px(heightTwips));
    dialog->setAutoFillBackground(true);
    setColours(dialog, QPalette::Window, SystemColour::darkShadow3D(), QPalette::WindowText,
               captionColour());
    QFont font = dialog->font();
    font.setPointSizeF(8.25);
    dialog->setFont(font);
}

QLabel* makeCaption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, captionColour());
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    return label;
}

QLineEdit* makeEntryField(QWidget* parent, const QString& text)
{
    auto* field = new QLineEdit(text, parent);
    field->setFrame(false);
    // Qt would cut text at 32767 characters; the records have no such limit.
    field->setMaxLength(std::numeric_limits<int>::max());
    setColours(field, QPalette::Base, SystemColour::inactiveBorder(), QPalette::Text,
               SystemColour::buttonText());
    FocusFrame::install(field);
    return field;
}

QPlainTextEdit* makeNoteField(QWidget* parent)
{
    auto* note = new QPlainTextEdit(parent);
    note->setFrameShape(QFrame::NoFrame);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note->setTabChangesFocus(true);
    setColours(note, QPalette::Base, SystemColour::inactiveBorder(), QPalette::Text,
               SystemColour::buttonText());
    FocusFrame::install(note);
    return note;
}

QPushButton* makeButton(QWidget* parent, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    setColours(button, QPalette::Button, SystemColour::inactiveBorder(), QPalette::ButtonText,
               SystemColour::buttonText());
    return button;
}

void NamedControls::add(QWidget* control, const QString& name, const QRect& geometry, int key)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
    if (key != 0)
        setLanguageKey(control, key);
    if (const int index = arrayIndex(name); index >= 0)
        control->setProperty(LanguageKey::IndexProperty, index);
    m_byName.insert(name, control);
    if (auto* label = qobject_cast<QLabel*>(control))
        m_labels.append(label);
}

void NamedControls::setBuddyLater(QLabel* caption, const QString& fieldName)
{
    m_buddies.append({caption, fieldName});
}

void NamedControls::linkBuddies() const
{
    for (const auto& [caption, fieldName] : m_buddies)
        caption->setBuddy(m_byName.value(fieldName));
    for (QLabel* label : m_labels)
        AccessKeys::dropMarkersWithoutBuddy(label);
}

} // namespace FormControls
