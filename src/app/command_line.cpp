/*
 * Turns the argument list into a CommandLine: a start with its options, a help or version text, or
 * an error text. The options are rebuilt on every call, so their descriptions come from the
 * MessageTexts given. asksForTextOnly is a plain scan that needs no application object.
 */
#include "app/command_line.h"

#include "lang/message_texts.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace CommandLineParsing {
namespace {

struct Options
{
    QCommandLineOption help{{u"h"_s, u"help"_s}};
    QCommandLineOption version{{u"v"_s, u"version"_s}};
    QCommandLineOption data{u"data"_s};
    QCommandLineOption resetLayout{u"reset-layout"_s};
};

void describe(QCommandLineParser& parser, Options& options, const MessageTexts& texts)
{
    parser.setApplicationDescription(texts.text(TextKey::CommandLineDescription));
    options.help.setDescription(texts.text(TextKey::OptionHelp));
    options.version.setDescription(texts.text(TextKey::OptionVersion));
    options.data.setDescription(texts.text(TextKey::OptionData));
    options.data.setValueName(texts.text(TextKey::OptionDataValue));
    options.resetLayout.setDescription(texts.text(TextKey::OptionResetLayout));
    // The order given here is the order the help text lists the options in.
    parser.addOptions({options.data, options.resetLayout, options.help, options.version});
}

QString programName(const QStringList& arguments)
{
    // The file name of the program's own argument, so "/usr/bin/tavrino" gives "tavrino"; the
    // fixed name is used only for an empty list.
    return arguments.isEmpty() ? u"tavrino"_s : QFileInfo(arguments.first()).fileName();
}

} // namespace

CommandLine parse(const QStringList& arguments, const MessageTexts& texts)
{
    QCommandLineParser parser;
    Options options;
    describe(parser, options, texts);
    // Unlike process(), parse() neither prints nor exits, so a failure is only noted and help or
    // version can still win below.
    const bool parsed = parser.parse(arguments);

    CommandLine result;
    // Filled before any request is chosen, so every result carries them.
    result.options.dataFolder = parser.value(options.data);
    result.options.resetLayout = parser.isSet(options.resetLayout);
    // A text-only request is answered even beside an option this program does not know.
    if (parser.isSet(options.help)) {
        result.request = CommandLine::Request::Help;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(options.version)) {
        result.request = CommandLine::Request::Version;
        result.text = versionText() + u'\n';
        return result;
    }

    QString error;
    // A parse error takes precedence over stray arguments; of those, only the first is named.
    if (!parsed)
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = texts.text(TextKey::UnexpectedArgument).arg(parser.positionalArguments().first());
    if (!error.isEmpty()) {
        result.request = CommandLine::Request::Error;
        result.text =
            texts.text(TextKey::CommandLineError).arg(error, programName(arguments)) + u'\n';
        return result;
    }
    return result;
}

bool asksForTextOnly(const QStringList& arguments)
{
    // Starts after the program's name; after "--" everything is positional, so "-- --help" asks
    // for nothing.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--")
            break;
        if (argument == u"-h" || argument == u"--help" || argument == u"-v" ||
            argument == u"--version")
            return true;
    }
    return false;
}

QString versionText()
{
    return u"tavrino "_s + QStringLiteral(TAVRINO_VERSION);
}

} // namespace CommandLineParsing
