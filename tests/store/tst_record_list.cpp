/*
 * Tests RecordList, the sorted row model behind a three-column table. It covers sorting by a
 * column in either direction, keeping equal keys in their earlier order and following the default
 * locale's collation. It also covers inserting single rows or batches at their sorted place, and
 * searching a column for text from a moving position. A small subclass, ThreeColumns, opens up the
 * protected change methods and builds rows whose first field is the row's index at creation, so
 * the id column shows where each row started. QSignalSpy checks which change signals each
 * operation emits, and SortCollator's keys are checked to order every pair of texts as QCollator
 * does.
 */
#include "store/record_list.h"
#include "store/sort_collator.h"

#include <QCollator>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three columns: an id, a text, and an empty one; the protected changes made public.
class ThreeColumns final : public RecordList
{
public:
    // Every record has three fields; the third is always empty, so sorting by it gives all rows
    // equal keys.
    ThreeColumns() : RecordList(3) {}
    using RecordList::insertManySorted;
    using RecordList::insertSorted;
    using RecordList::replaceMarks;
    using RecordList::replaceRecord;
    using RecordList::replaceRows;

    // Replaces all rows at once; row i gets id i as text, so after any sort the id column shows
    // each row's original position.
    void setTexts(const QStringList& texts)
    {
        std::vector<Row> rows;
        for (qsizetype i = 0; i < texts.size(); ++i)
            rows.push_back(row(QString::number(i), texts.at(i)));
        replaceRows(std::move(rows));
    }

    // Builds a record of id, text and an empty third field, with default marks.
    static Row row(const QString& id, const QString& text)
    {
        return {TextRecord::fromFields({id, text, QString()}), RowMarks()};
    }

    // Reads one field from every row, in the order the list shows the rows.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < count(); ++row)
            texts.append(record(row).fieldText(column));
        return texts;
    }
};

} // namespace

class RecordListTest final : public QObject
{
    Q_OBJECT

private slots:
    // Some tests set a Czech default locale, and the list sorts by the default locale's collation,
    // so restoring C after each test keeps later tests independent of earlier ones.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void sortsStablyAsText_data();
    void sortsStablyAsText();
    void staysStableOnManyRows();
    void sortsInTheUsersCollation();
    void sortsManyRowsInTheUsersCollation();
    void keysCompareAsQtsCollator_data();
    void keysCompareAsQtsCollator();
    void headerClicksFlipOnlyTheSortColumn();
    void replacedRowsTakeTheSortState();
    void insertGoesAfterEqualRows_data();
    void insertGoesAfterEqualRows();
    void insertManyGoesWhereOneByOneWould_data();
    void insertManyGoesWhereOneByOneWould();
    void changedRowStaysUntilTheNextSort();
    void reorderTellsWhereEachRowWent();
    void findNextWalksOnWithoutWrapping_data();
    void findNextWalksOnWithoutWrapping();
    void searchLowersLikeToLower_data();
    void searchLowersLikeToLower();
};

