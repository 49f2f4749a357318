#pragma once

#include <QString>
#include <QStringList>

// data/NAME.txt: one value a line, empty lines included; a missing file, or one that is no
// regular file or larger than 1 MiB, is an empty list.
namespace PickListFile {
QStringList load(const QString& path);
// The lines of a decoded file: CR LF, LF or a lone CR end a line; the last needs no end.
QStringList parse(QStringView text);

// The five pick lists in index order, by the base names of their files.
inline const QStringList& baseNames()
{
    static const QStringList names{QStringLiteral("medium"), QStringLiteral("format"),
                                   QStringLiteral("genre"), QStringLiteral("language"),
                                   QStringLiteral("quality")};
    return names;
}
} // namespace PickListFile
