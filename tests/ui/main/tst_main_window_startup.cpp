/*
 * Checks the main window as it comes up. Each test builds its own MainWindowFixture on the stack,
 * writes any catalogue, language or pick-list files before open(), then inspects children by
 * object name and the titles model. Labels, menu entries and header columns carry numeric language
 * keys as properties. A lang.abc file of "key text" lines in Windows-1250 replaces the texts by
 * key, and any keyed text the file lacks becomes empty. Geometry is given in twips and compared
 * through px() and twipsRect.
 */
#include "lang/message_texts.h"
#include "main_window_fixture.h"
#include "models/record_table_model.h"
#include "relabel/relabel.h"
#include "store/row_marks.h"
#include "widgets/image_button.h"
#include "widgets/month_calendar.h"
#include "widgets/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;

// Start-up, the built-in texts, re-labelling, the controls' places and the layout rule.
class MainWindowStartUpTest final : public QObject
{
    Q_OBJECT

private slots:
    void withoutCatalogue();
    void emptyCatalogueShowsHowToBegin();
    void dateColumnsHoldAFullDate();
    void loadsCatalogueInTextOrder();
    void busyPointerDuringStartUp();
    void builtInTexts_data();
    void builtInTexts();
    void menus_data();
    void menus();
    void columnList();
    void languageFileWithOnlyTheCaption();
    void languageFileTranslatesTheColumnList();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void imageButtonsAndPictures();
    void pickListsFilledFromTheirFiles();
    void accessKeysMoveTheFocus_data();
    void accessKeysMoveTheFocus();
    void scrollRuleOfTheDetailPanel();
    void statusBarSpansTheWindow();
};

// With no catalogue file the window still opens maximized, with zero titles and all counters at 0.
// Closing it unmodified writes no catalogue file and raises no message.
void MainWindowStartUpTest::withoutCatalogue()
{
    MainWindowFixture fixture;
    MainWindow* window = fixture.open();
    QVERIFY(window);
    QCOMPARE(window->objectName(), u"frmMedia"_s);
    QVERIFY(window->isMaximized());
    QCOMPARE(window->titles().count(), 0);
    QCOMPARE(fixture.child<QLabel>(u"lblTotal"_s)->text(), u"0"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblPujceno"_s)->text(), u"0"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblVyber"_s)->text(), u"0"_s);
    QVERIFY(!window->titles().isModified());
    QCOMPARE(window->titles().searchPosition(), int(0));
    QVERIFY(window->close());
    QVERIFY(fixture.services.messages.isEmpty());
    QVERIFY(!QFile::exists(fixture.path(u"data/medias.tvd"_s)));
}

