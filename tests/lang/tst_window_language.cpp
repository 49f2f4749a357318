/*
 * Tests relabelWindow, which reads the language file from a program folder and retitles a window
 * by its language tag, and the message shown for a bad or vanished file. Each data row prepares
 * the folder and relabels a window tagged 0042. It then checks the return value and the title.
 * Either no message was shown and checkLanguageFile finds nothing, or exactly one error box names
 * the file and line and matches languageErrorText for the same error.
 */
#include "lang/relabel.h"
#include "lang/window_language.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

class WindowLanguageTest final : public QObject
{
    Q_OBJECT

private slots:
    void relabelWindow_data();
    void relabelWindow();
    void vanishedFileMessage();
};

void WindowLanguageTest::relabelWindow_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<bool>("folderInstead");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("badLine"); // 0: no message

    QTest::newRow("no file") << QByteArray() << false << true << u"Výchozí"_s << 0;
    // A folder called lang.abc counts like no file: the call returns true, the title is kept and
    // no message appears.
    QTest::newRow("folder named like the file")
        << QByteArray() << true << true << u"Výchozí"_s << 0;
    QTest::newRow("sound file") << QByteArray("0042 P\xf8"
                                              "eklad\r\n")
                                << false << true << u"Překlad"_s << 0;
    // An empty file still succeeds, but it leaves the window title empty, since the expected title
    // is a null string.
    QTest::newRow("empty file") << QByteArray("") << false << true << QString() << 0;
    QTest::newRow("bad line keeps the built-in texts")
        << QByteArray("0042 Main\r\n 0043 x\r\n") << false << false << u"Výchozí"_s << 2;
}

void WindowLanguageTest::relabelWindow()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folderInstead);
    QFETCH(bool, result);
    QFETCH(QString, title);
    QFETCH(int, badLine);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path());
    if (folderInstead)
        QVERIFY(QDir(dir.path()).mkdir(u"lang.abc"_s));
    if (!content.isNull()) {
        QFile file(folder.languageFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    QWidget window;
    window.setWindowTitle(u"Výchozí"_s);
    window.setProperty(LanguageKey::TagProperty, u"0042"_s);
    FakePlatformServices services;
    QCOMPARE(::relabelWindow(&window, folder, services), result);
    QCOMPARE(window.windowTitle(), title);

    // checkLanguageFile reads the folder again on its own after relabelling, so both paths must
    // agree on whether there is an error and on its line.
    const std::optional<LanguageFile::Error> startError = checkLanguageFile(folder);
    if (badLine == 0) {
        QVERIFY(services.messages.isEmpty());
        QVERIFY(!startError);
        return;
    }
    QCOMPARE(services.messages.size(), 1);
    const FakePlatformServices::Message& message = services.messages.first();
    QCOMPARE(message.title, u"Errore While Loading"_s);
    QCOMPARE(message.icon, MessageIcon::Error);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(folder.languageFile())),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(u"line %1"_s.arg(badLine)), qPrintable(message.text));

    QVERIFY(startError);
    QCOMPARE(startError->line, badLine);
    // The shown text must be what languageErrorText builds from the same error, so the check at
    // start and the message box say the same thing.
    QCOMPARE(languageErrorText(*startError), message.text);
}

void WindowLanguageTest::vanishedFileMessage()
{
    // The file was there at the test for it and gone when it was read.
    QTemporaryDir dir;
    LanguageFile::Error error;
    QVERIFY(!LanguageFile::load(dir.filePath(u"lang.abc"_s), &error));
    FakePlatformServices services;
    showLanguageError(nullptr, error, services);
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.first().text,
             u"File Not Found.\r\nMust Have at least one Language File!"_s);
    QCOMPARE(services.messages.first().title, u"Errore While Loading"_s);
    QCOMPARE(services.messages.first().icon, MessageIcon::Error);
}

QTEST_MAIN(WindowLanguageTest)
#include "tst_window_language.moc"
