/*
 * Builds the add and edit title dialog from control tables. The descriptive title fields are laid
 * out by DialogGeometry, followed by the buttons and the ID label. The constructor then looks the
 * controls up by name and wires five pick lists to their fields. setRecord fills the controls from
 * a MediaRecord and keeps its stored note; enteredTitle reads them back into a new record and
 * returns the note unchanged unless the shown text was edited. Add or Edit accepts the dialog and
 * Close rejects it, while Esc and Enter are swallowed.
 */
#include "ui/dialogs/title_dialog.h"

#include "lang/message_texts.h"
#include "lang/texts.h"
#include "relabel/window_language.h"
#include "services/platform_services.h"
#include "ui/form_controls.h"
#include "ui/pick_lists.h"
#include "ui/title_fields.h"
#include "widgets/access_keys.h"
#include "widgets/accessible_names.h"
#include "widgets/image_button.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace FormControls;
using namespace Qt::StringLiterals;

namespace {

// fieldLeft and narrowField also set where the pick lists sit and how wide they are, so the lists
// line up under their fields.
const TitleFields::Geometry DialogGeometry{
    .captionLeft = 240,
    .captionWidth = 1695,
    .fieldLeft = 2040,
    .wideField = 2295,
    .narrowField = 1995,
    .buttonLeft = 4080,
    .sideCaption = Kind::DimCaption,
    .noteCaption = QRect(4560, 120, 3255, 255),
    .note = QRect(4560, 360, 3255, 2385),
    .unit = QRect(4080, 0, 375, 255),
};

// After the fields, in this order, which is also the Tab order.
constexpr ControlRow Buttons[] = {
    {u"cmdAdd", Kind::Button, 3120, 3120, 2055, 375, u"Přidat t&itul", 107},
    {u"cmdCancel", Kind::Button, 5400, 3120, 2055, 375, u"&Zavřít", 103},
    {u"lblLab(13)", Kind::Caption, 120, 3360, 255, 255, u"ID:"},
    {u"lblID", Kind::Number, 480, 3360, 2415, 255, u"0"},
};

constexpr int ClientWidth = 8070;  // twips
constexpr int ClientHeight = 3735; // twips
// Height of each pick list, in the same units as the geometry.
constexpr int ListHeight = 1785;

// What Edit mode changes of the add dialog.
constexpr const char16_t* EditCaption = u"  Upravit záznam titulu...";
constexpr int EditKey = 105;
constexpr const char16_t* EditButtonText = u"Upravit t&itul";
constexpr int EditButtonKey = 106;
constexpr const char16_t* AddCaption = u"  Přidat titul...";
constexpr int AddKey = 108;

} // namespace

