#pragma once

#include <QString>

class Texts;

// The catalogue window's messages, under the language keys of the window's message texts
// (72 to 81): what a language file puts there, as it would re-label a caption, else the
// built-in Czech. The client book shares the empty-search notice.
namespace CatalogueMessages {

enum Message
{
    SelectTitleFirst = 0,
    SaveBeforeClosing = 3,
    NoSearchText = 4,
    AllFiles = 7,
    HelpMissing = 9,
};

inline constexpr Message All[] = {SelectTitleFirst, SaveBeforeClosing, NoSearchText, AllFiles,
                                  HelpMissing};

qint16 key(Message message);
QString text(const Texts& texts, Message message);

} // namespace CatalogueMessages
