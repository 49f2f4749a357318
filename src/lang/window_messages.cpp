/*
 * Gives the catalogue and client-book messages, each looked up under its language key the way a
 * control caption is, with the built-in Czech sentence as the default.
 */
#include "lang/window_messages.h"

#include "lang/control_captions.h"

namespace WindowMessages {

namespace {
const char16_t* builtIn(Message message)
{
    switch (message) {
    case SelectTitleFirst:
        return u"Nejdříve si musíte zvolit titul se který chcete pracovat";
    case SaveBeforeClosing:
        return u"Chcete uložit databázi medii před uzavřením?";
    case NoSearchText:
        return u"Nebyl zadán text pro hledání.";
    case AllFiles:
        return u"Všechny soubory";
    case HelpMissing:
        return u"Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!";
    case SelectClientFirst:
        return u"Nejdříve si musíte zvolit záznam se který chcete pracovat";
    case SaveClientsBeforeClosing:
        return u"Chcete uložit databázi klientů před uzavřením?";
    }
    // Reached only for a value outside the enum, which then has an empty default.
    return u"";
}
} // namespace

QString text(const Texts& texts, Message message)
{
    // The enum value itself is the key handed to the lookup.
    return ControlCaptions::ofControl(texts, qint16(message), QString::fromUtf16(builtIn(message)));
}

} // namespace WindowMessages
