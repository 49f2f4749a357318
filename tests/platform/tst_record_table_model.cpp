/*
 * Exercises RecordTableModel, a read-only table of TextRecord rows with per-row RowMarks and a
 * fixed list of columns, each given as header text, width in twips and a language key. Rows are
 * built with their position as the id in column 0 and the test text in column 1, so after any sort
 * the ids show where each row came from. The tests cover stable text sorting in the default
 * locale's collation, the sort that resetRows applies, where addRow inserts, persistent indexes
 * through a sort, the roles driven by marks, header data and findRow.
 */
#include "lang/relabel.h"
#include "platform/record_table_model.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

namespace {

using Row = RecordTableModel::Row;

using namespace Qt::StringLiterals;

QList<RecordTableModel::Column> threeColumns()
{
    // Each entry is header text, width in twips and language key; headersKeepTextAndLanguageKey
    // reads these back for column 1 as Název, 2400 and 13.
    return {{QStringLiteral("Číslo"), 600, 12},
            {QStringLiteral("Název"), 2400, 13},
            {QStringLiteral("Rok"), 500, 14}};
}

// Rows "id,text" in column 0 and 1; column 2 holds nothing.
Row makeRow(const QString& id, const QString& text, RowMarks marks = {})
{
    // The third field is an empty string, so column 2 is equal in every row built here.
    return {TextRecord::fromFields({id, text, QString()}), marks};
}

std::vector<Row> makeRows(const QStringList& texts)
{
    std::vector<Row> rows;
    // The id is the text's position in the list, so ids 0, 1, 2 follow the input order.
    for (qsizetype i = 0; i < texts.size(); ++i)
        rows.push_back(makeRow(QString::number(i), texts.at(i)));
    return rows;
}

// The first column of every row, in the order shown.
QStringList shownIds(const RecordTableModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row, 0)).toString());
    return ids;
}

QStringList shownTexts(const RecordTableModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.data(model.index(row, column)).toString());
    return texts;
}

} // namespace

class TestRecordTableModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void passesTheModelTester();
    void sortsStablyAsText_data();
    void sortsStablyAsText();
    void staysStableOnManyRows();
    void sortsInTheUsersCollation();
    void resetRowsUsesTheSortState();
    void addRowGoesAfterEqualRows_data();
    void addRowGoesAfterEqualRows();
    void selectionFollowsItsRowThroughASort();
    void marksGiveFaceColourAndIcon();
    void headersKeepTextAndLanguageKey();
    void rowsAreNotEditable();
    void changedRowStaysUntilTheNextSort();
    void findRowMatchesLowerCaseParts_data();
    void findRowMatchesLowerCaseParts();
};

