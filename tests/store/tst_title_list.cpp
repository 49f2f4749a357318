/*
 * Checks how TitleList loads, sorts, saves and changes a record file, and which row marks and
 * counters its operations leave. Each test writes its titles as Windows-1250 record lines into
 * medias.tvd in a fresh temporary directory and reads them into a fresh TitleList, so no state
 * carries over between tests or data rows. Expected marks come from marksFor per status, not from
 * fixed values. Changes are checked through the TitleChange or ImportChange each operation
 * returns, the modified flag, the countersChanged signal and the bytes a save writes.
 */
#include "store/title_list.h"
#include "support/test_files.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 22 fields: the number and the title, the rest empty unless given.
QStringList title(const QString& number, const QString& name,
                  std::initializer_list<std::pair<MediaField, QString>> more = {})
{
    // The list is sized to FieldCount, so every field not set here is an empty string. Entries in
    // more are applied last and override number or title if they name those fields.
    QStringList fields(MediaRecord::FieldCount);
    fields[int(MediaField::number)] = number;
    fields[int(MediaField::title)] = name;
    for (const auto& [field, text] : more)
        fields[int(field)] = text;
    return fields;
}

// Computed once through marksFor, so the comparisons follow whatever marks each status maps to.
const RowMarks Free = marksFor(TitleStatus::Free);
const RowMarks Reserved = marksFor(TitleStatus::Reserved);
const RowMarks Lent = marksFor(TitleStatus::Lent);

} // namespace

class TitleListTest final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, replacing the directory and the list so
    // nothing from an earlier run is read back.
    void init();
    void loadSortsByNumberAndCounts();
    void saveWritesTheShownOrder();
    void savedFileIsConfirmedOnceItsTimeIsOld_data();
    void savedFileIsConfirmedOnceItsTimeIsOld();
    void operationsGiveMarksByTheStatusRule_data();
    void operationsGiveMarksByTheStatusRule();
    void operationsCleanTypedTextAndReportTheirFields();
    void addNumbersFromTheCounterAndKeepsTheSort();
    void editTouchesOnlyDescriptiveFields();
    void everyOperationSetsTheModifiedFlag();
    void importAddsTitlesAtTheirSortedPlaces();
    void newTitlesGetAFreeNumber_data();
    void newTitlesGetAFreeNumber();

private:
    TitleList* load(const QList<QStringList>& titles);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TitleList> m_list;
};

void TitleListTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_list = std::make_unique<TitleList>();
}

// Joins one record line per field list, encodes it to Windows-1250 and writes it to the same
// medias.tvd each time. On a write failure it returns nullptr, so the caller's QVERIFY(list) stops
// the test before the list is used.
TitleList* TitleListTest::load(const QList<QStringList>& titles)
{
    QString text;
    for (const QStringList& fields : titles)
        text += TestFiles::recordLine(fields);
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    if (!TestFiles::writeBytes(path, TestFiles::windows1250(text)))
        return nullptr;
    m_list->load(path);
    return m_list.get();
}

void TitleListTest::loadSortsByNumberAndCounts()
{
    // Titles are given out of order. The expected rows are 1, 10, 2, which is the order of the
    // number texts, not of their values.
    TitleList* list =
        load({title(u"2"_s, u"B"_s, {{MediaField::lentTo, u" "_s}}),
              title(u"10"_s, u"C"_s, {{MediaField::reservedFor, u"Eva"_s}}),
              title(u"1"_s, u"A"_s,
                    {{MediaField::lentDate, u"1.1.2020"_s}, {MediaField::reservedFor, u"Jan"_s}})});
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->record(0).fieldText(0), u"1"_s);
    QCOMPARE(list->record(1).fieldText(0), u"10"_s);
    QCOMPARE(list->record(2).fieldText(0), u"2"_s);
    QCOMPARE(list->marks(0), Lent); // lent wins over reserved
    QCOMPARE(list->marks(1), Reserved);
    QCOMPARE(list->marks(2), Lent); // a blank counts as filled
    // The counter equals the three rows read. The lent count of 2 covers title 1, lent by its date
    // alone, and title 2, whose lentTo is only a blank.
    QCOMPARE(list->titleCounter(), 3);
    QCOMPARE(list->lentCount(), 2);
    // Reading a file leaves the list unmodified.
    QVERIFY(!list->isModified());
}

