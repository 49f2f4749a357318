/*
 * Exercises the recovery copy kept beside a catalogue. RecoveryCopy's free functions write the
 * copy, give its path, decide whether it waits to be offered and set a declined one aside.
 * RecoveryWriter takes change notices from a TitleList and writes the copy after an interval, or
 * at once through writeLast. Each test starts from a fresh temporary folder holding a two-title
 * catalogue, so a copy left by one test never reaches the next. Copies are compared byte for byte
 * with what an ordinary catalogue save produces.
 */
#include "store/recovery_copy.h"
#include "store/title_list.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two titles, numbered 1 and 2, with only the number and title fields set, encoded as Windows-1250
// so the Czech letters go through the loaders' code page.
QByteArray catalogueBytes()
{
    QStringList first(MediaRecord::FieldCount);
    first[0] = u"1"_s;
    first[1] = u"Žluťoučký kůň"_s;
    QStringList second(MediaRecord::FieldCount);
    second[0] = u"2"_s;
    second[1] = u"Druhý"_s;
    return TestFiles::windows1250(TestFiles::recordLine(first) + TestFiles::recordLine(second));
}

bool setModifiedTime(const QString& path, const QDateTime& time)
{
    // QFileDevice::setFileTime works only on an open file, hence the read-write open; the result
    // is false if either step fails.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

class RecoveryCopyTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copyHoldsTheUnsavedTitlesAndRestoresAsModified();
    void aCopyWaitsOnlyWhenNewerThanTheCatalogue_data();
    void aCopyWaitsOnlyWhenNewerThanTheCatalogue();
    void aDeclinedCopyIsSetAsideUnderItsDate();
    void writerCoalescesChangesAndRemovesTheCopy();
    void theLastCopyOutlivesALaterDiscard();

private:
    QString catalogue() const { return m_dir->filePath(u"medias.tvd"_s); }
    void addTitle(TitleList& titles, const QString& name);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void RecoveryCopyTest::init()
{
    // Qt Test calls init before every test function, so each one gets a new folder and an
    // untouched catalogue.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(TestFiles::writeBytes(catalogue(), catalogueBytes()));
}

void RecoveryCopyTest::addTitle(TitleList& titles, const QString& name)
{
    // Field 1 is the title, as in catalogueBytes; the writer tests rely on this add leaving the
    // list with something unsaved.
    MediaRecord typed;
    typed.setField(1, name);
    QVERIFY(titles.add(typed));
}

void RecoveryCopyTest::copyHoldsTheUnsavedTitlesAndRestoresAsModified()
{
    TitleList titles;
    titles.load(catalogue());
    addTitle(titles, u"Nový"_s);
    QVERIFY(RecoveryCopy::write(catalogue(), MediaRecord::FieldCount, titles.rows()));
    // The same bytes a save would write, so the catalogue's reader takes it as it is.
    const QString saved = m_dir->filePath(u"saved.tvd"_s);
    QVERIFY(CatalogueFile::save(saved, titles.count(), [&titles](qsizetype i) -> const TextRecord& {
        return titles.record(int(i));
    }));
    // The copy holds the two loaded titles plus the one added.
    QCOMPARE(TestFiles::readBytes(RecoveryCopy::pathOf(catalogue())), TestFiles::readBytes(saved));
    // Writing the copy leaves the catalogue's own bytes exactly as init wrote them.
    QCOMPARE(TestFiles::readBytes(catalogue()), catalogueBytes());

    TitleList restored;
    restored.load(catalogue());
    QSignalSpy modified(&restored, &RecordList::modifiedChanged);
    // The list is loaded from the catalogue first and then restored over: its 2 rows become the
    // copy's 3, and it turns modified with exactly one modifiedChanged signal.
    const CatalogueFile::Contents read = restored.restore(RecoveryCopy::pathOf(catalogue()));
    QVERIFY(!read.damaged);
    QCOMPARE(restored.count(), 3);
    QVERIFY(restored.isModified());
    QCOMPARE(modified.size(), 1);
    // The catalogue it was restored over is the one the save checks, not the copy.
    QVERIFY(restored.save(catalogue()));
    QCOMPARE(TestFiles::readBytes(catalogue()), TestFiles::readBytes(saved));
}

void RecoveryCopyTest::aCopyWaitsOnlyWhenNewerThanTheCatalogue_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("catalogueThere");
    QTest::addColumn<int>("copyAgeSeconds"); // against the catalogue's time
    QTest::addColumn<bool>("waiting");
    QTest::newRow("no copy") << false << true << 0 << false;
    QTest::newRow("newer copy") << true << true << -60 << true;
    QTest::newRow("older copy") << true << true << 60 << false;
    // Equal times do not wait: the copy must be strictly newer.
    QTest::newRow("same time") << true << true << 0 << false;
    // With the catalogue gone, any copy waits.
    QTest::newRow("no catalogue") << true << false << 0 << true;
}