void MainWindowStartUpTest::loadsCatalogueInTextOrder()
{
    MainWindowFixture fixture;
    // Titles are written out of order, 9, 10, 1, 2, 11, and with different loan and reservation
    // fields, to check both the sorting and the status marks.
    fixture.writeCatalogue({
        MainWindowFixture::title(u"9"_s, u"Devátý"_s),
        MainWindowFixture::title(u"10"_s, u"Desátý"_s, {{MediaField::lentContact, u" "_s}}),
        MainWindowFixture::title(u"1"_s, u"První"_s, {{MediaField::reservedFor, u"Eva"_s}}),
        MainWindowFixture::title(
            u"2"_s, u"Druhý"_s,
            {{MediaField::lentTo, u"Jan"_s}, {MediaField::reservedFor, u"Eva"_s}}),
        MainWindowFixture::title(u"11"_s, u"Jedenáctý"_s),
    });
    MainWindow* window = fixture.open();
    QVERIFY(window);

    // Text order puts 10 and 11 before 2, so row 3 is number 2 and row 4 is number 9.
    const QStringList expected{u"1"_s, u"10"_s, u"11"_s, u"2"_s, u"9"_s};
    QStringList shown;
    for (const auto& row : window->titles().rows())
        shown.append(row.record.fieldText(0));
    QCOMPARE(shown, expected);
    QCOMPARE(window->titles().marks(0), marksFor(TitleStatus::Reserved));
    QCOMPARE(window->titles().marks(1), marksFor(TitleStatus::Lent)); // one blank counts
    QCOMPARE(window->titles().marks(3), marksFor(TitleStatus::Lent)); // lent wins
    QCOMPARE(window->titles().marks(4), marksFor(TitleStatus::Free));
    // lblPujceno counts the two lent rows, numbers 10 and 2. The reservation on number 2 does not
    // add a second status.
    QCOMPARE(window->titles().titleCounter(), 5);
    QCOMPARE(fixture.child<QLabel>(u"lblTotal"_s)->text(), u"5"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblPujceno"_s)->text(), u"2"_s);
    QVERIFY(!window->titles().isModified());
    // No row is selected after loading.
    QCOMPARE(window->selectedRow(), -1);
}

void MainWindowStartUpTest::busyPointerDuringStartUp()
{
    MainWindowFixture fixture;
    QVERIFY(fixture.open());
    // The busy pointer is set at least twice during start-up and is fully released by the end,
    // leaving depth 0.
    QVERIFY(fixture.services.busyCalls >= 2);
    QCOMPARE(fixture.services.busyDepth, 0);
}

// Each row ties a label to its built-in text and to the language key kept in its tag property. The
// language test further down relabels lblLab(1) through key 43.
void MainWindowStartUpTest::builtInTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");

    const struct
    {
        const char* name;
        const char16_t* text;
        const char16_t* tag;
    } rows[] = {
        {"lblLab(1)", u"&Název:", u"43"},
        {"lblLab(3)", u"Žá&nr:", u"48"},
        {"lblLab(11)", u"min.", u"52"},
        {"lblLab(12)", u" P&oznámka:", u"56"},
        {"lblLab(13)", u"Půjčen&o:", u"57"},
        {"lblLab(21)", u"ID:", u"63"},
        {"lblLab(26)", u"&Hledat: ", u"67"},
        {"lblLab(27)", u"Ve &sloupci: ", u"68"},
        {"lblLab(18)", u"Celkem půjčeno: ", u"70"},
        {"lblLab(24)", u"Vybraný titul: ", u"71"},
    };
    // Names are ASCII and pass through fromLatin1; the texts are UTF-16 literals and keep their
    // accents.
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromUtf16(row.text)
                                << QString::fromUtf16(row.tag);
    }
}

void MainWindowStartUpTest::builtInTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, tag);
    MainWindowFixture fixture;
    MainWindow* window = fixture.open();
    QVERIFY(window);
    // Qt shows "*" in place of the marker while there are unsaved changes.
    QCOMPARE(window->windowTitle(), u"Tavrino[*]"_s);
    auto* label = fixture.child<QLabel>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->property(LanguageKey::TagProperty).toString(), tag);
    // The check box and the button have no row in the table but are checked in every row as well.
    QCOMPARE(fixture.child<QCheckBox>(u"chkSubtitle"_s)->text(), u"&Ano"_s);
    QCOMPARE(fixture.child<QPushButton>(u"cmdSave"_s)->text(), u"Pot&vrdit změny"_s);
}

