/*
 * Builds ten hidden labels that carry the catalogue window's message texts. Each starts with its
 * built-in Czech text and gets an object name, an index property and a language key, so a language
 * file can replace it like any caption. text() reads whatever the label holds at the moment it is
 * called.
 */
#include "ui/main/message_labels.h"

#include "lang/language_keys.h"
#include "ui/form_controls.h"

#include <QLabel>

namespace {

// Ordered as the Index enum: entry i is the built-in text for index i.
constexpr const char16_t* BuiltInTexts[10] = {
    u"Nejdříve si musíte zvolit titul se který chcete pracovat",
    u"ANO",
    u"NE",
    u"Chcete uložit databázi medii před uzavřením?",
    u"Nebyl zadán text pro hledání.",
    u"Seznam titulů",
    u"Detail titulu",
    u"Všechny soubory",
    u"Detailní seznam",
    u"Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!",
};
// The language key of entry 0; entry i gets FirstKey + i, so the ten labels take keys 72 to 81.
constexpr int FirstKey = 72;

} // namespace

MessageLabels::MessageLabels(QWidget* parent)
{
    for (int i = 0; i < static_cast<int>(m_labels.size()); ++i) {
        auto* label = new QLabel(QString::fromUtf16(BuiltInTexts[i]), parent);
        label->setObjectName(FormControls::arrayName(u"lblMGS", i));
        label->setProperty(LanguageKey::IndexProperty, i);
        FormControls::setLanguageKey(label, FirstKey + i);
        label->hide();
        m_labels[static_cast<size_t>(i)] = label;
    }
}

QString MessageLabels::text(Index index) const
{
    return m_labels[static_cast<size_t>(index)]->text();
}
