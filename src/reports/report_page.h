#pragma once

#include <QString>
#include <QStringView>

namespace Reports {

// Exported pages carry their heading in the title; the print page has an empty one.
enum class PageKind
{
    Export,
    Print
};

// The whole page: head, header bar with the heading, the body as the builder made it, and
// the closing tags. Lines end with CR LF; the last line has none, the writer adds it.
// Nothing is escaped: the heading and the body go in as they are.
QString reportPage(PageKind kind, const QString& heading, QStringView body);

} // namespace Reports
