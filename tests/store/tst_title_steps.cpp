/*
 * Checks the recorded steps of TitleList. Operations run between beginStep and endStep are
 * collected into a RecordList::Step that undoStep and redoStep apply again. A State snapshot holds
 * the shown rows with their marks and ids, both counters and the bytes a save writes, and compare
 * asserts two snapshots are equal field by field. The tests cover a single step replayed, steps
 * undone in reverse and redone in order, steps across a later sort, what a step keeps, and reading
 * the file during a recording.
 */
#include "store/title_list.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Fields sized to FieldCount, empty unless set. Entries in more override number or title.
QStringList title(const QString& number, const QString& name,
                  std::initializer_list<std::pair<MediaField, QString>> more = {})
{
    QStringList fields(MediaRecord::FieldCount);
    fields[int(MediaField::number)] = number;
    fields[int(MediaField::title)] = name;
    for (const auto& [field, text] : more)
        fields[int(field)] = text;
    return fields;
}

// Wraps raw fields into a MediaRecord, the form change, add and edit take.
MediaRecord record(const QStringList& fields)
{
    return MediaRecord(TextRecord::fromFields(fields));
}

// Everything a step may touch: the rows in shown order with their marks and ids, the
// counters, and the file a save writes.
struct State
{
    // Rows in shown order, with their records and marks.
    std::vector<RecordList::Row> rows;
    // idOf for each shown row, in the same order as rows.
    std::vector<quint32> ids;
    int titleCounter = 0;
    int lentCount = 0;
    // The bytes a save of the list writes to saved.tvd.
    QByteArray saved;
};

using Operation = std::function<void(TitleList&)>;

} // namespace

// Lets an Operation be a column in QTest data tables.
Q_DECLARE_METATYPE(Operation)

class TitleStepsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void undoAndRedoRestoreEverything_data();
    void undoAndRedoRestoreEverything();
    void undoFindsTheRowAfterASort();
    void undoOfAddAfterASortRemovesTheRightRow();
    void stepsUndoneInTurnReachTheFirstState();
    void stepKeepsOnlyTheChangedRows();
    void readingTheFileEndsTheRecording();

private:
    TitleList& load(const QList<QStringList>& titles);
    State state();
    void compare(const State& actual, const State& expected);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TitleList> m_list;
};

void TitleStepsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_list = std::make_unique<TitleList>();
}

TitleList& TitleStepsTest::load(const QList<QStringList>& titles)
{
    QString text;
    for (const QStringList& fields : titles)
        text += TestFiles::recordLine(fields);
    const QString path = m_dir->filePath(u"medias.tvd"_s);
    // QVERIFY returns from the function it is in, which a function returning a reference cannot
    // do. In the lambda, a failure is recorded and the load still goes on.
    [&] { QVERIFY(TestFiles::writeBytes(path, TestFiles::windows1250(text))); }();
    m_list->load(path);
    return *m_list;
}

State TitleStepsTest::state()
{
    State state;
    state.rows = m_list->rows();
    for (int row = 0; row < m_list->count(); ++row)
        state.ids.push_back(m_list->idOf(row));
    state.titleCounter = m_list->titleCounter();
    state.lentCount = m_list->lentCount();
    // Saves to a separate saved.tvd so medias.tvd is left as loaded. The modified flag is put back
    // because a save clears it, and a snapshot must not change the list.
    const QString path = m_dir->filePath(u"saved.tvd"_s);
    const bool modified = m_list->isModified();
    [&] { QVERIFY(m_list->save(path, true).ok()); }();
    m_list->setModified(modified);
    state.saved = TestFiles::readBytes(path);
    return state;
}

void TitleStepsTest::compare(const State& actual, const State& expected)
{
    QCOMPARE(actual.rows.size(), expected.rows.size());
    for (size_t row = 0; row < actual.rows.size(); ++row) {
        // Rows are compared by their field texts and their marks.
        QCOMPARE(actual.rows[row].record.fields(), expected.rows[row].record.fields());
        QCOMPARE(actual.rows[row].marks, expected.rows[row].marks);
    }
    QCOMPARE(actual.ids, expected.ids);
    QCOMPARE(actual.titleCounter, expected.titleCounter);
    QCOMPARE(actual.lentCount, expected.lentCount);
    QCOMPARE(actual.saved, expected.saved);
}