void RecordListTest::sortsStablyAsText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expectedIds");

    // Numbers are text: "10" comes before "2".
    QTest::newRow("digits as text")
        << QStringList{u"2"_s, u"11"_s, u"1"_s, u"10"_s, u"9"_s} << int(Qt::AscendingOrder)
        << QStringList{u"2"_s, u"3"_s, u"1"_s, u"0"_s, u"4"_s};
    // Descending gives 2, 2, 10, 10, 1; the two 2s keep ids 0 then 2 and the two 10s keep ids 1
    // then 4, so equal keys are not reversed along with the direction.
    QTest::newRow("digits descending, equal ones in order")
        << QStringList{u"2"_s, u"10"_s, u"2"_s, u"1"_s, u"10"_s} << int(Qt::DescendingOrder)
        << QStringList{u"0"_s, u"2"_s, u"1"_s, u"4"_s, u"3"_s};
    QTest::newRow("a prefix of digits first")
        << QStringList{u"12"_s, u"1"_s, u"120"_s, u"0"_s} << int(Qt::AscendingOrder)
        << QStringList{u"3"_s, u"1"_s, u"0"_s, u"2"_s};
    // The two long values differ only in the last of sixteen digits and must still sort apart,
    // with 9 after both as text.
    QTest::newRow("digits differing after the fifteenth")
        << QStringList{u"1234567890123456"_s, u"1234567890123455"_s, u"9"_s}
        << int(Qt::AscendingOrder) << QStringList{u"1"_s, u"0"_s, u"2"_s};
    QTest::newRow("digits and letters")
        << QStringList{u"2"_s, u"b"_s, u"1"_s, u"10"_s, u"a"_s} << int(Qt::AscendingOrder)
        << QStringList{u"2"_s, u"3"_s, u"0"_s, u"4"_s, u"1"_s};
    QTest::newRow("equal keys keep their order")
        << QStringList{u"b"_s, u"a"_s, u"b"_s, u"a"_s, u"b"_s} << int(Qt::AscendingOrder)
        << QStringList{u"1"_s, u"3"_s, u"0"_s, u"2"_s, u"4"_s};
    QTest::newRow("descending keeps equal keys in order too")
        << QStringList{u"b"_s, u"a"_s, u"b"_s, u"a"_s, u"c"_s} << int(Qt::DescendingOrder)
        << QStringList{u"4"_s, u"0"_s, u"2"_s, u"1"_s, u"3"_s};
    // Empty texts sort before a blank, and the two empty ones keep ids 1 then 3.
    QTest::newRow("empty cells first")
        << QStringList{u"a"_s, QString(), u" "_s, QString()} << int(Qt::AscendingOrder)
        << QStringList{u"1"_s, u"3"_s, u"2"_s, u"0"_s};
}

void RecordListTest::sortsStablyAsText()
{
    QFETCH(QStringList, texts);
    QFETCH(int, order);
    QFETCH(QStringList, expectedIds);

    ThreeColumns list;
    list.setTexts(texts);
    list.sort(1, Qt::SortOrder(order));
    QCOMPARE(list.column(0), expectedIds);
    QCOMPARE(list.sortColumn(), 1);
    QCOMPARE(list.sortOrder(), Qt::SortOrder(order));

    // Again by the same key, and after a detour through the other direction, from the
    // ranks the first sort left behind: still stable.
    list.sort(1, Qt::SortOrder(order));
    QCOMPARE(list.column(0), expectedIds);
    list.sort(1, order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    list.setTexts(texts);
    list.sort(1, Qt::SortOrder(order));
    QCOMPARE(list.column(0), expectedIds);
}

void RecordListTest::staysStableOnManyRows()
{
    // Enough rows that a sort which is not stable would reorder equal keys.
    QStringList texts;
    // The texts repeat 0, 2, 4, 1, 3, so each of the five values appears 100 times.
    for (int i = 0; i < 500; ++i)
        texts.append(QString::number((i * 7) % 5));
    ThreeColumns list;
    // The sort column is set to the always-empty third column before the rows arrive, so the rows
    // come in with equal keys and stay in id order.
    list.sort(2, Qt::AscendingOrder);
    list.setTexts(texts);

    for (const Qt::SortOrder order :
         {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder, Qt::DescendingOrder}) {
        list.sort(1, order);
        for (int row = 1; row < list.count(); ++row) {
            const QString previous = list.record(row - 1).fieldText(1);
            const QString current = list.record(row).fieldText(1);
            QVERIFY(order == Qt::AscendingOrder ? previous <= current : previous >= current);
            // Among equal texts the ids must rise, in descending passes as well as ascending ones.
            if (previous == current) {
                QVERIFY2(list.record(row - 1).fieldText(0).toInt() <
                             list.record(row).fieldText(0).toInt(),
                         qPrintable(u"row %1"_s.arg(row)));
            }
        }
    }
}

void RecordListTest::sortsInTheUsersCollation()
{
    const QStringList words{u"dům"_s,  u"čaj"_s,   u"cesta"_s, u"Zima"_s,
                            u"auto"_s, u"chata"_s, u"hora"_s};

    // Czech puts "č" between "c" and "d" and "ch" after "h", and ignores letter case at the
    // first level.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    ThreeColumns czech;
    czech.setTexts(words);
    czech.sort(1, Qt::AscendingOrder);
    QCOMPARE(czech.column(1), (QStringList{u"auto"_s, u"cesta"_s, u"čaj"_s, u"dům"_s, u"hora"_s,
                                           u"chata"_s, u"Zima"_s}));

    // The C locale compares code points: capitals first, "č" after every ASCII letter. The
    // same list follows the new locale at its next sort.
    QLocale::setDefault(QLocale::c());
    czech.sort(1, Qt::DescendingOrder);
    czech.sort(1, Qt::AscendingOrder);
    QCOMPARE(czech.column(1), (QStringList{u"Zima"_s, u"auto"_s, u"cesta"_s, u"chata"_s, u"dům"_s,
                                           u"hora"_s, u"čaj"_s}));
}

void RecordListTest::sortsManyRowsInTheUsersCollation()
{
    // Enough rows that the keys are made on several threads: the order is the collator's.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QStringList stems{u"chata"_s, u"Čaj"_s, u"hora"_s, u"cesta"_s, u"Řeka"_s, u"auto"_s};
    QStringList texts;
    // Twenty thousand texts mix six stems, including Czech letters and capitals, with numeric
    // suffixes; checking each pair of neighbours against QCollator is enough to prove the whole
    // order.
    for (int i = 0; i < 20000; ++i)
        texts.append(stems.at((i * 7) % stems.size()) + QString::number((i * 7919) % 20000));
    ThreeColumns list;
    list.setTexts(texts);
    list.sort(1, Qt::AscendingOrder);

    // A QCollator built from the same default locale serves as the reference.
    QCollator collator{QLocale()};
    for (int row = 1; row < list.count(); ++row) {
        QVERIFY2(collator.compare(list.record(row - 1).field(1), list.record(row).field(1)) <= 0,
                 qPrintable(u"row %1"_s.arg(row)));
    }
}

void RecordListTest::keysCompareAsQtsCollator_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("Czech") << QLocale(QLocale::Czech, QLocale::CzechRepublic);
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("C") << QLocale::c();
}

