/*
 * Tests CommandLineParsing. parse takes the arguments with the program path first, plus a
 * MessageTexts that supplies the language. It returns a CommandLine holding the request, the
 * options and any text to print. asksForTextOnly looks only for help and version requests, so
 * these can be answered before QApplication exists. The built-in texts are Czech, and a parsed
 * LanguageFile replaces some of them in the help.
 */
#include "app/command_line.h"
#include "lang/message_texts.h"

#include <QTest>

using namespace Qt::StringLiterals;

class CommandLineTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsTheArguments_data();
    void readsTheArguments();
    void helpListsTheOptionsInTheTextsLanguage();
    void textOnlyRequestsAreSeenBeforeQApplication_data();
    void textOnlyRequestsAreSeenBeforeQApplication();
};

void CommandLineTest::readsTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<bool>("resetLayout");
    QTest::addColumn<QString>("text");

    const int start = int(CommandLine::Request::Start);
    const int error = int(CommandLine::Request::Error);
    const int version = int(CommandLine::Request::Version);
    QTest::newRow("nothing") << QStringList{} << start << QString() << false << QString();
    QTest::newRow("data") << QStringList{u"--data"_s, u"/srv/shop"_s} << start << u"/srv/shop"_s
                          << false << QString();
    // The --data=value form gives the same folder as a separate value.
    QTest::newRow("data=") << QStringList{u"--data=/srv/shop"_s} << start << u"/srv/shop"_s << false
                           << QString();
    QTest::newRow("reset layout") << QStringList{u"--reset-layout"_s} << start << QString() << true
                                  << QString();
    // TAVRINO_VERSION is a string literal macro, joined with its neighbours at compile time into
    // one UTF-16 literal.
    QTest::newRow("version") << QStringList{u"--version"_s} << version << QString() << false
                             << u"tavrino " TAVRINO_VERSION "\n"_s;
    // --version is answered even beside an option the program does not know.
    QTest::newRow("-v beside unknown") << QStringList{u"--bogus"_s, u"-v"_s} << version << QString()
                                       << false << u"tavrino " TAVRINO_VERSION "\n"_s;
    // The error names the option without its dashes and ends with the Czech hint line that points
    // to --help.
    QTest::newRow("unknown option")
        << QStringList{u"--bogus"_s} << error << QString() << false
        << u"Unknown option 'bogus'.\nPřehled voleb vypíše: tavrino --help\n"_s;
    QTest::newRow("data without folder")
        << QStringList{u"--data"_s} << error << QString() << false
        << u"Missing value after '--data'.\nPřehled voleb vypíše: tavrino --help\n"_s;
    // A positional argument is an error too; here the first line is Czech as well.
    QTest::newRow("argument") << QStringList{u"medias.tvd"_s} << error << QString() << false
                              << u"Nečekaný argument: medias.tvd\nPřehled voleb vypíše: "
                                 u"tavrino --help\n"_s;
}

void CommandLineTest::readsTheArguments()
{
    QFETCH(QStringList, arguments);
    // parse expects the program path as its first element, as argv gives it, so the rows leave it
    // out and it is added here.
    arguments.prepend(u"/usr/bin/tavrino"_s);
    const CommandLine line = CommandLineParsing::parse(arguments, MessageTexts());
    QTEST(int(line.request), "request");
    QTEST(line.options.dataFolder, "dataFolder");
    QTEST(line.options.resetLayout, "resetLayout");
    QTEST(line.text, "text");
}

void CommandLineTest::helpListsTheOptionsInTheTextsLanguage()
{
    const QStringList arguments{u"tavrino"_s, u"--help"_s};
    const CommandLine czech = CommandLineParsing::parse(arguments, MessageTexts());
    QCOMPARE(int(czech.request), int(CommandLine::Request::Help));
    // Each of these four built-in texts must appear in the help; on failure the whole help is
    // printed.
    for (const qint16 key : {TextKey::CommandLineDescription, TextKey::OptionResetLayout,
                             TextKey::OptionHelp, TextKey::OptionVersion})
        QVERIFY2(czech.text.contains(MessageTexts::builtIn(key)), qPrintable(czech.text));
    QVERIFY(czech.text.contains(u"--data <složka>"_s));
    QVERIFY(czech.text.contains(u"--reset-layout"_s));

    // By the checks below, key 1266 supplies the placeholder after --data and key 1267 the
    // reset-layout description; the lines end in CRLF.
    const std::optional<LanguageFile> english = LanguageFile::parse(
        u"1266 folder\r\n1267 Forgets the remembered layout.\r\n"_s, u"lang.abc"_s, nullptr);
    QVERIFY(english);
    const CommandLine translated = CommandLineParsing::parse(arguments, MessageTexts(*english));
    QVERIFY(translated.text.contains(u"--data <folder>"_s));
    QVERIFY(translated.text.contains(u"Forgets the remembered layout."_s));
}

void CommandLineTest::textOnlyRequestsAreSeenBeforeQApplication_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("textOnly");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("--help") << QStringList{u"--help"_s} << true;
    // -h still counts after an option that takes a value.
    QTest::newRow("-h") << QStringList{u"--data"_s, u"x"_s, u"-h"_s} << true;
    QTest::newRow("--version") << QStringList{u"--version"_s} << true;
    QTest::newRow("-v") << QStringList{u"-v"_s} << true;
    // Options that Qt itself reads are not text-only requests.
    QTest::newRow("Qt's own") << QStringList{u"-platform"_s, u"xcb"_s} << false;
    // After -- the rest are arguments, so --help here asks for nothing.
    QTest::newRow("after --") << QStringList{u"--"_s, u"--help"_s} << false;
}

void CommandLineTest::textOnlyRequestsAreSeenBeforeQApplication()
{
    QFETCH(QStringList, arguments);
    arguments.prepend(u"tavrino"_s);
    QTEST(CommandLineParsing::asksForTextOnly(arguments), "textOnly");
}

// The GUILESS main creates only a QCoreApplication, since parsing needs no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
