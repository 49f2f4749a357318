#pragma once

#include <QStringView>

// Whether the text, lower-cased as QString::toLower() does it, contains the needle, which
// the caller lower-cased once. Nothing else is folded: accents and blanks count. The text is
// compared where it lies, without a lower-cased copy of it.
bool containsLowered(QStringView text, QStringView loweredNeedle);
