#include "reports/report_texts.h"

using namespace Qt::StringLiterals;

ReportTexts ReportTexts::builtIn()
{
    ReportTexts texts;
    texts.columnHeaders = {
        u"Číslo"_s,   u"Medium"_s,      u"Formát"_s,      u"Název"_s,  u"Žánr"_s,
        u"Album"_s,   u"Počet medii"_s, u"Rok"_s,         u"Jazyk"_s,  u"Délka"_s,
        u"Titulky"_s, u"Kvalita"_s,     u"Půjčeno"_s,     u"Do kdy"_s, u"ID"_s,
        u"Komu"_s,    u"Kontakt"_s,     u"Rezervováno"_s, u"ID"_s,     u"Pro koho"_s,
        u"Kontakt"_s, u"Poznámka"_s,
    };
    texts.yes = u"ANO"_s;
    texts.no = u"NE"_s;
    texts.listHeading = u"Seznam titulů"_s;
    texts.detailHeading = u"Detail titulu"_s;
    texts.allFilesName = u"Všechny soubory"_s;
    texts.detailedListHeading = u"Detailní seznam"_s;
    texts.minutes = u"min."_s;
    return texts;
}
