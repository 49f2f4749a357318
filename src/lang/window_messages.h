#pragma once

#include <QString>

class Texts;

// The messages of the catalogue window and the client book, each under its language key:
// what a language file puts there, as it would re-label a caption, else the built-in Czech.
// The client book shares the catalogue window's empty-search notice.
namespace WindowMessages {

// The value is the language key.
enum Message
{
    SelectTitleFirst = 72,
    SaveBeforeClosing = 75,
    NoSearchText = 76,
    AllFiles = 79,
    HelpMissing = 81,
    SelectClientFirst = 90,
    SaveClientsBeforeClosing = 91,
};
inline constexpr Message All[] = {
    SelectTitleFirst,  SaveBeforeClosing,       NoSearchText, AllFiles, HelpMissing,
    SelectClientFirst, SaveClientsBeforeClosing};

QString text(const Texts& texts, Message message);

} // namespace WindowMessages
