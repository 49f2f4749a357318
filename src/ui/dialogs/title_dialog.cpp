#include "ui/dialogs/title_dialog.h"

#include "lang/message_texts.h"
#include "lang/window_language.h"
#include "platform/access_keys.h"
#include "platform/accessible_names.h"
#include "platform/digit_key_filter.h"
#include "platform/image_button.h"
#include "platform/platform_services.h"
#include "platform/twips.h"
#include "ui/form_controls.h"
#include "ui/pick_lists.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>

using namespace FormControls;
using namespace Qt::StringLiterals;

namespace {

enum class Kind
{
    Caption,    // right-aligned light grey label
    DimCaption, // left-aligned darker grey label
    BoldText,   // borderless text field in bold
    Digits,     // digits only
    BoldDigits,
    Length,     // digits and the keypad's decimal character
    Pick,       // borderless text field with a pick list
    PickButton, // the button that drops the pick list open
    Check,
    Note, // multi-line text field
    Button,
    Number, // bold label showing the title's number
};

struct Control
{
    const char16_t* name;
    Kind kind;
    int left, top, width, height; // twips
    const char16_t* text;
    int key;               // language key; 0: none
    const char16_t* buddy; // the field a caption's access key leads to
};

// The add dialog's controls in creation order, which is also the Tab order.
constexpr Control Controls[] = {
    {u"lblLab(1)", Kind::Caption, 240, 120, 1695, 255, u"&Název:", 43, u"txtName"},
    {u"txtName", Kind::BoldText, 2040, 120, 2295, 225, u"", 0, nullptr},
    {u"lblLab(7)", Kind::Caption, 240, 360, 1695, 255, u"&Album:", 44, u"txtAlbum"},
    {u"txtAlbum", Kind::BoldText, 2040, 360, 2295, 225, u"", 0, nullptr},
    {u"lblLab(8)", Kind::Caption, 240, 600, 1695, 255, u"&Počet medii:", 45, u"txtCountMedia"},
    {u"txtCountMedia", Kind::Digits, 2040, 600, 2295, 225, u"1", 0, nullptr},
    {u"lblLab(0)", Kind::Caption, 240, 840, 1695, 255, u"&Medium:", 46, u"txtMedium"},
    {u"txtMedium", Kind::Pick, 2040, 840, 1995, 225, u"", 0, nullptr},
    {u"imgBut(0)", Kind::PickButton, 4080, 840, 240, 240, u"", 0, nullptr},
    {u"lblLab(2)", Kind::Caption, 240, 1080, 1695, 255, u"&Formát:", 47, u"txtFormat"},
    {u"txtFormat", Kind::Pick, 2040, 1080, 1995, 225, u"", 0, nullptr},
    {u"imgBut(1)", Kind::PickButton, 4080, 1080, 240, 240, u"", 0, nullptr},
    {u"lblLab(3)", Kind::Caption, 240, 1320, 1695, 255, u"Žá&nr:", 48, u"txtGenre"},
    {u"txtGenre", Kind::Pick, 2040, 1320, 1995, 225, u"", 0, nullptr},
    {u"imgBut(2)", Kind::PickButton, 4080, 1320, 240, 240, u"", 0, nullptr},
    {u"lblLab(4)", Kind::Caption, 240, 1560, 1695, 255, u"&Rok:", 49, u"txtYear"},
    {u"txtYear", Kind::BoldDigits, 2040, 1560, 2295, 225, u"", 0, nullptr},
    {u"lblLab(5)", Kind::Caption, 240, 1800, 1695, 255, u"&Jazyk:", 50, u"txtLanguage"},
    {u"txtLanguage", Kind::Pick, 2040, 1800, 1995, 225, u"", 0, nullptr},
    {u"imgBut(3)", Kind::PickButton, 4080, 1800, 240, 240, u"", 0, nullptr},
    {u"lblLab(6)", Kind::Caption, 240, 2040, 1695, 255, u"&Délka:", 51, u"txtMinute"},
    {u"txtMinute", Kind::Length, 2040, 2040, 1995, 225, u"", 0, nullptr},
    {u"lblLab(11)", Kind::DimCaption, 4080, 2040, 375, 255, u"min.", 52, nullptr},
    {u"lblLab(9)", Kind::Caption, 240, 2280, 1695, 255, u"&Titulky:", 53, u"chkSubtitle"},
    {u"chkSubtitle", Kind::Check, 2040, 2280, 2295, 225, u"&Ano", 54, nullptr},
    {u"lblLab(10)", Kind::Caption, 240, 2520, 1695, 255, u"&Kvalita:", 55, u"txtKvalita"},
    {u"txtKvalita", Kind::Pick, 2040, 2520, 1995, 225, u"", 0, nullptr},
    {u"imgBut(4)", Kind::PickButton, 4080, 2520, 240, 240, u"", 0, nullptr},
    {u"lblLab(12)", Kind::DimCaption, 4560, 120, 3255, 255, u" P&oznámka:", 56, u"txtNote"},
    {u"txtNote", Kind::Note, 4560, 360, 3255, 2385, u"", 0, nullptr},
    {u"cmdAdd", Kind::Button, 3120, 3120, 2055, 375, u"Přidat t&itul", 107, nullptr},
    {u"cmdCancel", Kind::Button, 5400, 3120, 2055, 375, u"&Zavřít", 103, nullptr},
    {u"lblLab(13)", Kind::Caption, 120, 3360, 255, 255, u"ID:", 0, nullptr},
    {u"lblID", Kind::Number, 480, 3360, 2415, 255, u"0", 0, nullptr},
};

constexpr int ClientWidth = 8070;  // twips
constexpr int ClientHeight = 3735; // twips
constexpr int ListWidth = 1995;
constexpr int ListHeight = 1785;
constexpr int FieldColumn = 2040;

// What Edit mode changes of the add dialog.
constexpr const char16_t* EditCaption = u"  Upravit záznam titulu...";
constexpr int EditKey = 105;
constexpr const char16_t* EditButtonText = u"Upravit t&itul";
constexpr int EditButtonKey = 106;
constexpr const char16_t* AddCaption = u"  Přidat titul...";
constexpr int AddKey = 108;

const QColor DimCaptionColour(0xC0, 0xC0, 0xC0);

QString text(const char16_t* literal)
{
    return QStringView(literal).toString();
}

QLabel* makeLabel(QWidget* parent, const Control& control)
{
    QLabel* label = makeCaption(parent, text(control.text));
    // Captions stand right-aligned against their fields; the unit, the note's caption and
    // the number read from the left.
    if (control.kind != Kind::Caption)
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (control.kind == Kind::DimCaption) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, DimCaptionColour);
        label->setPalette(palette);
    }
    if (control.kind == Kind::Number)
        makeBold(label);
    return label;
}