// The sort makes its keys with ICU itself: every pair of these texts must compare as
// QCollator, which the rest of the program uses, compares them.
void RecordListTest::keysCompareAsQtsCollator()
{
    QFETCH(QLocale, locale);
    const QStringList texts{
        u""_s,   u" "_s,  u"a"_s, u"A"_s,  u"á"_s,   u"a\u0301"_s,    u"ä"_s,   u"ch"_s,
        u"Ch"_s, u"CH"_s, u"h"_s, u"i"_s,  u"č"_s,   u"c"_s,          u"d"_s,   u"ř"_s,
        u"r"_s,  u"s"_s,  u"ß"_s, u"ss"_s, u"a-b"_s, u"ab"_s,         u"a b"_s, u"a.b"_s,
        u"2"_s,  u"10"_s, u"½"_s, u"😀"_s,  u"中"_s,  u"\"quoted\""_s, u"Z"_s,   u"z"_s};
    const QCollator collator(locale);
    const SortCollator keys(locale);
    for (const QString& a : texts) {
        // A fresh vector is used for each text, so each comparison sees the key of exactly one
        // text.
        std::vector<char> first;
        keys.appendKey(a, first);
        for (const QString& b : texts) {
            std::vector<char> second;
            keys.appendKey(b, second);
            const int ours =
                SortCollator::compareKeys(std::string_view(first.data(), first.size()),
                                          std::string_view(second.data(), second.size()));
            // Only signs are compared: (x > 0) - (x < 0) maps any result on either side to -1, 0
            // or 1.
            QVERIFY2((ours > 0) - (ours < 0) ==
                         (collator.compare(a, b) > 0) - (collator.compare(a, b) < 0),
                     qPrintable(u"'%1' and '%2'"_s.arg(a, b)));
        }
    }
}

