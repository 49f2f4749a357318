#include "app/command_line.h"
#include "app/end_signals.h"
#include "app/large_pages.h"
#include "app/qt_translations.h"
#include "app/quit_when_idle.h"
#include "app/start_up.h"
#include "app/unsaved_work.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "relabel/window_language.h"
#include "services/layout_settings.h"
#include "services/qt_platform_services.h"
#include "store/atomic_file.h"
#include "store/program_folder.h"
#include "ui/main/main_window.h"
#include "widgets/images.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

struct Reading
{
    CommandLine line;
    DataLocation location;
    // The texts of the whole run, read once here from the data folder's lang.abc.
    std::unique_ptr<Texts> texts;
};

// The command line read in the language of the data folder it names, with Qt's own texts
// (the help's frame, Qt's error messages, later the standard buttons) to match.
Reading readCommandLine(const QStringList& arguments)
{
    const CommandLine first = CommandLineParsing::parse(arguments, MessageTexts());
    Reading reading{first, StartUp::dataLocation(first.options.dataFolder), nullptr};
    reading.texts = std::make_unique<Texts>(reading.location.folder);
    QtTranslations::install(reading.texts->locale());
    reading.line = CommandLineParsing::parse(arguments, reading.texts->messages());
    return reading;
}

// --help and --version need no display: they are answered before QApplication exists.
int answerWithText(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    print(stdout, readCommandLine(QCoreApplication::arguments()).line.text);
    return 0;
}

// Qt's own arguments (-platform, -style ...) are single-dash words this program's options
// do not know; only QApplication can take them out.
bool hasQtArguments(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--")
            break;
        if (argument.size() > 2 && argument.startsWith(u'-') && !argument.startsWith(u"--"))
            return true;
    }
    return false;
}

// A wrong command line is answered before QApplication exists: without a display
// QApplication would end the program before the usage error could be printed.
int answerUsageError(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    print(stderr, readCommandLine(QCoreApplication::arguments()).line.text);
    return CommandLineParsing::UsageExitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    useLargePagesForTheHeap();
    ignoreFileSizeSignal(); // a save beyond the file-size limit fails and says so
    QCoreApplication::setApplicationName(QStringLiteral("Tavrino"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRINO_VERSION));
    const QStringList arguments = argumentsOf(argc, argv);
    if (CommandLineParsing::asksForTextOnly(arguments))
        return answerWithText(argc, argv);
    if (!hasQtArguments(arguments) &&
        CommandLineParsing::parse(arguments, MessageTexts()).request == CommandLine::Request::Error)
        return answerUsageError(argc, argv);

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVRINO_APP_ID));
    QApplication::setWindowIcon(Images::programIcon());

    // QApplication has taken out Qt's own arguments (-platform, -style ...).
    const Reading reading = readCommandLine(QApplication::arguments());
    if (reading.line.request == CommandLine::Request::Error) {
        print(stderr, reading.line.text);
        return CommandLineParsing::UsageExitCode;
    }
    const DataLocation& location = reading.location;
    const ProgramFolder& folder = location.folder;

    Texts& texts = *reading.texts;
    QtPlatformServices services(texts);
    // Held until the program ends; refreshed so that a program on another computer sharing
    // the folder can tell a live holder from one that is gone.
    const std::unique_ptr<DataFolderLock> lock = StartUp::openDataFolder(location, services, texts);
    if (!lock)
        return 1;
    QTimer lockRefresh;
    QObject::connect(&lockRefresh, &QTimer::timeout, &app, [&lock] { lock->refresh(); });
    lockRefresh.start(DataFolderLock::RefreshEvery);

    // A language file that cannot be read ends the program before any window opens.
    if (texts.error()) {
        showLanguageError(nullptr, texts, services);
        return 1;
    }

    // Kept beside a portable program, so that it travels with it; per user otherwise.
    LayoutSettings layout(location.mode == DataMode::Portable ? folder.root() : QString());
    if (reading.line.options.resetLayout)
        layout.reset();
    MainWindow window(folder, services, texts, &layout);
    EndSignals endSignals;
    StartUp::keepUnsavedWorkOnEnd(window, endSignals);
    window.show();
    quitWhenIdleIfAsked(window);
    return QApplication::exec();
}
