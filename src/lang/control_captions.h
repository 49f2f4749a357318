#pragma once

#include "store/media_record.h"

#include <QString>
#include <QtGlobal>
#include <array>

class Texts;

namespace ControlCaptions {

// The caption a control that carries the key shows once its window is re-labelled: without
// a language file the built-in one; with one, the file's text for the key, blank when the
// file lacks it, except that the program's own keys keep the built-in text then.
QString ofControl(const Texts& texts, qint16 key, const QString& builtIn);

// The captions of the title fields in record order, as the title list's column headers
// show them.
std::array<QString, MediaRecord::FieldCount> ofTitleFields(const Texts& texts);

} // namespace ControlCaptions
