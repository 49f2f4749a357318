/*
 * Reads one markup tag at a '<': an optional '/', a name of ASCII letters and digits starting with
 * a letter, then attributes skipped up to the first '>' outside a quoted value.
 */
#include "reports/markup_tag.h"

namespace Reports {
namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameChar(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

} // namespace

MarkupTag readTag(QStringView text, qsizetype at)
{
    const qsizetype size = text.size();
    qsizetype i = at + 1;
    MarkupTag tag;
    if (i < size && text[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    // A '<' followed by anything but a letter, or by '/' and no letter, gives the default tag with
    // end -1.
    if (i >= size || !isAsciiLetter(text[i]))
        return {};
    const qsizetype nameStart = i;
    while (i < size && isNameChar(text[i]))
        ++i;
    tag.name = text.sliced(nameStart, i - nameStart);
    QChar quote;
    bool afterEquals = false;
    for (; i < size; ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (afterEquals && (c == u'"' || c == u'\'')) {
            quote = c;
            afterEquals = false;
        } else if (c == u'>') {
            tag.end = i + 1;
            return tag;
        } else if (c == u'=') {
            afterEquals = true;
        } else if (!c.isSpace()) {
            afterEquals = false;
        }
    }
    // An unclosed tag, or an unclosed quote, runs to the end of the text.
    tag.end = size;
    return tag;
}

} // namespace Reports
