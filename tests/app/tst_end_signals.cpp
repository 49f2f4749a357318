#include "app/end_signals.h"
#include "app/unsaved_work.h"
#include "lang/texts.h"
#include "store/catalogue_file.h"
#include "store/program_folder.h"
#include "store/recovery_copy.h"
#include "support/fake_platform_services.h"
#include "support/test_files.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr char ChildOption[] = "--changed-window";

QByteArray catalogueBytes(const QStringList& names)
{
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QStringList fields(MediaRecord::FieldCount);
        fields[static_cast<int>(MediaField::number)] = QString::number(i + 1);
        fields[static_cast<int>(MediaField::title)] = names[i];
        text += TestFiles::recordLine(fields);
    }
    return TestFiles::windows1250(text);
}

// The program's window over the folder, wired as main() wires it, with one title added
// and not saved.
struct ChangedWindow
{
    explicit ChangedWindow(const ProgramFolder& folder)
        : texts(folder), window(folder, services, texts)
    {
        StartUp::keepUnsavedWorkOnEnd(window, endSignals);
        window.show();
        MediaRecord typed;
        typed.setField(static_cast<int>(MediaField::title), u"Nový"_s);
        added = window.titles().add(typed) && window.titles().isModified();
    }

    Texts texts;
    FakePlatformServices services;
    MainWindow window;
    EndSignals endSignals;
    bool added = false;
};

// The child: the changed window; "ready" once it waits in the event loop.
int runChangedWindow(int argc, char* argv[], const QString& folderPath)
{
    QApplication app(argc, argv);
    const ProgramFolder folder(folderPath);
    ChangedWindow changed(folder);
    if (!changed.added)
        return 2;
    QTimer::singleShot(0, &app, [] {
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
    });
    const int code = QApplication::exec();
    // Asked nothing on the way out: the closing question would have shown here.
    return changed.services.messages.isEmpty() ? code : 3;
}

} // namespace

// The real signals, delivered to a child process that runs the window.
class EndSignalsTest final : public QObject
{
    Q_OBJECT

private slots:
    void endSignalKeepsTheUnsavedTitles_data();
    void endSignalKeepsTheUnsavedTitles();
    void sessionEndKeepsTheUnsavedTitles();
};

void EndSignalsTest::endSignalKeepsTheUnsavedTitles_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void EndSignalsTest::endSignalKeepsTheUnsavedTitles()
{
    QFETCH(int, signalNumber);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path());
    QVERIFY(QDir().mkpath(folder.path(u"data"_s)));
    const QByteArray original = catalogueBytes({u"Pelíšky"_s});
    QVERIFY(TestFiles::writeBytes(folder.catalogueFile(), original));

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ChildOption), dir.path()});
    QVERIFY(child.waitForStarted());
    while (!child.canReadLine() && child.waitForReadyRead(60000)) {
    }
    QCOMPARE(child.readLine(), "ready\n");
    // The interval has not run out: only the signal writes the copy.
    QVERIFY(!QFile::exists(RecoveryCopy::pathOf(folder.catalogueFile())));

    QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QCOMPARE(TestFiles::readBytes(folder.catalogueFile()), original);
    const CatalogueFile::Contents copy =
        CatalogueFile::load(RecoveryCopy::pathOf(folder.catalogueFile()));
    QVERIFY(!copy.damaged);
    QCOMPARE(copy.records.size(), size_t(2));
    QCOMPARE(copy.records[1].text(MediaField::title), u"Nový"_s);
    QVERIFY(RecoveryCopy::isWaiting(folder.catalogueFile()));
}

// The desktop session asks running programs to keep their data before it ends (and may still
// be cancelled): the copy is written at once, and the program asks nothing and runs on.
void EndSignalsTest::sessionEndKeepsTheUnsavedTitles()
{
#ifdef QT_NO_SESSIONMANAGER
    QSKIP("Qt was built without session management");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path());
    QVERIFY(QDir().mkpath(folder.path(u"data"_s)));
    const QByteArray original = catalogueBytes({u"Pelíšky"_s});
    QVERIFY(TestFiles::writeBytes(folder.catalogueFile(), original));
    ChangedWindow changed(folder);
    QVERIFY(changed.added);
    QVERIFY(!QFile::exists(RecoveryCopy::pathOf(folder.catalogueFile())));

    // The application's session manager, as the platform's session client drives it.
    auto* session = qApp->findChild<QSessionManager*>();
    QVERIFY(session);
    emit qApp->commitDataRequest(*session);

    const CatalogueFile::Contents copy =
        CatalogueFile::load(RecoveryCopy::pathOf(folder.catalogueFile()));
    QVERIFY(!copy.damaged);
    QCOMPARE(copy.records.size(), size_t(2));
    QCOMPARE(copy.records[1].text(MediaField::title), u"Nový"_s);
    QCOMPARE(TestFiles::readBytes(folder.catalogueFile()), original);
    QVERIFY(changed.window.isVisible());
    QVERIFY(changed.window.titles().isModified());
    QVERIFY(changed.services.messages.isEmpty());
#endif
}

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], ChildOption) == 0)
        return runChangedWindow(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    EndSignalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_end_signals.moc"
