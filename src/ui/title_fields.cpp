/*
 * Builds the form-control rows for a window from the shared field tables and that window's
 * Geometry, looks up a field's line top, and converts the subtitles check box to and from its 0, 1
 * or 2 text. The heights below are in twips, like the tops in the tables.
 */
#include "ui/title_fields.h"

namespace TitleFields {

namespace {
constexpr int CaptionHeight = 255;
constexpr int FieldHeight = 225;
constexpr int ButtonSide = 240;
} // namespace

int top(MediaField field)
{
    // Descriptive is searched before Lending and the first match wins; a field found in neither
    // table gives 0.
    for (const auto& table :
         {std::span<const Field>(Descriptive), std::span<const Field>(Lending)}) {
        for (const Field& row : table) {
            if (row.field == field)
                return row.top;
        }
    }
    return 0;
}

std::vector<FormControls::ControlRow> rows(std::span<const Field> fields, const Geometry& geometry)
{
    std::vector<FormControls::ControlRow> rows;
    for (const Field& field : fields) {
        // A note row ignores field.top and takes two rows from the geometry's own rectangles, with
        // its caption drawn in the sideCaption kind.
        if (field.kind == Kind::Note) {
            rows.push_back({field.captionName, geometry.sideCaption, geometry.noteCaption.x(),
                            geometry.noteCaption.y(), geometry.noteCaption.width(),
                            geometry.noteCaption.height(), field.caption, field.key, field.name});
            rows.push_back({field.name, Kind::Note, geometry.note.x(), geometry.note.y(),
                            geometry.note.width(), geometry.note.height()});
            continue;
        }
        // Narrow width leaves room on the line for a picture button or the minutes unit.
        const bool narrow = field.buttonName || field.kind == Kind::Length;
        rows.push_back({field.captionName, Kind::Caption, geometry.captionLeft, field.top,
                        geometry.captionWidth, CaptionHeight, field.caption, field.key,
                        field.name});
        if (field.kind == Kind::Check) {
            // The check box gets the wide width and carries its own caption text and key.
            rows.push_back({field.name, Kind::Check, geometry.fieldLeft, field.top,
                            geometry.wideField, FieldHeight, u"&Ano", 54});
        } else {
            rows.push_back({field.name, field.kind, geometry.fieldLeft, field.top,
                            narrow ? geometry.narrowField : geometry.wideField, FieldHeight});
        }
        if (field.buttonName) {
            rows.push_back({field.buttonName, Kind::Picture, geometry.buttonLeft, field.top,
                            ButtonSide, ButtonSide, field.buttonImage});
        }
        if (field.kind == Kind::Length) {
            // The unit takes its x and size from geometry.unit but sits on the length field's own
            // line.
            rows.push_back({u"lblLab(11)", geometry.sideCaption, geometry.unit.x(), field.top,
                            geometry.unit.width(), geometry.unit.height(), u"min.", 52});
        }
    }
    return rows;
}

void showSubtitles(QCheckBox* box, QStringView value)
{
    bool isNumber = false;
    const int subtitles = value.toInt(&isNumber);
    // Anything outside 0 to 2, such as "3", "-1" or non-digits, returns early and leaves the box
    // unchanged.
    if (!isNumber || subtitles < 0 || subtitles > 2)
        return;
    if (subtitles == 2) {
        // Tristate is switched on only when a 2 arrives; for 0 or 1 the box's tristate setting is
        // left as it was.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setCheckState(subtitles == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

QString subtitlesOf(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    case Qt::Unchecked:
        break;
    }
    // Unchecked reaches this line through the break, so it yields "0".
    return QStringLiteral("0");
}

} // namespace TitleFields
