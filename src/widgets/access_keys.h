#pragma once

#include <QString>
#include <QStringView>

class QLabel;
class QWidget;

// Access keys: the character after a single "&" in a caption; "&&" stands for one "&".
namespace AccessKeys {

// The caption as the user reads it: single markers dropped, "&&" shown as one "&".
QString withoutMarkers(QStringView caption);

// A label that leads to no control has no access key, and Qt would show its markers as
// they are: such a label shows its text without them. Labels that interpret no markers
// (plain text, whose "&" is data) and hidden labels (message texts, read by code) keep
// their text.
void dropMarkersWithoutBuddy(QLabel* label);

// Makes the access keys of window behave as in classic desktop programs, and lets F10
// open the first menu of its menu bar, if it has one. Where several controls share a key
// (captions leading to fields, buttons, menus of the menu bar), each press of it moves on
// to the next of them after the control that has the focus, the menus first and then the
// controls in Tab order, and focuses it without pressing it; a key that only one control
// has works as before. Call once, when the window is built; the keys are read at each
// press, so re-labelling later is followed.
void install(QWidget* window);

} // namespace AccessKeys