void MainWindowStartUpTest::menus_data()
{
    QTest::addColumn<QString>("menu");
    // The three lists run in parallel, one entry per action. A null QString caption marks a
    // separator, while an empty string marks a missing shortcut.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("shortcuts");

    QTest::newRow("mTitle") << u"mTitle"_s
                            << QStringList{u"mTundo"_s,       u"mTredo"_s,     u"mTsepUndo"_s,
                                           u"mTadd"_s,        u"mTedit"_s,     u"mTsave"_s,
                                           u"mTremove"_s,     u"mTsep0"_s,     u"mTpujcit"_s,
                                           u"mTvraceni"_s,    u"mTreserve"_s,  u"mTdelreserve"_s,
                                           u"mTloans"_s,      u"mThistory"_s,  u"mTtitleHistory"_s,
                                           u"mTstatistics"_s, u"mTsep1"_s,     u"mTsaveall"_s,
                                           u"mTsaveKey"_s,    u"mTimport"_s,   u"mTsep2"_s,
                                           u"mTfind"_s,       u"mTfindNext"_s, u"mTsep3"_s,
                                           u"mTexit"_s}
                            << QStringList{u"Zpět"_s,
                                           u"Znovu"_s,
                                           QString(),
                                           u"&Přidat..."_s,
                                           u"&Upravit..."_s,
                                           u"Změni&t"_s,
                                           u"&Vyčistit"_s,
                                           QString(),
                                           u"Půjčení..."_s,
                                           u"Vracení"_s,
                                           u"Rezervovat..."_s,
                                           u"Zrušit rezervaci"_s,
                                           u"Přehled výpůjček..."_s,
                                           u"Historie výpůjček..."_s,
                                           u"Historie titulu..."_s,
                                           u"Statistika..."_s,
                                           QString(),
                                           u"Uložit vše"_s,
                                           u"Uložit"_s,
                                           u"Import z CSV..."_s,
                                           QString(),
                                           u"Hledat"_s,
                                           u"Hledat další"_s,
                                           QString(),
                                           u"Konec"_s}
                            << QStringList{u"Alt+Backspace"_s,
                                           u"Ctrl+Shift+Z"_s,
                                           u""_s,
                                           u"Ctrl+N"_s,
                                           u"Ctrl+E"_s,
                                           u"Ctrl+B"_s,
                                           u"Ctrl+D"_s,
                                           u""_s,
                                           u"Ctrl+Z"_s,
                                           u"Ctrl+Y"_s,
                                           u"Ctrl+R"_s,
                                           u"Ctrl+Q"_s,
                                           u""_s,
                                           u""_s,
                                           u""_s,
                                           u""_s,
                                           u""_s,
                                           u"Ctrl+J"_s,
                                           u"Ctrl+S"_s,
                                           u""_s,
                                           u""_s,
                                           u"Ctrl+F"_s,
                                           u"F3"_s,
                                           u""_s,
                                           u"Alt+F4"_s};
    QTest::newRow("mPrint") << u"mPrint"_s << QStringList{u"mPlist"_s, u"mPtitle"_s, u"mTdetail"_s}
                            << QStringList{u"Stručný seznam..."_s, u"Detailní seznam..."_s,
                                           u"De&tail titulu..."_s}
                            << QStringList{u""_s, u""_s, u"Ctrl+P"_s};
    QTest::newRow("mExport")
        << u"mExport"_s
        << QStringList{u"mElist"_s,    u"mEtitul"_s,       u"mEcsv"_s,     u"mEcsvClients"_s,
                       u"mEpdfList"_s, u"mEpdfDetailed"_s, u"mEpdfTitle"_s}
        << QStringList{u"HTML seznam..."_s,          u"HTML detail titulu..."_s,
                       u"CSV seznam titulů..."_s,    u"CSV kniha klientů..."_s,
                       u"Stručný seznam (PDF)..."_s, u"Detailní seznam (PDF)..."_s,
                       u"Detail titulu (PDF)..."_s}
        << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s};
    QTest::newRow("mHelp") << u"mHelp"_s << QStringList{u"mHcontent"_s, u"mHsep"_s, u"mHabout"_s}
                           << QStringList{u"Obsah..."_s, QString(), u"O programu..."_s}
                           << QStringList{u"F1"_s, u""_s, u""_s};
}

// The actions of each menu are compared in order, so adding or moving an entry fails until the
// data rows follow.
void MainWindowStartUpTest::menus()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, shortcuts);
    MainWindowFixture fixture;
    QVERIFY(fixture.open());

    const auto* bar = fixture.child<QMenu>(menu);
    QVERIFY(bar);
    const QList<QAction*> actions = bar->actions();
    QCOMPARE(actions.size(), entries.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->objectName(), entries[i]);
        QCOMPARE(actions[i]->text(), captions[i]);
        QCOMPARE(actions[i]->shortcut().toString(), shortcuts[i]);
        // Separators carry key 1 and no text; the added commands take keys of their own.
        const bool separator = captions[i].isNull();
        QCOMPARE(actions[i]->isSeparator(), separator);
        const int key = actions[i]->property(LanguageKey::HelpContextProperty).toInt();
        QVERIFY(separator ? key == 1 : (key >= 3 && key <= 21) || MessageTexts::isOwnKey(key));
    }
}

