#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRINO_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrino"));
    window.showMaximized();
    return QApplication::exec();
}
