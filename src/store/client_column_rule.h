#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The client book's column field: the number of the column (1 to 8) its search looks in,
// typed or stepped by the user.
namespace ClientColumnRule {

inline constexpr qint64 First = 1;
inline constexpr qint64 Last = 8;

// The number a text begins with, as the column field reads it; 0 for none. Numbers too
// long to matter count as the largest.
qint64 leadingNumber(QStringView text);

// The column, from 0, that a search looks in for the field's text.
int searchColumn(QStringView text);

// The text the field is corrected to when its number lies outside the columns; nothing
// when the text stands as typed.
std::optional<QString> corrected(QStringView text);

// The field's text after stepping its number by delta, kept within the columns.
QString stepped(QStringView text, int delta);

} // namespace ClientColumnRule
