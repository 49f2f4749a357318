/*
 * Turns the records reached through recordAt into loan entries, sorts them by one column and
 * writes them as an HTML table. entries() keeps only records with lending or reservation fields
 * and reads their dates once, through one date reader. sort() and reportBody() both read a cell
 * through Entry::text, so the table shows the same text that the sort compared. Callers run them
 * in that order: entries, then sort, then reportBody.
 */
#include "reports/loans_overview.h"

#include "lending/due_date.h"
#include "store/media_record.h"

#include <QCollator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace LoansOverview {
namespace {

// The short form with the whole year, so a due date far ahead is not read as a past one.
QString dueDateFormat(const QLocale& locale)
{
    // Example: a short format of "dd.MM.yy" becomes "dd.MM.yyyy", while one that already has
    // "yyyy" is left as it is.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(u"yyyy"))
        format.replace(u"yy"_s, u"yyyy"_s);
    return format;
}

// Whole numbers compare as numbers; anything else after them.
std::optional<qint64> numberOf(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 42 " gives 42, while "42a" or "A-7" fail and sort as
    // text.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Where a cell falls: values of the column's kind, then other text, then nothing.
enum class Group
{
    // The order of these values is the sort order of the groups, and sort keeps it in both
    // directions, so empty cells always come last.
    Value,
    Text,
    Empty
};

} // namespace

QString Entry::text(Column column) const
{
    switch (column) {
    case Column::Number:
        return number;
    case Column::Title:
        return title;
    case Column::LentTo:
        return lentTo;
    case Column::Contact:
        return contact;
    case Column::LentOn:
        return lentOn;
    case Column::DueDate:
        return due;
    case Column::DaysLent:
        // A missing count gives empty text, which keyOf puts in the Empty group; so a non-empty
        // cell in either day column always has its number.
        return daysLent ? QString::number(*daysLent) : QString();
    case Column::DaysOverdue:
        return daysOverdue ? QString::number(*daysOverdue) : QString();
    case Column::ReservedFor:
        return reservedFor;
    case Column::ReservedContact:
        return reservedContact;
    }
    return QString();
}

std::optional<QDate> parseDate(QStringView text, const QLocale& locale, QDate today)
{
    // Builds a reader for each call; entries() builds one and shares it across all records
    // instead.
    return DueDates::LentDateReader(today, locale).read(text);
}

std::vector<Entry> entries(qsizetype count,
                           const std::function<const TextRecord&(qsizetype)>& recordAt, QDate today,
                           const QLocale& locale)
{
    const DueDates::LentDateReader reader(today, locale);
    const QString dueFormat = dueDateFormat(locale);
    std::vector<Entry> list;
    for (qsizetype i = 0; i < count; ++i) {
        const TextRecord& record = recordAt(i);
        const auto text = [&record](MediaField field) {
            return record.fieldText(static_cast<int>(field));
        };
        Entry entry;
        entry.lent = hasLendingFields(record);
        entry.reserved = hasReservationFields(record);
        // Records with neither lending nor reservation fields get no entry, so position keeps the
        // record's own index.
        if (!entry.lent && !entry.reserved)
            continue;
        entry.position = i;
        entry.number = text(MediaField::number);
        entry.title = text(MediaField::title);
        entry.lentTo = text(MediaField::lentTo);
        entry.lentClientId = text(MediaField::lentClientId);
        entry.contact = text(MediaField::lentContact);
        entry.lentOn = text(MediaField::lentDate);
        entry.lentUntil = text(MediaField::lentUntil);
        entry.reservedFor = text(MediaField::reservedFor);
        entry.reservedContact = text(MediaField::reservedContact);
        const DueDates::LoanDates dates =
            DueDates::loanDates(reader, entry.lentOn, entry.lent ? entry.lentUntil : QString());
        entry.lentDate = dates.lentOn;
        entry.dueDate = dates.due;
        entry.daysLent = dates.daysLent;
        entry.daysOverdue = entry.lent ? dates.daysOverdue : std::nullopt;
        // A lent date that was read but gave no days lent marks the loan as starting in the
        // future.
        entry.lentInFuture = entry.lentDate && !entry.daysLent;
        // A due date that could be read is rewritten in the four-digit-year format; any other due
        // text is shown as it was typed.
        entry.due = entry.dueDate ? locale.toString(*entry.dueDate, dueFormat) : entry.lentUntil;
        list.push_back(std::move(entry));
    }
    return list;
}

void sort(std::vector<Entry>& list, Column column, Qt::SortOrder order, const QLocale& locale)
{
    QCollator collator(locale);
    collator.setNumericMode(false);
    const bool ascending = order == Qt::AscendingOrder;

    // The value a cell sorts by within its group.
    struct Key
    {
        Group group;
        qint64 number = 0;
        QString text;
    };
    const auto keyOf = [column](const Entry& entry) {
        const QString text = entry.text(column);
        if (text.isEmpty())
            return Key{Group::Empty, 0, QString()};
        switch (column) {
        case Column::LentOn:
            if (entry.lentDate)
                return Key{Group::Value, entry.lentDate->toJulianDay(), QString()};
            return Key{Group::Text, 0, text};
        case Column::DueDate:
            if (entry.dueDate)
                return Key{Group::Value, entry.dueDate->toJulianDay(), QString()};
            return Key{Group::Text, 0, text};
        case Column::DaysLent:
            return Key{Group::Value, *entry.daysLent, QString()};
        case Column::DaysOverdue:
            return Key{Group::Value, *entry.daysOverdue, QString()};
        case Column::Number:
            if (const std::optional<qint64> number = numberOf(text))
                return Key{Group::Value, *number, QString()};
            return Key{Group::Text, 0, text};
        default:
            return Key{Group::Text, 0, text};
        }
    };

    // Each key is built once per entry, not once for every comparison the sort makes.
    std::vector<std::pair<Key, Entry>> keyed;
    keyed.reserve(list.size());
    for (Entry& entry : list) {
        Key key = keyOf(entry);
        keyed.emplace_back(std::move(key), std::move(entry));
    }
    // The stable sort keeps entries with equal keys in record order, and the group check comes
    // before the direction, so only the order within a group flips.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const Key& x = a.first;
        const Key& y = b.first;
        if (x.group != y.group)
            return x.group < y.group;
        int compared = 0;
        if (x.group == Group::Value)
            compared = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
        else if (x.group == Group::Text)
            compared = collator.compare(x.text, y.text);
        // Example: for numbers 3 and 7, compared is -1, so 3 comes first when ascending and 7 when
        // descending; for equal keys, both directions return false.
        return ascending ? compared < 0 : compared > 0;
    });
    list.clear();
    for (auto& [key, entry] : keyed)
        list.push_back(std::move(entry));
}

QString reportBody(const std::array<QString, ColumnCount>& captions,
                   const std::vector<Entry>& entries)
{
    QString out;
    out += u"<TABLE BORDER=\"1\" CLASS=\"tabL0\" CELLPADDING=\"4\" CELLSPACING=\"0\">\r\n";
    out += u"<TR CLASS=\"lineL0\">";
    for (const QString& caption : captions) {
        out += u"<TD>";
        out += caption.toHtmlEscaped();
        out += u"</TD>";
    }
    out += u"</TR>\r\n";
    for (const Entry& entry : entries) {
        out += u"<TR CLASS=\"lineL1\">";
        for (int column = 0; column < ColumnCount; ++column) {
            const QString text = entry.text(static_cast<Column>(column));
            out += u"<TD>";
            // An empty value becomes a non-breaking space, so no cell of the table is left empty.
            out += text.isEmpty() ? QStringLiteral("&nbsp;") : text.toHtmlEscaped();
            out += u"</TD>";
        }
        out += u"</TR>\r\n";
    }
    out += u"</TABLE>\r\n";
    return out;
}

} // namespace LoansOverview