void TitleStepsTest::undoAndRedoRestoreEverything_data()
{
    QTest::addColumn<Operation>("operation");
    // The name holds double quotes, so the lend and reserve rows also go through the quote
    // cleaning.
    const LendingEntry eva{u"1.2.2024"_s, u"8.2.2024"_s, u"7"_s, u"Eva \"Malá\""_s, u"777"_s};
    QTest::newRow("change") << Operation([](TitleList& list) {
        list.change(1, record(title({}, u"Aa \"nový\""_s, {{MediaField::genre, u"Drama"_s}})));
    });
    QTest::newRow("clear") << Operation([](TitleList& list) { list.clear(0); });
    QTest::newRow("add") << Operation([](TitleList& list) {
        list.add(record(title({}, u"Cc"_s, {{MediaField::year, u"1999"_s}})));
    });
    QTest::newRow("edit") << Operation([](TitleList& list) {
        // The number 99 and lentTo are typed, although edit takes neither.
        list.edit(2, record(title(u"99"_s, u"Zz"_s, {{MediaField::lentTo, u"ignored"_s}})));
    });
    QTest::newRow("lend") << Operation([eva](TitleList& list) { list.lend(0, eva); });
    QTest::newRow("return") << Operation([](TitleList& list) { list.returnTitle(1); });
    QTest::newRow("reserve") << Operation([eva](TitleList& list) { list.reserve(2, eva); });
    QTest::newRow("cancel reservation")
        << Operation([](TitleList& list) { list.cancelReservation(2); });
    QTest::newRow("import") << Operation([](TitleList& list) {
        TitleImport::Plan plan;
        plan.titles = {record(title(u"20"_s, u"Bb"_s, {{MediaField::lentTo, u"Jan"_s}})),
                       record(title(u"21"_s, u"A"_s)), record(title(u"22"_s, u"Zzz"_s))};
        list.importTitles(std::move(plan));
    });
    // An import that also replaces the fields of titles already there, in one step.
    QTest::newRow("import that updates") << Operation([](TitleList& list) {
        TitleImport::Plan plan;
        plan.titles = {record(title(u"30"_s, u"Ba"_s))};
        plan.updatedFields = {MediaField::title, MediaField::lentTo};
        MediaRecord update;
        update.set(MediaField::title, u"Bc II"_s);
        update.set(MediaField::lentTo, u"Petr"_s);
        plan.updates.push_back({1, 2, update});
        list.importTitles(std::move(plan));
    });
}

void TitleStepsTest::undoAndRedoRestoreEverything()
{
    QFETCH(Operation, operation);
    TitleList& list =
        load({title(u"1"_s, u"Ab"_s), title(u"2"_s, u"Bc"_s, {{MediaField::lentTo, u"Jan"_s}}),
              title(u"3"_s, u"Ca"_s, {{MediaField::reservedFor, u"Eva"_s}}),
              title(u"4"_s, u"Ca"_s, {{MediaField::note, u"a\r\nb"_s}})});
    // Sorted by title, the rows are Ab, Bc, Ca (3), Ca (4), and the step works on that shown
    // order.
    list.sortByHeader(int(MediaField::title));
    const State before = state();

    list.beginStep();
    operation(list);
    const RecordList::Step step = list.endStep();
    // The step is not empty, and the saved bytes differ from those saved before, so the operation
    // really changed something to undo.
    QVERIFY(!step.isEmpty());
    const State after = state();
    QVERIFY(after.saved != before.saved);

    // Undo, redo and undo again, so one step is shown to apply any number of times in either
    // direction.
    list.undoStep(step);
    compare(state(), before);
    list.redoStep(step);
    compare(state(), after);
    list.undoStep(step);
    compare(state(), before);
}

