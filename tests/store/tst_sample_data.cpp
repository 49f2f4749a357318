/*
 * Checks the sample catalogue, clients file, pick lists and licence placed in the distribution
 * folder. The catalogue and clients files are loaded, checked for numbering and for lent, reserved
 * and multi-line entries, then saved again through the program's own writers and compared byte for
 * byte with the files on disk. Pick lists are checked for size and line endings.
 */
#include "store/catalogue_file.h"
#include "store/clients_file.h"
#include "store/pick_list_file.h"
#include "store/program_folder.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;

// The sample files laid out beside a fresh build are hand-made; they must be exactly what
// the program itself writes, or the first save would change every line.
namespace {

// The folder comes from a build definition, so the test reads the samples where the build places
// them.
const ProgramFolder dist(QStringLiteral(TAVRINO_DIST));

template <typename Record>
QByteArray written(const std::vector<Record>& records,
                   FileResult (*save)(const QString&, qsizetype,
                                      const std::function<const TextRecord&(qsizetype)>&,
                                      const RecordFile::SaveOptions&))
{
    // Saves with default options into a folder removed on return; an empty result on a failed save
    // makes the byte comparison fail.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.tvd"_s);
    if (!save(path, qsizetype(records.size()),
              [&](qsizetype i) -> const TextRecord& { return records[size_t(i)]; }, {}))
        return {};
    return readBytes(path);
}

} // namespace

class SampleDataTest final : public QObject
{
    Q_OBJECT

private slots:
    void catalogue();
    void clients();
    void pickLists();
    void licence();
};

void SampleDataTest::catalogue()
{
    const CatalogueFile::Contents contents = CatalogueFile::load(dist.catalogueFile());
    QVERIFY(!contents.damaged);
    QCOMPARE(contents.records.size(), size_t(30));
    QCOMPARE(written(contents.records, &CatalogueFile::save), readBytes(dist.catalogueFile()));

    int reserved = 0;
    bool multiLineNote = false;
    // Numbers must run from 1 to 30 in file order.
    for (size_t i = 0; i < contents.records.size(); ++i) {
        const MediaRecord& record = contents.records[i];
        QCOMPARE(record.text(MediaField::number), QString::number(i + 1));
        // The counts are only required to be non-zero, so the samples include at least one
        // reserved and one lent title and one note spanning lines.
        reserved += titleStatus(record) == TitleStatus::Reserved;
        multiLineNote |= record.value(MediaField::note).contains(u"\r\n"_s);
    }
    QVERIFY(contents.lentCount > 0);
    QVERIFY(reserved > 0);
    QVERIFY(multiLineNote);
}

void SampleDataTest::clients()
{
    const ClientsFile::Contents contents = ClientsFile::load(dist.clientsFile());
    QVERIFY(!contents.damaged);
    QCOMPARE(contents.counter, 10);
    QCOMPARE(written(contents.records, &ClientsFile::save), readBytes(dist.clientsFile()));
    // Client ids must likewise run from 1 in file order.
    for (size_t i = 0; i < contents.records.size(); ++i)
        QCOMPARE(contents.records[i].text(ClientField::id), QString::number(i + 1));
}

void SampleDataTest::pickLists()
{
    for (const QString& name : PickListFile::baseNames()) {
        const QString path = dist.pickListFile(name);
        QVERIFY2(PickListFile::load(path).size() >= 5, qPrintable(path));
        const QByteArray bytes = readBytes(path);
        QVERIFY(bytes.endsWith("\r\n"));
        // Every LF belongs to a CRLF, so no line ends in a bare line feed.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    }
}

void SampleDataTest::licence()
{
    QVERIFY(readBytes(dist.licenceFile()).contains("Copyright (c) 2026 Tavrino developers"));
}

QTEST_GUILESS_MAIN(SampleDataTest)
#include "tst_sample_data.moc"
