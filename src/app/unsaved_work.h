#pragma once

class EndSignals;
class MainWindow;

namespace StartUp {

// When the program is ended from outside, the unsaved titles survive as the recovery copy:
// SIGTERM and SIGHUP write it and end the program without the closing question, the
// desktop session's end writes it before the session asks the windows to close.
void keepUnsavedWorkOnEnd(MainWindow& window, EndSignals& endSignals);

} // namespace StartUp
