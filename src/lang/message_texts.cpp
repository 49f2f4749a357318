/*
 * Holds the built-in Czech texts of the TextKey keys and decides, key by key, which text the
 * program shows. The texts sit in a constant array of key and UTF-16 literal pairs, which
 * builtInTable turns into a hash once, on first use. text looks first in the language file for any
 * key, then in the fallback file for keys in TextKey's own range, and last in that hash. A
 * language file that lacks a message therefore still leaves the Czech one in place. builtIn and
 * keys read only the hash and ignore any loaded file.
 */
#include "lang/message_texts.h"

#include <QHash>
#include <algorithm>

namespace {

// One row of the built-in table: a key and its text as a UTF-16 literal. As a plain aggregate it
// lets the whole array be constexpr, so no QString is made until builtInTable first runs.
struct BuiltInText
{
    // Every row uses a TextKey constant, so each key lies from 1200 to 1999. The array is grouped
    // by topic, not sorted, so keys sorts its own output.
    qint16 key;
    // Points at a null-terminated u"" literal with static storage, which stays valid for the whole
    // run. QString::fromUtf16 reads it up to the terminator, so no length is stored beside it.
    const char16_t* czech;
};

// One line a key, grouped by the ranges of TextKey. "%1" and the like are filled in by the
// caller and must stay in a translation.
constexpr BuiltInText BuiltInTexts[] = {
    // 1260-1279: start-up, where the data lives, the command line
    {TextKey::DataFolderInUse,
     u"Katalog ve složce %1 je otevřený v jiném programu Tavrino (proces %2 na počítači %3)."
     u"\n\nDva programy nad jedním katalogem by si navzájem přepsaly změny. Tento program "
     u"proto skončí a žádného souboru se nedotkne."},
    {TextKey::DataFolderNotLocked,
     u"Složku s daty %1 se nepodařilo zamknout pro tento program.\n\nSoubor: %2\nDůvod: "
     u"%3\n\nProgram skončí, aby jiný program nad stejnou složkou nepřepsal jeho změny."},
    {TextKey::DataFolderNotPrepared,
     u"Složku s daty %1 se nepodařilo připravit.\n\nSoubor: %2\nDůvod: %3"},
    {TextKey::CommandLineDescription,
     u"Tavrino – katalog mediálních titulů pro domácí sbírku i malou půjčovnu."},
    {TextKey::OptionData,
     u"Data (katalog, knihu klientů, tiskovou stránku a lang.abc) vede ve <složce> místo "
     u"obvyklého místa, například ve sdílené složce půjčovny."},
    {TextKey::OptionDataValue, u"složka"},
    {TextKey::OptionResetLayout, u"Zapomene zapamatované rozložení oken."},
    {TextKey::OptionHelp, u"Vypíše tuto nápovědu a skončí."},
    {TextKey::OptionVersion, u"Vypíše verzi programu a skončí."},
    {TextKey::CommandLineError, u"%1\nPřehled voleb vypíše: %2 --help"},
    {TextKey::QtLanguage, u"cs"},
    {TextKey::UnexpectedArgument, u"Nečekaný argument: %1"},
    {TextKey::LockFileNotCreated, u"Soubor zámku nelze vytvořit."},
    // 1300-1379: CSV export and import, the loans overview
    {TextKey::MenuExportCsvTitles, u"CSV seznam titulů..."},
    {TextKey::MenuExportCsvClients, u"CSV kniha klientů..."},
    {TextKey::MenuImportCsv, u"Import z CSV..."},
    {TextKey::MenuLoansOverview, u"Přehled výpůjček..."},
    {TextKey::CsvUtf8Filter, u"CSV v kódování UTF-8"},
    {TextKey::CsvWindows1250Filter, u"CSV v kódování Windows-1250"},
    {TextKey::CsvNotSaved, u"Soubor CSV se nepodařilo uložit.\n\nSoubor: %1\nDůvod: %2"},
    {TextKey::CsvFilesFilter, u"Soubory CSV"},
    {TextKey::AllFilesFilter, u"Všechny soubory"},
    {TextKey::CsvCannotOpen, u"Soubor %1 nelze otevřít.\n\nDůvod: %2"},
    {TextKey::CsvNotRegularFile, u"%1 není obyčejný soubor, nelze z něj importovat."},
    {TextKey::CsvTooLarge, u"Soubor %1 je příliš velký: import přijme soubor nejvýše o %2 MiB."},
    {TextKey::CsvEmpty, u"Soubor %1 je prázdný, není co importovat."},
    {TextKey::CsvBinary,
     u"Soubor %1 neobsahuje text, ale binární data. Import přijímá jen textové soubory CSV."},
    {TextKey::CsvReading, u"Načítá se soubor CSV..."},
    {TextKey::CsvInvalidBytes,
     u"Část souboru není platný text v kódování %1: zvolte jiné kódování."},
    {TextKey::CsvUnclosedQuote,
     u"Uvozovky otevřené na řádku %1 se nikde neuzavírají; čtou se jako obyčejný znak."},
    {TextKey::CsvRaggedRows,
     u"Řádků s jiným počtem sloupců než první řádek: %1 (první z nich na řádku %2). Chybějící "
     u"buňky zůstanou prázdné, přebývající se nepoužijí."},
    {TextKey::ImportCaption, u"Import titulů z CSV"},
    {TextKey::ImportSeparator, u"&Oddělovač:"},
    {TextKey::ImportEncoding, u"&Kódování:"},
    {TextKey::ImportHeaderRow, u"&První řádek je záhlaví"},
    {TextKey::SeparatorComma, u"čárka"},
    {TextKey::SeparatorSemicolon, u"středník"},
    {TextKey::SeparatorTab, u"tabulátor"},
    {TextKey::ImportIgnoredColumn, u"(nepoužít)"},
    {TextKey::ImportPreview,
     u"Začátek souboru; nad každým sloupcem zvolte, do kterého pole patří:"},
    {TextKey::ImportSummary, u"Přidá se titulů: %1     Odmítnuto řádků: %2"},
    {TextKey::ImportRefusedHeading, u"Odmítnuté řádky:"},
    {TextKey::ImportAccept, u"&Importovat"},
    {TextKey::ImportCancel, u"&Zrušit"},
    {TextKey::RefusedEmptyRow, u"řádek %1: prázdný řádek"},
    {TextKey::RefusedBadNumber, u"řádek %1: číslo „%2“ není celé číslo od 1 do %3"},
    {TextKey::RefusedNumberInUse, u"řádek %1: titul s číslem %2 už v katalogu je"},
    {TextKey::RefusedNumberRepeated, u"řádek %1: číslo %2 už má dřívější řádek souboru"},
    {TextKey::RefusedCatalogueFull, u"řádek %1: katalog je plný, pojme nejvýše %2 titulů"},
    {TextKey::LoansCaption, u"Přehled výpůjček"},
    {TextKey::LoansDaysColumn, u"Dní"},
    {TextKey::LoansPrint, u"&Tisk..."},
    {TextKey::LoansExport, u"&Export..."},
    {TextKey::LoansClose, u"&Zavřít"},
    {TextKey::LoansCount, u"Půjčeno: %1     Rezervováno: %2"},
    // 1400-1449: names for assistive technology
    {TextKey::PickListButtonName, u"Rozbalit seznam: %1"},
    {TextKey::CalendarButtonName, u"Kalendář: %1"},
    {TextKey::ClientBookButtonName, u"Kniha klientů: %1"},
    {TextKey::SaveButtonName, u"Uložit vše"},
    {TextKey::ColumnListButtonName, u"Rozbalit seznam sloupců"},
    {TextKey::MakerWebName, u"Webové stránky výrobce"},
    {TextKey::ColumnStepName, u"Číslo sloupce nahoru a dolů"},
    {TextKey::ClientListName, u"Seznam klientů"},
    {TextKey::TitleListName, u"Seznam titulů"},
    {TextKey::PrintPageName, u"Tisková sestava"},
    {TextKey::CalendarName, u"Kalendář"},
    {TextKey::PickListName, u"Seznam hodnot: %1"},
    {TextKey::ColumnListName, u"Seznam sloupců"},
    {TextKey::AboutPagesName, u"Volba stránky"},
    // 1280-1299: reports, printing and the print preview
    {TextKey::PrintFailed, u"Stránku se nepodařilo vytisknout.\n\nDůvod: %1"},
    {TextKey::NoDefaultPrinter, u"Není nastavena žádná výchozí tiskárna."},
    {TextKey::PrinterUnusable, u"Tiskárnu „%1“ nelze použít."},
    {TextKey::PrintingFailedOn, u"Tisk na „%1“ se nezdařil."},
    {TextKey::PrintingPage, u"Tisknu sestavu, strana %1…"},
    {TextKey::PreviewingPage, u"Připravuji náhled před tiskem, strana %1…"},
    {TextKey::CancelWork, u"Zrušit"},
    {TextKey::ReportNotSaved, u"Stránku sestavy se nepodařilo uložit.\n\nSoubor: %1\nDůvod: %2"},
    {TextKey::LinkNotOpened,
     u"Odkaz „%1“ se z náhledu neotevře: otevírají se jen webové adresy (http a https)."},
    {TextKey::PrintCancelled, u"Tisk byl zrušen, na tiskárnu nebylo nic odesláno."},
    // 1800-1849: reports as PDF files
    {TextKey::MenuExportPdfList, u"Stručný seznam (PDF)..."},
    {TextKey::MenuExportPdfDetailed, u"Detailní seznam (PDF)..."},
    {TextKey::MenuExportPdfTitle, u"Detail titulu (PDF)..."},
    {TextKey::SavePdfButton, u"Uložit jako PDF"},
    {TextKey::SavingPdfPage, u"Ukládám sestavu do PDF, strana %1…"},
    // 1200-1259: reading and saving files
    {TextKey::FileNoSpace, u"Na disku není dost místa."},
    {TextKey::FilePermissionDenied, u"K souboru nebo k jeho složce chybí oprávnění."},
    {TextKey::FileNotFound, u"Soubor nebo jeho složka neexistuje."},
    {TextKey::FileIsFolder, u"Na místě souboru je složka."},
    {TextKey::FileReadOnlyFileSystem, u"Disk je připojen jen pro čtení."},
    {TextKey::FileSizeLimit, u"Soubor by byl větší, než kolik dovoluje omezení velikosti souborů."},
    {TextKey::FileIsFifo, u"Na místě souboru je pojmenovaná roura (FIFO), ne obyčejný soubor."},
    {TextKey::FileIsDevice, u"Na místě souboru je zařízení, ne obyčejný soubor."},
    {TextKey::FileIsSocket, u"Na místě souboru je soket, ne obyčejný soubor."},
    {TextKey::FileNotRegular, u"Na místě souboru není obyčejný soubor."},
    {TextKey::FileTooBigToRead, u"Soubor je větší než %1 MiB, tolik program nenačte."},
    {TextKey::FileChangedOnDisk,
     u"Soubor se na disku změnil od chvíle, kdy ho program načetl nebo uložil."},
    {TextKey::FileOtherFailure, u"Se souborem nelze pracovat. Systém hlásí: %1"},
    {TextKey::FolderNotCreated, u"Složku %1 se nepodařilo vytvořit."},
    {TextKey::FileShortWrite, u"Zapsat se podařilo jen %1 bajtů (není disk plný?)."},
    {TextKey::TooManyTitlesToSave,
     u"Katalog obsahuje %1 titulů, ale jeho soubor jich pojme nejvýše %2."},
    {TextKey::TooManyClientsToSave,
     u"Kniha klientů obsahuje %1 klientů, ale její soubor jich pojme nejvýše %2."},
    {TextKey::FileReadInPart,
     u"Soubor %1 se nepodařilo přečíst celý. Načtené záznamy: %2, zbytek přečíst nelze."},
    {TextKey::FileNotRead, u"Soubor %1 nelze přečíst, nenačetl se z něj žádný záznam."},
    {TextKey::FileRecordCutShort, u"Soubor končí uprostřed záznamu."},
    {TextKey::FileTooManyRecords, u"Soubor obsahuje víc než %1 záznamů, víc jich program nenačte."},
    {TextKey::FileStrayText,
     u"Část textu souboru stojí mimo záznamy; při uložení by se ztratila nebo změnila."},
    {TextKey::FileOriginalKeptOnSave,
     u"Původní soubor zůstane při prvním uložení zachován vedle něj jako %1.damaged."},
    {TextKey::FileOriginalKept, u"Původní soubor zůstal zachován jako %1."},
    {TextKey::FileChangedOnDiskQuestion,
     u"Soubor %1 se na disku změnil od chvíle, kdy ho program načetl nebo uložil; nejspíš ho "
     u"upravil jiný program. Uložením jeho změny přepíšete (předchozí verze zůstane jako "
     u"%1~).\n\nPřesto uložit?"},
    // 1450-1499: the catalogue window and the client book
    {TextKey::CatalogueNotSaved, u"Databázi medii se nepodařilo uložit.\n\nSoubor: %1\nDůvod: %2"},
    {TextKey::CatalogueFull,
     u"Katalog je plný: pojme nejvýše %1 titulů, další titul už přidat nelze."},
    {TextKey::ClientsNotSaved,
     u"Databázi klientů se nepodařilo uložit, okno zůstává otevřené.\n\nSoubor: %1\nDůvod: %2"},
    {TextKey::ClientBookFull,
     u"Kniha klientů je plná: víc než 32767 klientů neumí soubor klientů uložit."},
    {TextKey::TitleLent, u"Půjčeno"},
    {TextKey::TitleReserved, u"Rezervováno"},
    {TextKey::TitleFree, u"Volné"},
    // 1500-1549: texts that used to be written into the code
    {TextKey::FolderCannotBeCreated, u"Složku nelze vytvořit."},
    {TextKey::AboutNotice, u"Katalog médií pro domácí sbírku i malou půjčovnu."},
    // 1850-1899: damaged records, recovery of unsaved work
    {TextKey::FileRecordDamaged,
     u"Záznam č. %1 (od bajtu %2 souboru) je poškozený: %3 Načítání u něj skončilo; nic "
     u"z toho, co následuje, se nenačetlo."},
    {TextKey::DamageWrongFieldCount, u"nemá správný počet polí."},
    {TextKey::DamageNulByte, u"obsahuje nulový bajt."},
    {TextKey::DamageTextAfterQuote, u"za uzavírací uvozovkou pole stojí text."},
    {TextKey::DamageNotANumber, u"jeho číslo neobsahuje jen číslice."},
    {TextKey::RestoreRecoveryCopy,
     u"Program minule skončil dřív, než uložil změny katalogu; jejich kopie se uchovala. "
     u"Obnovit je? Ano je načte jako neuložené změny, Ne kopii odloží stranou "
     u"(medias.tvd.recovery-DATUM)."},
    {TextKey::RestoreClientsRecoveryCopy,
     u"Program minule skončil dřív, než uložil změny knihy klientů; jejich kopie se uchovala. "
     u"Obnovit je? Ano je načte jako neuložené změny, Ne kopii odloží stranou "
     u"(clients.tvd.recovery-DATUM)."},
    // 1550-1599: updating from CSV, names of controls that share a caption, an empty catalogue
    {TextKey::ImportUpdateExisting, u"&Aktualizovat existující tituly podle čísla"},
    {TextKey::ImportUpdateSummary, u"Aktualizuje se titulů: %1"},
    {TextKey::ImportUpdatedHeading, u"Aktualizované řádky:"},
    {TextKey::ImportUpdatedRow, u"řádek %1: titul s číslem %2 se aktualizuje"},
    {TextKey::LentClientIdName, u"ID klienta výpůjčky"},
    {TextKey::LentContactName, u"Kontakt výpůjčky"},
    {TextKey::ReservedClientIdName, u"ID klienta rezervace"},
    {TextKey::ReservedContactName, u"Kontakt rezervace"},
    {TextKey::LoansListName, u"Seznam výpůjček a rezervací"},
    {TextKey::PageTextName, u"%1 – text"},
    {TextKey::EmptyCatalogueHint,
     u"Katalog je zatím prázdný. Titul přidáte příkazem Titul – Přidat (Ctrl+N), tituly ze "
     u"sešitu příkazem Titul – Import z CSV."},
    // 1600-1649: undo and redo, closing, the usual keys
    {TextKey::MenuUndo, u"Zpět"},
    {TextKey::MenuRedo, u"Znovu"},
    {TextKey::MenuUndoStep, u"Zpět: %1"},
    {TextKey::MenuRedoStep, u"Znovu: %1"},
    {TextKey::StepAddTitle, u"Přidat titul %1"},
    {TextKey::StepEditTitle, u"Upravit titul %1"},
    {TextKey::StepChangeTitle, u"Změnit titul %1"},
    {TextKey::StepClearTitle, u"Vyčistit titul %1"},
    {TextKey::StepLendTitle, u"Půjčit titul %1"},
    {TextKey::StepReturnTitle, u"Vrátit titul %1"},
    {TextKey::StepReserveTitle, u"Rezervovat titul %1"},
    {TextKey::StepCancelReservation, u"Zrušit rezervaci titulu %1"},
    {TextKey::StepImportTitles, u"Import %1 titulů"},
    {TextKey::StepAddClient, u"Přidat klienta %1"},
    {TextKey::StepChangeClient, u"Změnit klienta %1"},
    {TextKey::CancelClosing, u"Zrušit"},
    {TextKey::MenuSave, u"Uložit"},
    {TextKey::MenuFind, u"Hledat"},
    {TextKey::MenuFindNext, u"Hledat další"},
    {TextKey::MenuExit, u"Konec"},
    // 1650-1699: due dates, overdue titles and the reminder sheet
    {TextKey::LoansDueColumn, u"Vrátit do"},
    {TextKey::LoansOverdueColumn, u"Po termínu"},
    {TextKey::LoansOnlyOverdue, u"&Jen po termínu"},
    {TextKey::LoansLentInFuture, u"Datum půjčení je až po dnešku, dny se proto nepočítají."},
    {TextKey::LoansReminders, u"&Upomínky"},
    {TextKey::RemindersPrint, u"&Tisk upomínek..."},
    {TextKey::RemindersExportHtml, u"Export upomínek do &HTML..."},
    {TextKey::RemindersExportCsv, u"Export upomínek do &CSV..."},
    {TextKey::RemindersCaption, u"Upomínky: tituly po termínu"},
    {TextKey::ReminderClient, u"Klient"},
    {TextKey::ReminderContact, u"Kontakt"},
    {TextKey::ReminderPhone, u"Telefon"},
    {TextKey::ReminderAddress, u"Adresa"},
    {TextKey::ReminderNumber, u"Číslo"},
    {TextKey::ReminderTitle, u"Název"},
    {TextKey::ReminderLentOn, u"Půjčeno"},
    {TextKey::ReminderDueDate, u"Vrátit do"},
    {TextKey::ReminderDaysOverdue, u"Dní po termínu"},
    {TextKey::OverdueCount, u"Po termínu: %1"},
    {TextKey::OverdueCountDescription, u"Otevře přehled výpůjček jen s tituly po termínu"},
    {TextKey::LoansOverdueRow, u"Po termínu %1 dní (vrátit do %2)"},
    // 1700-1799: the lending history, its window and the statistics window
    {TextKey::MenuHistory, u"Historie výpůjček..."},
    {TextKey::MenuStatistics, u"Statistika..."},
    {TextKey::MenuTitleHistory, u"Historie titulu..."},
    {TextKey::ClientHistory, u"Historie klienta..."},
    {TextKey::HistoryNotSaved, u"Katalog je uložen, ale historii výpůjček se nepodařilo doplnit; "
                               u"události se zapíší při příštím uložení.\n\nSoubor: %1\nDůvod: %2"},
    {TextKey::HistoryNotRead, u"Historii výpůjček se nepodařilo přečíst.\n\nSoubor: %1\nDůvod: %2"},
    {TextKey::HistoryUnreadableOne, u"%1 řádek historie nelze přečíst; je vynechán."},
    {TextKey::HistoryUnreadableFew, u"%1 řádky historie nelze přečíst; jsou vynechány."},
    {TextKey::HistoryUnreadableMany, u"%1 řádků historie nelze přečíst; jsou vynechány."},
    {TextKey::HistoryCaption, u"Historie výpůjček"},
    {TextKey::HistoryFilterTitle, u"&Titul (číslo nebo název):"},
    {TextKey::HistoryFilterClient, u"&Klient (ID, jméno, kontakt):"},
    {TextKey::HistoryFilterEvent, u"&Událost:"},
    {TextKey::HistoryFilterFrom, u"&Od:"},
    {TextKey::HistoryFilterTo, u"&Do:"},
    {TextKey::HistoryAllEvents, u"(všechny)"},
    {TextKey::HistoryCount, u"Událostí: %1 z %2"},
    {TextKey::HistoryPrint, u"&Tisk..."},
    {TextKey::HistoryExport, u"&Export CSV..."},
    {TextKey::HistoryClose, u"&Zavřít"},
    {TextKey::EventLend, u"půjčení"},
    {TextKey::EventReturn, u"vrácení"},
    {TextKey::EventReserve, u"rezervace"},
    {TextKey::EventCancel, u"zrušení rezervace"},
    {TextKey::EventChange, u"změna"},
    {TextKey::HistoryTimeColumn, u"Čas"},
    {TextKey::HistoryEventColumn, u"Událost"},
    {TextKey::HistoryNumberColumn, u"Číslo"},
    {TextKey::HistoryTitleColumn, u"Název"},
    {TextKey::HistoryClientIdColumn, u"ID"},
    {TextKey::HistoryNameColumn, u"Jméno"},
    {TextKey::HistoryContactColumn, u"Kontakt"},
    {TextKey::HistoryLentDateColumn, u"Půjčeno / rezervováno"},
    {TextKey::HistoryLentUntilColumn, u"Do kdy"},
    {TextKey::HistoryListName, u"Události historie"},
    {TextKey::StatisticsCaption, u"Statistika"},
    {TextKey::StatsByMedium, u"Tituly podle média"},
    {TextKey::StatsByFormat, u"Tituly podle formátu"},
    {TextKey::StatsByGenre, u"Tituly podle žánru"},
    {TextKey::StatsByLanguage, u"Tituly podle jazyka"},
    {TextKey::StatsByQuality, u"Tituly podle kvality"},
    {TextKey::StatsByDecade, u"Tituly podle desetiletí"},
    {TextKey::StatsLendingNow, u"Výpůjčky teď"},
    {TextKey::StatsLent, u"Půjčeno"},
    {TextKey::StatsReserved, u"Rezervováno"},
    {TextKey::StatsOverdue, u"Po termínu"},
    {TextKey::StatsLoansPerMonth, u"Výpůjčky za měsíc (posledních 24 měsíců)"},
    {TextKey::StatsTopTitles, u"20 nejpůjčovanějších titulů"},
    {TextKey::StatsTopClients, u"20 nejaktivnějších klientů"},
    {TextKey::StatsAverageLoan, u"Průměrná délka výpůjčky: %1 dne (z %2 vrácených výpůjček)"},
    {TextKey::StatsNoLoansMeasured,
     u"Průměrnou délku výpůjčky zatím nelze spočítat: historie nemá žádnou vrácenou výpůjčku."},
    {TextKey::StatsValue, u"Hodnota"},
    {TextKey::StatsCount, u"Počet"},
    {TextKey::StatsEmptyValue, u"(neuvedeno)"},
    {TextKey::StatsMonth, u"Měsíc"},
    {TextKey::StatsTitle, u"Titul"},
    {TextKey::StatsClient, u"Klient"},
    {TextKey::StatsLoans, u"Výpůjčky"},
    {TextKey::StatsSavePng, u"Uložit &obrázek..."},
    {TextKey::StatsExportCsv, u"&Export CSV..."},
    {TextKey::StatsPrint, u"&Tisk..."},
    {TextKey::StatsClose, u"&Zavřít"},
    {TextKey::PngFilter, u"Obrázky PNG (*.png)"},
    {TextKey::ImageNotSaved, u"Obrázek se nepodařilo uložit.\n\nSoubor: %1"},
    {TextKey::StatsTitleCount, u"Titulů v katalogu: %1, událostí v historii: %2"},
    {TextKey::StatsPageName, u"Stránka statistiky"},
};

// Builds the hash from BuiltInTexts the first time it is called and hands out the same object by
// reference on every later call. Lookups then take constant average time instead of scanning the
// array for each text.
const QHash<qint16, QString>& builtInTable()
{
    // A function-local static is initialised exactly once, and C++11 makes concurrent first calls
    // wait for that single initialisation. The immediately called lambda lets the filled hash be
    // const.
    static const QHash<qint16, QString> table = [] {
        // Filled in this local and returned whole, so the static only ever holds the complete
        // table.
        QHash<qint16, QString> texts;
        // QHash::insert replaces an existing value, so if a key appeared twice in the array, the
        // later row's text would be kept. Each literal is converted into a QString here, once per
        // key for the whole run.
        for (const BuiltInText& entry : BuiltInTexts)
            texts.insert(entry.key, QString::fromUtf16(entry.czech));
        return texts;
    }();
    // The reference stays valid until the program ends, since the hash has static storage
    // duration.
    return table;
}

} // namespace

