/*
 * Tests loading and saving the client store with ClientsFile. A fixture of three clients must read
 * back field by field and save to identical bytes. A missing file loads as empty and undamaged.
 * Damaged files keep the whole rows that come before the damage, with the counter equal to that
 * row count, and the first save after such a load leaves copies of the old bytes. A save over the
 * client limit fails without touching the file. init gives each test a fresh temporary folder, and
 * the test file is placed in its data/ subfolder.
 */
#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "store/clients_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using TestFiles::readBytes;

namespace {

// The tests' file lies in data/, which is made only when a test writes there first.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    return TestFiles::writeBytes(path, bytes);
}

// Adapts a vector to save's count-and-accessor form; the returned references point into records,
// which must outlive the call.
FileResult saveClients(const QString& path, const std::vector<ClientRecord>& records,
                       const ClientsFile::SaveOptions& options = {})
{
    return ClientsFile::save(
        path, qsizetype(records.size()),
        [&](qsizetype i) -> const TextRecord& { return records[size_t(i)]; }, options);
}

// Built by string-literal concatenation, so TAVRINO_FIXTURES must expand to a string literal.
const QString fixture = QStringLiteral(TAVRINO_FIXTURES "/clients.tvd");

} // namespace

class ClientsFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadsFixture();
    void fixtureRoundTripsByteForByte();
    void missingFile();
    void counterAfterDamage_data();
    void counterAfterDamage();
    void clientLimitOnSave();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void ClientsFileTest::init()
{
    // A new folder for every test, so no file from an earlier test is seen; reassigning the
    // pointer destroys the previous QTemporaryDir.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only a path: nothing exists there yet, which missingFile relies on.
    m_path = m_dir->filePath(u"data/clients.tvd"_s);
}

void ClientsFileTest::loadsFixture()
{
    const ClientsFile::Contents contents = ClientsFile::load(fixture);
    QCOMPARE(contents.records.size(), size_t(3));
    QCOMPARE(contents.counter, 3);
    QVERIFY(!contents.damaged);
    const ClientRecord& vera = contents.records[1];
    QCOMPARE(vera.text(ClientField::id), u"2"_s);
    QCOMPARE(vera.text(ClientField::surname), u"Šťastná"_s);
    QCOMPARE(vera.text(ClientField::city), u"Český Krumlov"_s);
    // A line break inside a field is kept as CR LF in the loaded text.
    QCOMPARE(vera.text(ClientField::note), u"Stálá zákaznice,\r\nvrací včas"_s);
    const ClientRecord& blank = contents.records[2];
    QCOMPARE(blank.text(ClientField::id), u"3"_s);
    // Field 0 is the id; every other field of the third client must be empty.
    for (int field = 1; field < ClientRecord::FieldCount; ++field)
        QVERIFY(blank.field(field).isEmpty());
}

void ClientsFileTest::fixtureRoundTripsByteForByte()
{
    const ClientsFile::Contents contents = ClientsFile::load(fixture);
    QVERIFY(saveClients(m_path, contents.records).ok());
    // Byte-for-byte equality with the fixture means save reproduces its quoting, line ends and
    // encoding exactly.
    QCOMPARE(readBytes(m_path), readBytes(fixture));
}

void ClientsFileTest::missingFile()
{
    const ClientsFile::Contents contents = ClientsFile::load(m_path);
    QVERIFY(contents.records.empty());
    QCOMPARE(contents.counter, 0);
    QVERIFY(!contents.damaged);
}

void ClientsFileTest::counterAfterDamage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");

    // One whole row: eight quoted fields ending in CR LF.
    const QByteArray client = "\"7\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"\r\n";
    // The partly written third row is dropped and the two whole rows before it stay.
    QTest::newRow("cut short in a field") << client + client + "\"9\",\"x" << 2;
    QTest::newRow("cut short between fields") << client + "\"9\",\"x\"," << 1;
    // Twenty-one repetitions of a catalogue-shaped field give no usable client row.
    QTest::newRow("catalogue record read as clients") << QByteArray(",\"\"").repeated(21) << 0;
    QByteArray nuls = client;
    // Sixteen NUL bytes from offset 3 overwrite quotes and commas of the second row; only the row
    // before it is kept, and the good row after it is not.
    nuls.replace(3, 16, QByteArray(16, '\0'));
    QTest::newRow("NULs over quotes and commas") << client + nuls + client << 1;
    // The third row runs on into the next client's fields, so it has too many; reading stops there
    // with two rows.
    QTest::newRow("a field too many") << client + client + "\"9\",\"\"," + client << 2;
    QTest::newRow("an id not digits")
        << client + "\"x\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"\r\n"
        << 1;
}

void ClientsFileTest::counterAfterDamage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QVERIFY(writeBytes(m_path, bytes));
    const ClientsFile::Contents contents = ClientsFile::load(m_path);
    QCOMPARE(int(contents.records.size()), rows);
    // The next id comes from the counter, so it must not repeat a row's.
    QCOMPARE(contents.counter, rows);
    QVERIFY(contents.damaged);
    // The load report counts the same rows and says the read was not complete.
    QCOMPARE(contents.report.recordsRead, rows);
    QVERIFY(!contents.report.complete());

    // The first save keeps the file as it was beside it.
    ClientsFile::SaveOptions options;
    // The state read at load is passed as the save's basis; the test then expects both a .damaged
    // and a ~ copy holding exactly the damaged bytes.
    options.basis = contents.state;
    const FileResult saved = saveClients(m_path, contents.records, options);
    // On failure the localized reason is printed with the check.
    QVERIFY2(saved.ok(), qPrintable(FileMessages::reason(saved.error(), MessageTexts())));
    QCOMPARE(readBytes(m_path + u".damaged"_s), bytes);
    QCOMPARE(readBytes(m_path + u"~"_s), bytes);
}

void ClientsFileTest::clientLimitOnSave()
{
    QVERIFY(writeBytes(m_path, "old"));
    const ClientRecord client;
    // Asks for one client more than MaxClients, each the same empty record; the save must refuse
    // before writing anything.
    const FileResult refused =
        ClientsFile::save(m_path, ClientRecord::MaxClients + 1,
                          [&](qsizetype) -> const TextRecord& { return client; });
    QVERIFY(!refused.ok());
    QCOMPARE(refused.error().kind, FileError::Kind::TooManyClients);
    // The message names the limit, so MaxClients is expected to be 32767.
    QVERIFY(FileMessages::reason(refused.error(), MessageTexts()).contains(u"32767"_s));
    // The refused save left the earlier file untouched.
    QCOMPARE(readBytes(m_path), QByteArray("old"));
}

QTEST_GUILESS_MAIN(ClientsFileTest)
#include "tst_clients_file.moc"
