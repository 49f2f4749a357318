#pragma once

#include <QString>
#include <QStringList>

class MessageTexts;

// What the command line asks of a run that opens the catalogue.
struct StartOptions
{
    QString dataFolder;       // --data DIR: the data folder instead of the usual one
    bool resetLayout = false; // --reset-layout: forget the remembered window layout
};

struct CommandLine
{
    enum class Request
    {
        Start,   // open the catalogue with options
        Help,    // print text and end
        Version, // print text and end
        Error,   // print text to the error output and end with UsageExitCode
    };
    Request request = Request::Start;
    StartOptions options;
    QString text; // the help, the version line or the error message, with a final line break
};

namespace CommandLineParsing {

inline constexpr int UsageExitCode = 2;

// Reads the arguments, the program's name first. Qt's own arguments (-platform, -style ...)
// must have been taken out already, as QApplication does. The options are described in
// the texts' language; the help's frame ("Usage", "Options") comes from Qt's translations.
// Needs a QCoreApplication for the help text.
CommandLine parse(const QStringList& arguments, const MessageTexts& texts);

// Whether the arguments ask only for a text (--help, --version), so that the program needs
// no display; looked at before QApplication exists.
bool asksForTextOnly(const QStringList& arguments);

// "tavrino 1.0.0".
QString versionText();

} // namespace CommandLineParsing