void RecordListTest::headerClicksFlipOnlyTheSortColumn()
{
    ThreeColumns list;
    list.setTexts({u"b"_s, u"c"_s, u"a"_s});
    // After the rows are first set, column 0 is the sort column.
    QCOMPARE(list.sortColumn(), 0);

    list.sortByHeader(0); // the sort column: descending
    QCOMPARE(list.column(0), (QStringList{u"2"_s, u"1"_s, u"0"_s}));
    list.sortByHeader(1); // another column: its own direction, ascending
    QCOMPARE(list.column(1), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    list.sortByHeader(1);
    QCOMPARE(list.column(1), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
    list.sortByHeader(0); // back to column 0, in the direction it had
    QCOMPARE(list.sortOrder(), Qt::DescendingOrder);
    QCOMPARE(list.column(0), (QStringList{u"2"_s, u"1"_s, u"0"_s}));
    // Column 1 keeps the descending direction it was last given, even though it is no longer the
    // sort column.
    QCOMPARE(list.direction(1), Qt::DescendingOrder);
}

void RecordListTest::replacedRowsTakeTheSortState()
{
    ThreeColumns list;
    QSignalSpy reset(&list, &RecordList::wasReset);
    QSignalSpy reordered(&list, &RecordList::reordered);
    // Eleven equal texts under the default ascending sort by column 0 come out in the text order
    // of their ids: 0, 1, 10, 2 and so on.
    list.setTexts(
        {u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s});
    QCOMPARE(list.column(0).mid(0, 4), (QStringList{u"0"_s, u"1"_s, u"10"_s, u"2"_s}));
    // Replacing all rows is announced as one reset and not as a reorder, even though the rows were
    // sorted on the way in.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reordered.count(), 0);

    list.sort(1, Qt::DescendingOrder);
    // The new rows follow the descending sort set just before, with no further call to sort.
    list.setTexts({u"a"_s, u"c"_s, u"b"_s});
    QCOMPARE(list.column(1), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
}

void RecordListTest::insertGoesAfterEqualRows_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedRow");

    // Shown ascending: a a b b d; descending: d b b a a.
    QTest::newRow("ascending, after equal rows") << int(Qt::AscendingOrder) << "b" << 4;
    QTest::newRow("ascending, first") << int(Qt::AscendingOrder) << "" << 0;
    QTest::newRow("ascending, last") << int(Qt::AscendingOrder) << "z" << 5;
    QTest::newRow("ascending, between") << int(Qt::AscendingOrder) << "c" << 4;
    // In the descending list the b rows are at 1 and 2, so a new b goes to 3.
    QTest::newRow("descending, after equal rows") << int(Qt::DescendingOrder) << "b" << 3;
    QTest::newRow("descending, first") << int(Qt::DescendingOrder) << "z" << 0;
    QTest::newRow("descending, last") << int(Qt::DescendingOrder) << "" << 5;
    // The a rows end the descending list at 3 and 4, so a new a goes last, at 5.
    QTest::newRow("descending, after the last equal") << int(Qt::DescendingOrder) << "a" << 5;
}

void RecordListTest::insertGoesAfterEqualRows()
{
    QFETCH(int, order);
    QFETCH(QString, text);
    QFETCH(int, expectedRow);

    ThreeColumns list;
    list.sort(1, Qt::SortOrder(order));
    list.setTexts({u"b"_s, u"a"_s, u"d"_s, u"b"_s, u"a"_s});
    // The spies are made after setTexts, so they count only the insert.
    QSignalSpy before(&list, &RecordList::rowAboutToBeInserted);
    QSignalSpy inserted(&list, &RecordList::rowInserted);

    const int row = list.insertSorted(ThreeColumns::row(u"new"_s, text));

    QCOMPARE(row, expectedRow);
    QCOMPARE(list.record(row).fieldText(0), u"new"_s);
    QCOMPARE(before.count(), 1);
    QCOMPARE(inserted.count(), 1);
    // rowInserted carries the new row's position as its first argument.
    QCOMPARE(inserted.at(0).at(0).toInt(), expectedRow);
    // The list is still in order, and a new sort does not move the new row.
    const QStringList shown = list.column(0);
    list.sort(1, Qt::SortOrder(order));
    QCOMPARE(list.column(0), shown);
}

void RecordListTest::insertManyGoesWhereOneByOneWould_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("added");

    const QStringList words{u"b"_s, u"a"_s, u"čaj"_s, u"b"_s, QString(), u"z"_s, u"a"_s};
    QTest::newRow("texts ascending") << 1 << int(Qt::AscendingOrder) << words;
    QTest::newRow("texts descending") << 1 << int(Qt::DescendingOrder) << words;
    // Here column 0 takes the new texts, with "new i" in column 1, so the added digit strings are
    // compared as text against ids 0 to 3.
    QTest::newRow("digits") << 0 << int(Qt::AscendingOrder)
                            << QStringList{u"7"_s, u"10"_s, u"2"_s, u"10"_s};
    QTest::newRow("digits meet a letter")
        << 0 << int(Qt::DescendingOrder) << QStringList{u"7"_s, u"x"_s, u"10"_s};
}

void RecordListTest::insertManyGoesWhereOneByOneWould()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, added);

    // Both lists begin with the same four rows under the same sort column and direction.
    const auto start = [&](ThreeColumns& list) {
        list.sort(column, Qt::SortOrder(order));
        list.setTexts({u"b"_s, u"d"_s, u"a"_s, u"b"_s});
    };
    const auto newRow = [&](qsizetype i) {
        const QString& text = added.at(i);
        return column == 0 ? ThreeColumns::row(text, u"new %1"_s.arg(i))
                           : ThreeColumns::row(u"n%1"_s.arg(i), text);
    };
    ThreeColumns oneByOne;
    start(oneByOne);
    for (qsizetype i = 0; i < added.size(); ++i)
        oneByOne.insertSorted(newRow(i));

    ThreeColumns together;
    start(together);
    // The spy is made after start, so the single reset it counts comes from the batch insert
    // alone.
    QSignalSpy reset(&together, &RecordList::wasReset);
    std::vector<RecordList::Row> rows;
    for (qsizetype i = 0; i < added.size(); ++i)
        rows.push_back(newRow(i));
    together.insertManySorted(std::move(rows));

    QCOMPARE(reset.count(), 1);
    // Both columns must match, so equal keys land in the same relative order as they do with
    // one-by-one inserts.
    QCOMPARE(together.column(0), oneByOne.column(0));
    QCOMPARE(together.column(1), oneByOne.column(1));
    // The next sort finds them in order and moves nothing.
    const QStringList shown = together.column(0);
    together.sort(column, Qt::SortOrder(order));
    QCOMPARE(together.column(0), shown);
}