// The column list holds one "NN name" entry per field, starting hidden. At start-up txtCols shows
// the first entry, the number column.
void MainWindowStartUpTest::columnList()
{
    MainWindowFixture fixture;
    MainWindow* window = fixture.open();
    QVERIFY(window);
    auto* list = fixture.child<QListWidget>(u"lstCols"_s);
    QCOMPARE(list->count(), MediaRecord::FieldCount);
    QCOMPARE(list->item(0)->text(), u"01 Číslo"_s);
    QCOMPARE(list->item(14)->text(), u"15 ID"_s);
    QCOMPARE(list->item(21)->text(), u"22 Poznámka"_s);
    QVERIFY(list->isHidden());
    QCOMPARE(fixture.child<QLineEdit>(u"txtCols"_s)->text(), u"01 Číslo"_s);

    // Columns keep their keys in the header: 22 to 41, with 36 and 38 twice.
    QList<int> keys;
    for (int column = 0; column < MediaRecord::FieldCount; ++column) {
        keys.append(window->findChild<QTreeView*>(QStringLiteral("lvMedia"))
                        ->model()
                        ->headerData(column, Qt::Horizontal, LanguageKey::ColumnKeyRole)
                        .toInt());
    }
    QCOMPARE(keys, (QList<int>{22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                               33, 34, 35, 36, 37, 38, 39, 36, 40, 38, 41}));
    // The title column (index 3) starts px(2400) wide.
    QCOMPARE(window->findChild<QTreeView*>(QStringLiteral("lvMedia"))->header()->sectionSize(3),
             px(2400));
}

// The list of an empty catalogue says how to begin; once a title is there, it is gone.
void MainWindowStartUpTest::emptyCatalogueShowsHowToBegin()
{
    // With no rows, pixels painted exactly in the palette's text colour stand for the hint drawn
    // over the empty list.
    MainWindowFixture fixture;
    MainWindow* window = fixture.open();
    QVERIFY(window);
    QTreeView* list = fixture.titleView();
    const QColor text = list->palette().color(QPalette::Text);
    const auto hintPixels = [list, text] {
        const QImage shown = list->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixelColor(x, y) == text ? 1 : 0;
        }
        return count;
    };
    QVERIFY(hintPixels() > 0);
    // The hint names the commands for adding a title and importing from CSV, matching the menu
    // captions without the access mark and the dots.
    const QString hint = MessageTexts::builtIn(TextKey::EmptyCatalogueHint);
    QVERIFY(hint.contains(u"Přidat"_s) && hint.contains(u"Import z CSV"_s));

    // An empty record is enough to leave the catalogue non-empty.
    QVERIFY(window->titles().add(MediaRecord()));
    // One short row of text at the top, no hint in the middle of the list.
    const QImage shown = list->viewport()->grab().toImage();
    const int middle = shown.height() / 2;
    for (int x = 0; x < shown.width(); ++x)
        QVERIFY(shown.pixelColor(x, middle) != text);
}

void MainWindowStartUpTest::dateColumnsHoldAFullDate()
{
    MainWindowFixture fixture;
    // The date text is built by MonthCalendar::dayText, so the width check uses the same format
    // the window shows.
    const QString date = MonthCalendar::dayText(QDate(2026, 12, 28));
    fixture.writeCatalogue({MainWindowFixture::title(u"1"_s, u"A"_s,
                                                     {{MediaField::lentDate, date},
                                                      {MediaField::lentUntil, date},
                                                      {MediaField::reservedDate, date}})});
    QVERIFY(fixture.open());
    QTreeView* list = fixture.titleView();
    for (const MediaField field :
         {MediaField::lentDate, MediaField::lentUntil, MediaField::reservedDate}) {
        // The MediaField values double as column indexes. Each cell's size hint must fit within
        // its section width.
        const int column = static_cast<int>(field);
        QVERIFY2(list->sizeHintForIndex(list->model()->index(0, column)).width() <=
                     list->header()->sectionSize(column),
                 qPrintable(QString::number(column)));
    }
}

