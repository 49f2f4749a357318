/*
 * Checks how ControlCaptions and WindowMessages turn a Texts into the captions of controls and of
 * the title fields, and into the catalogue window's messages. Each test builds a Texts from a
 * temporary program folder, with or without a Windows-1250 language file written there. It then
 * compares the captions with and without that file: the built-in text without a file, the file's
 * text when it has the key, and mostly a blank when it lacks the key.
 */
#include "lang/control_captions.h"
#include "lang/texts.h"
#include "lang/window_messages.h"
#include "store/program_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The caption a control shows once its window is re-labelled, worked out from the texts
// alone, for the words that are made from captions (reports, CSV headers).
class ControlCaptionsTest final : public QObject
{
    Q_OBJECT

private slots:
    void captionOfAControl_data();
    void captionOfAControl();
    void captionsOfTheTitleFields();
    void catalogueMessagesAreCaptionsOfTheirKeys();
};

// Each row runs with or without a language file and asks for one key. When the file has the key,
// its text comes back with "&" markers kept. When it lacks the key, the caption is blank. The
// exception is keys 1300 and 1301, which fall back to the built-in caption.
void ControlCaptionsTest::captionOfAControl_data()
{
    QTest::addColumn<QString>("languageFile"); // empty: none
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");

    // Keys are written as four digits and lines end in CR LF.
    const QString file = u"0025 Title\r\n0073 Y&es\r\n1271 cs\r\n1300 Vlastní\r\n"_s;
    QTest::newRow("no language file") << QString() << 25 << u"Název"_s;
    QTest::newRow("the file's text, markers kept") << file << 73 << u"Y&es"_s;
    QTest::newRow("a key the file lacks: blank") << file << 22 << QString();
    QTest::newRow("the program's own key the file has") << file << 1300 << u"Vlastní"_s;
    QTest::newRow("the program's own key the file lacks: built in") << file << 1301 << u"Název"_s;
}

void ControlCaptionsTest::captionOfAControl()
{
    QFETCH(QString, languageFile);
    QFETCH(int, key);
    QFETCH(QString, caption);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both folder paths are the same temporary directory. A language file is written only when the
    // row gives one, so the first row runs with built-in texts.
    const ProgramFolder folder(dir.path(), dir.path());
    if (!languageFile.isEmpty())
        QVERIFY(TestFiles::writeBytes(folder.languageFile(), TestFiles::windows1250(languageFile)));
    const Texts texts(folder, QLocale(QLocale::Czech));
    QVERIFY(!texts.error());
    // The third argument is the built-in caption. With no file it is what comes back, as in the
    // first row and for key 1301.
    QCOMPARE(ControlCaptions::ofControl(texts, static_cast<qint16>(key), u"Název"_s), caption);
}

void ControlCaptionsTest::captionsOfTheTitleFields()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path(), dir.path());
    // With no language file, the fourth title-field caption is the built-in "Název".
    QCOMPARE(ControlCaptions::ofTitleFields(Texts(folder))[3], u"Název"_s);

    // The reservation's number shares the lender's key.
    QVERIFY(TestFiles::writeBytes(folder.languageFile(),
                                  TestFiles::windows1250(u"0022 Number\r\n0036 Client\r\n"_s)));
    // The file holds only keys 22 and 36. The number takes key 22, both client ids take key 36,
    // and the title, whose key is absent, is blank.
    const auto captions = ControlCaptions::ofTitleFields(Texts(folder, QLocale(QLocale::Czech)));
    QCOMPARE(captions[static_cast<size_t>(MediaField::number)], u"Number"_s);
    QCOMPARE(captions[static_cast<size_t>(MediaField::lentClientId)], u"Client"_s);
    QCOMPARE(captions[static_cast<size_t>(MediaField::reservedClientId)], u"Client"_s);
    QCOMPARE(captions[static_cast<size_t>(MediaField::title)], QString());
}

// The catalogue window's messages under keys 72 to 81 follow the language file as the hidden
// message labels they once were did: its text, blank when it lacks the key.
void ControlCaptionsTest::catalogueMessagesAreCaptionsOfTheirKeys()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path(), dir.path());
    using WindowMessages::text;
    // With no language file, each message is its built-in Czech text.
    const Texts builtIn(folder, QLocale(QLocale::Czech));
    QCOMPARE(text(builtIn, WindowMessages::SelectTitleFirst),
             u"Nejdříve si musíte zvolit titul se který chcete pracovat"_s);
    QCOMPARE(text(builtIn, WindowMessages::SaveBeforeClosing),
             u"Chcete uložit databázi medii před uzavřením?"_s);
    QCOMPARE(text(builtIn, WindowMessages::NoSearchText), u"Nebyl zadán text pro hledání."_s);
    QCOMPARE(text(builtIn, WindowMessages::AllFiles), u"Všechny soubory"_s);
    QCOMPARE(text(builtIn, WindowMessages::HelpMissing),
             u"Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!"_s);

    QVERIFY(TestFiles::writeBytes(
        folder.languageFile(),
        TestFiles::windows1250(u"0072 Select a title first\r\n0081 No help\r\n"_s)));
    // The file has keys 72 and 81 only, so SelectTitleFirst and HelpMissing take its texts.
    // NoSearchText is blank instead of built in.
    const Texts file(folder, QLocale(QLocale::Czech));
    QCOMPARE(text(file, WindowMessages::SelectTitleFirst), u"Select a title first"_s);
    QCOMPARE(text(file, WindowMessages::HelpMissing), u"No help"_s);
    QCOMPARE(text(file, WindowMessages::NoSearchText), QString());
}

QTEST_GUILESS_MAIN(ControlCaptionsTest)
#include "tst_control_captions.moc"
