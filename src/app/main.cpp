#include "lang/window_language.h"
#include "platform/images.h"
#include "platform/qt_platform_services.h"
#include "store/atomic_file.h"
#include "store/program_folder.h"
#include "ui/main/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    ignoreFileSizeSignal(); // a save beyond the file-size limit fails and says so
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRINO_VERSION));
    QApplication::setWindowIcon(Images::programIcon());

    QtPlatformServices services;
    const ProgramFolder folder(QCoreApplication::applicationDirPath());

    // A language file that cannot be read ends the program before any window opens.
    if (const std::optional<LanguageFile::Error> error = checkLanguageFile(folder)) {
        showLanguageError(nullptr, *error, services);
        return 1;
    }

    MainWindow window(folder, services);
    window.show();
    return QApplication::exec();
}