QString MessageTexts::text(qint16 key) const
{
    if (m_language && m_language->contains(key))
        return m_language->text(key);
    // The fallback is consulted only for keys from TextKey::First to TextKey::Last. For example,
    // 1451 missing from the language file but present in the fallback gives the fallback's text,
    // while 115 present only in the fallback gives an empty string.
    if (m_fallback && isOwnKey(key) && m_fallback->contains(key))
        return m_fallback->text(key);
    // Empty when no built-in row has the key. This covers any key below 1200, and also
    // AboutDataFolder, which is a TextKey constant but has no row in BuiltInTexts.
    return builtIn(key);
}

// Static and independent of any loaded file, so it gives the Czech text even where a language file
// replaces it.
QString MessageTexts::builtIn(qint16 key)
{
    // value returns a default-constructed, empty QString for a key missing from the hash.
    return builtInTable().value(key);
}

// Lists only keys that have a row in BuiltInTexts, each once, since they come from the hash.
QList<qint16> MessageTexts::keys()
{
    // QHash gives out its keys in no defined order, and the array itself puts 1400-1449 ahead of
    // 1280-1299, so the sort is what makes the result ascending.
    QList<qint16> keys = builtInTable().keys();
    std::sort(keys.begin(), keys.end());
    // Returned by value: callers get their own list and may change it without touching the table.
    return keys;
}
