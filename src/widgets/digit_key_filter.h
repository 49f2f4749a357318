#pragma once

#include <QObject>

class PlatformServices;
class QKeyEvent;
class QWidget;

// Lets digits, Backspace and Tab through to a text field and refuses every other typed
// character with a beep; keys that type nothing (arrows, Delete, Home, End) pass. Length
// fields also take the character of the keypad's decimal key.
class DigitKeyFilter final : public QObject
{
    Q_OBJECT

public:
    enum class Mode
    {
        Digits,
        Length
    };

    // Installs a filter on field, owned by the field.
    static DigitKeyFilter* install(QWidget* field, PlatformServices& services,
                                   Mode mode = Mode::Digits);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DigitKeyFilter(QObject* parent, PlatformServices& services, Mode mode);
    bool accepts(const QKeyEvent& event) const;

    PlatformServices& m_services;
    Mode m_mode;
};
