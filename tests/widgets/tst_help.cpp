/*
 * Checks openHelp, helpNotFoundMessage and openMakerWebsite against a temporary program folder and
 * FakePlatformServices, which records each URL it is asked to open and each message shown.
 * openHelp looks in the folder's help directory for four documents in a fixed order, the .chm,
 * index.htm, the .hlp and the .pdf, and asks the services to open each one that exists as a file.
 * When none exists it opens nothing and shows one message, built by helpNotFoundMessage from the
 * given text and the four paths.
 */
#include "reports/maker_info.h"
#include "store/program_folder.h"
#include "support/fake_platform_services.h"
#include "widgets/help.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// The caller hands the message text in, so the tests pass this fixed text and check that it leads
// the message.
const QString NotFound = u"Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!"_s;

void touch(const QString& path)
{
    // Making the parent folders first lets touch create help/ itself.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("help");
}

} // namespace

class HelpTest final : public QObject
{
    Q_OBJECT

private slots:
    void opensEveryExistingDocumentInOrder_data();
    void opensEveryExistingDocumentInOrder();
    void listsTheFourPathsWhenNoneExists_data();
    void listsTheFourPathsWhenNoneExists();
    void notFoundMessageCarriesTheGivenText();
    void aFolderNamedLikeADocumentIsNoDocument();
    void makerWebsiteOpensTheMakersAddress();
};

void HelpTest::opensEveryExistingDocumentInOrder_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("desktopOpens");

    // With only index.htm present, openHelp opens that one and shows no message.
    QTest::newRow("index only") << QStringList{u"index.htm"_s} << QStringList{u"index.htm"_s}
                                << true;
    QTest::newRow("compiled help and pdf, compiled help first")
        << QStringList{u"TAVHELP.pdf"_s, u"TAVHELP.chm"_s}
        << QStringList{u"TAVHELP.chm"_s, u"TAVHELP.pdf"_s} << true;
    // The files are made in a different order from the one they are opened in, showing the order
    // comes from the fixed list alone.
    QTest::newRow("all four") << QStringList{u"TAVHELP.hlp"_s, u"TAVHELP.pdf"_s, u"index.htm"_s,
                                             u"TAVHELP.chm"_s}
                              << QStringList{u"TAVHELP.chm"_s, u"index.htm"_s, u"TAVHELP.hlp"_s,
                                             u"TAVHELP.pdf"_s}
                              << true;
    // A document the desktop cannot open does not stop the others.
    QTest::newRow("desktop opens none") << QStringList{u"TAVHELP.chm"_s, u"index.htm"_s}
                                        << QStringList{u"TAVHELP.chm"_s, u"index.htm"_s} << false;
    // Names differ in case only on this file system: the lower-case one is not the document.
    QTest::newRow("wrong case is another file")
        << QStringList{u"tavhelp.pdf"_s, u"index.htm"_s} << QStringList{u"index.htm"_s} << true;
}

void HelpTest::opensEveryExistingDocumentInOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, opened);
    QFETCH(bool, desktopOpens);

    // Each row gets its own folder, so files from one row never count in the next.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path());
    for (const QString& name : present)
        touch(folder.path(u"help/"_s + name));

    FakePlatformServices services;
    // When openUrl reports failure, openHelp still goes on to the next document and shows no
    // message.
    services.openUrlResult = desktopOpens;
    QWidget parent;
    openHelp(&parent, folder, services, NotFound);

    QList<QUrl> expected;
    for (const QString& name : opened)
        expected << QUrl::fromLocalFile(folder.path(u"help/"_s + name));
    QCOMPARE(services.openedUrls, expected);
    QVERIFY(services.messages.isEmpty());
}

void HelpTest::listsTheFourPathsWhenNoneExists_data()
{
    QTest::addColumn<bool>("helpFolder");
    QTest::newRow("no help folder") << false;
    QTest::newRow("empty help folder") << true;
}

void HelpTest::listsTheFourPathsWhenNoneExists()
{
    QFETCH(bool, helpFolder);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A missing help folder and an empty one give the same single message.
    if (helpFolder)
        QVERIFY(QDir(dir.path()).mkdir(u"help"_s));
    const ProgramFolder folder(dir.path());

    FakePlatformServices services;
    QWidget parent;
    openHelp(&parent, folder, services, NotFound);

    QVERIFY(services.openedUrls.isEmpty());
    QCOMPARE(services.messages.size(), 1);
    const FakePlatformServices::Message& message = services.messages.first();
    const QString root = dir.path();
    // The lines are joined by CRLF: the text, a blank line, then each path inside square brackets,
    // with no line end after the last.
    QCOMPARE(message.text,
             NotFound + u"\r\n\r\n"_s + u"[ "_s + root + u"/help/TAVHELP.chm ]\r\n"_s + u"[ "_s +
                 root + u"/help/index.htm ]\r\n"_s + u"[ "_s + root + u"/help/TAVHELP.hlp ]\r\n"_s +
                 u"[ "_s + root + u"/help/TAVHELP.pdf ]"_s);
    // One OK button, no icon, and the program name as title.
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.icon, MessageIcon::None);
    QCOMPARE(message.title, u"Tavrino"_s);
}

void HelpTest::notFoundMessageCarriesTheGivenText()
{
    // The window hands in its message label as re-labelled by a language file.
    const ProgramFolder folder(u"/opt/tavrino"_s);
    // The message is built from the folder path as given; the four paths follow the text in the
    // same order openHelp tries them.
    const QStringList lines =
        helpNotFoundMessage(folder, u"Sorry, the help is missing!"_s).split(u"\r\n"_s);
    QCOMPARE(lines, (QStringList{u"Sorry, the help is missing!"_s, QString(),
                                 u"[ /opt/tavrino/help/TAVHELP.chm ]"_s,
                                 u"[ /opt/tavrino/help/index.htm ]"_s,
                                 u"[ /opt/tavrino/help/TAVHELP.hlp ]"_s,
                                 u"[ /opt/tavrino/help/TAVHELP.pdf ]"_s}));
}

void HelpTest::aFolderNamedLikeADocumentIsNoDocument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramFolder folder(dir.path());
    // A directory named index.htm is passed over, so only the PDF is opened.
    QVERIFY(QDir().mkpath(folder.path(u"help/index.htm"_s)));
    touch(folder.path(u"help/TAVHELP.pdf"_s));

    FakePlatformServices services;
    // A null parent is accepted.
    openHelp(nullptr, folder, services, NotFound);

    QCOMPARE(services.openedUrls,
             QList<QUrl>{QUrl::fromLocalFile(folder.path(u"help/TAVHELP.pdf"_s))});
}

void HelpTest::makerWebsiteOpensTheMakersAddress()
{
    FakePlatformServices services;
    services.openUrlResult = false; // nothing is said when the desktop cannot open it
    openMakerWebsite(services);
    // The URL opened is the one built from the string form of MakerInfo::webAddress.
    QCOMPARE(services.openedUrls, QList<QUrl>{QUrl(MakerInfo::webAddress.toString())});
    QVERIFY(services.messages.isEmpty());
}

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
