#include "ui/main/main_window.h"

// Lending, returning and reservations, and the client book of the detail panel.

void MainWindow::lendTitle() {}

void MainWindow::returnTitle() {}

void MainWindow::reserveTitle() {}

void MainWindow::cancelReservation() {}

void MainWindow::openClientBook(qint16 /*target*/) {}
