#include "reports/report_texts.h"

#include "lang/control_captions.h"
#include "lang/texts.h"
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

ReportTexts ReportTexts::fromTexts(const Texts& texts)
{
    ReportTexts words = builtIn();
    words.columnHeaders = ControlCaptions::ofTitleFields(texts);
    const auto caption = [&texts](qint16 key, QString& word) {
        word = ControlCaptions::ofControl(texts, key, word);
    };
    caption(73, words.yes);
    caption(74, words.no);
    caption(77, words.listHeading);
    caption(78, words.detailHeading);
    caption(79, words.allFilesName);
    caption(80, words.detailedListHeading);
    caption(52, words.minutes);
    return words;
}
