#pragma once

#include "store/media_record.h"

#include <QString>
#include <array>
#include <functional>

// The words of the reports: the captions of the catalogue window's controls and message texts
// that carry them, so that whatever the language file puts under those keys shows in the page:
//
//   member                 catalogue window's control or message
//   columnHeaders[N - 1]   header text of column N of the title list lvMedia (N = 1..22)
//   yes                    message text       (key 73, "ANO")
//   no                     message text       (key 74, "NE")
//   listHeading            message text       (key 77, "Seznam titulů")
//   detailHeading          message text       (key 78, "Detail titulu")
//   allFilesName           message text       (key 79, "Všechny soubory")
//   detailedListHeading    message text       (key 80, "Detailní seznam")
//   minutes                caption of lblLab(11)   (key 52, "min.")
struct ReportTexts
{
    std::array<QString, MediaRecord::FieldCount> columnHeaders;
    QString yes;
    QString no;
    QString listHeading;
    QString detailHeading;
    QString allFilesName;
    QString detailedListHeading;
    QString minutes;

    const QString& header(MediaField field) const
    {
        return columnHeaders[static_cast<size_t>(field)];
    }

    // The built-in Czech texts, as the window shows them without a language file.
    static ReportTexts builtIn();
    // The texts with each word replaced by caption(key, built-in word): the caption the
    // control of that key shows.
    using Caption = std::function<QString(qint16 key, const QString& builtIn)>;
    static ReportTexts captioned(const Caption& caption);
};
