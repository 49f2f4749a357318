#include "ui/main/main_window.h"

// The print and export commands.

void MainWindow::printTitleList() {}

void MainWindow::printDetailedList() {}

void MainWindow::printTitleDetail() {}

void MainWindow::exportTitleList() {}

void MainWindow::exportTitleDetail() {}
