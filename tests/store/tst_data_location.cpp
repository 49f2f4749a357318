/*
 * Checks how the program finds its data: chooseDataLocation picks a mode and the data and assets
 * roots from a description of the folders without writing anything, and prepareDataFolder fills a
 * data root from the installation's samples. init gives each test a fresh temporary tree, and the
 * rows name folders relative to it, resolved by path(). Preparation is tried on a new root, an
 * existing one, one left by an interrupted run and one that cannot be made.
 */
#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "store/data_location.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each case in a scratch tree: an executable's folder, perhaps an installation's
// share/tavrino beside it, a per-user folder and a folder named on the command line.
class DataLocationTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void choosesTheLocation_data();
    void choosesTheLocation();
    void newFolderGetsSamplesAndEmptyFiles();
    void existingDataIsLeftAlone();
    void startCutShortIsRepeated();
    void failsWhereTheFolderCannotBeMade();

private:
    QString path(const QString& relative) const { return m_dir->filePath(relative); }
    bool makeFolder(const QString& relative) const { return QDir().mkpath(path(relative)); }
    // Data in home/Tavrino, assets in usr/share/tavrino: the installed layout the preparation
    // tests work on.
    ProgramFolder installed() const
    {
        return ProgramFolder(path(u"home/Tavrino"_s), path(u"usr/share/tavrino"_s));
    }
    // The samples of an installation: the pick lists and the stylesheet.
    bool makeSamples() const;

    // Replaced before every test, which also removes the previous test's tree.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DataLocationTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Stops at the first step that fails; the genre sample is made read-only last so that copies of it
// can be checked for write permission.
bool DataLocationTest::makeSamples() const
{
    return makeFolder(u"usr/share/tavrino/samples/data"_s) &&
           makeFolder(u"usr/share/tavrino/samples/print"_s) &&
           TestFiles::writeBytes(path(u"usr/share/tavrino/samples/data/genre.txt"_s),
                                 "Drama\r\nKomedie\r\n") &&
           TestFiles::writeBytes(path(u"usr/share/tavrino/samples/data/medium.txt"_s), "DVD\r\n") &&
           TestFiles::writeBytes(path(u"usr/share/tavrino/samples/print/styles_tab.css"_s),
                                 "td {}\n") &&
           QFile::setPermissions(path(u"usr/share/tavrino/samples/data/genre.txt"_s),
                                 QFileDevice::ReadOwner | QFileDevice::ReadOther);
}

// Read together, the rows give the order of choice: a given folder sets the data root; otherwise a
// data folder beside the program makes it portable; otherwise an installation beside it makes it
// installed; otherwise a writable program folder is portable and a read-only one installed, with
// the program folder as assets.
void DataLocationTest::choosesTheLocation_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("holdsData");
    QTest::addColumn<bool>("installation");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("dataRoot");
    QTest::addColumn<QString>("assetsRoot");

    const int portable = int(DataMode::Portable);
    const int installed = int(DataMode::Installed);
    const int given = int(DataMode::Given);
    // A build tree's program folder, or a copy of it on a stick.
    QTest::newRow("program folder with data")
        << u"build/program"_s << true << false << true << QString() << portable
        << u"build/program"_s << u"build/program"_s;
    QTest::newRow("writable program folder")
        << u"build/program"_s << false << false << true << QString() << portable
        << u"build/program"_s << u"build/program"_s;
    // A program folder on a CD keeps its data beside it and reads it.
    QTest::newRow("read-only program folder with data")
        << u"cd/tavrino"_s << true << false << false << QString() << portable << u"cd/tavrino"_s
        << u"cd/tavrino"_s;
    QTest::newRow("read-only program folder")
        << u"opt/tavrino"_s << false << false << false << QString() << installed
        << u"home/Tavrino"_s << u"opt/tavrino"_s;
    QTest::newRow("installed") << u"usr/bin"_s << false << true << false << QString() << installed
                               << u"home/Tavrino"_s << u"usr/share/tavrino"_s;
    // Root can write to /usr/bin; it must not get data there.
    QTest::newRow("installed, writable")
        << u"usr/bin"_s << false << true << true << QString() << installed << u"home/Tavrino"_s
        << u"usr/share/tavrino"_s;
    QTest::newRow("installed, data beside the program")
        << u"usr/bin"_s << true << true << false << QString() << portable << u"usr/bin"_s
        << u"usr/share/tavrino"_s;
    // A given folder changes only the data root; assets still come from the installation, or from
    // the program folder when there is none.
    QTest::newRow("given, installed") << u"usr/bin"_s << false << true << false << u"shop"_s
                                      << given << u"shop"_s << u"usr/share/tavrino"_s;
    QTest::newRow("given, program folder with data")
        << u"build/program"_s << true << false << true << u"shop"_s << given << u"shop"_s
        << u"build/program"_s;
}

