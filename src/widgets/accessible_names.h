#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class QWidget;

// The names assistive technology reads for the controls of a window. Qt names a field by a
// caption that leads to it only when both share a parent, and a check box by its own text
// ("Ano" rather than "Titulky"); picture buttons and icon-only tool buttons have no name.
namespace AccessibleNames {

// A caption as a name: access-key markers dropped, blanks and trailing colons trimmed
// ("&Název:" gives "Název", "Ve &sloupci::" gives "Ve sloupci").
QString fromCaption(QStringView caption);

// A name given by the window for a control no caption names.
struct Name
{
    QString control; // object name of the control
    QString text;    // the name; "%1" in it, if any, stands for the name of `from`
    QString from = {};
};

// Names the controls of window: every control a caption leads to (its buddy) by that
// caption, then the controls of names, then any other control that would have no name by
// its tooltip. Run it once the window is built and re-labelled; running it again follows
// changed captions and tooltips.
void nameControls(QWidget* window, const QList<Name>& names = {});

// What assistive technology reads as the control's name.
QString nameOf(QWidget* control);

} // namespace AccessibleNames