void RecordListTest::changedRowStaysUntilTheNextSort()
{
    ThreeColumns list;
    list.sort(1, Qt::AscendingOrder);
    list.setTexts({u"a"_s, u"b"_s, u"c"_s});
    list.sort(1, Qt::DescendingOrder); // the column's order is now known by rank
    list.sort(1, Qt::AscendingOrder);
    QSignalSpy changed(&list, &RecordList::rowChanged);

    // Row 0 holds a; its text becomes z but the row keeps its place, and exactly one rowChanged is
    // emitted.
    list.replaceRecord(0, TextRecord::fromFields({u"0"_s, u"z"_s, QString()}));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(list.column(1), (QStringList{u"z"_s, u"b"_s, u"c"_s}));
    // The next sort moves z to the end, and the descending sort after it places z first.
    list.sort(1, Qt::AscendingOrder);
    QCOMPARE(list.column(1), (QStringList{u"b"_s, u"c"_s, u"z"_s}));
    list.sort(1, Qt::DescendingOrder);
    QCOMPARE(list.column(1), (QStringList{u"z"_s, u"c"_s, u"b"_s}));
    // A digits-only column that stops being one sorts by collation again.
    list.sort(0, Qt::AscendingOrder);
    // Column 0 reads 0, 1, 2 at this point; row 0's id becomes a, and the repeated ascending sort
    // on the same column still sorts again, placing a after 1 and 2.
    list.replaceRecord(0, TextRecord::fromFields({u"a"_s, u"x"_s, QString()}));
    list.sort(0, Qt::AscendingOrder);
    QCOMPARE(list.column(0), (QStringList{u"1"_s, u"2"_s, u"a"_s}));
}

