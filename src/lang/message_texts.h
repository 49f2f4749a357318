#pragma once

#include "lang/language_file.h"

#include <QList>
#include <QString>
#include <optional>

// Keys of the texts that belong to no control of a window: messages about files and
// start-up, and the captions of what was added beside the windows. They take 1200 to 1999,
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
// 1850-1899: damaged records and the recovery of unsaved work.
// 1550-1599: updating from CSV, names of controls sharing a caption, an empty catalogue.
// 1600-1649: undo and redo, the closing question's third button, the usual keys' entries.
// 1650-1699: due dates, overdue titles and the reminder sheet.
// 1700-1799: the lending history, its window and the statistics window.
// 1800-1849: reports as PDF files.
inline constexpr qint16 First = 1200;
inline constexpr qint16 Last = 1999;

// Start-up and the command line.
inline constexpr qint16 DataFolderInUse = 1260;
inline constexpr qint16 DataFolderNotLocked = 1261;
inline constexpr qint16 DataFolderNotPrepared = 1262;
// The caption of the about box's data row: a control, whose built-in text is the about box's.
inline constexpr qint16 AboutDataFolder = 1263;
inline constexpr qint16 CommandLineDescription = 1264;
inline constexpr qint16 OptionData = 1265;
inline constexpr qint16 OptionDataValue = 1266;
inline constexpr qint16 OptionResetLayout = 1267;
inline constexpr qint16 OptionHelp = 1268;
inline constexpr qint16 OptionVersion = 1269;
inline constexpr qint16 CommandLineError = 1270;
inline constexpr qint16 UnexpectedArgument = 1272;
inline constexpr qint16 LockFileNotCreated = 1273;
// The language of Qt's own texts (standard buttons and dialogs) as a locale name such as
// "cs" or "en": a language file says which language it is in.
inline constexpr qint16 QtLanguage = 1271;
// CSV export and import, the loans overview.
inline constexpr qint16 MenuExportCsvTitles = 1300;
inline constexpr qint16 MenuExportCsvClients = 1301;
inline constexpr qint16 MenuImportCsv = 1302;
inline constexpr qint16 MenuLoansOverview = 1303;
inline constexpr qint16 CsvUtf8Filter = 1305;
inline constexpr qint16 CsvWindows1250Filter = 1306;
inline constexpr qint16 CsvNotSaved = 1307;
inline constexpr qint16 CsvFilesFilter = 1310;
inline constexpr qint16 AllFilesFilter = 1311;
inline constexpr qint16 CsvCannotOpen = 1312;
inline constexpr qint16 CsvNotRegularFile = 1313;
inline constexpr qint16 CsvTooLarge = 1314;
inline constexpr qint16 CsvEmpty = 1315;
inline constexpr qint16 CsvBinary = 1316;
inline constexpr qint16 CsvReading = 1317;
inline constexpr qint16 CsvInvalidBytes = 1318;
inline constexpr qint16 CsvUnclosedQuote = 1319;
inline constexpr qint16 CsvRaggedRows = 1320;
inline constexpr qint16 ImportCaption = 1330;
inline constexpr qint16 ImportSeparator = 1331;
inline constexpr qint16 ImportEncoding = 1332;
inline constexpr qint16 ImportHeaderRow = 1333;
inline constexpr qint16 SeparatorComma = 1334;
inline constexpr qint16 SeparatorSemicolon = 1335;
inline constexpr qint16 SeparatorTab = 1336;
inline constexpr qint16 ImportIgnoredColumn = 1337;
inline constexpr qint16 ImportPreview = 1338;
inline constexpr qint16 ImportSummary = 1339;
inline constexpr qint16 ImportRefusedHeading = 1340;
inline constexpr qint16 ImportAccept = 1341;
inline constexpr qint16 ImportCancel = 1342;
inline constexpr qint16 RefusedEmptyRow = 1343;
inline constexpr qint16 RefusedBadNumber = 1344;
inline constexpr qint16 RefusedNumberInUse = 1345;
inline constexpr qint16 RefusedNumberRepeated = 1346;
inline constexpr qint16 RefusedCatalogueFull = 1347;
inline constexpr qint16 LoansCaption = 1360;
inline constexpr qint16 LoansDaysColumn = 1361;
inline constexpr qint16 LoansPrint = 1362;
inline constexpr qint16 LoansExport = 1363;
inline constexpr qint16 LoansClose = 1364;
inline constexpr qint16 LoansCount = 1365;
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
// Reports, printing and the print preview.
inline constexpr qint16 PrintFailed = 1280; // %1: the reason
inline constexpr qint16 NoDefaultPrinter = 1281;
inline constexpr qint16 PrinterUnusable = 1282;  // %1: the printer
inline constexpr qint16 PrintingFailedOn = 1283; // %1: the printer or file
inline constexpr qint16 PrintingPage = 1284;     // %1: the page being printed
inline constexpr qint16 PreviewingPage = 1285;   // %1: the page being prepared
inline constexpr qint16 CancelWork = 1286;
inline constexpr qint16 ReportNotSaved = 1287; // %1: the file, %2: the reason
inline constexpr qint16 LinkNotOpened = 1288;  // %1: the address
inline constexpr qint16 PrintCancelled = 1289;
// Reports as PDF files.
inline constexpr qint16 MenuExportPdfList = 1800;
inline constexpr qint16 MenuExportPdfDetailed = 1801;
inline constexpr qint16 MenuExportPdfTitle = 1802;
inline constexpr qint16 SavePdfButton = 1803;
inline constexpr qint16 SavingPdfPage = 1804; // %1: the page being written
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
// A title's state in words, beside its row's colour and icon.
inline constexpr qint16 TitleLent = 1490;
inline constexpr qint16 TitleReserved = 1491;
inline constexpr qint16 TitleFree = 1492;