void TitleListTest::saveWritesTheShownOrder()
{
    TitleList* list = load({title(u"1"_s, u"Beta"_s), title(u"2"_s, u"Alfa"_s)});
    QVERIFY(list);
    // After sorting by title, Alfa (number 2) is shown before Beta (number 1), and the save must
    // write that order.
    list->sortByHeader(int(MediaField::title));
    // Set so the save has something to write. The check after it shows that a successful save
    // clears the flag.
    list->setModified(true);
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    QVERIFY(list->save(path).ok());
    QVERIFY(!list->isModified());
    QCOMPARE(TestFiles::readBytes(path),
             TestFiles::windows1250(TestFiles::recordLine(title(u"2"_s, u"Alfa"_s)) +
                                    TestFiles::recordLine(title(u"1"_s, u"Beta"_s))));
}

void TitleListTest::savedFileIsConfirmedOnceItsTimeIsOld_data()
{
    // changedBefore rewrites the saved file before the wait with bytes of the same size, since
    // Alfa and Beta both have four letters. confirmed says whether the wait is expected to reach
    // zero.
    QTest::addColumn<bool>("changedBefore");
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("left alone") << false << true;
    QTest::newRow("rewritten before, same size") << true << false;
}

// A file saved moments ago can be told from one changed since only by its bytes; once its
// time is old enough, reading it once confirms it, and never a file changed meanwhile.
void TitleListTest::savedFileIsConfirmedOnceItsTimeIsOld()
{
    QFETCH(bool, changedBefore);
    QFETCH(bool, confirmed);
    TitleList* list = load({title(u"1"_s, u"Alfa"_s)});
    QVERIFY(list);
    list->setModified(true);
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    QVERIFY(list->save(path).ok());
    // Right after a save there is still time left before the file can be confirmed.
    QVERIFY(list->msUntilFileConfirmable() > 0);
    list->confirmFile(path); // too early: nothing happens
    QVERIFY(list->msUntilFileConfirmable() > 0);

    const QByteArray saved = TestFiles::readBytes(path);
    QByteArray changed = saved;
    changed.replace("Alfa", "Beta");
    if (changedBefore)
        QVERIFY(TestFiles::writeBytes(path, changed));
    // Waits out the remaining time plus a 20 ms margin, so the second confirmFile is not too
    // early.
    QTest::qSleep(list->msUntilFileConfirmable() + 20);
    list->confirmFile(path);
    // The wait drops to zero only if the bytes read match those saved.
    QCOMPARE(list->msUntilFileConfirmable() == 0, confirmed);

    // Either way, a file changed on disk is never overwritten unasked.
    if (!changedBefore)
        QVERIFY(TestFiles::writeBytes(path, changed));
    list->setModified(true);
    // The save reports the change on disk and leaves the file as it found it.
    QVERIFY(list->save(path).changedOnDisk());
    QCOMPARE(TestFiles::readBytes(path), changed);
}

void TitleListTest::operationsGiveMarksByTheStatusRule_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<RowMarks>("marks");
    QTest::addColumn<int>("lentCount");

    const QStringList free = title(u"1"_s, u"A"_s);
    const QStringList lent = title(u"1"_s, u"A"_s, {{MediaField::lentTo, u"Jan"_s}});
    const QStringList reserved = title(u"1"_s, u"A"_s, {{MediaField::reservedFor, u"Eva"_s}});
    const QStringList both = title(
        u"1"_s, u"A"_s, {{MediaField::lentTo, u"Jan"_s}, {MediaField::reservedFor, u"Eva"_s}});

    // Each row starts from before, applies the operation to row 0, and expects its marks and the
    // lent count of that row alone.
    QTest::newRow("lend a free title") << free << u"lend"_s << Lent << 1;
    // Nothing typed is nothing lent: the row shows what its record holds.
    QTest::newRow("lend with every field empty") << free << u"lend empty"_s << Free << 0;
    QTest::newRow("lend again an empty lending") << lent << u"lend empty"_s << Free << 0;
    QTest::newRow("return a lent title") << lent << u"return"_s << Free << 0;
    // Returning empties only the lending fields, so the reservation still shows.
    QTest::newRow("return a lent and reserved title") << both << u"return"_s << Reserved << 0;
    QTest::newRow("reserve a free title") << free << u"reserve"_s << Reserved << 0;
    // A reservation on a lent row leaves it marked Lent, since lent wins over reserved.
    QTest::newRow("reserve a lent title") << lent << u"reserve"_s << Lent << 1;
    QTest::newRow("cancel a free title's reservation") << reserved << u"cancel"_s << Free << 0;
    QTest::newRow("cancel a lent title's reservation") << both << u"cancel"_s << Lent << 1;
    QTest::newRow("clear a lent title") << both << u"clear"_s << Free << 0;
}

