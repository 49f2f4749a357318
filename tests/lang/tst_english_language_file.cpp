#include "about/about_window.h"
#include "lang/language_file.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "lang/window_messages.h"
#include "relabel/relabel.h"
#include "report_windows/print_preview_window.h"
#include "reports/report_texts.h"
#include "store/code_page.h"
#include "store/media_record.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "support/test_files.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/dialogs/lending_dialog.h"
#include "ui/dialogs/title_dialog.h"
#include "ui/main/main_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString EnglishFile = QStringLiteral(TAVRINO_DIST "/lang/english.abc");

// Every text of a window that re-labelling can set, keyed by where it sits.
QMap<QString, QString> textsOf(QWidget* window)
{
    QMap<QString, QString> texts;
    const auto address = [](const QObject* object, const char* what) {
        return QString::asprintf("%p/", static_cast<const void*>(object)) + QLatin1StringView(what);
    };
    texts.insert(address(window, "title"), window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (QWidget* widget : std::as_const(widgets)) {
        texts.insert(address(widget, "tip"), widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.insert(address(widget, "text"), label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.insert(address(widget, "text"), button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts.insert(address(widget, "text"), group->title());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            for (int column = 0; column < view->model()->columnCount(); ++column)
                texts.insert(address(widget, "column") + QString::number(column),
                             view->model()->headerData(column, Qt::Horizontal).toString());
        }
        for (QAction* action : widget->actions()) {
            texts.insert(address(action, "text"), action->text());
            texts.insert(address(action, "tip"), action->toolTip());
        }
    }
    return texts;
}

// A language file that gives every key a file can hold the text "#key". A key of more than
// four characters cannot be written so that its text starts where the text belongs.
LanguageFile keyProbe()
{
    QString text;
    for (int key = -999; key <= 9999; ++key) {
        const QString written = key < 0 ? u'-' + QString::number(-key).rightJustified(3, u'0')
                                        : QString::number(key).rightJustified(4, u'0');
        text += written + u" #"_s + QString::number(key) + u"\r\n"_s;
    }
    std::optional<LanguageFile> probe = LanguageFile::parse(text, u"probe"_s, nullptr);
    if (!probe)
        qFatal("the probe language file does not parse");
    return *probe;
}

// The keys the window's elements are re-labelled from, each with its built-in text.
void collectKeys(QWidget* window, QMap<qint16, QString>& keys)
{
    static const LanguageFile probe = keyProbe();
    static const QRegularExpression probeText(u"^#(-?\\d+)$"_s);
    const QMap<QString, QString> before = textsOf(window);
    applyLanguage(window, probe);
    const QMap<QString, QString> after = textsOf(window);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QRegularExpressionMatch match = probeText.match(it.value());
        if (!match.hasMatch())
            continue;
        // Menu keys also name image buttons' tooltips, which have no built-in text.
        QString& text = keys[static_cast<qint16>(match.captured(1).toInt())];
        if (text.isEmpty())
            text = before.value(it.key());
    }
}

} // namespace

class EnglishLanguageFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsTheLanguageFileRules();
    void coversEveryKeyTheProgramUses();
    void namesEnglishForQtsOwnTexts();

private:
    QByteArray m_bytes;
    std::optional<LanguageFile> m_english;
    QMap<qint16, QString> m_usedKeys; // with the built-in Czech text
};

