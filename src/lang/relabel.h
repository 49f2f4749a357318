#pragma once

#include "lang/language_file.h"

class QWidget;

// Where re-labelling finds each element's language key.
namespace LanguageKey {
// Text property on windows, buttons, labels and other controls ("0115" and "115" alike).
inline constexpr char TagProperty[] = "tag";
// Index of a member of a control array (imgBut(3) has 3); members get a tooltip key.
inline constexpr char IndexProperty[] = "index";
// Integer property on menu actions: their help-context number.
inline constexpr char HelpContextProperty[] = "helpContextId";
// Header data role under which list-view columns keep their key.
inline constexpr int ColumnKeyRole = 0x0100 + 42; // Qt::UserRole + 42
} // namespace LanguageKey

// Re-labels the window and every control, menu entry, toolbar button and list-view column
// from the language file. Whatever the lookup returns is set, the empty text included,
// with two exceptions in what is shown: a menu entry given "-" becomes a separator without
// text, and a caption that leads to no control shows no access-key markers.
void applyLanguage(QWidget* window, const LanguageFile& language);
