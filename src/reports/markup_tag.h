#pragma once

#include <QLatin1StringView>
#include <QStringView>

namespace Reports {

// Whether a tag's name is the one given, without regard to case. Most names asked about
// differ from the tag's in length or first letter, which settles it here: a report page
// has a few tags to every title, and each is asked about a dozen names.
inline bool isTagName(QStringView name, QLatin1StringView wanted)
{
    // Tag names begin with a letter, whose case the fifth bit gives.
    return name.size() == wanted.size() && !name.isEmpty() &&
           (name.front().unicode() | 0x20) == (wanted.front().unicode() | 0x20) &&
           name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// A tag of a report page's markup, found as a browser finds it.
struct MarkupTag
{
    qsizetype end = -1; // just after its '>', or the end of the text; -1: no tag here
    QStringView name;
    bool closing = false;

    bool isNamed(QLatin1StringView tagName) const { return isTagName(name, tagName); }
};

// The tag that starts at text[at] == '<'. A '<' not followed by a letter (or '/' and a
// letter) is text, as browsers take it. A quote opens an attribute value only after '=', so
// a stray apostrophe does not hide the rest of the page.
MarkupTag readTag(QStringView text, qsizetype at);

} // namespace Reports
