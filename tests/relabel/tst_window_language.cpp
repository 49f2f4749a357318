/*
 * Checks how the language file in the program folder reaches a window's title through Texts and
 * relabelWindow, and how a broken file is reported through the fake platform services. Each case
 * sets up a temporary program folder holding the file, a folder of the same name or nothing. It
 * then builds Texts for a desktop locale, relabels a widget tagged with a key, and compares the
 * title, the return value, the one message shown and the error Texts kept. Further cases cover the
 * message for a file that is gone when it is read, error wording chosen by the desktop locale, and
 * Texts rereading a changed file when a window is relabelled or refresh is called, not on each
 * lookup.
 */
#include "lang/texts.h"
#include "relabel/relabel.h"
#include "relabel/window_language.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

// One slot per behaviour; each _data slot feeds rows to the slot of the same name.
class WindowLanguageTest final : public QObject
{
    Q_OBJECT

private slots:
    void relabelWindow_data();
    void relabelWindow();
    void vanishedFileMessage();
    void errorSpeaksTheDesktopsLanguage_data();
    void errorSpeaksTheDesktopsLanguage();
    void changedFileIsReadAgain();
};

void WindowLanguageTest::relabelWindow_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    // True makes a directory under the language file's name, so the loader meets a folder where it
    // expects a file.
    QTest::addColumn<bool>("folderInstead");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("badLine"); // 0: no message

    // With no file the built-in texts stay, so the title set on the window is kept and no message
    // appears.
    QTest::newRow("no file") << QByteArray() << false << true << u"Výchozí"_s << 0;
    QTest::newRow("folder named like the file")
        << QByteArray() << true << true << u"Výchozí"_s << 0;
    QTest::newRow("sound file") << QByteArray("0042 P\xf8"
                                              "eklad\r\n")
                                << false << true << u"Překlad"_s << 0;
    // A file with no lines loads without error but holds no key, so the tagged title is emptied.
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
    // A null array means no file; an empty but non-null one writes a file of zero bytes.
    if (!content.isNull()) {
        QFile file(folder.languageFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    QWidget window;
    window.setWindowTitle(u"Výchozí"_s);
    // The tag property names the key, 0042, whose text the title takes.
    window.setProperty(LanguageKey::TagProperty, u"0042"_s);
    FakePlatformServices services;
    Texts texts(folder, QLocale(u"en_GB"_s));
    // Qualified with :: because inside the class the bare name would find this test slot instead
    // of the free function.
    QCOMPARE(::relabelWindow(&window, texts, services), result);
    QCOMPARE(window.windowTitle(), title);

    // Texts records the error while it loads in its constructor, before any window is relabelled.
    const std::optional<LanguageFile::Error>& startError = texts.error();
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
    // The path must appear with the platform's separators, as the message shows it to the user.
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(folder.languageFile())),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(u"line %1"_s.arg(badLine)), qPrintable(message.text));

    QVERIFY(startError);
    QCOMPARE(startError->line, badLine);
    // The shown message is exactly what languageErrorText builds from the recorded error.
    QCOMPARE(languageErrorText(*startError, texts), message.text);
}

void WindowLanguageTest::vanishedFileMessage()
{
    // The file was there at the test for it and gone when it was read.
    QTemporaryDir dir;
    LanguageFile::Error error;
    // Loading from an empty temporary folder gives the not-found error, the same one a file
    // removed after the existence check would give.
    QVERIFY(!LanguageFile::load(dir.filePath(u"lang.abc"_s), &error));
    // A default Texts carries the built-in words, so the message is the built-in not-found text.
    QCOMPARE(languageErrorText(error, Texts()),
             u"File Not Found.\r\nMust Have at least one Language File!"_s);
    QCOMPARE(languageErrorTitle(), u"Errore While Loading"_s);
}

void WindowLanguageTest::errorSpeaksTheDesktopsLanguage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("expected");

    const QByteArray leadingBlank("0042 Main\r\n 0043 x\r\n");
    const QByteArray badKey("0042 Main\r\nab12 x\r\n");
    QTest::newRow("Czech desktop")
        << leadingBlank << u"cs_CZ"_s << u"na řádku 2: řádek začíná mezerou"_s;
    QTest::newRow("English desktop")
        << leadingBlank << u"en_US"_s << u"on line 2: the line begins with a blank"_s;
    // A desktop language with no texts of its own gets the English wording.
    QTest::newRow("German desktop")
        << badKey << u"de_DE"_s << u"on line 2: the key \"ab12\" is not a number"_s;
    QTest::newRow("Czech desktop, bad key")
        << badKey << u"cs_CZ"_s << u"na řádku 2: klíč „ab12“ není číslo"_s;
}

void WindowLanguageTest::errorSpeaksTheDesktopsLanguage()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, desktop);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    QFile file(folder.languageFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    // The error wording follows the locale passed to Texts; the language file itself holds no
    // error texts.
    const Texts texts(folder, QLocale(desktop));
    QVERIFY(texts.error());
    FakePlatformServices services;
    // No parent window: the message goes straight to the services.
    showLanguageError(nullptr, texts, services);
    QCOMPARE(services.messages.size(), 1);
    QVERIFY2(services.messages.first().text.contains(expected),
             qPrintable(services.messages.first().text));
    QCOMPARE(services.messages.first().title, u"Errore While Loading"_s);
}

void WindowLanguageTest::changedFileIsReadAgain()
{
    // Read once at start; a window opened later sees a file changed since, and only then.
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // No file exists yet and no locale is given, so the built-in words are in use.
    Texts texts(folder);
    QCOMPARE(texts.text(TextKey::TitleFree), u"Volné"_s);
    // refresh answers whether the file differs from what was last read; nothing has changed here.
    QVERIFY(!texts.refresh());

    const auto write = [&](const QByteArray& bytes) {
        QFile file(folder.languageFile());
        // Truncate drops any old bytes beyond the new content.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    write("1492 Free\r\n");
    QCOMPARE(texts.text(TextKey::TitleFree), u"Volné"_s); // not read per message
    QWidget window;
    FakePlatformServices services;
    // Relabelling a window rereads the file that changed since the start.
    QVERIFY(::relabelWindow(&window, texts, services));
    QCOMPARE(texts.text(TextKey::TitleFree), u"Free"_s);
    QVERIFY(!texts.refresh());

    // Same size, rewritten at once: the bytes tell.
    write("1492 Idle\r\n");
    // refresh now reports the rewrite, and the new word is in use.
    QVERIFY(texts.refresh());
    QCOMPARE(texts.text(TextKey::TitleFree), u"Idle"_s);

    // Removing the file counts as a change and brings back the built-in word.
    QVERIFY(QFile::remove(folder.languageFile()));
    QVERIFY(texts.refresh());
    QCOMPARE(texts.text(TextKey::TitleFree), u"Volné"_s);
}

QTEST_MAIN(WindowLanguageTest)
#include "tst_window_language.moc"
