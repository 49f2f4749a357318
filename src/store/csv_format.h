#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>

// Comma-separated values as RFC 4180 has them: records end with CR LF, a field is quoted
// when it holds the separator, a quote or a line break, and a quote inside a quoted field is
// doubled. The reader also takes what spreadsheets write besides that: semicolons or tabs
// as separators, LF or CR alone as record ends, text around quotes, a quote left open.
namespace CsvFormat {

// The separators the reader looks for, in the order it prefers them on a tie.
inline constexpr char16_t Separators[] = {u',', u';', u'\t'};

// Appends one field, quoted only when it has to be (or when it begins or ends with a blank,
// which some readers would otherwise drop). Line breaks inside go in as they are.
void appendField(QString& out, QStringView text, QChar separator = u',');
// Appends the fields joined by the separator, then CR LF.
void appendRow(QString& out, std::span<const QStringView> fields, QChar separator = u',');
void appendRow(QString& out, const QStringList& fields, QChar separator = u',');

struct Row
{
    // A cell that is one run of the table's text points into it (QString::fromRawData): a
    // cell kept beyond its table must be copied (QString(cell.constData(), cell.size())).
    QStringList cells;
    int line = 0; // 1-based line of the text on which the record begins
};

struct Table
{
    QList<Row> rows;
    QChar separator = u',';
    // The line on which a quote opened a field that was never closed, 0 when none did. The
    // quote was then read as a plain character, so the rest of the text still came in as
    // records.
    int unclosedQuoteLine = 0;
    // The text read, which the cells point into.
    QString text;
};

// Reads every record of the text; never fails. Blank lines are skipped. progress, when
// given, is told how many characters are done now and then; returning false stops the
// reading, with the rows read so far.
using Progress = std::function<bool(qsizetype done)>;
Table parse(const QString& text, QChar separator, const Progress& progress = {});

// The separator that splits the first records of the text most consistently into more than
// one field; a comma when none does.
QChar detectSeparator(QStringView text);

} // namespace CsvFormat
