#include "widgets/digit_key_filter.h"

#include "services/platform_services.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

namespace {

// Ctrl with a character key types a control character (Ctrl+C is 3, Ctrl+V is 22) on
// some platforms and nothing on others; either way it is a typed character here.
bool typesControlCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier))
        return false;
    const int key = event.key();
    return key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
}

bool isKeypadDecimal(const QKeyEvent& event)
{
    return (event.modifiers() & Qt::KeypadModifier) &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

} // namespace

DigitKeyFilter* DigitKeyFilter::install(QWidget* field, PlatformServices& services, Mode mode)
{
    auto* filter = new DigitKeyFilter(field, services, mode);
    field->installEventFilter(filter);
    return filter;
}

DigitKeyFilter::DigitKeyFilter(QObject* parent, PlatformServices& services, Mode mode)
    : QObject(parent), m_services(services), m_mode(mode)
{
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // A text field claims Ctrl+V, Ctrl+C and the like before shortcuts see them. Let
        // the window's shortcuts have them first, as menu keys, and otherwise let the key
        // press arrive here, where it is refused.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (typesControlCharacter(*key) || key->matches(QKeySequence::Paste)) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    if (accepts(*key))
        return false;
    m_services.beep();
    return true;
}

bool DigitKeyFilter::accepts(const QKeyEvent& event) const
{
    // Pasting by keyboard would put in what typing may not.
    if (event.matches(QKeySequence::Paste) || typesControlCharacter(event))
        return false;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return false;
    const QString text = event.text();
    // Keys that type nothing printable (arrows, Delete's DEL, Escape, Backspace, Tab) edit
    // or move rather than type, and keep their usual meaning.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); }))
        return true;
    if (m_mode == Mode::Length && isKeypadDecimal(event))
        return true;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