void RecoveryCopyTest::aCopyWaitsOnlyWhenNewerThanTheCatalogue()
{
    QFETCH(bool, copy);
    QFETCH(bool, catalogueThere);
    QFETCH(int, copyAgeSeconds);
    QFETCH(bool, waiting);
    // The catalogue is dated an hour back and the copy's time is set from it as saved minus
    // copyAgeSeconds, so -60 makes the copy a minute newer.
    const QDateTime saved = QDateTime::currentDateTime().addSecs(-3600);
    QVERIFY(setModifiedTime(catalogue(), saved));
    if (copy) {
        QVERIFY(TestFiles::writeBytes(RecoveryCopy::pathOf(catalogue()), catalogueBytes()));
        QVERIFY(setModifiedTime(RecoveryCopy::pathOf(catalogue()), saved.addSecs(-copyAgeSeconds)));
    }
    if (!catalogueThere)
        QVERIFY(QFile::remove(catalogue()));
    QCOMPARE(RecoveryCopy::isWaiting(catalogue()), waiting);
}

void RecoveryCopyTest::aDeclinedCopyIsSetAsideUnderItsDate()
{
    const QString copy = RecoveryCopy::pathOf(catalogue());
    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 2));
    const QString expected = m_dir->filePath(u"medias.tvd.recovery-20260307-090502"_s);
    QVERIFY(TestFiles::writeBytes(copy, "first"));
    // The set-aside name is the catalogue's file name, ".recovery-" and the given time to the
    // second; the copy is moved away, not copied.
    QCOMPARE(RecoveryCopy::setAside(catalogue(), at), expected);
    QVERIFY(!QFile::exists(copy));
    // A second one in the same second keeps the first.
    QVERIFY(TestFiles::writeBytes(copy, "second"));
    // On a name clash ".2" is appended rather than overwriting the earlier file.
    QCOMPARE(RecoveryCopy::setAside(catalogue(), at), expected + u".2"_s);
    QCOMPARE(TestFiles::readBytes(expected), "first");
    QCOMPARE(TestFiles::readBytes(expected + u".2"_s), "second");
    // With both copies moved aside, nothing is left to wait.
    QVERIFY(!RecoveryCopy::isWaiting(catalogue()));
}

void RecoveryCopyTest::writerCoalescesChangesAndRemovesTheCopy()
{
    TitleList titles;
    titles.load(catalogue());
    RecoveryWriter writer(catalogue(), MediaRecord::FieldCount, titles);
    writer.setInterval(std::chrono::milliseconds(50));
    const QString copy = RecoveryCopy::pathOf(catalogue());

    // Nothing unsaved: nothing to keep.
    writer.changed();
    // Three intervals pass; changed() on a list with nothing unsaved must create no copy, and
    // waitForWorker lets any started write finish before the check.
    QTest::qWait(150);
    writer.waitForWorker();
    QVERIFY(!QFile::exists(copy));

    addTitle(titles, u"Nový"_s);
    writer.changed();
    addTitle(titles, u"Další"_s);
    writer.changed();
    // The rows as they were when the interval ran out, both changes in one copy.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 10000);
    // Waiting for the worker first means the read sees a finished write.
    writer.waitForWorker();
    TitleList read;
    read.load(copy);
    // The two titles from init plus the two added.
    QCOMPARE(read.count(), 4);

    // Once the list counts as saved, discard removes the copy.
    titles.setModified(false);
    writer.discard();
    writer.waitForWorker();
    QVERIFY(!QFile::exists(copy));

    // A change discarded before its interval ran out leaves no copy behind either.
    addTitle(titles, u"Třetí"_s);
    writer.changed();
    titles.setModified(false);
    writer.discard();
    // Wait past the interval, so a timer that outlived discard would have fired.
    QTest::qWait(150);
    writer.waitForWorker();
    QVERIFY(!QFile::exists(copy));
}

void RecoveryCopyTest::theLastCopyOutlivesALaterDiscard()
{
    TitleList titles;
    titles.load(catalogue());
    RecoveryWriter writer(catalogue(), MediaRecord::FieldCount, titles);
    addTitle(titles, u"Nový"_s);
    writer.changed(); // the default interval is far off: the copy comes from writeLast
    // The copy is read right after writeLast returns, with no wait for the worker.
    QVERIFY(writer.writeLast());
    const QByteArray written = TestFiles::readBytes(RecoveryCopy::pathOf(catalogue()));
    QVERIFY(!written.isEmpty());
    // The list is still modified here, yet discard must leave the bytes writeLast wrote.
    writer.discard();
    writer.waitForWorker();
    QCOMPARE(TestFiles::readBytes(RecoveryCopy::pathOf(catalogue())), written);
}

QTEST_GUILESS_MAIN(RecoveryCopyTest)
#include "tst_recovery_copy.moc"