void DataLocationTest::choosesTheLocation()
{
    QFETCH(QString, program);
    QFETCH(bool, holdsData);
    QFETCH(bool, installation);
    QFETCH(bool, writable);
    QFETCH(QString, given);
    QFETCH(int, mode);
    QFETCH(QString, dataRoot);
    QFETCH(QString, assetsRoot);

    QVERIFY(makeFolder(program));
    if (holdsData)
        QVERIFY(makeFolder(program + u"/data"_s));
    if (installation)
        QVERIFY(makeFolder(u"usr/share/tavrino"_s));

    DataLocationInput input;
    input.programFolder = path(program);
    input.programFolderWritable = writable;
    // For usr/bin this is usr/bin/../share/tavrino, which must come back as usr/share/tavrino,
    // hence the cleaned expected paths; for build/program it names a folder that is never made.
    input.installedAssets = path(program + u"/../share/tavrino"_s);
    input.perUserFolder = path(u"home/Tavrino"_s);
    if (!given.isEmpty())
        input.givenFolder = path(given);
    const DataLocation location = chooseDataLocation(input);

    QCOMPARE(int(location.mode), mode);
    QCOMPARE(location.folder.dataRoot(), QDir::cleanPath(path(dataRoot)));
    QCOMPARE(location.folder.assetsRoot(), QDir::cleanPath(path(assetsRoot)));
    // Deciding writes nothing: the per-user folder appears only when it is prepared.
    QVERIFY(!QFileInfo::exists(path(u"home"_s)));
}

// A new root gets copies of both sample pick lists and the stylesheet plus empty catalogue and
// clients files, and nothing more: four files in data, no language file, and only data and print
// in the root.
void DataLocationTest::newFolderGetsSamplesAndEmptyFiles()
{
    QVERIFY(makeSamples());
    // The per-user root does not exist yet; preparation has to create it.
    const ProgramFolder folder = installed();
    QVERIFY(prepareDataFolder(folder).ok());

    QCOMPARE(TestFiles::readBytes(folder.pickListFile(u"genre"_s)), "Drama\r\nKomedie\r\n");
    QCOMPARE(TestFiles::readBytes(folder.pickListFile(u"medium"_s)), "DVD\r\n");
    QCOMPARE(TestFiles::readBytes(folder.printFolder() + u"/styles_tab.css"_s), "td {}\n");
    // Ours to change, though the sample was read-only.
    QVERIFY(QFile::permissions(folder.pickListFile(u"genre"_s)) & QFileDevice::WriteOwner);
    for (const QString& file : {folder.catalogueFile(), folder.clientsFile()}) {
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        QCOMPARE(QFileInfo(file).size(), 0);
    }
    QCOMPARE(QDir(folder.dataFolder()).entryList(QDir::Files).size(), 4);
    QVERIFY(!QFileInfo::exists(folder.languageFile()));
    QCOMPARE(QDir(folder.dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{u"data"_s, u"print"_s}));
}

// An existing data folder is left as found: the removed pick lists are not copied back, no clients
// file is made and the catalogue keeps its bytes.
void DataLocationTest::existingDataIsLeftAlone()
{
    QVERIFY(makeSamples());
    const ProgramFolder folder = installed();
    QVERIFY(QDir().mkpath(folder.dataFolder()));
    // The user removed the pick lists and has a catalogue of his own.
    QVERIFY(TestFiles::writeBytes(folder.catalogueFile(), "\"1\"\r\n"));

    QVERIFY(prepareDataFolder(folder).ok());
    QCOMPARE(QDir(folder.dataFolder()).entryList(QDir::Files), QStringList{u"medias.tvd"_s});
    QCOMPARE(TestFiles::readBytes(folder.catalogueFile()), "\"1\"\r\n");
    // A print folder without its stylesheet gets it back; reports look plain without it.
    QVERIFY(QFileInfo(folder.printFolder() + u"/styles_tab.css"_s).isFile());
}

// A .data-preparing folder holding a partial genre list stands for a run that stopped midway;
// preparation starts again from the samples instead of keeping that file, and removes the folder
// afterwards.
void DataLocationTest::startCutShortIsRepeated()
{
    QVERIFY(makeSamples());
    const ProgramFolder folder = installed();
    QVERIFY(makeFolder(u"home/Tavrino/.data-preparing"_s));
    QVERIFY(TestFiles::writeBytes(path(u"home/Tavrino/.data-preparing/genre.txt"_s), "Dr"));

    QVERIFY(prepareDataFolder(folder).ok());
    QCOMPARE(TestFiles::readBytes(folder.pickListFile(u"genre"_s)), "Drama\r\nKomedie\r\n");
    QVERIFY(!QFileInfo::exists(path(u"home/Tavrino/.data-preparing"_s)));
}

void DataLocationTest::failsWhereTheFolderCannotBeMade()
{
    QVERIFY(makeSamples());
    // A file where the data folder should be: even root cannot make a folder below it.
    QVERIFY(makeFolder(u"home"_s));
    QVERIFY(TestFiles::writeBytes(path(u"home/Tavrino"_s), "not a folder"));
    // The failure names a path and an error that FileMessages turns into a nonempty reason, and
    // the blocking file keeps its bytes.
    const FileResult result = prepareDataFolder(installed());
    QVERIFY(!result.ok());
    QVERIFY(!result.path().isEmpty());
    QVERIFY(!FileMessages::reason(result.error(), MessageTexts()).isEmpty());
    QCOMPARE(TestFiles::readBytes(path(u"home/Tavrino"_s)), "not a folder");
}

QTEST_GUILESS_MAIN(DataLocationTest)
#include "tst_data_location.moc"