void MainWindowStartUpTest::languageFileWithOnlyTheCaption()
{
    MainWindowFixture fixture;
    // The file holds only key 42, the window caption. Every other keyed text thus becomes empty.
    fixture.writeFile(u"lang.abc"_s, TestFiles::windows1250(u"0042 Katalog médií\r\n"_s));
    fixture.writeCatalogue({MainWindowFixture::title(u"1"_s, u"A"_s)});
    MainWindow* window = fixture.open();
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), u"Katalog médií[*]"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblLab(1)"_s)->text(), QString());
    QCOMPARE(fixture.child<QLabel>(u"lblLab(26)"_s)->text(), QString());
    QCOMPARE(fixture.child<QCheckBox>(u"chkSubtitle"_s)->text(), QString());
    QCOMPARE(fixture.child<QPushButton>(u"cmdSave"_s)->text(), QString());
    QCOMPARE(fixture.child<QMenu>(u"mTitle"_s)->title(), QString());
    QCOMPARE(fixture.child<QAction>(u"mTadd"_s)->text(), QString());
    // Key 1 no longer holds "-": the separators become ordinary entries.
    QVERIFY(!fixture.child<QAction>(u"mTsep0"_s)->isSeparator());
    QCOMPARE(window->findChild<QTreeView*>(QStringLiteral("lvMedia"))
                 ->model()
                 ->headerData(0, Qt::Horizontal)
                 .toString(),
             QString());
    // So are the window's messages.
    QTest::mouseClick(fixture.child<ImageButton>(u"imgSearch"_s), Qt::LeftButton);
    QCOMPARE(fixture.services.messages.size(), 1);
    QCOMPARE(fixture.services.messages[0].text, QString());
    QCOMPARE(fixture.child<ImageButton>(u"imgBut(1)"_s)->toolTip(), QString());
    // No tag: the figures keep their texts, the image button its tooltip.
    QCOMPARE(fixture.child<QLabel>(u"lblTotal"_s)->text(), u"1"_s);
    QCOMPARE(fixture.child<ImageButton>(u"imgSearch"_s)->toolTip(), u"Vyhledat"_s);
    auto* list = fixture.child<QListWidget>(u"lstCols"_s);
    // Column entries keep their two-digit number and the following space even when the name is
    // empty.
    QCOMPARE(list->item(0)->text(), u"01 "_s);
    QCOMPARE(list->item(21)->text(), u"22 "_s);
}

void MainWindowStartUpTest::languageFileTranslatesTheColumnList()
{
    MainWindowFixture fixture;
    // Column keys start at 22, so 22, 25 and 36 rename entries 01, 04, 15 and 19, where 36 appears
    // twice. Key 23 is absent, and entry 02 keeps only its number. Key 1 keeps "-", so the
    // separators stay separators.
    fixture.writeFile(u"lang.abc"_s,
                      TestFiles::windows1250(u"0001 -\r\n0022 Number\r\n0025 Title\r\n"
                                             u"0036 Client\r\n0043 &Name:\r\n"_s));
    MainWindow* window = fixture.open();
    QVERIFY(window);
    auto* list = fixture.child<QListWidget>(u"lstCols"_s);
    QCOMPARE(list->item(0)->text(), u"01 Number"_s);
    QCOMPARE(list->item(3)->text(), u"04 Title"_s);
    QCOMPARE(list->item(14)->text(), u"15 Client"_s);
    QCOMPARE(list->item(18)->text(), u"19 Client"_s);
    QCOMPARE(list->item(1)->text(), u"02 "_s);
    QCOMPARE(fixture.child<QLineEdit>(u"txtCols"_s)->text(), u"01 Number"_s);
    QCOMPARE(fixture.child<QLabel>(u"lblLab(1)"_s)->text(), u"&Name:"_s);
    QVERIFY(fixture.child<QAction>(u"mHsep"_s)->isSeparator());
    QCOMPARE(window->windowTitle(), u"[*]"_s); // key 42 missing: no caption but the marker
}

void MainWindowStartUpTest::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    // Each rect is x, y, width, height in twips, relative to the named parent panel.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("parent");

    const struct
    {
        const char* name;
        QRect rect;
        const char* parent;
    } rows[] = {
        {"lblLab(1)", {120, 120, 1095, 255}, "picRmain"},
        {"txtName", {1320, 120, 2055, 225}, "picRmain"},
        {"txtMedium", {1320, 840, 1760, 225}, "picRmain"},
        {"imgBut(0)", {3120, 840, 240, 240}, "picRmain"},
        {"txtMinute", {1320, 2040, 1760, 225}, "picRmain"},
        {"lblLab(11)", {3120, 2040, 375, 255}, "picRmain"},
        {"chkSubtitle", {1320, 2280, 2055, 225}, "picRmain"},
        {"lblLab(12)", {120, 2880, 3255, 255}, "picRmain"},
        {"txtNote", {120, 3120, 3255, 1065}, "picRmain"},
        {"txtPujceno", {1320, 4320, 1760, 225}, "picRmain"},
        {"imgBut(5)", {3120, 4320, 240, 240}, "picRmain"},
        {"imgBut(8)", {3120, 5880, 240, 240}, "picRmain"},
        {"txtRkontakt", {1320, 6360, 2055, 225}, "picRmain"},
        {"cmdSave", {360, 6960, 2775, 375}, "picRmain"},
        {"txtSearch", {1560, 30, 2055, 225}, "picSB1"},
        {"lblLab(27)", {3720, 0, 1335, 255}, "picSB1"},
        {"imgBut(10)", {6960, 30, 240, 240}, "picSB1"},
        {"imgSearch", {7320, 30, 240, 240}, "picSB1"},
        {"imgLogo", {15, 360, 1125, 240}, "picSB1"},
        {"imgBut(9)", {1200, 360, 240, 240}, "picSB1"},
        {"lblTotal", {3000, 360, 1095, 225}, "picSB1"},
        {"lblVyber", {8280, 360, 1095, 225}, "picSB1"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.rect
                                << QString::fromLatin1(row.parent);
    }
}