void TestRecordTableModel::passesTheModelTester()
{
    RecordTableModel model(threeColumns());
    // The tester watches every change below and fails the test through QtTest if a signal or index
    // breaks the item-model rules, covering icons, reset, sort, insertion, record and mark
    // updates, header edits and emptying.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setIcons({{QStringLiteral("box1"), QIcon()}});
    model.resetRows(makeRows({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    model.sort(1, Qt::DescendingOrder);
    model.addRow(makeRow(QStringLiteral("x"), QStringLiteral("bb")));
    model.setRecord(0, TextRecord::fromFields({QStringLiteral("y"), QStringLiteral("z")}));
    // Marks are a bold flag, a colour as 0xRRGGBB and an icon name, as marksGiveFaceColourAndIcon
    // shows.
    model.setMarks(1, {true, 0xFFFF00, QStringLiteral("box2")});
    model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Year"));
    // Emptying and then adding again checks insertion into an empty model.
    model.resetRows({});
    model.addRow(makeRow(QStringLiteral("only"), QString()));
    QCOMPARE(model.rowCount(), 1);
}

void TestRecordTableModel::sortsStablyAsText_data()
{
    // Each row gives the column-1 texts, whose ids are their positions, the sort order and the ids
    // expected after sorting column 1; in the first, 2, 11, 1, 10, 9 compare as text as 1, 10, 11,
    // 2, 9, which gives ids 2, 3, 1, 0, 4.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expectedIds");

    // Numbers are text: "10" comes before "2".
    QTest::newRow("digits as text")
        << QStringList{QStringLiteral("2"), QStringLiteral("11"), QStringLiteral("1"),
                       QStringLiteral("10"), QStringLiteral("9")}
        << int(Qt::AscendingOrder)
        << QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"),
                       QStringLiteral("0"), QStringLiteral("4")};
    // The a rows keep ids 1 then 3, the b rows 0, 2, 4.
    QTest::newRow("equal keys keep their order")
        << QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"),
                       QStringLiteral("a"), QStringLiteral("b")}
        << int(Qt::AscendingOrder)
        << QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0"),
                       QStringLiteral("2"), QStringLiteral("4")};
    // Descending puts c (id 4) first, then the b rows as 0, 2 and the a rows as 1, 3: equal keys
    // are not reversed.
    QTest::newRow("descending keeps equal keys in order too")
        << QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"),
                       QStringLiteral("a"), QStringLiteral("c")}
        << int(Qt::DescendingOrder)
        << QStringList{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("2"),
                       QStringLiteral("1"), QStringLiteral("3")};
    // The two null texts (ids 1 and 3) sort as empty before the blank (id 2), and the blank before
    // "a" (id 0).
    QTest::newRow("empty cells first")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral(" "), QString()}
        << int(Qt::AscendingOrder)
        << QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"),
                       QStringLiteral("0")};
}

void TestRecordTableModel::sortsStablyAsText()
{
    QFETCH(QStringList, texts);
    QFETCH(int, order);
    QFETCH(QStringList, expectedIds);

    RecordTableModel model(threeColumns());
    model.resetRows(makeRows(texts));
    // The spies start after resetRows, so they count only what the sort emits: one
    // layoutAboutToBeChanged and one layoutChanged.
    QSignalSpy aboutToChange(&model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);

    model.sort(1, Qt::SortOrder(order));

    QCOMPARE(shownIds(model), expectedIds);
    QCOMPARE(model.sortColumn(), 1);
    QCOMPARE(model.sortOrder(), Qt::SortOrder(order));
    QCOMPARE(aboutToChange.count(), 1);
    QCOMPARE(changed.count(), 1);

    // Sorting again by the same key changes nothing: the sort is stable.
    model.sort(1, Qt::SortOrder(order));
    QCOMPARE(shownIds(model), expectedIds);
}

void TestRecordTableModel::staysStableOnManyRows()
{
    // Enough rows that a sort which is not stable would reorder equal keys.
    QStringList texts;
    // (i * 7) % 5 runs 0, 2, 4, 1, 3 and repeats, so each of the five keys occurs 100 times,
    // interleaved through the ids.
    for (int i = 0; i < 500; ++i)
        texts.append(QString::number((i * 7) % 5));
    RecordTableModel model(threeColumns());
    // Column 2 is empty in every row, so with it as the sort key the rows start in id order before
    // column 1 is sorted.
    model.sort(2);
    model.resetRows(makeRows(texts));

    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        model.sort(1, order);
        for (int row = 1; row < model.rowCount(); ++row) {
            const QString previous = model.data(model.index(row - 1, 1)).toString();
            const QString current = model.data(model.index(row, 1)).toString();
            // The keys are single digits, so plain QString comparison gives the same order as the
            // C locale in force here.
            QVERIFY(order == Qt::AscendingOrder ? previous <= current : previous >= current);
            // Among equal keys the ids must still rise, in descending order as well as ascending.
            if (previous == current)
                QVERIFY2(model.data(model.index(row - 1, 0)).toInt() <
                             model.data(model.index(row, 0)).toInt(),
                         qPrintable(QStringLiteral("row %1").arg(row)));
        }
    }
}