TitleDialog::TitleDialog(Mode mode, const ProgramFolder& folder, PlatformServices& services,
                         Texts& texts, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_folder(folder), m_services(services), m_texts(texts)
{
    // In the constructor, Edit mode changes the object name, caption, language key and add
    // button's text and key; Add mode alone colours the medium field.
    const bool edit = mode == Mode::Edit;
    setObjectName(edit ? QStringLiteral("frmEdit") : QStringLiteral("frmNew"));
    setLanguageKey(this, edit ? EditKey : AddKey);
    setWindowTitle(QString::fromUtf16(edit ? EditCaption : AddCaption));
    setUpDialog(this, ClientWidth, ClientHeight);

    NamedControls controls;
    // The fields are built before the buttons, so they come first in tab order.
    build(this, TitleFields::rows(TitleFields::Descriptive, DialogGeometry), services, controls);
    build(this, Buttons, services, controls);

    // m_lines is indexed by MediaField. Fields without a line edit are skipped by setRecord and
    // enteredTitle.
    for (const TitleFields::Field& field : TitleFields::Descriptive) {
        m_lines[static_cast<size_t>(field.field)] = controls.find<QLineEdit>(field.name);
    }
    // A new title starts with one medium; setRecord overwrites this value.
    m_lines[static_cast<size_t>(MediaField::mediaCount)]->setText(QStringLiteral("1"));
    m_subtitles = controls.find<QCheckBox>(u"chkSubtitle");
    m_note = controls.find<QPlainTextEdit>(u"txtNote");
    m_number = controls.find<QLabel>(u"lblID");
    auto* add = controls.find<QPushButton>(u"cmdAdd");

    // The add dialog alone gives the medium field the active-border colour.
    if (!edit) {
        setColours(m_lines[static_cast<size_t>(MediaField::medium)], QPalette::Base,
                   SystemColour::activeBorder(), QPalette::Text, SystemColour::buttonText());
    } else {
        add->setText(QString::fromUtf16(EditButtonText));
        setLanguageKey(add, EditButtonKey);
    }
    connect(add, &QPushButton::clicked, this, &QDialog::accept);
    connect(controls.find<QPushButton>(u"cmdCancel"), &QPushButton::clicked, this,
            &QDialog::reject);

    PickLists::Geometry lists;
    lists.fieldLeft = DialogGeometry.fieldLeft;
    lists.listWidth = DialogGeometry.narrowField;
    lists.listHeight = ListHeight;
    // Medium, format and genre hang below their fields; the language list fills the dialog
    // down to its field and the quality list ends just above its field.
    const int shownTops[PickLists::Count] = {
        TitleFields::top(MediaField::medium) + 240, TitleFields::top(MediaField::format) + 240,
        TitleFields::top(MediaField::genre) + 240, 0, TitleFields::top(MediaField::quality) - 1800};
    // Quality worked through: the list's top is the field's top minus 1800, and its height is
    // 1785, so it ends 15 units above the field.
    std::copy(std::begin(shownTops), std::end(shownTops), lists.shownTop);
    const auto line = [this](MediaField field) { return m_lines[static_cast<size_t>(field)]; };
    QList<ImageButton*> buttons;
    // The buttons are looked up as imgBut(0) to imgBut(4), in the same order as the five fields
    // passed below.
    for (int i = 0; i < PickLists::Count; ++i)
        buttons.append(controls.find<ImageButton>(arrayName(u"imgBut", i)));
    // PickLists gets five target fields and their buttons in matching order, plus a further list
    // that pairs one more control with each pick list in that same order.
    m_pickLists =
        new PickLists(this, lists,
                      {line(MediaField::medium), line(MediaField::format), line(MediaField::genre),
                       line(MediaField::language), line(MediaField::quality)},
                      buttons,
                      {line(MediaField::format), line(MediaField::genre), line(MediaField::year),
                       line(MediaField::length), m_note});
    // Focus on any of these controls hides open pick lists.
    m_pickLists->hideOnFocusOf({line(MediaField::title), line(MediaField::album),
                                line(MediaField::mediaCount), line(MediaField::year),
                                line(MediaField::length), m_subtitles, m_note});

    // Loading.
    BusyPointer busy(m_services);
    // The lists are hidden first. The window is then relabelled for its language and the
    // accessible names are set, and only after that are the list contents loaded from the program
    // folder.
    m_pickLists->hideAll();
    relabelWindow(this, m_texts, m_services);
    nameControls();
    m_pickLists->loadAll(m_folder);
    AccessKeys::install(this);
}

TitleDialog::~TitleDialog() = default;

void TitleDialog::nameControls()
{
    const MessageTexts& texts = m_texts.messages();
    const QString fields[PickLists::Count] = {u"txtMedium"_s, u"txtFormat"_s, u"txtGenre"_s,
                                              u"txtLanguage"_s, u"txtKvalita"_s};
    QList<AccessibleNames::Name> names;
    for (int i = 0; i < PickLists::Count; ++i) {
        // Each button and list is named after the field it serves; index 4, for example, ties
        // imgBut(4) and lstData(4) to txtKvalita.
        names.append({u"imgBut(%1)"_s.arg(i), texts.text(TextKey::PickListButtonName), fields[i]});
        names.append({u"lstData(%1)"_s.arg(i), texts.text(TextKey::PickListName), fields[i]});
    }
    AccessibleNames::nameControls(this, names);
}

void TitleDialog::setNumber(const QString& number)
{
    m_number->setText(number);
}

QString TitleDialog::number() const
{
    return m_number->text();
}

// The record number goes to the ID label. The note is kept both as stored and as shown, so
// enteredNote can tell whether it was edited.
void TitleDialog::setRecord(const MediaRecord& record)
{
    setNumber(record.text(MediaField::number));
    for (int field = 0; field < MediaRecord::FieldCount; ++field) {
        if (QLineEdit* line = m_lines[static_cast<size_t>(field)])
            line->setText(record.fieldText(field));
    }
    TitleFields::showSubtitles(m_subtitles, record.value(MediaField::subtitles));
    m_storedNote = record.text(MediaField::note);
    m_shownNote = noteForField(m_storedNote);
    m_note->setPlainText(m_shownNote);
}

// An unedited note comes back exactly as stored, so passing it through noteForField and
// noteForRecord cannot alter it.
QString TitleDialog::enteredNote() const
{
    if (m_note->toPlainText() == m_shownNote)
        return m_storedNote;
    return noteForRecord(m_note);
}

MediaRecord TitleDialog::enteredTitle() const
{
    MediaRecord record;
    // The number is taken from the ID label, not from a line edit.
    record.set(MediaField::number, number());
    for (int field = 0; field < MediaRecord::FieldCount; ++field) {
        if (const QLineEdit* line = m_lines[static_cast<size_t>(field)])
            record.setField(field, line->text());
    }
    record.set(MediaField::subtitles, TitleFields::subtitlesOf(m_subtitles));
    record.set(MediaField::note, enteredNote());
    return record;
}

void TitleDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The dialog has neither a cancel nor a default button: Esc does not close it and
        // Enter does not run Add or Edit.
        event->accept();
        return;
    default:
        // Every other key gets the dialog's usual handling.
        QDialog::keyPressEvent(event);
    }
}
