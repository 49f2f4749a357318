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

// Why a file operation failed (FileMessages::reason).
inline constexpr qint16 FileNoSpace = 1200;
inline constexpr qint16 FilePermissionDenied = 1201;
inline constexpr qint16 FileNotFound = 1202;
inline constexpr qint16 FileIsFolder = 1203;
inline constexpr qint16 FileReadOnlyFileSystem = 1204;
inline constexpr qint16 FileSizeLimit = 1205;
inline constexpr qint16 FileIsFifo = 1206;
inline constexpr qint16 FileIsDevice = 1207;
inline constexpr qint16 FileIsSocket = 1208;
inline constexpr qint16 FileNotRegular = 1209;
inline constexpr qint16 FileTooBigToRead = 1210;
inline constexpr qint16 FileChangedOnDisk = 1211;
inline constexpr qint16 FileOtherFailure = 1212;
inline constexpr qint16 FolderNotCreated = 1213;
inline constexpr qint16 FileShortWrite = 1214;
inline constexpr qint16 TooManyTitlesToSave = 1215;
inline constexpr qint16 TooManyClientsToSave = 1216;
// A file read only in part (FileMessages::loadProblem), and what became of it.
inline constexpr qint16 FileReadInPart = 1220;
inline constexpr qint16 FileNotRead = 1221;
inline constexpr qint16 FileRecordCutShort = 1222;
inline constexpr qint16 FileTooManyRecords = 1223;
inline constexpr qint16 FileStrayText = 1224;
inline constexpr qint16 FileOriginalKeptOnSave = 1225;
inline constexpr qint16 FileOriginalKept = 1226;
inline constexpr qint16 FileChangedOnDiskQuestion = 1227;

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
