#pragma once

#include <Qt>

// Where re-labelling finds each element's language key.
namespace LanguageKey {
// Text property on windows, buttons, labels and other controls ("0115" and "115" alike).
inline constexpr char TagProperty[] = "tag";
// Index of a member of a control array (imgBut(3) has 3); members get a tooltip key.
inline constexpr char IndexProperty[] = "index";
// Integer property on menu actions: their help-context number.
inline constexpr char HelpContextProperty[] = "helpContextId";
// Header data role under which list-view columns keep their key.
inline constexpr int ColumnKeyRole = Qt::UserRole + 42;
} // namespace LanguageKey
