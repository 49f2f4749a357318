/*
 * Tests RecordTableModel, the item model that shows a RecordList as table rows. ThreeColumns
 * exposes the list's protected edits, so each test changes the list directly and checks that the
 * model follows. The tests cover signals under QAbstractItemModelTester, selections and persistent
 * indexes through sorts, and row marks as font, colour and icon. They also cover one-line display
 * text, the row-state callback, header texts with their language keys, and read-only flags.
 */
#include "lang/language_keys.h"
#include "models/record_table_model.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows "id,text" in columns 0 and 1; column 2 holds nothing.
class ThreeColumns final : public RecordList
{
public:
    ThreeColumns() : RecordList(3) {}
    using RecordList::insertSorted;
    using RecordList::replaceMarks;
    using RecordList::replaceRecord;
    using RecordList::replaceRows;

    // Builds one row with field 2 empty and the marks given, which default to none.
    static Row row(const QString& id, const QString& text, RowMarks marks = {})
    {
        return {TextRecord::fromFields({id, text, QString()}), marks};
    }

    // Replaces all rows at once, numbering the ids from 0 in order, so an empty list clears the
    // table.
    void setTexts(const QStringList& texts)
    {
        std::vector<Row> rows;
        for (qsizetype i = 0; i < texts.size(); ++i)
            rows.push_back(row(QString::number(i), texts.at(i)));
        replaceRows(std::move(rows));
    }
};

QList<RecordTableModel::Column> threeColumns()
{
    // Each column is a header text, a width in twips and a language key; the width and key are
    // read back in headersKeepTextAndLanguageKey.
    return {{u"Číslo"_s, 600, 12}, {u"Název"_s, 2400, 13}, {u"Rok"_s, 500, 14}};
}

QStringList shownTexts(const RecordTableModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.data(model.index(row, column)).toString());
    return texts;
}

} // namespace

class RecordTableModelTest final : public QObject
{
    Q_OBJECT

private slots:
    void followsItsListUnderTheModelTester();
    void selectionFollowsItsRowThroughASort();
    void marksGiveFaceColourAndIcon();
    void rowsStayOneLineHigh_data();
    void rowsStayOneLineHigh();
    void rowStateIsToldInWords();
    void headersKeepTextAndLanguageKey();
    void rowsAreNotEditable();
};

void RecordTableModelTest::followsItsListUnderTheModelTester()
{
    ThreeColumns list;
    RecordTableModel model(list, threeColumns());
    // The tester checks the model's invariants on every change it reports for the rest of the
    // test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setIcons({{u"box1"_s, QIcon()}});
    list.setTexts({u"b"_s, u"a"_s, u"c"_s});
    model.sort(1, Qt::DescendingOrder);
    // Sorting the model sorts the list, and the list records the sort column.
    QCOMPARE(shownTexts(model, 1), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
    QCOMPARE(list.sortColumn(), 1);

    // With the list sorted descending by column 1, bb goes between c and b, so one row is inserted
    // at position 1.
    list.insertSorted(ThreeColumns::row(u"x"_s, u"bb"_s));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(model.data(model.index(1, 1)).toString(), u"bb"_s);

    changed.clear();
    // These two edits give two dataChanged signals.
    list.replaceRecord(0, TextRecord::fromFields({u"y"_s, u"z"_s}));
    list.replaceMarks(1, {true, 0xFFFF00, u"box2"_s});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.data(model.index(0, 1)).toString(), u"z"_s);
    // A record with fewer fields shows empty cells.
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString());

    model.setHeaderData(2, Qt::Horizontal, u"Year"_s);
    list.setTexts({});
    // Clearing the list and then inserting into it while empty must also pass the tester.
    list.insertSorted(ThreeColumns::row(u"only"_s, QString()));
    QCOMPARE(model.rowCount(), 1);
}

