#include "lang/message_texts.h"

#include "store/program_folder.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

struct BuiltInText
{
    qint16 key;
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
    {TextKey::MenuUndoImport, u"Vrátit import zpět"},
    {TextKey::UndoImportQuestion,
     u"Vrátit katalog do stavu před posledním importem? Změny provedené od importu se tím "
     u"také zruší."},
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
};

const QHash<qint16, QString>& builtInTable()
{
    static const QHash<qint16, QString> table = [] {
        QHash<qint16, QString> texts;
        for (const BuiltInText& entry : BuiltInTexts)
            texts.insert(entry.key, QString::fromUtf16(entry.czech));
        return texts;
    }();
    return table;
}

} // namespace

MessageTexts MessageTexts::forFolder(const ProgramFolder& folder)
{
    const QString path = folder.languageFile();
    if (!QFileInfo(path).isFile())
        return MessageTexts();
    std::optional<LanguageFile> language = LanguageFile::load(path, nullptr);
    return language ? MessageTexts(std::move(*language)) : MessageTexts();
}

QString MessageTexts::text(qint16 key) const
{
    if (m_language && m_language->contains(key))
        return m_language->text(key);
    return builtIn(key);
}

QString MessageTexts::builtIn(qint16 key)
{
    return builtInTable().value(key);
}

QList<qint16> MessageTexts::keys()
{
    QList<qint16> keys = builtInTable().keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