QLineEdit* makeField(QWidget* parent, const Control& control)
{
    QLineEdit* field = makeEntryField(parent, text(control.text));
    if (control.kind == Kind::BoldText || control.kind == Kind::BoldDigits)
        makeBold(field);
    return field;
}

// The subtitles field counts 0 not ticked, 1 ticked, 2 greyed; Qt numbers the last two the
// other way round.
Qt::CheckState checkStateOf(int subtitles)
{
    switch (subtitles) {
    case 1:
        return Qt::Checked;
    case 2:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

int subtitlesOf(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

QString toShownNote(QString stored)
{
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return stored;
}

} // namespace

TitleDialog::TitleDialog(Mode mode, const ProgramFolder& folder, PlatformServices& services,
                         QWidget* parent)
    : QDialog(parent), m_mode(mode), m_folder(folder), m_services(services)
{
    const bool edit = mode == Mode::Edit;
    setObjectName(edit ? QStringLiteral("frmEdit") : QStringLiteral("frmNew"));
    setLanguageKey(this, edit ? EditKey : AddKey);
    setWindowTitle(text(edit ? EditCaption : AddCaption));
    setUpDialog(this, ClientWidth, ClientHeight);

    buildControls();
    load();
    AccessKeys::install(this);
}

TitleDialog::~TitleDialog() = default;

void TitleDialog::buildControls()
{
    const bool edit = m_mode == Mode::Edit;
    NamedControls controls;
    QList<ImageButton*> pickButtons;

    for (const Control& control : Controls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
        case Kind::Caption:
        case Kind::DimCaption:
        case Kind::Number: {
            QLabel* label = makeLabel(this, control);
            if (control.buddy)
                controls.setBuddyLater(label, text(control.buddy));
            widget = label;
            break;
        }
        case Kind::BoldText:
        case Kind::Pick:
            widget = makeField(this, control);
            break;
        case Kind::Digits:
        case Kind::BoldDigits:
        case Kind::Length: {
            QLineEdit* field = makeField(this, control);
            DigitKeyFilter::install(field, m_services,
                                    control.kind == Kind::Length ? DigitKeyFilter::Mode::Length
                                                                 : DigitKeyFilter::Mode::Digits);
            widget = field;
            break;
        }
        case Kind::PickButton: {
            auto* button = new ImageButton(this);
            button->setImageKey(QStringLiteral("combo"));
            pickButtons.append(button);
            widget = button;
            break;
        }
        case Kind::Check: {
            auto* check = new QCheckBox(text(control.text), this);
            fillWithFieldColour(check, SystemColour::buttonText());
            // A greyed box (subtitles "2") is set by code only; a click leaves the third state
            // for good, as a two-state box does.
            connect(check, &QCheckBox::stateChanged, check, [check](int state) {
                if (state != Qt::PartiallyChecked)
                    check->setTristate(false);
            });
            widget = check;
            break;
        }
        case Kind::Note:
            widget = makeNoteField(this);
            break;
        case Kind::Button:
            // Enter must not add the title.
            widget = makeButton(this, text(control.text));
            break;
        }
        controls.add(widget, text(control.name),
                     twipsRect(control.left, control.top, control.width, control.height),
                     control.key);
    }
    controls.linkBuddies();

    const auto field = [&controls](const char16_t* name) { return controls.find<QLineEdit>(name); };
    m_name = field(u"txtName");
    m_album = field(u"txtAlbum");
    m_countMedia = field(u"txtCountMedia");
    m_medium = field(u"txtMedium");
    m_format = field(u"txtFormat");
    m_genre = field(u"txtGenre");
    m_year = field(u"txtYear");
    m_language = field(u"txtLanguage");
    m_minute = field(u"txtMinute");
    m_quality = field(u"txtKvalita");
    m_subtitle = controls.find<QCheckBox>(u"chkSubtitle");
    m_note = controls.find<QPlainTextEdit>(u"txtNote");
    m_id = controls.find<QLabel>(u"lblID");
    m_add = controls.find<QPushButton>(u"cmdAdd");
    m_cancel = controls.find<QPushButton>(u"cmdCancel");

    // The add dialog alone gives the medium field the active-border colour.
    if (!edit) {
        setColours(m_medium, QPalette::Base, SystemColour::activeBorder(), QPalette::Text,
                   SystemColour::buttonText());
    } else {
        m_add->setText(text(EditButtonText));
        setLanguageKey(m_add, EditButtonKey);
    }

    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    PickLists::Geometry geometry;
    geometry.fieldLeft = FieldColumn;
    geometry.listWidth = ListWidth;
    geometry.listHeight = ListHeight;
    // Medium, format and genre hang below their fields; the language list fills the dialog
    // down to its field and the quality list ends just above its field.
    const int shownTops[PickLists::Count] = {840 + 240, 1080 + 240, 1320 + 240, 0, 2520 - 1800};
    std::copy(std::begin(shownTops), std::end(shownTops), geometry.shownTop);
    const QList<QLineEdit*> pickFields{m_medium, m_format, m_genre, m_language, m_quality};
    m_pickLists = new PickLists(this, geometry, pickFields, pickButtons,
                                {m_format, m_genre, m_year, m_minute, m_note});
    m_pickLists->hideOnFocusOf(
        {m_name, m_album, m_countMedia, m_year, m_minute, m_subtitle, m_note});
}

void TitleDialog::load()
{
    BusyPointer busy(m_services);
    m_pickLists->LstDataFalse();
    relabelWindow(this, m_folder, m_services);
    nameControls();
    m_pickLists->loadAll(m_folder);
}

void TitleDialog::nameControls()
{
    const MessageTexts texts = MessageTexts::forFolder(m_folder);
    const QString fields[PickLists::Count] = {u"txtMedium"_s, u"txtFormat"_s, u"txtGenre"_s,
                                              u"txtLanguage"_s, u"txtKvalita"_s};
    QList<AccessibleNames::Name> names;
    for (int i = 0; i < PickLists::Count; ++i) {
        names.append({u"imgBut(%1)"_s.arg(i), texts.text(TextKey::PickListButtonName), fields[i]});
        names.append({u"lstData(%1)"_s.arg(i), texts.text(TextKey::PickListName), fields[i]});
    }
    AccessibleNames::nameControls(this, names);
}

void TitleDialog::setNumber(const QString& number)
{
    m_id->setText(number);
}

QString TitleDialog::number() const
{
    return m_id->text();
}

void TitleDialog::setRecord(const MediaRecord& record)
{
    setNumber(record.text(MediaField::number));
    m_medium->setText(record.text(MediaField::medium));
    m_format->setText(record.text(MediaField::format));
    m_name->setText(record.text(MediaField::title));
    m_genre->setText(record.text(MediaField::genre));
    m_album->setText(record.text(MediaField::album));
    m_countMedia->setText(record.text(MediaField::mediaCount));
    m_year->setText(record.text(MediaField::year));
    m_language->setText(record.text(MediaField::language));
    m_minute->setText(record.text(MediaField::length));
    m_quality->setText(record.text(MediaField::quality));

    bool isNumber = false;
    const int subtitles = record.value(MediaField::subtitles).toInt(&isNumber);
    if (isNumber && subtitles >= 0 && subtitles <= 2)
        m_subtitle->setCheckState(checkStateOf(subtitles));

    m_storedNote = record.text(MediaField::note);
    m_shownNote = toShownNote(m_storedNote);
    m_note->setPlainText(m_shownNote);
}

QString TitleDialog::noteForRecord() const
{
    const QString shown = m_note->toPlainText();
    if (shown == m_shownNote)
        return m_storedNote;
    // Line breaks are stored the way the catalogue file writes them.
    QString stored = shown;
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

MediaRecord TitleDialog::applyTo(const MediaRecord& original) const
{
    MediaRecord record = original;
    const auto put = [&record](MediaField field, const QString& typed) {
        record.set(field, cleanText(typed));
    };
    put(MediaField::medium, m_medium->text());
    put(MediaField::format, m_format->text());
    put(MediaField::title, m_name->text());
    put(MediaField::genre, m_genre->text());
    put(MediaField::album, m_album->text());
    put(MediaField::mediaCount, m_countMedia->text());
    put(MediaField::year, m_year->text());
    put(MediaField::language, m_language->text());
    put(MediaField::length, m_minute->text());
    put(MediaField::quality, m_quality->text());
    put(MediaField::note, noteForRecord());
    record.set(MediaField::subtitles, QString::number(subtitlesOf(m_subtitle->checkState())));
    return record;
}

MediaRecord TitleDialog::record() const
{
    MediaRecord record = applyTo(MediaRecord());
    record.set(MediaField::number, number());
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
        QDialog::keyPressEvent(event);
    }
}