void RecordListTest::reorderTellsWhereEachRowWent()
{
    ThreeColumns list;
    // setTexts leaves the rows in id order under the default column 0 sort, so rows 0 to 2 hold c,
    // a and b.
    list.setTexts({u"c"_s, u"a"_s, u"b"_s});
    QSignalSpy reordered(&list, &RecordList::reordered);
    list.sort(1, Qt::AscendingOrder);
    QCOMPARE(reordered.count(), 1);
    // The signal's vector is indexed by old row and holds each row's new position: c moves from 0
    // to 2, a from 1 to 0, and b from 2 to 1.
    const auto newRowOf = reordered.at(0).at(0).value<std::vector<int>>();
    QCOMPARE(newRowOf, (std::vector<int>{2, 0, 1}));
    // Already in order: nothing moves and nothing is announced.
    list.sort(1, Qt::AscendingOrder);
    QCOMPARE(reordered.count(), 1);
}

void RecordListTest::findNextWalksOnWithoutWrapping_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // ids of the runs' matches, "-" for none

    // Column 0 in text order: 0, 1, 10, 2, ... 9.
    QTest::newRow("digit 1 in the numbers")
        << 0 << u"1"_s << QStringList{u"1"_s, u"10"_s, u"-"_s, u"1"_s};
    QTest::newRow("lower case finds capitals")
        << 1 << u"pel"_s << QStringList{u"1"_s, u"2"_s, u"-"_s, u"1"_s};
    QTest::newRow("accents are not folded") << 1 << u"pelisky"_s << QStringList{u"2"_s, u"-"_s};
    QTest::newRow("a blank is searched for") << 1 << u" "_s << QStringList{u"2"_s, u"-"_s};
    QTest::newRow("no match") << 1 << u"xyz"_s << QStringList{u"-"_s, u"-"_s};
}

void RecordListTest::findNextWalksOnWithoutWrapping()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, found);

    ThreeColumns list;
    // Ids 1 and 2 hold the two test texts, and the x rows fill the list so that the ids reach 10.
    list.setTexts({u"Alfa"_s, u"Pelíšky"_s, u"Pelisky a spol"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s,
                   u"x"_s, u"x"_s, u"x"_s, u"x"_s});
    QStringList runs;
    for (qsizetype run = 0; run < found.size(); ++run) {
        const std::optional<int> row = list.findNext(column, text);
        runs.append(row ? list.record(*row).fieldText(0) : u"-"_s);
        // After a match the search position sits just past the matched row; after a miss it is
        // back at 0.
        QCOMPARE(list.searchPosition(), row ? *row + 1 : 0);
    }
    QCOMPARE(runs, found);
}

void RecordListTest::searchLowersLikeToLower_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    QTest::newRow("Czech capitals") << u"ŠAKALÍ LÉTA"_s << u"šakalí"_s;
    QTest::newRow("capital I with dot") << u"İstanbul"_s << u"i̇st"_s;
    QTest::newRow("text beyond the BMP") << u"a𝐀b"_s << u"𝐀b"_s;
    QTest::newRow("needle longer than the rest") << u"abc"_s << u"bcd"_s;
    QTest::newRow("Greek") << u"ΑΘΗΝΑ"_s << u"αθ"_s;
}

void RecordListTest::searchLowersLikeToLower()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    ThreeColumns list;
    list.setTexts({cell});
    const bool expected = cell.toLower().contains(text.toLower());
    QCOMPARE(list.findNext(1, text).has_value(), expected);
}

QTEST_GUILESS_MAIN(RecordListTest)
#include "tst_record_list.moc"
