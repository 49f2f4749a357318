/*
 * Tests CsvImportDialog on its own: built from raw bytes, message texts, captions and a third
 * argument, it detects encoding, separator and header row, maps columns to title fields and
 * recomputes its plan of added, updated and refused rows after each change. The tests find widgets
 * by object name and set combo boxes, then emit activated by hand, because setting the index from
 * code does not emit it. They read results through encoding(), separator(), mapping() and plan(),
 * and through the summary, list and problem widgets. The sample file shows the numbering rules:
 * numbers found in the catalogue or earlier in the file are refused or updated, and a row without
 * a number gets the next free one.
 */
#include "lang/message_texts.h"
#include "support/test_files.h"
#include "ui/dialogs/csv_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Field indices as plain ints, the form a Mapping holds next to TitleImport::Ignored for an unused
// column.
constexpr int Number = static_cast<int>(MediaField::number);
constexpr int Title = static_cast<int>(MediaField::title);
constexpr int Year = static_cast<int>(MediaField::year);
constexpr int Note = static_cast<int>(MediaField::note);

// A spreadsheet's export: semicolons, Windows-1250, English captions, an unknown column.
QByteArray spreadsheetFile()
{
    // Row 1 has a quoted note holding the separator, number 2 comes twice, and the last row has no
    // number; "Rating" matches no caption.
    return TestFiles::windows1250(u"Number;Title;Year;Rating;Note\r\n"
                                  u"1;Kolja;1996;5;\"Oscar; 1997\"\r\n"
                                  u"2;Pelíšky;1999;4;\r\n"
                                  u"2;Samotáři;2000;4;\r\n"
                                  u";Vratné lahve;2007;3;\r\n"_s);
}

