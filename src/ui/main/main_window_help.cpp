#include "ui/main/main_window.h"

// Help documents, the maker's web site and the about box.

void MainWindow::showHelp() {}

void MainWindow::showAbout() {}

void MainWindow::openMakerWebsite() {}
