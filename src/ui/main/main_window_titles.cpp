#include "ui/main/main_window.h"

// The add and edit dialogs are opened from here.

void MainWindow::addTitle() {}

void MainWindow::editTitle() {}
