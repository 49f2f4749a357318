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
    {TextKey::ClientsNotSaved, u"Databázi klientů se nepodařilo uložit, okno zůstává otevřené."},
    {TextKey::ClientBookFull,
     u"Kniha klientů je plná: víc než 32767 klientů neumí soubor klientů uložit."},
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
