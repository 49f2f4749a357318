#pragma once

#include "reports/report_texts.h"
#include "store/text_record.h"

#include <QString>
#include <functional>

// The four report bodies. Each reads the titles in the order the title list shows them and
// the current captions, and returns the body that goes between the page's header bar and its
// closing tags. Field values and captions are inserted as they are, without HTML escaping;
// every line ends with CR LF.
namespace Reports {

// The title at a 0-based position of the shown order.
using RecordAt = std::function<const TextRecord&(qsizetype)>;

// One table of the whole catalogue: a header row, then a data row and a note row per title.
QString titleListBody(const ReportTexts& texts, qsizetype count, const RecordAt& recordAt);
// One detail table per title; empty for an empty catalogue.
QString detailedListBody(const ReportTexts& texts, qsizetype count, const RecordAt& recordAt);
// The selected title's detail table followed by a blank lending sheet.
QString titleDetailWithLendingSheet(const ReportTexts& texts, const TextRecord& title);
// The selected title's detail table.
QString titleDetailBody(const ReportTexts& texts, const TextRecord& title);

} // namespace Reports