// Warns with the missing name, so a later null dereference can be traced to the wrong object name.
template <typename T> T* child(const QWidget& dialog, const QString& name)
{
    T* found = dialog.findChild<T*>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

// Collects a list widget's item texts in order, so a whole list can be compared at once.
QStringList listed(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

} // namespace

class CsvImportDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFileAsDetected()
    {
        // With this third argument the plan treats number 1 as already in the catalogue, as the
        // refused list below shows.
        CsvImportDialog dialog(spreadsheetFile(), MessageTexts(), TitleImport::czechCaptions(),
                               {1, 1, {1}});
        QCOMPARE(dialog.objectName(), u"frmImportCsv"_s);
        QCOMPARE(dialog.windowTitle(), u"Import titulů z CSV"_s);
        QCOMPARE(dialog.encoding(), CsvFile::Encoding::Windows1250);
        QCOMPARE(dialog.separator(), QChar(u';'));
        QVERIFY(dialog.firstRowIsHeader());
        QCOMPARE(child<QComboBox>(dialog, u"cboSeparator"_s)->currentText(), u"středník"_s);
        QCOMPARE(child<QComboBox>(dialog, u"cboEncoding"_s)->currentText(), u"Windows-1250"_s);
        QVERIFY(child<QCheckBox>(dialog, u"chkHeader"_s)->isChecked());
        // The Rating column at index 3 matches no caption and is left Ignored.
        QCOMPARE(dialog.mapping(),
                 (TitleImport::Mapping{Number, Title, Year, TitleImport::Ignored, Note}));

        // The preview: a row of field choosers above the data rows, the captions as headers.
        auto* preview = child<QTableWidget>(dialog, u"tblPreview"_s);
        QCOMPARE(preview->columnCount(), 5);
        QCOMPARE(preview->rowCount(), 5);
        QCOMPARE(preview->horizontalHeaderItem(1)->text(), u"Title"_s);
        QCOMPARE(preview->item(2, 1)->text(), u"Pelíšky"_s);
        QCOMPARE(preview->verticalHeaderItem(1)->text(), u"2"_s);
        auto* chooser = child<QComboBox>(dialog, u"cboField(3)"_s);
        QCOMPARE(chooser->currentText(), u"(nepoužít)"_s);
        // One "(nepoužít)" entry plus one entry per title field.
        QCOMPARE(chooser->count(), 1 + MediaRecord::FieldCount);

        // 1 is in the catalogue, 2 comes twice; the row without a number gets the next one.
        QCOMPARE(dialog.plan().titles.size(), size_t(2));
        QCOMPARE(dialog.plan().titles[0].text(MediaField::title), u"Pelíšky"_s);
        QCOMPARE(dialog.plan().titles[1].text(MediaField::number), u"3"_s);
        QCOMPARE(child<QLabel>(dialog, u"lblSummary"_s)->text(),
                 u"Přidá se titulů: 2     Odmítnuto řádků: 2"_s);
        QCOMPARE(listed(child<QListWidget>(dialog, u"lstRefused"_s)),
                 (QStringList{u"řádek 2: titul s číslem 1 už v katalogu je"_s,
                              u"řádek 4: číslo 2 už má dřívější řádek souboru"_s}));
        // The label stays hidden because this file parses without problems.
        QVERIFY(child<QLabel>(dialog, u"lblProblems"_s)->isHidden());
        QVERIFY(child<QPushButton>(dialog, u"cmdImport"_s)->isEnabled());
    }

    // With the option on, the row whose number is in the catalogue is listed as an update
    // apart from the added and the refused rows, and it alone lets the import go ahead.
    void updatingExistingTitlesIsPlannedApart()
    {
        // With this argument both numbers 1 and 2 are in the catalogue, so with the option on the
        // first two rows become updates.
        CsvImportDialog dialog(spreadsheetFile(), MessageTexts(), TitleImport::czechCaptions(),
                               {2, 2, {1, 2}});
        auto* update = child<QCheckBox>(dialog, u"chkUpdate"_s);
        QCOMPARE(update->text(), u"&Aktualizovat existující tituly podle čísla"_s);
        QVERIFY(!update->isChecked());
        QVERIFY(child<QListWidget>(dialog, u"lstUpdated"_s)->isHidden());

        update->setChecked(true);
        QCOMPARE(dialog.plan().updates.size(), size_t(2));
        QCOMPARE(listed(child<QListWidget>(dialog, u"lstUpdated"_s)),
                 (QStringList{u"řádek 2: titul s číslem 1 se aktualizuje"_s,
                              u"řádek 3: titul s číslem 2 se aktualizuje"_s}));
        QCOMPARE(listed(child<QListWidget>(dialog, u"lstRefused"_s)),
                 QStringList{u"řádek 4: číslo 2 už má dřívější řádek souboru"_s});
        QCOMPARE(child<QLabel>(dialog, u"lblSummary"_s)->text(),
                 u"Přidá se titulů: 1     Odmítnuto řádků: 1     Aktualizuje se titulů: 2"_s);
        QVERIFY(!child<QListWidget>(dialog, u"lstUpdated"_s)->isHidden());

        // Updates alone are something to import.
        dialog.setColumnField(1, TitleImport::Ignored);
        dialog.setColumnField(2, TitleImport::Ignored);
        dialog.setColumnField(4, TitleImport::Ignored);
        QVERIFY(dialog.plan().titles.empty());
        QCOMPARE(dialog.plan().updates.size(), size_t(2));
        QVERIFY(child<QPushButton>(dialog, u"cmdImport"_s)->isEnabled());

        // Turning the option off drops the updates, which leaves nothing to import.
        update->setChecked(false);
        QVERIFY(dialog.plan().updates.empty());
        QVERIFY(!child<QPushButton>(dialog, u"cmdImport"_s)->isEnabled());
    }

    // Choosing a field by hand updates the plan at once; the column that had the field
    // before lets it go.
    void mappingByHandUpdatesThePlan()
    {
        CsvImportDialog dialog(spreadsheetFile(), MessageTexts(), TitleImport::czechCaptions(), {});
        auto* chooser = child<QComboBox>(dialog, u"cboField(0)"_s);
        // setCurrentIndex does not emit activated, so the test emits it to act as a user's choice.
        chooser->setCurrentIndex(0);
        // With the number column ignored, each of the four rows gets a new number and none is
        // refused.
        emit chooser->activated(0); // (nepoužít): every row gets a new number
        QCOMPARE(dialog.plan().titles.size(), size_t(4));
        QVERIFY(child<QListWidget>(dialog, u"lstRefused"_s)->count() == 0);

        // Giving Year to the Rating column takes it from column 2, which becomes Ignored, and the
        // first title's year is now its rating "5".
        auto* rating = child<QComboBox>(dialog, u"cboField(3)"_s);
        const int yearIndex = rating->findData(Year);
        rating->setCurrentIndex(yearIndex);
        emit rating->activated(yearIndex);
        QCOMPARE(dialog.mapping(), (TitleImport::Mapping{TitleImport::Ignored, Title,
                                                         TitleImport::Ignored, Year, Note}));
        QCOMPARE(child<QComboBox>(dialog, u"cboField(2)"_s)->currentData().toInt(),
                 TitleImport::Ignored);
        QCOMPARE(dialog.plan().titles[0].text(MediaField::year), u"5"_s);

        // Nothing mapped: nothing to import.
        for (int column : {1, 3, 4})
            dialog.setColumnField(column, TitleImport::Ignored);
        QVERIFY(dialog.plan().titles.empty());
        QVERIFY(!child<QPushButton>(dialog, u"cmdImport"_s)->isEnabled());
        QCOMPARE(child<QListWidget>(dialog, u"lstRefused"_s)->item(0)->text(),
                 u"řádek 2: prázdný řádek"_s);
    }

    void separatorEncodingAndHeaderCanBeOverridden()
    {
        // Each line holds both a comma and a semicolon; detection picks the comma and finds no
        // header row.
        const QByteArray bytes = TestFiles::windows1250(u"1,Kůň;2\r\n2,Lev;3\r\n"_s);
        CsvImportDialog dialog(bytes, MessageTexts(), TitleImport::czechCaptions(), {});
        QCOMPARE(dialog.separator(), QChar(u','));
        QVERIFY(!dialog.firstRowIsHeader());
        // Without captions the columns go in the title's field order.
        QCOMPARE(dialog.mapping(), (TitleImport::Mapping{Number, 1}));
        QCOMPARE(dialog.plan().titles.size(), size_t(2));

        // A first row that names no field keeps the columns as they were.
        child<QCheckBox>(dialog, u"chkHeader"_s)->setChecked(true);
        QVERIFY(dialog.firstRowIsHeader());
        QCOMPARE(dialog.mapping(), (TitleImport::Mapping{Number, 1}));
        QCOMPARE(dialog.plan().lines, std::vector<int>{2});
        child<QCheckBox>(dialog, u"chkHeader"_s)->setChecked(false);
        QCOMPARE(dialog.plan().lines, (std::vector<int>{1, 2}));

        auto* separators = child<QComboBox>(dialog, u"cboSeparator"_s);
        // With the semicolon as separator, each row splits into "1,Kůň" and a second cell, and
        // both rows are refused because the first cell is not a number.
        separators->setCurrentIndex(1);
        emit separators->activated(1);
        QCOMPARE(dialog.separator(), QChar(u';'));
        QCOMPARE(child<QTableWidget>(dialog, u"tblPreview"_s)->item(1, 0)->text(), u"1,Kůň"_s);
        QCOMPARE(dialog.plan().refused.size(), size_t(2)); // "1,Kůň" is no number

        // Read as UTF-8, the Windows-1250 letters are no text: the dialog says so.
        auto* problems = child<QLabel>(dialog, u"lblProblems"_s);
        QVERIFY(problems->isHidden());
        auto* encodings = child<QComboBox>(dialog, u"cboEncoding"_s);
        // Changing the encoding keeps the chosen separator, and the invalid UTF-8 is reported in
        // the problem label.
        encodings->setCurrentIndex(0);
        emit encodings->activated(0);
        QCOMPARE(dialog.encoding(), CsvFile::Encoding::Utf8);
        QCOMPARE(dialog.separator(), QChar(u';'));
        QVERIFY(!problems->isHidden());
        QVERIFY(problems->text().contains(u"není platný text v kódování UTF-8"_s));
    }

    void damagedFilesStillShowWithTheirProblems()
    {
        const QByteArray bytes = u"Číslo,Název,Rok\r\n1,Kolja\r\n2,\"Lev,1990\r\n"_s.toUtf8();
        CsvImportDialog dialog(bytes, MessageTexts(), TitleImport::czechCaptions(), {});
        auto* problems = child<QLabel>(dialog, u"lblProblems"_s);
        QVERIFY(!problems->isHidden());
        QCOMPARE(problems->text(),
                 u"Uvozovky otevřené na řádku 3 se nikde neuzavírají; čtou se jako obyčejný znak.\n"
                 u"Řádků s jiným počtem sloupců než první řádek: 1 (první z nich na řádku 2). "
                 u"Chybějící buňky zůstanou prázdné, přebývající se nepoužijí."_s);
        // Both rows are still planned; the stray quote is read as an ordinary character, and the
        // title keeps it as an apostrophe, 'Lev.
        QCOMPARE(dialog.plan().titles.size(), size_t(2));
        QCOMPARE(dialog.plan().titles[1].text(MediaField::title), u"\"Lev"_s.replace(u'"', u'\''));
    }

    // A line of thousands of separators offers no more choosers than a title can fill.
    void columnsAreCapped()
    {
        // 5000 commas give 5001 cells on the second line, but the preview stops at MaxColumns.
        const QByteArray bytes = "a,b\r\n" + QByteArray(5000, ',') + "\r\n";
        CsvImportDialog dialog(bytes, MessageTexts(), TitleImport::czechCaptions(), {});
        QCOMPARE(child<QTableWidget>(dialog, u"tblPreview"_s)->columnCount(),
                 CsvImportDialog::MaxColumns);
    }
};

QTEST_MAIN(CsvImportDialogTest)
#include "tst_csv_import_dialog.moc"
