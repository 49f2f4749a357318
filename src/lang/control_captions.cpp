/*
 * Resolves captions against the loaded language file, and applies that to the built-in caption of
 * each title field.
 */
#include "lang/control_captions.h"

#include "lang/texts.h"
#include "store/title_field_table.h"

namespace ControlCaptions {

QString ofControl(const Texts& texts, qint16 key, const QString& builtIn)
{
    const std::optional<LanguageFile>& language = texts.language();
    // Without a language file the built-in text stays, as it does for one of the program's own
    // keys that the file lacks. Any other key is read from the file through text(), even when the
    // file lacks it.
    if (!language || (MessageTexts::isOwnKey(key) && !language->contains(key)))
        return builtIn;
    return language->text(key);
}

std::array<QString, MediaRecord::FieldCount> ofTitleFields(const Texts& texts)
{
    std::array<QString, MediaRecord::FieldCount> captions = TitleFieldTable::builtInCaptions();
    for (const TitleFieldTable::Field& field : TitleFieldTable::fields()) {
        QString& caption = captions[static_cast<size_t>(field.field)];
        caption = ofControl(texts, field.captionKey, caption);
    }
    return captions;
}

} // namespace ControlCaptions