// 1500-1549: texts that used to be written into the code.
inline constexpr qint16 FolderCannotBeCreated = 1500;
inline constexpr qint16 AboutNotice = 1501; // the maker's notice in the about box's title band
// A record that is not well formed, and why.
inline constexpr qint16 FileRecordDamaged = 1850;
inline constexpr qint16 DamageWrongFieldCount = 1851;
inline constexpr qint16 DamageNulByte = 1852;
inline constexpr qint16 DamageTextAfterQuote = 1853;
inline constexpr qint16 DamageNotANumber = 1854;
// The question at start when a run ended with unsaved titles kept in a recovery copy.
inline constexpr qint16 RestoreRecoveryCopy = 1900;
inline constexpr qint16 RestoreClientsRecoveryCopy = 1901;
// Updating titles from a CSV file, names that tell controls of one caption apart, and the
// hint an empty catalogue shows.
inline constexpr qint16 ImportUpdateExisting = 1550;
inline constexpr qint16 ImportUpdateSummary = 1551; // %1: titles updated
inline constexpr qint16 ImportUpdatedHeading = 1552;
inline constexpr qint16 ImportUpdatedRow = 1553; // %1: the line, %2: the number
inline constexpr qint16 LentClientIdName = 1555;
inline constexpr qint16 LentContactName = 1556;
inline constexpr qint16 ReservedClientIdName = 1557;
inline constexpr qint16 ReservedContactName = 1558;
inline constexpr qint16 LoansListName = 1559;
inline constexpr qint16 EmptyCatalogueHint = 1560;
// Undo and redo: the menu entries as they are with nothing to take back, with the step's
// text ("%1"), and the steps' texts ("%1": the title's number, the client's id or the
// number of titles imported).
inline constexpr qint16 MenuUndo = 1600;
inline constexpr qint16 MenuRedo = 1601;
inline constexpr qint16 MenuUndoStep = 1602;
inline constexpr qint16 MenuRedoStep = 1603;
inline constexpr qint16 StepAddTitle = 1604;
inline constexpr qint16 StepEditTitle = 1605;
inline constexpr qint16 StepChangeTitle = 1606;
inline constexpr qint16 StepClearTitle = 1607;
inline constexpr qint16 StepLendTitle = 1608;
inline constexpr qint16 StepReturnTitle = 1609;
inline constexpr qint16 StepReserveTitle = 1610;
inline constexpr qint16 StepCancelReservation = 1611;
inline constexpr qint16 StepImportTitles = 1612;
inline constexpr qint16 StepAddClient = 1613;
inline constexpr qint16 StepChangeClient = 1614;
// The third button of the questions before closing: keeps the window open.
inline constexpr qint16 CancelClosing = 1615;
inline constexpr qint16 MenuSave = 1616;
inline constexpr qint16 MenuFind = 1617;
inline constexpr qint16 MenuFindNext = 1618;
inline constexpr qint16 MenuExit = 1619;
// Due dates, overdue titles and the reminder sheet.
inline constexpr qint16 LoansDueColumn = 1650;
inline constexpr qint16 LoansOverdueColumn = 1651;
inline constexpr qint16 LoansOnlyOverdue = 1652;
inline constexpr qint16 LoansLentInFuture = 1653;
inline constexpr qint16 LoansReminders = 1654;
inline constexpr qint16 RemindersPrint = 1655;
inline constexpr qint16 RemindersExportHtml = 1656;
inline constexpr qint16 RemindersExportCsv = 1657;
inline constexpr qint16 RemindersCaption = 1658;
inline constexpr qint16 ReminderClient = 1659;
inline constexpr qint16 ReminderContact = 1660;
inline constexpr qint16 ReminderPhone = 1661;
inline constexpr qint16 ReminderAddress = 1662;
inline constexpr qint16 ReminderNumber = 1663;
inline constexpr qint16 ReminderTitle = 1664;
inline constexpr qint16 ReminderLentOn = 1665;
inline constexpr qint16 ReminderDueDate = 1666;
inline constexpr qint16 ReminderDaysOverdue = 1667;
inline constexpr qint16 OverdueCount = 1668;
inline constexpr qint16 OverdueCountDescription = 1669;
inline constexpr qint16 LoansOverdueRow = 1670;
// The lending history, its window and the statistics window.
inline constexpr qint16 MenuHistory = 1700;
inline constexpr qint16 MenuStatistics = 1701;
inline constexpr qint16 MenuTitleHistory = 1702;
inline constexpr qint16 ClientHistory = 1703;
inline constexpr qint16 HistoryNotSaved = 1704;
inline constexpr qint16 HistoryNotRead = 1705;
inline constexpr qint16 HistoryUnreadableOne = 1706;
inline constexpr qint16 HistoryUnreadableFew = 1707;
inline constexpr qint16 HistoryUnreadableMany = 1708;
inline constexpr qint16 HistoryCaption = 1710;
inline constexpr qint16 HistoryFilterTitle = 1711;
inline constexpr qint16 HistoryFilterClient = 1712;
inline constexpr qint16 HistoryFilterEvent = 1713;
inline constexpr qint16 HistoryFilterFrom = 1714;
inline constexpr qint16 HistoryFilterTo = 1715;
inline constexpr qint16 HistoryAllEvents = 1716;
inline constexpr qint16 HistoryCount = 1717;
inline constexpr qint16 HistoryPrint = 1718;
inline constexpr qint16 HistoryExport = 1719;
inline constexpr qint16 HistoryClose = 1720;
inline constexpr qint16 EventLend = 1721;
inline constexpr qint16 EventReturn = 1722;
inline constexpr qint16 EventReserve = 1723;
inline constexpr qint16 EventCancel = 1724;
inline constexpr qint16 EventChange = 1725;
inline constexpr qint16 HistoryTimeColumn = 1726;
inline constexpr qint16 HistoryEventColumn = 1727;
inline constexpr qint16 HistoryNumberColumn = 1728;
inline constexpr qint16 HistoryTitleColumn = 1729;
inline constexpr qint16 HistoryClientIdColumn = 1730;
inline constexpr qint16 HistoryNameColumn = 1731;
inline constexpr qint16 HistoryContactColumn = 1732;
inline constexpr qint16 HistoryLentDateColumn = 1733;
inline constexpr qint16 HistoryLentUntilColumn = 1734;
inline constexpr qint16 HistoryListName = 1735;
inline constexpr qint16 StatisticsCaption = 1740;
inline constexpr qint16 StatsByMedium = 1741;
inline constexpr qint16 StatsByFormat = 1742;
inline constexpr qint16 StatsByGenre = 1743;
inline constexpr qint16 StatsByLanguage = 1744;
inline constexpr qint16 StatsByQuality = 1745;
inline constexpr qint16 StatsByDecade = 1746;
inline constexpr qint16 StatsLendingNow = 1747;
inline constexpr qint16 StatsLent = 1748;
inline constexpr qint16 StatsReserved = 1749;
inline constexpr qint16 StatsOverdue = 1750;
inline constexpr qint16 StatsLoansPerMonth = 1751;
inline constexpr qint16 StatsTopTitles = 1752;
inline constexpr qint16 StatsTopClients = 1753;
inline constexpr qint16 StatsAverageLoan = 1754;
inline constexpr qint16 StatsNoLoansMeasured = 1755;
inline constexpr qint16 StatsValue = 1756;
inline constexpr qint16 StatsCount = 1757;
inline constexpr qint16 StatsEmptyValue = 1758;
inline constexpr qint16 StatsMonth = 1759;
inline constexpr qint16 StatsTitle = 1760;
inline constexpr qint16 StatsClient = 1761;
inline constexpr qint16 StatsLoans = 1762;
inline constexpr qint16 StatsSavePng = 1763;
inline constexpr qint16 StatsExportCsv = 1764;
inline constexpr qint16 StatsPrint = 1765;
inline constexpr qint16 StatsClose = 1766;
inline constexpr qint16 PngFilter = 1767;
inline constexpr qint16 ImageNotSaved = 1768;
inline constexpr qint16 StatsTitleCount = 1770;
inline constexpr qint16 StatsPageName = 1771;
inline constexpr qint16 PageTextName = 1561; // %1: the name of the page's button
} // namespace TextKey

// The texts of TextKey, from lang.abc when the program folder has a sound one.
class MessageTexts
{
public:
    MessageTexts() = default; // the built-in texts
    explicit MessageTexts(LanguageFile language, std::optional<LanguageFile> fallback = {})
        : m_language(std::move(language)), m_fallback(std::move(fallback))
    {
    }

    // The language file's text for the key, "??????" when its line is empty; when the file
    // has no such line, the fallback file's text for one of the own keys, else the built-in
    // text.
    QString text(qint16 key) const;
    static QString builtIn(qint16 key);
    // Whether the key is one of these texts': a language file that lacks it keeps the
    // built-in text, where the windows' own keys would blank their element.
    static bool isOwnKey(int key) { return key >= TextKey::First && key <= TextKey::Last; }
    // Every key that has a built-in text, in ascending order.
    static QList<qint16> keys();

private:
    std::optional<LanguageFile> m_language;
    std::optional<LanguageFile> m_fallback; // for own keys the language file lacks
};
