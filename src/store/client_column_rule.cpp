/*
 * Reads the field's text through leadingNumber, then clamps that number to First..Last:
 * searchColumn turns it into an index from 0, corrected answers only when clamping changes the
 * number, and stepped adds delta before clamping.
 */
#include "store/client_column_rule.h"

#include <QtGlobal>

namespace ClientColumnRule {

qint64 leadingNumber(QStringView text)
{
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // The cap keeps number * 10 from overflowing however many digits follow; "12abc" stops at
        // the letter and gives 12.
        number = qMin<qint64>(number * 10 + (c.unicode() - u'0'), 1'000'000);
    }
    return number;
}

int searchColumn(QStringView text)
{
    return static_cast<int>(qBound<qint64>(First, leadingNumber(text), Last)) - 1;
}

std::optional<QString> corrected(QStringView text)
{
    const qint64 number = leadingNumber(text);
    if (number < First)
        return QString::number(First);
    if (number > Last)
        return QString::number(Last);
    return std::nullopt;
}

QString stepped(QStringView text, int delta)
{
    return QString::number(qBound<qint64>(First, leadingNumber(text) + delta, Last));
}

} // namespace ClientColumnRule