void MainWindowStartUpTest::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, parent);
    MainWindowFixture fixture;
    QVERIFY(fixture.open());
    auto* widget = fixture.child<QWidget>(name);
    QVERIFY(widget);
    // twipsRect converts all four values, so the comparison holds whatever the screen's
    // resolution.
    QCOMPARE(widget->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
}

// imgBut(0) to imgBut(10) each carry an image key. They show the key with "1" at rest and "2"
// while pressed, and IndexProperty repeats the number in the object name.
void MainWindowStartUpTest::imageButtonsAndPictures()
{
    MainWindowFixture fixture;
    QVERIFY(fixture.open());
    const QStringList keys{u"combo"_s, u"combo"_s,    u"combo"_s, u"combo"_s,
                           u"combo"_s, u"calendar"_s, u"user"_s,  u"calendar"_s,
                           u"user"_s,  u"save"_s,     u"combo"_s};
    for (int i = 0; i < keys.size(); ++i) {
        auto* button = fixture.child<ImageButton>(u"imgBut(%1)"_s.arg(i));
        QVERIFY(button);
        QCOMPARE(button->imageKey(), keys[i]);
        QCOMPARE(button->shownImage(), keys[i] + u'1');
        QCOMPARE(button->property(LanguageKey::IndexProperty).toInt(), i);
    }
    auto* save = fixture.child<ImageButton>(u"imgBut(9)"_s);
    QTest::mousePress(save, Qt::LeftButton);
    QCOMPARE(save->shownImage(), u"save2"_s);
    QTest::mouseRelease(save, Qt::LeftButton);
    QCOMPARE(save->shownImage(), u"save1"_s);
    QCOMPARE(fixture.child<ImageButton>(u"imgSearch"_s)->shownImage(), u"search1"_s);
    QVERIFY(!fixture.child<QLabel>(u"imgLogo"_s)->pixmap().isNull());
    QVERIFY(fixture.child<QLabel>(u"imgLogo"_s)->toolTip().startsWith(u"http"));
}

void MainWindowStartUpTest::pickListsFilledFromTheirFiles()
{
    MainWindowFixture fixture;
    // The blank middle line of medium.txt is kept as an empty entry, giving three items.
    // lstData(2) has no file written and stays empty.
    fixture.writeFile(u"data/medium.txt"_s, TestFiles::windows1250(u"DVD\r\n\r\nCD\r\n"_s));
    fixture.writeFile(u"data/quality.txt"_s, TestFiles::windows1250(u"výborná\r\n"_s));
    QVERIFY(fixture.open());
    auto* medium = fixture.child<QListWidget>(u"lstData(0)"_s);
    QCOMPARE(medium->count(), 3);
    QCOMPARE(medium->item(1)->text(), QString());
    QCOMPARE(fixture.child<QListWidget>(u"lstData(2)"_s)->count(), 0);
    QCOMPARE(fixture.child<QListWidget>(u"lstData(4)"_s)->item(0)->text(), u"výborná"_s);
    // All five pick lists and the calendar start hidden.
    for (int i = 0; i < 5; ++i)
        QVERIFY(fixture.child<QListWidget>(u"lstData(%1)"_s.arg(i))->isHidden());
    QVERIFY(fixture.child<QWidget>(u"mvCal"_s)->isHidden());
}

