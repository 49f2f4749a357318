#include "about/about_window.h"
#include "about/help.h"
#include "ui/main/main_window.h"

// Help documents, the maker's web site and the about box.

void MainWindow::showHelp()
{
    ::openHelp(this, m_folder, m_services, messageText(9));
}

void MainWindow::showAbout()
{
    AboutWindow about(m_folder, m_services, this);
    about.exec();
}

void MainWindow::openMakerWebsite()
{
    ::openMakerWebsite(m_services);
}
