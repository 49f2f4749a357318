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