void MainWindowStartUpTest::accessKeysMoveTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("&Název") << int(Qt::Key_N) << u"txtName"_s;
    // N is also the access key of &Název; the loop keeps pressing it until the focus reaches
    // txtGenre.
    QTest::newRow("Žá&nr") << int(Qt::Key_N) << u"txtGenre"_s; // the second press of the key
    QTest::newRow(" P&oznámka") << int(Qt::Key_O) << u"txtNote"_s;
    QTest::newRow("&Hledat") << int(Qt::Key_H) << u"txtSearch"_s;
    QTest::newRow("Jak d&louho") << int(Qt::Key_L) << u"txtPdokdy"_s;
}

void MainWindowStartUpTest::accessKeysMoveTheFocus()
{
    QFETCH(int, key);
    QFETCH(QString, field);
    MainWindowFixture fixture;
    MainWindow* window = fixture.open();
    QVERIFY(window);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* target = fixture.child<QWidget>(field);
    // Ambiguous access keys take turns, as they do on every platform.
    for (int press = 0; press < 3 && !target->hasFocus(); ++press)
        QTest::keyClick(window, static_cast<Qt::Key>(key), Qt::AltModifier);
    QVERIFY(target->hasFocus());
}

// The inner panel picRmain is px(3480) by px(7545). While picRight is shorter, the scroll bar
// shows at x = px(3480), and scrolling to the end brings cmdSave into view. Once picRight is tall
// enough, the bar hides and picRmain sits at (px(20), px(20)), px(3700) wide and as tall as the
// panel.
void MainWindowStartUpTest::scrollRuleOfTheDetailPanel()
{
    MainWindowFixture fixture;
    MainWindow* window = fixture.open();
    QVERIFY(window);
    // The window leaves its maximized state first, so the resizes below take effect.
    window->setWindowState(Qt::WindowNoState);
    auto* panel = fixture.child<QWidget>(u"picRight"_s);
    auto* inner = fixture.child<QWidget>(u"picRmain"_s);
    auto* scrollBar = fixture.child<QScrollBar>(u"fsbScroll"_s);

    window->resize(800, 400);
    // The resize reaches the layout through events, so QTRY_VERIFY waits until the panel has
    // shrunk.
    QTRY_VERIFY(panel->height() < px(7545));
    QVERIFY(scrollBar->isVisible());
    QCOMPARE(scrollBar->x(), px(3480));
    QCOMPARE(inner->size(), QSize(px(3480), px(7545)));
    auto* save = fixture.child<QPushButton>(u"cmdSave"_s);
    const auto saveVisible = [&] {
        // The button's rectangle is mapped into panel coordinates, so it counts as visible only
        // when wholly inside the panel.
        const QRect shown(save->mapTo(panel, QPoint(0, 0)), save->size());
        return panel->rect().contains(shown);
    };
    QVERIFY(!saveVisible());
    scrollBar->setValue(scrollBar->maximum());
    QVERIFY(saveVisible());

    window->resize(800, 900);
    QTRY_VERIFY(panel->height() >= px(7545));
    QVERIFY(scrollBar->isHidden());
    QCOMPARE(inner->geometry(), QRect(px(20), px(20), px(3700), panel->height()));
    QVERIFY(saveVisible());
}

// The status bar spans the whole central widget at a fixed height, and picSB1 is px(20) narrower.
// The tree view starts at the origin and, together with the fixed-width detail panel, fills the
// width. Both end where the status bar begins.
void MainWindowStartUpTest::statusBarSpansTheWindow()
{
    MainWindowFixture fixture;
    MainWindow* window = fixture.open();
    QVERIFY(window);
    auto* status = fixture.child<QWidget>(u"picStatusbar"_s);
    auto* list = window->findChild<QTreeView*>(QStringLiteral("lvMedia"));
    auto* panel = fixture.child<QWidget>(u"picRight"_s);
    QCOMPARE(status->height(), px(660));
    QCOMPARE(status->width(), window->centralWidget()->width());
    QCOMPARE(fixture.child<QWidget>(u"picSB1"_s)->width(), status->width() - px(20));
    QCOMPARE(panel->width(), px(3735));
    QCOMPARE(list->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(list->width() + panel->width(), window->centralWidget()->width());
    QCOMPARE(list->height(), status->y());
    QCOMPARE(panel->height(), status->y());
}

QTEST_MAIN(MainWindowStartUpTest)
#include "tst_main_window_startup.moc"