void EnglishLanguageFileTest::initTestCase()
{
    m_bytes = TestFiles::readBytes(EnglishFile);
    QVERIFY2(!m_bytes.isEmpty(), qPrintable(EnglishFile));
    LanguageFile::Error error;
    m_english = LanguageFile::load(EnglishFile, &error);
    QVERIFY2(m_english, qPrintable(error.message()));

    // Every window, built with its Czech texts, then re-labelled by the probe.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(u"data"_s));
    const ProgramFolder folder(dir.path());
    FakePlatformServices services;
    Texts texts(folder);
    const std::vector<std::function<std::unique_ptr<QWidget>()>> windows = {
        [&] { return std::make_unique<MainWindow>(folder, services, texts); },
        [&] {
            return std::make_unique<TitleDialog>(TitleDialog::Mode::Add, folder, services, texts);
        },
        [&] {
            return std::make_unique<TitleDialog>(TitleDialog::Mode::Edit, folder, services, texts);
        },
        [&] {
            return std::make_unique<LendingDialog>(LendingDialog::Kind::Lend, MediaRecord(), folder,
                                                   services, texts);
        },
        [&] {
            return std::make_unique<LendingDialog>(LendingDialog::Kind::Reserve, MediaRecord(),
                                                   folder, services, texts);
        },
        [&] { return std::make_unique<ClientBookWindow>(folder, services, texts); },
        [&] { return std::make_unique<PrintPreviewWindow>(services, texts); },
        [&] { return std::make_unique<AboutWindow>(folder, services, texts); },
    };
    for (const auto& make : windows)
        collectKeys(make().get(), m_usedKeys);
    QVERIFY(services.messages.isEmpty());
    for (const qint16 key : MessageTexts::keys())
        m_usedKeys.insert(key, MessageTexts::builtIn(key));
    // Texts read by key rather than shown by a control: the catalogue window's messages and
    // the report words.
    for (const WindowMessages::Message message : WindowMessages::All)
        m_usedKeys.insert(qint16(message), WindowMessages::text(texts, message));
    ReportTexts::captioned([this](qint16 key, const QString& builtIn) {
        m_usedKeys.insert(key, builtIn);
        return builtIn;
    });
}

void EnglishLanguageFileTest::keepsTheLanguageFileRules()
{
    // Windows-1250 text with CR LF after every line, each line a four-digit key, a blank
    // and a text that is not empty; no key twice, so no line is silently overridden.
    QVERIFY(m_bytes.endsWith("\r\n"));
    const QString text = CodePage::decode(m_bytes);
    QCOMPARE(CodePage::encode(text), m_bytes);
    static const QRegularExpression line(u"^\\d{4} .+$"_s);
    QSet<QString> seen;
    const QStringList lines = text.chopped(2).split(u"\r\n"_s);
    for (const QString& each : lines) {
        QVERIFY2(line.match(each).hasMatch(), qPrintable(each));
        QVERIFY2(!each.contains(u'\r') && !each.contains(u'\n'), qPrintable(each));
        QVERIFY2(!seen.contains(each.left(4)), qPrintable(each));
        seen.insert(each.left(4));
    }
    QCOMPARE(m_english->text(1), u"-"_s);
}

void EnglishLanguageFileTest::coversEveryKeyTheProgramUses()
{
    // The walk reaches menu entries and separators, captions, columns, labels and toolbars.
    for (const qint16 key : {1, 2, 22, 42, 73, 81, 104, 113, 180, 208, 1101, 1112, 1123})
        QVERIFY2(m_usedKeys.contains(key), qPrintable(QString::number(key)));
    QStringList missing;
    for (auto it = m_usedKeys.cbegin(); it != m_usedKeys.cend(); ++it) {
        if (!m_english->contains(it.key()))
            missing << QString::number(it.key()).rightJustified(4, u'0') + u' ' + it.value();
    }
    // One line each, ready to translate into the file.
    for (const QString& line : std::as_const(missing))
        qWarning("missing from english.abc: %s", qPrintable(line));
    QVERIFY2(missing.isEmpty(), "keys missing from english.abc, listed above");

    // A message's placeholders must survive the translation.
    static const QRegularExpression placeholder(u"%\\d"_s);
    for (const qint16 key : MessageTexts::keys()) {
        QStringList czech;
        QStringList english;
        for (const auto& match : placeholder.globalMatch(MessageTexts::builtIn(key)))
            czech << match.captured();
        for (const auto& match : placeholder.globalMatch(m_english->text(key)))
            english << match.captured();
        czech.sort();
        english.sort();
        QVERIFY2(czech == english, qPrintable(QString::number(key)));
    }
}

void EnglishLanguageFileTest::namesEnglishForQtsOwnTexts()
{
    QCOMPARE(m_english->text(TextKey::QtLanguage), u"en"_s);
}

QTEST_MAIN(EnglishLanguageFileTest)
#include "tst_english_language_file.moc"
