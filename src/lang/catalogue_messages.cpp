/*
 * Supplies the catalogue window's message texts. Each message's language key is FirstKey plus its
 * enum value, and its text is looked up through ControlCaptions with the built-in Czech text as
 * the fallback.
 */
#include "lang/catalogue_messages.h"

#include "lang/control_captions.h"

namespace CatalogueMessages {

namespace {
constexpr int FirstKey = 72;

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
    }
    return u"";
}
} // namespace

qint16 key(Message message)
{
    // HelpMissing, whose value is 9, gets key 81.
    return qint16(FirstKey + message);
}

QString text(const Texts& texts, Message message)
{
    return ControlCaptions::ofControl(texts, key(message), QString::fromUtf16(builtIn(message)));
}

} // namespace CatalogueMessages
