/*
 * Tests how Qt's own texts follow the program. Texts takes its locale from the language file in
 * the program folder and uses the desktop locale only as a fallback. QtTranslations::install loads
 * Qt's translation for a locale and reports whether it found one.
 */
#include "app/qt_translations.h"
#include "lang/texts.h"
#include "store/program_folder.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class QtTranslationsTest final : public QObject
{
    Q_OBJECT

private slots:
    void followsTheProgramsLanguage_data();
    void followsTheProgramsLanguage();
    void czechGivesCzechStandardButtons();
};

void QtTranslationsTest::followsTheProgramsLanguage_data()
{
    QTest::addColumn<QByteArray>("languageFile"); // empty: no lang.abc
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("expected");

    // The built-in texts are Czech whatever the desktop speaks.
    QTest::newRow("no language file, English desktop") << QByteArray() << u"en_GB"_s << u"cs"_s;
    QTest::newRow("no language file, German desktop") << QByteArray() << u"de_DE"_s << u"cs"_s;
    // Key 1271 names the language; here it wins over a Czech desktop.
    QTest::newRow("English file") << QByteArray("0042 My films\r\n1271 en\r\n") << u"cs_CZ"_s
                                  << u"en"_s;
    QTest::newRow("file naming Slovak") << QByteArray("1271 sk\r\n") << u"de_DE"_s << u"sk"_s;
    // With no 1271 line, the desktop language is used.
    QTest::newRow("file naming none")
        << QByteArray("0042 Meine Filme\r\n") << u"de_DE"_s << u"de"_s;
    QTest::newRow("file naming nonsense") << QByteArray("1271 ??\r\n") << u"de_DE"_s << u"de"_s;
    // A line starting with a blank makes the file unusable, which also falls back to the desktop.
    QTest::newRow("unusable file") << QByteArray(" 0042 x\r\n") << u"de_DE"_s << u"de"_s;
}

void QtTranslationsTest::followsTheProgramsLanguage()
{
    QFETCH(QByteArray, languageFile);
    QFETCH(QString, desktop);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path());
    // An empty column means no file is written at all.
    if (!languageFile.isEmpty())
        QVERIFY(TestFiles::writeBytes(folder.languageFile(), languageFile));
    const QLocale locale = Texts(folder, QLocale(desktop)).locale();
    // Only the language is compared, not the country.
    QCOMPARE(locale.language(), QLocale(expected).language());
}

void QtTranslationsTest::czechGivesCzechStandardButtons()
{
    // Debian's qt6-translations-l10n; without it the closing question would say Yes/No.
    QVERIFY(QtTranslations::install(QLocale(u"cs"_s)));
    // Qt looks up the standard button labels in the QPlatformTheme context, so these lookups show
    // what the dialogs will say.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"&Ano"_s);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), u"&Ne"_s);
    // An unknown locale finds no translation, and install returns false.
    QVERIFY(!QtTranslations::install(QLocale(u"xx"_s)));
}

QTEST_GUILESS_MAIN(QtTranslationsTest)
#include "tst_qt_translations.moc"
