/*
 * Makes the report words in two steps. builtIn() fills every word with its Czech default.
 * captioned() starts from those defaults and replaces each word with whatever the caller's caption
 * function returns for its key, handing the built-in word over as the fallback.
 */
#include "reports/report_texts.h"

#include "store/title_field_table.h"

using namespace Qt::StringLiterals;

ReportTexts ReportTexts::builtIn()
{
    ReportTexts texts;
    texts.columnHeaders = TitleFieldTable::builtInCaptions();
    texts.yes = u"ANO"_s;
    texts.no = u"NE"_s;
    texts.listHeading = u"Seznam titulů"_s;
    texts.detailHeading = u"Detail titulu"_s;
    texts.allFilesName = u"Všechny soubory"_s;
    texts.detailedListHeading = u"Detailní seznam"_s;
    texts.minutes = u"min."_s;
    return texts;
}

ReportTexts ReportTexts::captioned(const Caption& caption)
{
    ReportTexts words = builtIn();
    // Each column header is looked up by the captionKey of its field; headers of fields not in the
    // table keep their built-in text.
    for (const TitleFieldTable::Field& field : TitleFieldTable::fields()) {
        QString& header = words.columnHeaders[static_cast<size_t>(field.field)];
        header = caption(field.captionKey, header);
    }
    // Each single word is looked up by its own key; the word's current value is passed in as the
    // fallback.
    const auto take = [&caption](qint16 key, QString& word) { word = caption(key, word); };
    take(73, words.yes);
    take(74, words.no);
    take(77, words.listHeading);
    take(78, words.detailHeading);
    take(79, words.allFilesName);
    take(80, words.detailedListHeading);
    take(52, words.minutes);
    return words;
}