void TitleListTest::operationsGiveMarksByTheStatusRule()
{
    QFETCH(QStringList, before);
    QFETCH(QString, operation);
    QFETCH(RowMarks, marks);
    QFETCH(int, lentCount);

    // Title 2 is always lent, so the list's lent count is one above the data row's. Row 0 is title
    // 1, the one under test.
    TitleList* list = load({before, title(u"2"_s, u"Lent"_s, {{MediaField::lentTo, u"X"_s}})});
    QVERIFY(list);
    QSignalSpy counters(list, &TitleList::countersChanged);
    // The same typed entry serves lend and reserve.
    const LendingEntry typed{u"1.2.2026"_s, u"týden"_s, u"7"_s, u"Nová Eva"_s, u"777"_s};
    TitleChange change;
    if (operation == u"lend")
        change = list->lend(0, typed);
    else if (operation == u"lend empty")
        change = list->lend(0, LendingEntry());
    else if (operation == u"return")
        change = list->returnTitle(0);
    else if (operation == u"reserve")
        change = list->reserve(0, typed);
    else if (operation == u"cancel")
        change = list->cancelReservation(0);
    else if (operation == u"clear")
        change = list->clear(0);

    QCOMPARE(change.row, 0);
    QCOMPARE(list->marks(0), marks);
    QCOMPARE(list->lentCount(), lentCount + 1);
    const bool wasLent = hasLendingFields(TextRecord::fromFields(before));
    // countersChanged must fire exactly when the row's lent state flips. For example, lending a
    // free title goes from not lent to Lent and fires, while reserving a lent title stays Lent and
    // does not.
    QCOMPARE(!counters.isEmpty(), wasLent != (marks == Lent));
}

void TitleListTest::operationsCleanTypedTextAndReportTheirFields()
{
    // Only fields whose text changes are reported. The entry's "old" matches the stored lentUntil
    // and its empty values match empty fields, so only lentDate and lentTo appear.
    TitleList* list = load({title(u"1"_s, u"A"_s, {{MediaField::lentUntil, u"old"_s}})});
    QVERIFY(list);
    const TitleChange lent =
        list->lend(0, {u"1.2.2026"_s, u"old"_s, QString(), u"\"Eva\""_s, QString()});
    // Typed double quotes are stored as single quotes.
    QCOMPARE(list->record(0).fieldText(int(MediaField::lentTo)), u"'Eva'"_s);
    QCOMPARE(lent.fields, (QList<MediaField>{MediaField::lentDate, MediaField::lentTo}));
    QVERIFY(!lent.marksChanged); // it was lent already

    // title(0) gives the row's record, edited here as a panel would edit it and then passed back
    // whole.
    MediaRecord panel = list->title(0);
    panel.set(MediaField::note, u"say \"hi\"\r\nbye, now"_s);
    panel.set(MediaField::number, u"99"_s); // the number is never the panel's
    const TitleChange changed = list->change(0, panel);
    // Quotes are swapped, while the CR LF line break and the comma are kept.
    QCOMPARE(list->record(0).fieldText(int(MediaField::note)), u"say 'hi'\r\nbye, now"_s);
    QCOMPARE(list->record(0).fieldText(int(MediaField::number)), u"1"_s);
    // The number typed into the panel is neither stored nor reported.
    QCOMPARE(changed.fields, QList<MediaField>{MediaField::note});
    QVERIFY(!changed.marksChanged);
}

