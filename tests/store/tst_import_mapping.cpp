/*
 * Tests ImportMapping, which decides which record field each column of an imported table fills:
 * remap builds or keeps a mapping for a column count and an optional header row, and assign
 * changes one column by hand. Both work on a Mapping holding one field number or Ignored per
 * column, and each function is run over its own table of rows.
 */
#include "store/import_mapping.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TitleImport::Ignored;
using TitleImport::Mapping;

class ImportMappingTest final : public QObject
{
    Q_OBJECT

private slots:
    void remap_data();
    void remap();
    void assign_data();
    void assign();
};

// The rows give remap's order: a mapping whose length differs from the column count, or that
// ignores every column, counts as no choice and is rebuilt, from the header's captions when a
// header is shown and names something, else in field order; with fromHeader set, captions known to
// czechCaptions win if any column matches, otherwise the user's choice stays, or field order if
// there is none.
void ImportMappingTest::remap_data()
{
    QTest::addColumn<Mapping>("current");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("hasHeader");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<bool>("fromHeader");
    QTest::addColumn<Mapping>("expected");

    const int number = int(MediaField::number);
    const int title = int(MediaField::title);
    const int year = int(MediaField::year);
    const QStringList named{u"Rok"_s, u"xyz"_s, u"Název"_s};
    const QStringList unnamed{u"a"_s, u"b"_s, u"c"_s};

    QTest::newRow("first reading: field order")
        << Mapping() << 3 << false << QStringList() << false << Mapping{0, 1, 2};
    QTest::newRow("more columns than fields are ignored")
        << Mapping() << MediaRecord::FieldCount + 2 << false << QStringList() << false << [] {
               Mapping all;
               for (int i = 0; i < MediaRecord::FieldCount; ++i)
                   all.append(i);
               return all + Mapping{Ignored, Ignored};
           }();
    QTest::newRow("user's choice stays on a new reading")
        << Mapping{year, Ignored, number} << 3 << true << named << false
        << Mapping{year, Ignored, number};
    // Rok and Název match year and title and xyz matches nothing, so the number chosen for column
    // 0 is dropped.
    QTest::newRow("header switched on: its captions win")
        << Mapping{number, Ignored, Ignored} << 3 << true << named << true
        << Mapping{year, Ignored, title};
    QTest::newRow("header naming nothing keeps the user's choice")
        << Mapping{Ignored, title, Ignored} << 3 << true << unnamed << true
        << Mapping{Ignored, title, Ignored};
    QTest::newRow("header naming nothing, nothing chosen: field order")
        << Mapping{Ignored, Ignored, Ignored} << 3 << true << unnamed << true << Mapping{0, 1, 2};
    QTest::newRow("all ignored counts as no choice")
        << Mapping{Ignored, Ignored, Ignored} << 3 << true << named << false
        << Mapping{year, Ignored, title};
    QTest::newRow("column count changed: mapped again")
        << Mapping{title, year} << 3 << false << QStringList() << false << Mapping{0, 1, 2};
    // Columns past the header's end are Ignored.
    QTest::newRow("header shorter than the rows")
        << Mapping() << 4 << true << QStringList{u"Název"_s} << true
        << Mapping{title, Ignored, Ignored, Ignored};
    QTest::newRow("no columns") << Mapping{title} << 0 << false << QStringList() << false
                                << Mapping();
}

void ImportMappingTest::remap()
{
    QFETCH(Mapping, current);
    QFETCH(int, columns);
    QFETCH(bool, hasHeader);
    QFETCH(QStringList, header);
    QFETCH(bool, fromHeader);
    QFETCH(Mapping, expected);
    // Without a header, remap gets no list at all rather than an empty one.
    const std::optional<QStringList> shownHeader =
        hasHeader ? std::optional<QStringList>(header) : std::nullopt;
    QCOMPARE(ImportMapping::remap(current, columns, shownHeader, TitleImport::czechCaptions(),
                                  fromHeader),
             expected);
}

// A field sits in one column only: assigning it moves it and leaves its old column Ignored;
// assigning Ignored clears just that column, and a column outside the mapping changes nothing.
void ImportMappingTest::assign_data()
{
    QTest::addColumn<Mapping>("mapping");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("field");
    QTest::addColumn<Mapping>("expected");

    QTest::newRow("free field") << Mapping{0, Ignored} << 1 << 5 << Mapping{0, 5};
    QTest::newRow("field moves from its old column")
        << Mapping{0, 5, 3} << 0 << 5 << Mapping{5, Ignored, 3};
    QTest::newRow("same column again") << Mapping{0, 5} << 1 << 5 << Mapping{0, 5};
    QTest::newRow("ignoring leaves the others")
        << Mapping{Ignored, 5, Ignored} << 1 << Ignored << Mapping{Ignored, Ignored, Ignored};
    QTest::newRow("column before the first") << Mapping{0, 1} << -1 << 1 << Mapping{0, 1};
    QTest::newRow("column after the last") << Mapping{0, 1} << 2 << 0 << Mapping{0, 1};
}

void ImportMappingTest::assign()
{
    QFETCH(Mapping, mapping);
    QFETCH(int, column);
    QFETCH(int, field);
    QFETCH(Mapping, expected);
    ImportMapping::assign(mapping, column, field);
    QCOMPARE(mapping, expected);
}

QTEST_GUILESS_MAIN(ImportMappingTest)
#include "tst_import_mapping.moc"
