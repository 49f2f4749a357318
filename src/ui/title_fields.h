#pragma once

#include "store/media_record.h"
#include "ui/form_controls.h"

#include <QCheckBox>
#include <span>
#include <vector>

// The fields of a title as the detail panel and the add and edit dialogs show them: one
// table of captions, language keys, object names, record fields and kinds, to which each
// window adds only its geometry. Tops are shared; lefts and widths are the window's.
namespace TitleFields {

struct Field
{
    MediaField field;
    const char16_t* captionName;
    const char16_t* caption;
    int key;
    const char16_t* name;
    FormControls::Kind kind;
    int top;
    const char16_t* buttonName = nullptr; // the picture button beside the field
    const char16_t* buttonImage = nullptr;
};

using FormControls::Kind;

// Fields 2 to 12 and 22, in the Tab order of both windows.
inline constexpr Field Descriptive[] = {
    {MediaField::title, u"lblLab(1)", u"&Název:", 43, u"txtName", Kind::BoldText, 120},
    {MediaField::album, u"lblLab(7)", u"&Album:", 44, u"txtAlbum", Kind::BoldText, 360},
    {MediaField::mediaCount, u"lblLab(8)", u"&Počet medii:", 45, u"txtCountMedia", Kind::Digits,
     600},
    {MediaField::medium, u"lblLab(0)", u"&Medium:", 46, u"txtMedium", Kind::Text, 840, u"imgBut(0)",
     u"combo"},
    {MediaField::format, u"lblLab(2)", u"&Formát:", 47, u"txtFormat", Kind::Text, 1080,
     u"imgBut(1)", u"combo"},
    {MediaField::genre, u"lblLab(3)", u"Žá&nr:", 48, u"txtGenre", Kind::Text, 1320, u"imgBut(2)",
     u"combo"},
    {MediaField::year, u"lblLab(4)", u"&Rok:", 49, u"txtYear", Kind::BoldDigits, 1560},
    {MediaField::language, u"lblLab(5)", u"&Jazyk:", 50, u"txtLanguage", Kind::Text, 1800,
     u"imgBut(3)", u"combo"},
    {MediaField::length, u"lblLab(6)", u"&Délka:", 51, u"txtMinute", Kind::Length, 2040},
    {MediaField::subtitles, u"lblLab(9)", u"&Titulky:", 53, u"chkSubtitle", Kind::Check, 2280},
    {MediaField::quality, u"lblLab(10)", u"&Kvalita:", 55, u"txtKvalita", Kind::Text, 2520,
     u"imgBut(4)", u"combo"},
    {MediaField::note, u"lblLab(12)", u" P&oznámka:", 56, u"txtNote", Kind::Note, 0},
};

// Fields 13 to 21: the detail panel's lending and reservation groups.
inline constexpr Field Lending[] = {
    {MediaField::lentDate, u"lblLab(13)", u"Půjčen&o:", 57, u"txtPujceno", Kind::Text, 4320,
     u"imgBut(5)", u"calendar"},
    {MediaField::lentUntil, u"lblLab(25)", u"Jak d&louho:", 58, u"txtPdokdy", Kind::Text, 4560},
    {MediaField::lentClientId, u"lblLab(14)", u"&ID:", 59, u"txtPid", Kind::Digits, 4800,
     u"imgBut(6)", u"user"},
    {MediaField::lentTo, u"lblLab(15)", u"Ko&mu:", 60, u"txtPkomu", Kind::Text, 5040},
    {MediaField::lentContact, u"lblLab(16)", u"Kontakt:", 61, u"txtPkontakt", Kind::Text, 5280},
    {MediaField::reservedDate, u"lblLab(20)", u"&Rezervováno:", 62, u"txtReserve", Kind::Text, 5640,
     u"imgBut(7)", u"calendar"},
    {MediaField::reservedClientId, u"lblLab(21)", u"ID:", 63, u"txtRid", Kind::Digits, 5880,
     u"imgBut(8)", u"user"},
    {MediaField::reservedFor, u"lblLab(22)", u"Pro ko&ho:", 64, u"txtRkomu", Kind::Text, 6120},
    {MediaField::reservedContact, u"lblLab(23)", u"Kontakt:", 65, u"txtRkontakt", Kind::Text, 6360},
};

// Where a window puts the table, in twips.
struct Geometry
{
    int captionLeft;
    int captionWidth;
    int fieldLeft;
    int wideField;   // a field alone on its line
    int narrowField; // a field with a button or a unit beside it
    int buttonLeft;
    Kind sideCaption; // how the note's caption and the unit "min." are drawn
    QRect noteCaption;
    QRect note;
    QRect unit;
};

// The top of a field's line, in twips.
int top(MediaField field);

// The control rows of the fields, in table order: caption, field, then the button or unit
// beside it. The check box carries its own caption "&Ano".
std::vector<FormControls::ControlRow> rows(std::span<const Field> fields, const Geometry& geometry);

// The subtitles field counts 0 not ticked, 1 ticked, 2 greyed. A text that is no such
// number leaves the box as it was.
void showSubtitles(QCheckBox* box, QStringView value);
QString subtitlesOf(const QCheckBox* box);

} // namespace TitleFields