void TitleListTest::addNumbersFromTheCounterAndKeepsTheSort()
{
    TitleList* list = load({title(u"1"_s, u"Beta"_s), title(u"2"_s, u"Delta"_s)});
    QVERIFY(list);
    list->sortByHeader(int(MediaField::title));
    MediaRecord typed;
    typed.set(MediaField::title, u"Gama \"x\""_s);
    typed.set(MediaField::lentTo, u"ignored"_s);

    // add returns the row where the title lands in the sort now shown. By title, Gama follows Beta
    // and Delta, so it lands at row 2.
    const std::optional<int> row = list->add(typed);

    QCOMPARE(row, std::optional<int>(2));
    // The number comes from the counter, which was 2 after the load. lentTo is dropped on add, so
    // the row is Free.
    QCOMPARE(list->record(2).fieldText(0), u"3"_s);
    QCOMPARE(list->record(2).fieldText(int(MediaField::title)), u"Gama 'x'"_s);
    QCOMPARE(list->record(2).fieldText(int(MediaField::lentTo)), QString());
    QCOMPARE(list->marks(2), Free);
    QCOMPARE(list->titleCounter(), 3);
    QCOMPARE(list->nextNumber(), 4);
    typed.set(MediaField::title, u"Alfa"_s);
    // Alfa sorts before Beta, so it lands at row 0 and takes the next number, 4.
    QCOMPARE(list->add(typed), std::optional<int>(0));
    QCOMPARE(list->record(0).fieldText(0), u"4"_s);
}

void TitleListTest::editTouchesOnlyDescriptiveFields()
{
    TitleList* list = load({title(u"1"_s, u"A"_s, {{MediaField::lentTo, u"Jan"_s}})});
    QVERIFY(list);
    MediaRecord typed;
    typed.set(MediaField::title, u"B"_s);
    typed.set(MediaField::subtitles, u"2"_s);
    typed.set(MediaField::lentTo, u"ignored"_s);
    typed.set(MediaField::number, u"77"_s);
    // edit reports and applies only title and subtitles. The typed lentTo and number are ignored,
    // so the row keeps its number and stays Lent.
    const TitleChange change = list->edit(0, typed);
    QCOMPARE(change.fields, (QList<MediaField>{MediaField::title, MediaField::subtitles}));
    QCOMPARE(list->record(0).fieldText(int(MediaField::lentTo)), u"Jan"_s);
    QCOMPARE(list->record(0).fieldText(0), u"1"_s);
    QCOMPARE(list->marks(0), Lent);
}

void TitleListTest::everyOperationSetsTheModifiedFlag()
{
    TitleList* list = load({title(u"1"_s, u"A"_s)});
    QVERIFY(list);
    // Every operation runs on row 0. Several change nothing here, such as clearing a free title or
    // editing with its own record, yet each must still set the flag.
    const QList<std::function<void()>> operations{
        [&] { list->clear(0); },
        [&] { list->returnTitle(0); },
        [&] { list->cancelReservation(0); },
        [&] { list->edit(0, list->title(0)); },
        [&] { list->change(0, list->title(0)); },
        [&] { list->lend(0, {}); },
        [&] { list->reserve(0, {}); },
        [&] { list->add(MediaRecord()); },
    };
    for (const auto& operation : operations) {
        list->setModified(false);
        operation();
        QVERIFY(list->isModified());
    }
    // A row that does not exist changes nothing.
    list->setModified(false);
    // The list has one row, so row 5 does not exist and the returned change tests false.
    QVERIFY(!list->lend(5, {}));
    QVERIFY(!list->isModified());
}

namespace {

TitleImport::Plan planOf(const QList<QStringList>& titles, const QList<int>& lines = {})
{
    TitleImport::Plan plan;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        plan.titles.push_back(MediaRecord(TextRecord::fromFields(titles[i])));
        plan.lines.push_back(lines.value(i, int(i) + 2));
    }
    return plan;
}

} // namespace