void TestRecordTableModel::sortsInTheUsersCollation()
{
    const QStringList words{QStringLiteral("dům"), QStringLiteral("čaj"), QStringLiteral("cesta"),
                            QStringLiteral("Zima"), QStringLiteral("auto")};

    // Czech puts "č" between "c" and "d", and ignores letter case at the first level.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    // Each model is built after its locale is made the default, and only the locale differs
    // between the two runs.
    RecordTableModel czech(threeColumns());
    czech.resetRows(makeRows(words));
    czech.sort(1);
    QCOMPARE(shownTexts(czech, 1),
             (QStringList{QStringLiteral("auto"), QStringLiteral("cesta"), QStringLiteral("čaj"),
                          QStringLiteral("dům"), QStringLiteral("Zima")}));

    // The C locale compares code points: capitals first, "č" after every ASCII letter.
    QLocale::setDefault(QLocale::c());
    RecordTableModel plain(threeColumns());
    plain.resetRows(makeRows(words));
    plain.sort(1);
    QCOMPARE(shownTexts(plain, 1),
             (QStringList{QStringLiteral("Zima"), QStringLiteral("auto"), QStringLiteral("cesta"),
                          QStringLiteral("dům"), QStringLiteral("čaj")}));
}

void TestRecordTableModel::resetRowsUsesTheSortState()
{
    RecordTableModel model(threeColumns());
    // Starts sorted by the first column, ascending.
    QCOMPARE(model.sortColumn(), 0);
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
    std::vector<Row> rows;
    for (const QString& id : {QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("1")})
        rows.push_back(makeRow(id, QString()));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);

    // Ids 3, 10, 1 sorted as text under column 0 ascending give 1, 10, 3; one reset signal and no
    // layoutChanged show the sort is done inside the reset.
    model.resetRows(std::move(rows));

    QCOMPARE(shownIds(model),
             (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("3")}));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(layout.count(), 0);

    // The sort set before a reset also applies to the new rows: a, c, b come in as c, b, a.
    model.sort(1, Qt::DescendingOrder);
    model.resetRows(makeRows({QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
    QCOMPARE(shownTexts(model, 1),
             (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
}

void TestRecordTableModel::addRowGoesAfterEqualRows_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedRow");

    // Shown ascending: a a b b d; descending: d b b a a.
    QTest::newRow("ascending, after equal rows") << int(Qt::AscendingOrder) << "b" << 4;
    QTest::newRow("ascending, first") << int(Qt::AscendingOrder) << "" << 0;
    QTest::newRow("ascending, last") << int(Qt::AscendingOrder) << "z" << 5;
    QTest::newRow("ascending, between") << int(Qt::AscendingOrder) << "c" << 4;
    // Descending shows d b b a a, so a new "b" goes after both b rows to 3, and a new "a" after
    // both a rows to 5.
    QTest::newRow("descending, after equal rows") << int(Qt::DescendingOrder) << "b" << 3;
    QTest::newRow("descending, first") << int(Qt::DescendingOrder) << "z" << 0;
    QTest::newRow("descending, last") << int(Qt::DescendingOrder) << "" << 5;
    QTest::newRow("descending, after the last equal") << int(Qt::DescendingOrder) << "a" << 5;
}

void TestRecordTableModel::addRowGoesAfterEqualRows()
{
    QFETCH(int, order);
    QFETCH(QString, text);
    QFETCH(int, expectedRow);

    RecordTableModel model(threeColumns());
    model.sort(1, Qt::SortOrder(order));
    model.resetRows(makeRows({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("d"),
                              QStringLiteral("b"), QStringLiteral("a")}));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // addRow returns the row where the record was placed.
    const int row = model.addRow(makeRow(QStringLiteral("new"), text));

    QCOMPARE(row, expectedRow);
    QCOMPARE(model.data(model.index(row, 0)).toString(), QStringLiteral("new"));
    QCOMPARE(inserted.count(), 1);
    // rowsInserted carries parent, first and last; the first row must be the one returned.
    QCOMPARE(inserted.at(0).at(1).toInt(), expectedRow);
    // The list is still in order, and a new sort does not move the new row.
    const QStringList before = shownIds(model);
    model.sort(1, Qt::SortOrder(order));
    QCOMPARE(shownIds(model), before);
}

void TestRecordTableModel::selectionFollowsItsRowThroughASort()
{
    RecordTableModel model(threeColumns());
    // Column 0 ascending keeps ids 0 to 3 in order, so c, a, d, b are shown and d sits at row 2.
    model.resetRows(makeRows(
        {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b")}));
    QItemSelectionModel selection(&model);
    const int rowOfD = shownTexts(model, 1).indexOf(QStringLiteral("d"));
    selection.setCurrentIndex(model.index(rowOfD, 1),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A persistent index on another column checks that a sort moves it by row and keeps its
    // column.
    const QPersistentModelIndex held(model.index(rowOfD, 2));

    // The selection and the persistent index follow d only if the sort remaps persistent indexes
    // between its layout signals: sorted a, b, c, d puts it at row 3.
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(selection.currentIndex().row(), 3);
    QCOMPARE(selection.currentIndex().column(), 1);
    QCOMPARE(held.row(), 3);
    QCOMPARE(held.column(), 2);
    QCOMPARE(selection.selectedRows().size(), 1);
    QCOMPARE(selection.selectedRows().constFirst().row(), 3);

    // Descending puts d first, at row 0.
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(selection.currentIndex().data().toString(), QStringLiteral("d"));
    QCOMPARE(selection.currentIndex().row(), 0);
    QCOMPARE(held.row(), 0);
}

void TestRecordTableModel::marksGiveFaceColourAndIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon lentIcon(picture);

    RecordTableModel model(threeColumns());
    model.setIcons({{QStringLiteral("box2"), lentIcon}});
    std::vector<Row> rows;
    rows.push_back(makeRow(QStringLiteral("1"), QStringLiteral("free")));
    // This row is marked bold, yellow as 0xFFFF00, with the icon named box2.
    rows.push_back(makeRow(QStringLiteral("2"), QStringLiteral("lent"),
                           {true, 0xFFFF00, QStringLiteral("box2")}));
    model.resetRows(std::move(rows));

    const QModelIndex free = model.index(0, 1);
    QVERIFY(!model.data(free, Qt::FontRole).isValid());
    // A row with default marks still reports a foreground colour: white.
    QCOMPARE(model.data(free, Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
    // "box1" is not among the icons given.
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());

    // Marks apply to every column of the row, shown here on column 2.
    QVERIFY(model.data(model.index(1, 2), Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model.data(model.index(1, 2), Qt::ForegroundRole).value<QColor>(),
             QColor(0xFF, 0xFF, 0x00));
    const QIcon shown = model.data(model.index(1, 0), Qt::DecorationRole).value<QIcon>();
    // The same cache key means the icon handed to setIcons is the one returned, looked up by the
    // name in the marks.
    QCOMPARE(shown.cacheKey(), lentIcon.cacheKey());
    // Only the first column carries the icon.
    QVERIFY(!model.data(model.index(1, 1), Qt::DecorationRole).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The new marks are 0xC0C0FF and box1; one dataChanged covers the change, and with box1
    // missing from the icons the row loses its decoration.
    model.setMarks(1, {false, 0xC0C0FF, QStringLiteral("box1")});
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.data(model.index(1, 0), Qt::FontRole).isValid());
    QCOMPARE(model.data(model.index(1, 0), Qt::ForegroundRole).value<QColor>(),
             QColor(0xC0, 0xC0, 0xFF));
    QVERIFY(!model.data(model.index(1, 0), Qt::DecorationRole).isValid());
}

void TestRecordTableModel::headersKeepTextAndLanguageKey()
{
    RecordTableModel model(threeColumns());
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Název"));
    // The language key is exposed under a role of its own, apart from the display text.
    QCOMPARE(model.headerData(1, Qt::Horizontal, LanguageKey::ColumnKeyRole).toInt(), 13);
    QCOMPARE(model.headerText(2), QStringLiteral("Rok"));
    QCOMPARE(model.columnWidthTwips(1), 2400);
    // A column past the last gives empty text and no header data.
    QCOMPARE(model.headerText(3), QString());
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);
    QVERIFY(model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Title"), Qt::DisplayRole));
    QCOMPARE(changed.count(), 1);
    // headerDataChanged carries orientation, first and last; both bounds are column 1.
    QCOMPARE(changed.at(0).at(1).toInt(), 1);
    QCOMPARE(changed.at(0).at(2).toInt(), 1);
    QCOMPARE(model.headerText(1), QStringLiteral("Title"));
    // The key stays with the column when its text is replaced.
    QCOMPARE(model.headerData(1, Qt::Horizontal, LanguageKey::ColumnKeyRole).toInt(), 13);
    // Only existing columns can be renamed.
    QVERIFY(!model.setHeaderData(5, Qt::Horizontal, QStringLiteral("x"), Qt::DisplayRole));
}

void TestRecordTableModel::rowsAreNotEditable()
{
    RecordTableModel model(threeColumns());
    model.resetRows(makeRows({QStringLiteral("a")}));
    const Qt::ItemFlags flags = model.flags(model.index(0, 1));
    QVERIFY(flags & Qt::ItemIsSelectable);
    QVERIFY(flags & Qt::ItemIsEnabled);
    QVERIFY(!(flags & Qt::ItemIsEditable));
    // setData refuses the edit, matching the missing ItemIsEditable flag.
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("b")));
}

void TestRecordTableModel::changedRowStaysUntilTheNextSort()
{
    RecordTableModel model(threeColumns());
    model.sort(1);
    model.resetRows(makeRows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Row 0 held id 0 and text a; the new record has two fields and text z, and stays at row 0
    // though z belongs last, until a sort moves it.
    model.setRecord(0, TextRecord::fromFields({QStringLiteral("0"), QStringLiteral("z")}));

    // Replacing a record emits one dataChanged.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shownTexts(model, 1),
             (QStringList{QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("c")}));
    // A record with fewer fields shows empty cells.
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString());
    model.sort(1);
    QCOMPARE(shownTexts(model, 1),
             (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("z")}));
}

void TestRecordTableModel::findRowMatchesLowerCaseParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("found");
    // Rows are Alfa, Pelíšky and Pelisky a spol in column 1; lower-case pelí is found inside the
    // capitalised Pelíšky at row 1.
    QTest::newRow("lower-case part of a capitalised title") << u"pelí"_s << 0 << 1;
    // pelisky without accents does not match Pelíšky, only row 2.
    QTest::newRow("no folding of accents") << u"pelisky"_s << 0 << 2;
    QTest::newRow("a blank is searched for") << u" "_s << 0 << 2;
    // Alfa at row 0 also contains a, so finding row 2 shows the search begins at from; from 3 is
    // past the last row and gives -1.
    QTest::newRow("starts at the given row") << u"a"_s << 2 << 2;
    QTest::newRow("nothing after the last row") << u"a"_s << 3 << -1;
}

void TestRecordTableModel::findRowMatchesLowerCaseParts()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, found);
    RecordTableModel model(threeColumns());
    model.resetRows(makeRows({u"Alfa"_s, u"Pelíšky"_s, u"Pelisky a spol"_s}));
    // findRow takes column, text and starting row and returns the matching row or -1.
    QCOMPARE(model.findRow(1, text, from), found);
}

QTEST_MAIN(TestRecordTableModel)
#include "tst_record_table_model.moc"
