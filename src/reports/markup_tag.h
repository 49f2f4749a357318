#pragma once

#include <QLatin1StringView>
#include <QStringView>

namespace Reports {

// A tag of a report page's markup, found as a browser finds it.
struct MarkupTag
{
    qsizetype end = -1; // just after its '>', or the end of the text; -1: no tag here
    QStringView name;
    bool closing = false;

    bool isNamed(QLatin1StringView tagName) const;
};

// The tag that starts at text[at] == '<'. A '<' not followed by a letter (or '/' and a
// letter) is text, as browsers take it. A quote opens an attribute value only after '=', so
// a stray apostrophe does not hide the rest of the page.
MarkupTag readTag(QStringView text, qsizetype at);

} // namespace Reports
