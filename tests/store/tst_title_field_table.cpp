/*
 * Rows pick a field by MediaField and look it up both through TitleFieldTable::field and by the
 * enum's value as an index into the caption arrays, so the enum order and the table order must
 * agree. A caption function that echoes its key shows which key each report word asks for. The
 * place checks rebuild each place's field list from the table's showsIn and compare it, in order,
 * with ranges of the enum.
 */
#include "reports/report_texts.h"
#include "store/title_field_table.h"
#include "store/title_import.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets MediaField serve as a QTest data column and a QFETCH variable.
Q_DECLARE_METATYPE(MediaField)

namespace {

using TitleFieldTable::Place;

QList<MediaField> fieldsShownIn(Place place)
{
    // Keeps table order, which the list comparison in placesShowTheirFields depends on.
    QList<MediaField> shown;
    for (const TitleFieldTable::Field& field : TitleFieldTable::fields()) {
        if (field.showsIn(place))
            shown.append(field.field);
    }
    return shown;
}

QList<MediaField> fieldRange(MediaField first, MediaField last)
{
    // An inclusive range over the enum's underlying values; every value between first and last is
    // taken as a field.
    QList<MediaField> fields;
    for (int field = static_cast<int>(first); field <= static_cast<int>(last); ++field)
        fields.append(static_cast<MediaField>(field));
    return fields;
}

} // namespace

// The views that derive from the one table of title fields: the column captions the
// reports and the CSV files share, the CSV import's mapping, the report words and keys, and
// which fields each place shows.
class TitleFieldTableTest final : public QObject
{
    Q_OBJECT

private slots:
    void captionsOfEveryView_data();
    void captionsOfEveryView();
    void builtInHeadersMapBackToTheirFields();
    void reportWordsTakeTheirControlsCaptions();
    void placesShowTheirFields_data();
    void placesShowTheirFields();
};

void TitleFieldTableTest::captionsOfEveryView_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("widthTwips");

    QTest::newRow("first") << MediaField::number << u"Číslo"_s << 22 << 960;
    QTest::newRow("with a pick list") << MediaField::medium << u"Medium"_s << 23 << 1020;
    QTest::newRow("wide") << MediaField::title << u"Název"_s << 25 << 2400;
    QTest::newRow("lender's number") << MediaField::lentClientId << u"ID"_s << 36 << 960;
    // The reservation fields reuse the lender's caption key and width, so their captions, keys and
    // widths match the lending rows.
    QTest::newRow("reserver's number: the lender's caption")
        << MediaField::reservedClientId << u"ID"_s << 36 << 960;
    QTest::newRow("reserver's contact: the lender's caption")
        << MediaField::reservedContact << u"Kontakt"_s << 38 << 1200;
    QTest::newRow("last, widest") << MediaField::note << u"Poznámka"_s << 41 << 3600;
}

void TitleFieldTableTest::captionsOfEveryView()
{
    QFETCH(MediaField, field);
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(int, widthTwips);

    // The enum value doubles as the index into each caption array.
    const auto index = static_cast<size_t>(field);
    const TitleFieldTable::Field& entry = TitleFieldTable::field(field);
    QCOMPARE(entry.field, field);
    QCOMPARE(int(entry.captionKey), key);
    QCOMPARE(entry.widthTwips, widthTwips);
    QCOMPARE(TitleFieldTable::builtInCaptions()[index], caption);
    QCOMPARE(TitleImport::czechCaptions()[index], caption);
    QCOMPARE(ReportTexts::builtIn().header(field), caption);
}

void TitleFieldTableTest::builtInHeadersMapBackToTheirFields()
{
    // A CSV file the program exported without a language file: the shared captions "ID" and
    // "Kontakt" go to the lending fields first, then to the reservation's.
    const auto& captions = TitleFieldTable::builtInCaptions();
    const QStringList headers(captions.cbegin(), captions.cend());
    // The expected mapping is the identity: column i goes to field i, once per field.
    TitleImport::Mapping expected;
    for (int field = 0; field < MediaRecord::FieldCount; ++field)
        expected.append(field);
    QCOMPARE(TitleImport::mapByHeaders(headers, captions), expected);
}

void TitleFieldTableTest::reportWordsTakeTheirControlsCaptions()
{
    // Each word becomes what the control of its key shows.
    const ReportTexts words = ReportTexts::captioned(
        [](qint16 key, const QString& builtIn) { return u"%1 %2"_s.arg(key).arg(builtIn); });
    QCOMPARE(words.header(MediaField::number), u"22 Číslo"_s);
    QCOMPARE(words.header(MediaField::lentClientId), u"36 ID"_s);
    QCOMPARE(words.header(MediaField::reservedClientId), u"36 ID"_s);
    QCOMPARE(words.header(MediaField::reservedFor), u"40 Pro koho"_s);
    QCOMPARE(words.header(MediaField::note), u"41 Poznámka"_s);
    QCOMPARE(words.yes, u"73 ANO"_s);
    QCOMPARE(words.no, u"74 NE"_s);
    QCOMPARE(words.listHeading, u"77 Seznam titulů"_s);
    QCOMPARE(words.detailHeading, u"78 Detail titulu"_s);
    QCOMPARE(words.allFilesName, u"79 Všechny soubory"_s);
    QCOMPARE(words.detailedListHeading, u"80 Detailní seznam"_s);
    QCOMPARE(words.minutes, u"52 min."_s);
}

void TitleFieldTableTest::placesShowTheirFields_data()
{
    // Place travels as an int, since only MediaField is declared as a metatype here.
    QTest::addColumn<int>("place");
    QTest::addColumn<QList<MediaField>>("fields");

    const QList<MediaField> all = fieldRange(MediaField::number, MediaField::note);
    // Medium through quality, then note: the title dialogs skip every field between quality and
    // note.
    QList<MediaField> typed = fieldRange(MediaField::medium, MediaField::quality);
    typed.append(MediaField::note);
    QTest::newRow("columns") << int(Place::Column) << all;
    QTest::newRow("reports") << int(Place::Reports) << all;
    QTest::newRow("CSV") << int(Place::Csv) << all;
    QTest::newRow("detail panel: all but the number")
        << int(Place::DetailPanel) << fieldRange(MediaField::medium, MediaField::note);
    QTest::newRow("add and edit dialogs: no lending") << int(Place::TitleDialogs) << typed;
}

void TitleFieldTableTest::placesShowTheirFields()
{
    QFETCH(int, place);
    QFETCH(QList<MediaField>, fields);
    QCOMPARE(fieldsShownIn(static_cast<Place>(place)), fields);
}

QTEST_GUILESS_MAIN(TitleFieldTableTest)
#include "tst_title_field_table.moc"
