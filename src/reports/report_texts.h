#pragma once

#include "store/media_record.h"

#include <QString>
#include <array>
#include <functional>

// The words of the reports: the captions of the catalogue window's controls that carry them,
// so that whatever the language file puts into those captions shows in the page:
//
//   member                 catalogue window's control
//   columnHeaders[N - 1]   header text of column N of the title list lvMedia (N = 1..22)
//   yes                    caption of lblMGS(1)    (key 73, "ANO")
//   no                     caption of lblMGS(2)    (key 74, "NE")
//   listHeading            caption of lblMGS(5)    (key 77, "Seznam titulů")
//   detailHeading          caption of lblMGS(6)    (key 78, "Detail titulu")
//   allFilesName           caption of lblMGS(7)    (key 79, "Všechny soubory")
//   detailedListHeading    caption of lblMGS(8)    (key 80, "Detailní seznam")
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
