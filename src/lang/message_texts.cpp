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