void TitleStepsTest::undoFindsTheRowAfterASort()
{
    TitleList& list =
        load({title(u"1"_s, u"Cc"_s), title(u"2"_s, u"Aa"_s), title(u"3"_s, u"Bb"_s)});
    list.beginStep();
    // In number order, row 0 is title 1, Cc.
    list.clear(0); // title 1
    const RecordList::Step step = list.endStep();
    // Cleared, title 1 has an empty title and so takes row 0 in the title sort.
    list.sortByHeader(int(MediaField::title)); // the cleared title sorts first now

    list.undoStep(step);
    QStringList numbers;
    QStringList names;
    for (int row = 0; row < list.count(); ++row) {
        numbers.append(list.record(row).fieldText(int(MediaField::number)));
        names.append(list.record(row).fieldText(int(MediaField::title)));
    }
    // Back where the sort put it, with its texts.
    QCOMPARE(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(names, (QStringList{u"Cc"_s, u"Aa"_s, u"Bb"_s}));
}

void TitleStepsTest::undoOfAddAfterASortRemovesTheRightRow()
{
    TitleList& list = load({title(u"1"_s, u"Bb"_s), title(u"2"_s, u"Dd"_s)});
    list.beginStep();
    // Added in number order, the new title takes number 3 and the last row.
    list.add(record(title({}, u"Aa"_s)));
    const RecordList::Step step = list.endStep();
    QCOMPARE(list.record(2).fieldText(int(MediaField::number)), u"3"_s);
    list.sortByHeader(int(MediaField::title));
    QCOMPARE(list.record(0).fieldText(int(MediaField::number)), u"3"_s);

    // Undo must remove title 3, though the sort moved it from row 2 to row 0, and bring the
    // counter back to 2.
    list.undoStep(step);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.record(0).fieldText(int(MediaField::number)), u"1"_s);
    QCOMPARE(list.record(1).fieldText(int(MediaField::number)), u"2"_s);
    QCOMPARE(list.titleCounter(), 2);
    // Done again, it goes to its place in the sort now shown, by title.
    list.redoStep(step);
    QCOMPARE(list.record(0).fieldText(int(MediaField::title)), u"Aa"_s);
    QCOMPARE(list.titleCounter(), 3);
}

void TitleStepsTest::stepsUndoneInTurnReachTheFirstState()
{
    TitleList& list = load({title(u"1"_s, u"Ab"_s), title(u"2"_s, u"Bc"_s)});
    const State first = state();
    std::vector<RecordList::Step> steps;
    const std::vector<Operation> operations{
        [](TitleList& l) { l.add(record(title({}, u"Aa"_s))); },
        [](TitleList& l) {
            // Row 2 is the title Aa added by the step before, last in number order.
            l.lend(2, {u"dnes"_s, {}, {}, u"Jan"_s, {}});
        },
        [](TitleList& l) { l.clear(0); },
        [](TitleList& l) { l.add(record(title({}, u"Zz"_s))); },
        [](TitleList& l) { l.returnTitle(2); },
    };
    // states[i] is the snapshot before step i, and states[i + 1] the one after it.
    std::vector<State> states{first};
    for (const Operation& operation : operations) {
        list.beginStep();
        operation(list);
        steps.push_back(list.endStep());
        states.push_back(state());
    }
    // Counts down from the last step to 0 without the unsigned index wrapping below zero.
    for (size_t i = steps.size(); i-- > 0;) {
        list.undoStep(steps[i]);
        compare(state(), states[i]);
    }
    // Redone in their first order, the steps must reach each later state again.
    for (size_t i = 0; i < steps.size(); ++i) {
        list.redoStep(steps[i]);
        compare(state(), states[i + 1]);
    }
}

void TitleStepsTest::stepKeepsOnlyTheChangedRows()
{
    QList<QStringList> titles;
    for (int i = 1; i <= 50; ++i)
        titles.append(title(QString::number(i), u"T%1"_s.arg(i)));
    TitleList& list = load(titles);
    list.beginStep();
    // Lending row 7 twice in one step must leave one entry for it: before is the row before the
    // first lend, after is the row after the second.
    list.lend(7, {u"dnes"_s, {}, {}, u"Jan"_s, {}});
    list.lend(7, {u"zítra"_s, {}, {}, u"Eva"_s, {}}); // the same row twice: kept once
    const RecordList::Step step = list.endStep();
    QCOMPARE(step.changed.size(), size_t(1));
    QVERIFY(step.added.empty());
    QCOMPARE(step.changed[0].before.record.fieldText(int(MediaField::lentTo)), QString());
    QCOMPARE(step.changed[0].after.record.fieldText(int(MediaField::lentTo)), u"Eva"_s);
}

void TitleStepsTest::readingTheFileEndsTheRecording()
{
    TitleList& list = load({title(u"1"_s, u"Ab"_s)});
    list.beginStep();
    list.clear(0);
    // Reading the file while a step is recorded replaces the rows.
    load({title(u"1"_s, u"Ab"_s), title(u"2"_s, u"Bc"_s)});
    // The rows read have new ids: what was recorded before them is dropped.
    QVERIFY(list.endStep().isEmpty());
}

QTEST_GUILESS_MAIN(TitleStepsTest)
#include "tst_title_steps.moc"
