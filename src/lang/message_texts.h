#pragma once

#include "lang/language_file.h"

#include <QList>
#include <QString>
#include <optional>

class ProgramFolder;

// Keys of the texts that belong to no control of a window: messages about files and
// start-up, and the captions of what was added beside the windows. They take 1200 to 1499,
// after the highest key the windows use (1123). A language file may replace any of them;
// one that lacks a key keeps the built-in Czech text rather than showing nothing.
namespace TextKey {
// 1200-1259: reading and saving files, and why a file operation failed.
// 1260-1279: start-up, where the data lives, the command line, one program per folder.
// 1280-1299: reports, printing and the print preview.
// 1300-1379: CSV export and import, the loans overview.
// 1380-1399: the remembered layout.
// 1400-1449: names and states for assistive technology.
// 1450-1499: the catalogue window's and the client book's own messages.
inline constexpr qint16 First = 1200;
inline constexpr qint16 Last = 1499;

// Names assistive technology reads for controls that have no caption of their own.
inline constexpr qint16 PickListButtonName = 1400;   // "%1": the field's name
inline constexpr qint16 CalendarButtonName = 1401;   // "%1": the date field's name
inline constexpr qint16 ClientBookButtonName = 1402; // "%1": the name field's name
inline constexpr qint16 SaveButtonName = 1403;
inline constexpr qint16 ColumnListButtonName = 1404;
inline constexpr qint16 MakerWebName = 1405;
inline constexpr qint16 ColumnStepName = 1406;
inline constexpr qint16 ClientListName = 1407;
inline constexpr qint16 TitleListName = 1408;
inline constexpr qint16 PrintPageName = 1409;
inline constexpr qint16 CalendarName = 1410;
inline constexpr qint16 PickListName = 1411; // "%1": the field's name
inline constexpr qint16 ColumnListName = 1412;
inline constexpr qint16 AboutPagesName = 1413;

inline constexpr qint16 CatalogueNotSaved = 1450;
inline constexpr qint16 CatalogueFull = 1451;
inline constexpr qint16 ClientsNotSaved = 1452;
inline constexpr qint16 ClientBookFull = 1453;
} // namespace TextKey

// The texts of TextKey, from lang.abc when the program folder has a sound one.
class MessageTexts
{
public:
    MessageTexts() = default; // the built-in texts
    explicit MessageTexts(LanguageFile language) : m_language(std::move(language)) {}
    // Reads lang.abc when it is there; an unusable file gives the built-in texts, since
    // the windows report it when they re-label themselves.
    static MessageTexts forFolder(const ProgramFolder& folder);

    // The language file's text for the key, "??????" when its line is empty; the built-in
    // text when the file has no such line.
    QString text(qint16 key) const;
    static QString builtIn(qint16 key);
    // Every key that has a built-in text, in ascending order.
    static QList<qint16> keys();

private:
    std::optional<LanguageFile> m_language;
};