void RecordTableModelTest::selectionFollowsItsRowThroughASort()
{
    ThreeColumns list;
    RecordTableModel model(list, threeColumns());
    list.setTexts({u"c"_s, u"a"_s, u"d"_s, u"b"_s});
    QItemSelectionModel selection(&model);
    // The row of d is looked up rather than assumed, so the test holds whatever order setTexts
    // leaves.
    const int rowOfD = shownTexts(model, 1).indexOf(u"d"_s);
    selection.setCurrentIndex(model.index(rowOfD, 1),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QPersistentModelIndex held(model.index(rowOfD, 2));

    // Sorting the list directly, not through the model, must still move the current index, the
    // selection and the persistent index with d: last when ascending among a, b, c and d, first
    // when descending.
    list.sort(1, Qt::AscendingOrder);
    QCOMPARE(selection.currentIndex().row(), 3);
    QCOMPARE(selection.currentIndex().column(), 1);
    QCOMPARE(held.row(), 3);
    QCOMPARE(held.column(), 2);
    QCOMPARE(selection.selectedRows().size(), 1);
    QCOMPARE(selection.selectedRows().constFirst().row(), 3);

    list.sort(1, Qt::DescendingOrder);
    QCOMPARE(selection.currentIndex().data().toString(), u"d"_s);
    QCOMPARE(selection.currentIndex().row(), 0);
    QCOMPARE(held.row(), 0);
}

void RecordTableModelTest::marksGiveFaceColourAndIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon lentIcon(picture);

    ThreeColumns list;
    RecordTableModel model(list, threeColumns());
    model.setIcons({{u"box2"_s, lentIcon}});
    std::vector<RecordList::Row> rows;
    rows.push_back(ThreeColumns::row(u"1"_s, u"free"_s));
    rows.push_back(ThreeColumns::row(u"2"_s, u"lent"_s, {true, 0xFFFF00, u"box2"_s}));
    list.replaceRows(std::move(rows));

    const QModelIndex free = model.index(0, 1);
    // An unmarked row has no font and a white foreground.
    QVERIFY(!model.data(free, Qt::FontRole).isValid());
    QCOMPARE(model.data(free, Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
    // "box1" is not among the icons given.
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());

    // The marks {true, 0xFFFF00, box2} give row 1 a bold font and a yellow foreground, even in
    // column 2, away from the icon.
    QVERIFY(model.data(model.index(1, 2), Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model.data(model.index(1, 2), Qt::ForegroundRole).value<QColor>(),
             QColor(0xFF, 0xFF, 0x00));
    const QIcon shown = model.data(model.index(1, 0), Qt::DecorationRole).value<QIcon>();
    // The cache key identifies the very icon that was given through setIcons.
    QCOMPARE(shown.cacheKey(), lentIcon.cacheKey());
    // Only the first column carries the icon.
    QVERIFY(!model.data(model.index(1, 1), Qt::DecorationRole).isValid());
}

void RecordTableModelTest::rowsStayOneLineHigh_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("shown");
    // Each line break becomes one space, so CR LF gives two spaces.
    QTest::newRow("CR LF") << u"first\r\nsecond"_s << u"first  second"_s;
    QTest::newRow("lone LF and CR") << u"a\nb\rc"_s << u"a b c"_s;
    // Text longer than ShownLength is cut to that many characters and ends with an ellipsis.
    QTest::newRow("a long note is cut")
        << QString(3 * RecordTableModel::ShownLength, u'x')
        << QString(RecordTableModel::ShownLength, u'x') + QChar(0x2026);
}

void RecordTableModelTest::rowsStayOneLineHigh()
{
    QFETCH(QString, cell);
    QFETCH(QString, shown);
    ThreeColumns list;
    RecordTableModel model(list, threeColumns());
    list.setTexts({cell});
    QCOMPARE(model.data(model.index(0, 1)).toString(), shown);
    // The record itself keeps every character.
    QCOMPARE(list.record(0).fieldText(1), cell);
}

void RecordTableModelTest::rowStateIsToldInWords()
{
    ThreeColumns list;
    RecordTableModel model(list, threeColumns());
    list.setTexts({u"a"_s, u"b"_s});
    // With no row-state callback set, rows have no tooltip.
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    // The callback gets the row index, and its text serves as both the tooltip and the accessible
    // description.
    model.setRowState([&list](int row) { return u"state of "_s + list.record(row).fieldText(1); });
    QCOMPARE(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), u"state of b"_s);
    // The accessible description is also given outside column 0.
    QCOMPARE(model.data(model.index(1, 2), Qt::AccessibleDescriptionRole).toString(),
             u"state of b"_s);
    // The tooltip belongs to the icon, in the first column.
    QVERIFY(!model.data(model.index(1, 1), Qt::ToolTipRole).isValid());
}

void RecordTableModelTest::headersKeepTextAndLanguageKey()
{
    ThreeColumns list;
    RecordTableModel model(list, threeColumns());
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"Název"_s);
    QCOMPARE(model.headerData(1, Qt::Horizontal, LanguageKey::ColumnKeyRole).toInt(), 13);
    QCOMPARE(model.headerText(2), u"Rok"_s);
    QCOMPARE(model.columnWidthTwips(1), 2400);
    // A column past the configured ones has empty header text and no header data.
    QCOMPARE(model.headerText(3), QString());
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);
    QVERIFY(model.setHeaderData(1, Qt::Horizontal, u"Title"_s, Qt::DisplayRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.headerText(1), u"Title"_s);
    // The key stays with the column when its text is replaced.
    QCOMPARE(model.headerData(1, Qt::Horizontal, LanguageKey::ColumnKeyRole).toInt(), 13);
    // setHeaderData returns false for a section that does not exist.
    QVERIFY(!model.setHeaderData(5, Qt::Horizontal, u"x"_s, Qt::DisplayRole));
}

void RecordTableModelTest::rowsAreNotEditable()
{
    ThreeColumns list;
    RecordTableModel model(list, threeColumns());
    list.setTexts({u"a"_s});
    const Qt::ItemFlags flags = model.flags(model.index(0, 1));
    QVERIFY(flags & Qt::ItemIsSelectable);
    QVERIFY(flags & Qt::ItemIsEnabled);
    QVERIFY(!(flags & Qt::ItemIsEditable));
    // setData refuses the edit, just as the flags leave out ItemIsEditable.
    QVERIFY(!model.setData(model.index(0, 1), u"b"_s));
}

QTEST_MAIN(RecordTableModelTest)
#include "tst_record_table_model.moc"