void TitleListTest::importAddsTitlesAtTheirSortedPlaces()
{
    TitleList* list = load({title(u"1"_s, u"Beta"_s), title(u"2"_s, u"Delta"_s)});
    QVERIFY(list);
    list->sortByHeader(int(MediaField::title));
    // Beta is row 0 after the sort. A date alone makes it lent, so the lent count is 1 before the
    // import.
    list->lend(0, {u"dnes"_s, {}, {}, {}, {}});

    TitleImport::Plan plan = planOf(
        {title(u"7"_s, u"Alfa"_s, {{MediaField::lentTo, u"Eva"_s}}), title(u"3"_s, u"Gama"_s)});
    // An update of title 2 ("Delta"), listed after the added rows but from an earlier line.
    plan.updatedFields = {MediaField::title, MediaField::reservedFor};
    MediaRecord update;
    update.set(MediaField::title, u"Delta II"_s);
    update.set(MediaField::reservedFor, u"Jan"_s);
    update.set(MediaField::note, u"not mapped"_s);
    plan.updates.push_back({1, 2, update});
    // previous holds the updated title's fields as they were before the import.
    const TitleList::ImportChange change = list->importTitles(std::move(plan));
    QCOMPARE(change.added, 2);
    QCOMPARE(change.updated, 1);
    QCOMPARE(change.previous.size(), size_t(1));
    QCOMPARE(change.previous[0].text(MediaField::title), u"Delta"_s);

    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names.append(list->record(row).fieldText(int(MediaField::title)));
    // Both added titles and the renamed Delta II take their places in the title sort.
    QCOMPARE(names, (QStringList{u"Alfa"_s, u"Beta"_s, u"Delta II"_s, u"Gama"_s}));
    QCOMPARE(change.firstRow, 2); // the update came from the file's first line
    QCOMPARE(list->marks(0), Lent);
    QCOMPARE(list->marks(2), Reserved);
    QCOMPARE(list->record(2).fieldText(int(MediaField::note)), QString());
    // Beta, lent before the import, plus Alfa, imported lent to Eva.
    QCOMPARE(list->lentCount(), 2);
    // The counter equals the four rows.
    QCOMPARE(list->titleCounter(), 4);
    QVERIFY(list->isModified());
    // A plan with nothing in it changes nothing.
    QCOMPARE(list->importTitles({}).firstRow, -1);
}

void TitleListTest::newTitlesGetAFreeNumber_data()
{
    // numbers are the titles loaded. added are the numbers expected, in turn, from successive
    // adds.
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("added");

    QTest::newRow("numbered by the program")
        << QStringList{u"1"_s, u"2"_s, u"3"_s} << QStringList{u"4"_s, u"5"_s};
    // With three rows, 4 is free and given first. 5 is taken, so the next are 6 and 7.
    QTest::newRow("gaps below count + 1 stay")
        << QStringList{u"1"_s, u"5"_s, u"9"_s} << QStringList{u"4"_s, u"6"_s, u"7"_s};
    // With five rows, 6 (count + 1) is taken, so adds give 7 and 8.
    QTest::newRow("count + 1 taken by an import")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s} << QStringList{u"7"_s, u"8"_s};
    // Leading zeros read as 1 and 2, so adds give 3 and 4.
    QTest::newRow("numbers written with zeros")
        << QStringList{u"01"_s, u"002"_s} << QStringList{u"3"_s, u"4"_s};
    // A number that is not digits ends the load as damage; an empty one is read.
    QTest::newRow("empty numbers") << QStringList{u""_s, u""_s} << QStringList{u"3"_s, u"4"_s};
}

void TitleListTest::newTitlesGetAFreeNumber()
{
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, added);
    QList<QStringList> titles;
    for (const QString& number : std::as_const(numbers))
        titles.append(title(number, u"T"_s));
    TitleList* list = load(titles);
    QVERIFY(list);
    QStringList given;
    for (qsizetype i = 0; i < added.size(); ++i) {
        // nextNumber is read before each add and must equal the number the add gives, and after it
        // the counter must equal the row count.
        const int expected = list->nextNumber();
        const std::optional<int> row = list->add(MediaRecord());
        QVERIFY(row);
        given.append(list->record(*row).fieldText(0));
        QCOMPARE(given.last(), QString::number(expected));
        QCOMPARE(list->titleCounter(), list->count());
    }
    QCOMPARE(given, added);
}

QTEST_GUILESS_MAIN(TitleListTest)
#include "tst_title_list.moc"
