/*
 * Builds the forms' widgets from tables of ControlRow entries and gives them one shared look.
 * build() walks the rows in order, makeControl() turns each row's kind into a styled widget, and
 * NamedControls records each widget by object name and in order. It also stores the language key
 * and any array index as properties. Captions that lead to a field are only queued during the
 * build; linkBuddies() joins them at the end, because a field may come later in the table. The
 * remaining helpers set palettes, fonts and the dialog frame, and convert note text between CR LF
 * and the plain newlines a QPlainTextEdit shows.
 */
#include "ui/form_controls.h"

#include "lang/language_keys.h"
#include "widgets/access_keys.h"
#include "widgets/digit_key_filter.h"
#include "widgets/focus_frame.h"
#include "widgets/image_button.h"
#include "widgets/twips.h"

#include <QCheckBox>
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

// Darker than captionColour, so a DimCaption stands back from the ordinary captions.
const QColor DimCaptionColour(0xC0, 0xC0, 0xC0);

// "imgBut(3)" is member 3 of the control array imgBut; -1 for a name outside an array.
int arrayIndex(QStringView name)
{
    // For "imgBut(3)", open is 6 and the slice starts at 7 with length 9 - 6 - 2 = 1, giving "3".
    const qsizetype open = name.indexOf(u'(');
    if (open < 0 || !name.endsWith(u')'))
        return -1;
    // A non-numeric inside such as "a(x)" fails toInt and gives -1; "a()" slices an empty string,
    // which fails the same way.
    bool ok = false;
    const int index = name.sliced(open + 1, name.size() - open - 2).toInt(&ok);
    return ok ? index : -1;
}

// Rows keep their texts as char16_t literals; a null pointer becomes an empty QString instead of
// being read.
QString text(const char16_t* literal)
{
    return literal ? QString::fromUtf16(literal) : QString();
}

} // namespace

namespace FormControls {

QString arrayName(QStringView base, int index)
{
    // arrayName(u"imgBut", 3) gives "imgBut(3)", the same form arrayIndex reads back.
    return base.toString() + u'(' + QString::number(index) + u')';
}

void setLanguageKey(QObject* object, int key)
{
    // Stored as a string property, so key 12 is kept as "12".
    object->setProperty(LanguageKey::TagProperty, QString::number(key));
}

void setColours(QWidget* widget, QPalette::ColorRole backgroundRole, const QColor& background,
                QPalette::ColorRole textRole, const QColor& foreground)
{
    // Works on a copy of the widget's palette, so roles not named here keep their current values.
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole, background);
    palette.setColor(textRole, foreground);
    widget->setPalette(palette);
}

void paintBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill, the Window colour set above would not be painted behind a child widget.
    widget->setAutoFillBackground(true);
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
    // CustomizeWindowHint turns off the default decorations, so only the title bar and close
    // button listed here appear.
    dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    // The twip sizes go through px() and are then fixed, so the user cannot resize the dialog.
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
    // Text kept off the left edge, as the fields of the forms have it.
    field->setTextMargins(1, 0, 0, 0);
    // Qt would cut text at 32767 characters; the records have no such limit.
    field->setMaxLength(std::numeric_limits<int>::max());
    // A line edit paints its editing area with the Base and Text roles, unlike the Window roles
    // used for labels.
    setColours(field, QPalette::Base, SystemColour::inactiveBorder(), QPalette::Text,
               SystemColour::buttonText());
    FocusFrame::install(field);
    return field;
}

