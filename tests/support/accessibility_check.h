#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// What assistive technology learns about a window, for the tests of any window.
namespace AccessibilityCheck {

struct Stop
{
    QWidget* widget = nullptr;
    QString objectName;
    QString name; // what assistive technology reads as the name
};

// The controls Tab reaches in window, in Tab order from the window's start: shown, enabled
// and taking Tab focus, as Qt's own Tab handling picks them.
QList<Stop> focusChain(QWidget* window);

// The controls of focusChain(window) whose name is empty, each as "objectName (class)".
QStringList unnamedStops(QWidget* window);

// Names that more than one control of focusChain(window) reads, each as
// "name: objectName, objectName".
QStringList sharedNames(QWidget* window);

// The name assistive technology reads for control.
QString nameOf(QWidget* control);

} // namespace AccessibilityCheck
