#include "lang/language_file.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "report_windows/report_flows.h"
#include "services/qt_platform_services.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "support/test_files.h"
#include "ui/dialogs/csv_flows.h"
#include "ui/main/main_window.h"
#include "widgets/month_calendar.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

const QString EnglishFile = QStringLiteral(TAVRINO_DIST "/lang/english.abc");

enum class Language
{
    None,         // no lang.abc: the built-in Czech
    English,      // the shipped English file
    OlderEnglish, // the English file without the program's own keys, as an older one was
};

} // namespace

// Every text a person meets comes from the one texts service: with the English file no
// Czech word is left in the messages, names and words the program makes itself, and
// without a file they are Czech.
class TextsTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void speaksTheProgramsLanguage_data();
    void speaksTheProgramsLanguage();

private:
    std::optional<LanguageFile> m_english;
};

void TextsTest::initTestCase()
{
    LanguageFile::Error error;
    m_english = LanguageFile::load(EnglishFile, &error);
    QVERIFY2(m_english, qPrintable(error.message()));
}

void TextsTest::speaksTheProgramsLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("no language file") << Language::None;
    QTest::newRow("shipped English file") << Language::English;
    QTest::newRow("English file that lacks the newer keys") << Language::OlderEnglish;
}

void TextsTest::speaksTheProgramsLanguage()
{
    QFETCH(Language, language);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The shipped language files sit with the assets, as an installation has them.
    const ProgramFolder folder(dir.path(), QStringLiteral(TAVRINO_DIST));
    QVERIFY(QDir(dir.path()).mkpath(u"data"_s));
    QStringList title(MediaRecord::FieldCount);
    title[int(MediaField::number)] = u"1"_s;
    title[int(MediaField::title)] = u"Film"_s;
    QVERIFY(TestFiles::writeBytes(folder.catalogueFile(),
                                  TestFiles::windows1250(TestFiles::recordLine(title))));
    QByteArray file = TestFiles::readBytes(EnglishFile);
    if (language == Language::OlderEnglish) {
        QByteArray older;
        for (const QByteArray& line : file.split('\n')) {
            const int key = line.left(4).toInt();
            if (!line.isEmpty() && !MessageTexts::isOwnKey(key))
                older += line + '\n';
        }
        file = older;
    }
    if (language != Language::None)
        QVERIFY(TestFiles::writeBytes(folder.languageFile(), file));

    // Without a file the desktop's language does not matter; an older file that names no
    // language is taken to be in the desktop's.
    Texts texts(folder, QLocale(u"en_GB"_s));
    QVERIFY(!texts.error());
    const auto expected = [&](qint16 key) {
        return language == Language::None ? MessageTexts::builtIn(key) : m_english->text(key);
    };
    const QLocale::Language expectedLocale =
        language == Language::None ? QLocale::Czech : QLocale::English;
    QCOMPARE(texts.locale().language(), expectedLocale);
    const QString native = QDir::toNativeSeparators(dir.path());
    const QString isFolder = expected(TextKey::FileIsFolder);
    QVERIFY(!isFolder.isEmpty());

    // A report page that cannot be saved: a folder stands where the file should go.
    FakePlatformServices services;
    services.saveFileNames.enqueue(dir.path());
    QVERIFY(!Reports::exportReport(nullptr, services, u"*"_s, u"<p>x</p>"_s, texts.messages()));
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.takeFirst().text,
             expected(TextKey::ReportNotSaved).arg(native, isFolder));

    // A CSV export that cannot be saved.
    services.saveFileNames.enqueue(dir.path());
    const TextRecord* none = nullptr;
    QVERIFY(!CsvFlows::exportRecords(nullptr, services, texts.messages(), {u"a"_s}, 0,
                                     [none](qsizetype) -> const TextRecord& { return *none; }));
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.takeFirst().text,
             expected(TextKey::CsvNotSaved).arg(native, isFolder));

    // The printer's own errors.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        QtPlatformServices platform(texts);
        QTextDocument document(u"x"_s);
        QString error;
        QVERIFY(!platform.print(document, &error));
        QCOMPARE(error, expected(TextKey::NoDefaultPrinter));
    }

    // The catalogue window: names for assistive technology, the row's status word and the
    // month calendar's names.
    MainWindow window(folder, services, texts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(services.messages.isEmpty(), qPrintable(services.messages.value(0).text));
    auto* list = window.findChild<QTreeView*>(u"lvMedia"_s);
    QVERIFY(list);
    QCOMPARE(list->accessibleName(), expected(TextKey::TitleListName));
    QCOMPARE(list->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(),
             expected(TextKey::TitleFree));
    auto* save = window.findChild<QWidget*>(u"imgBut(9)"_s);
    QVERIFY(save);
    QCOMPARE(save->accessibleName(), expected(TextKey::SaveButtonName));
    auto* frame = window.findChild<MonthCalendar*>(u"mvCal"_s);
    QVERIFY(frame);
    QCalendarWidget* calendar = frame->calendar();
    QCOMPARE(calendar->locale().language(), expectedLocale);
    QCOMPARE(calendar->locale().standaloneMonthName(1),
             QLocale(expectedLocale).standaloneMonthName(1));
}

QTEST_MAIN(TextsTest)
#include "tst_texts.moc"
