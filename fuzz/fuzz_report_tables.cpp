// Feeds arbitrary titles and captions to the four report builders: any text, any field
// count, an empty catalogue; every body is whole lines ending with CR LF.
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/code_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkBody(const QString& body)
{
    check(body.isEmpty() || body.endsWith(QStringLiteral("\r\n")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks how many fields a title has (a damaged record may have fewer),
    // the rest is split at 0x1F into fields: captions first, then titles.
    const int fieldCount = data[0] % (MediaRecord::FieldCount + 3);
    const QString text = CodePage::decode(
        QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    const QStringList parts = text.split(QChar(0x1F));

    ReportTexts texts = ReportTexts::builtIn();
    qsizetype next = 0;
    const auto take = [&](QString& into) {
        if (next < parts.size())
            into = parts[next++];
    };
    take(texts.yes);
    take(texts.no);
    take(texts.minutes);
    take(texts.columnHeaders[size_t(data[0] % MediaRecord::FieldCount)]);

    std::vector<TextRecord> titles;
    if (fieldCount == 0 && next < parts.size())
        titles.emplace_back(0);
    // More titles reach no new code, and the bodies reserve room for each one.
    constexpr size_t MaxTitles = 64;
    while (fieldCount > 0 && next < parts.size() && titles.size() < MaxTitles) {
        QStringList fields;
        for (int f = 0; f < fieldCount && next < parts.size(); ++f)
            fields.append(parts[next++]);
        titles.push_back(TextRecord::fromFields(fields));
    }
    const qsizetype count = qsizetype(titles.size());
    const Reports::RecordAt at = [&](qsizetype i) -> const TextRecord& {
        return titles[size_t(i)];
    };
    checkBody(Reports::titleListBody(texts, count, at));
    checkBody(Reports::detailedListBody(texts, count, at));
    const TextRecord title = titles.empty() ? TextRecord(fieldCount) : titles.front();
    checkBody(Reports::titleDetailWithLendingSheet(texts, title));
    checkBody(Reports::titleDetailBody(texts, title));
    return 0;
}