QPlainTextEdit* makeNoteField(QWidget* parent)
{
    auto* note = new QPlainTextEdit(parent);
    note->setFrameShape(QFrame::NoFrame);
    // With the scroll bar always shown, the text width stays the same when the note grows past its
    // height.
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

QString noteForField(QStringView stored)
{
    // CR LF is replaced before a lone CR; otherwise its CR would become a second line break. For
    // example, "a\r\nb\rc" gives "a\nb\nc".
    QString shown = stored.toString();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString noteForRecord(const QPlainTextEdit* note)
{
    // Every line break becomes CR LF, so "a\nb" is stored as "a\r\nb". A stored lone CR therefore
    // comes back as CR LF after a round trip through the field.
    QString stored = note->toPlainText();
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

namespace {

QWidget* makeControl(QWidget* parent, const ControlRow& row, PlatformServices& services,
                     const CustomFactory& custom)
{
    // Returns null only for a Custom row with no factory or whose factory returns null, or for a
    // value outside the enum; build() skips such rows.
    switch (row.kind) {
    case Kind::Caption:
    case Kind::LeftCaption:
    case Kind::DimCaption: {
        QLabel* label = makeCaption(parent, text(row.text));
        // LeftCaption and DimCaption both switch to left alignment; only DimCaption also gets the
        // darker colour.
        if (row.kind != Kind::Caption)
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (row.kind == Kind::DimCaption) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, DimCaptionColour);
            label->setPalette(palette);
        }
        return label;
    }
    case Kind::Text:
    case Kind::BoldText:
    case Kind::Digits:
    case Kind::BoldDigits:
    case Kind::Length: {
        QLineEdit* field = makeEntryField(parent, text(row.text));
        if (row.kind == Kind::BoldText || row.kind == Kind::BoldDigits)
            makeBold(field);
        // Digits and BoldDigits use the filter's default mode; Length uses the mode that also lets
        // its decimal character through.
        if (row.kind == Kind::Digits || row.kind == Kind::BoldDigits)
            DigitKeyFilter::install(field, services);
        else if (row.kind == Kind::Length)
            DigitKeyFilter::install(field, services, DigitKeyFilter::Mode::Length);
        return field;
    }
    case Kind::Check: {
        auto* check = new QCheckBox(text(row.text), parent);
        fillWithFieldColour(check, SystemColour::buttonText());
        // The check box gets the Window and WindowText roles from fillWithFieldColour, and Base
        // and Text as well, as the entry fields have them.
        setColours(check, QPalette::Base, SystemColour::inactiveBorder(), QPalette::Text,
                   SystemColour::buttonText());
        // The greyed third state is set by code only; a click leaves it for good, as a
        // two-state box does.
        QObject::connect(check, &QCheckBox::stateChanged, check, [check](int state) {
            if (state != Qt::PartiallyChecked)
                check->setTristate(false);
        });
        return check;
    }
    case Kind::Note:
        return makeNoteField(parent);
    case Kind::Button:
        return makeButton(parent, text(row.text));
    case Kind::Number: {
        // Starts from makeCaption to get the caption colour, then becomes left-aligned and bold.
        QLabel* label = makeCaption(parent, text(row.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        makeBold(label);
        return label;
    }
    case Kind::Value: {
        auto* label = new QLabel(text(row.text), parent);
        // A record's "&" is text, not an access key.
        label->setTextFormat(Qt::PlainText);
        fillWithFieldColour(label, SystemColour::buttonText());
        return label;
    }
    case Kind::Figure: {
        // Unlike Value, the text format stays at the label's default.
        auto* label = new QLabel(text(row.text), parent);
        fillWithFieldColour(label, SystemColour::buttonText());
        return label;
    }
    case Kind::Picture: {
        auto* button = new ImageButton(parent);
        // No tag of its own: as an array member, its tooltip key is its index alone.
        button->setImageKey(text(row.text));
        return button;
    }
    case Kind::Custom:
        // A Custom row with no factory gives null, and build() then skips the row.
        return custom ? custom(parent, row) : nullptr;
    }
    return nullptr;
}

} // namespace

void build(QWidget* parent, std::span<const ControlRow> rows, PlatformServices& services,
           NamedControls& controls, const CustomFactory& custom)
{
    // Rows are made and added strictly in table order. NamedControls::all() and the creation order
    // of the children follow it, and Qt takes that creation order as the default Tab order.
    for (const ControlRow& row : rows) {
        QWidget* control = makeControl(parent, row, services, custom);
        if (!control)
            continue;
        // Only a label can take a buddy; a buddy on any other kind of row is ignored.
        if (row.buddy) {
            if (auto* label = qobject_cast<QLabel*>(control))
                controls.setBuddyLater(label, text(row.buddy));
        }
        // The queued buddy is held by name, not by widget, so it does not matter that this row is
        // added after it is queued.
        controls.add(control, text(row.name), twipsRect(row.left, row.top, row.width, row.height),
                     row.key);
    }
    // Called once every row exists, so a caption may name a field from a later row.
    controls.linkBuddies();
}

void NamedControls::add(QWidget* control, const QString& name, const QRect& geometry, int key)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
    // Key 0 means none, so no tag property is set at all, rather than one holding "0".
    if (key != 0)
        setLanguageKey(control, key);
    // "imgBut(3)" gets index property 3; a plain name such as "txtCols" gets none.
    if (const int index = arrayIndex(name); index >= 0)
        control->setProperty(LanguageKey::IndexProperty, index);
    // A duplicate name replaces the earlier entry in the lookup, but both controls stay in the
    // order list.
    m_byName.insert(name, control);
    m_order.append(control);
    // Labels are listed separately so that linkBuddies() can check each one, whatever kind of row
    // made it.
    if (auto* label = qobject_cast<QLabel*>(control))
        m_labels.append(label);
}

void NamedControls::setBuddyLater(QLabel* caption, const QString& fieldName)
{
    m_buddies.append({caption, fieldName});
}

void NamedControls::linkBuddies() const
{
    for (const auto& [caption, fieldName] : m_buddies) {
        // A buddy name that matches no control leaves the caption unlinked, and the marker check
        // below then applies to it.
        if (QWidget* field = m_byName.value(fieldName))
            caption->setBuddy(field);
    }
    // Runs after every buddy is set, so only captions that really have no field lose their
    // markers.
    for (QLabel* label : m_labels)
        AccessKeys::dropMarkersWithoutBuddy(label);
}

} // namespace FormControls
