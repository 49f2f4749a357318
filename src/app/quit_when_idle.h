#pragma once

class QWidget;

// With TAVRINO_QUIT_WHEN_IDLE set in the environment, ends the program once window is on
// the screen, painted, and the event loop has nothing queued, and prints the CPU time spent
// until then ("idle after N ms of CPU"): how a start is timed from outside. Without it,
// does nothing. Call it after window.show().
void quitWhenIdleIfAsked(QWidget& window);
