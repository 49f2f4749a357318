// The floor of a start: an empty Qt main window with a menu bar and a status bar, started
// as a process, shown and idle, the least any program of this kind pays before its user
// can work. scripts/bench-start.sh times it beside the catalogue's real start.
#include "app/quit_when_idle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* menu : {"&File", "&Edit", "&Help"}) {
        QMenu* items = window.menuBar()->addMenu(QString::fromLatin1(menu));
        items->addAction(QStringLiteral("Item"));
    }
    window.setCentralWidget(new QWidget);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(800, 600);
    window.show();
    quitWhenIdleIfAsked(window);
    return QApplication::exec();
}
