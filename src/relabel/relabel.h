#pragma once

#include "lang/language_file.h"
#include "lang/language_keys.h"

class QWidget;

// Re-labels the window and every control, menu entry, toolbar button and list-view column
// from the language file. Whatever the lookup returns is set, the empty text included,
// with two exceptions in what is shown: a menu entry given "-" becomes a separator without
// text, and a caption that leads to no control shows no access-key markers.
void applyLanguage(QWidget* window, const LanguageFile& language);
