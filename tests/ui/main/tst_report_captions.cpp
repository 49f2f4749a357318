#include "main_window_fixture.h"
#include "reports/report_texts.h"
#include "ui/main/report_commands.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTreeView>

using namespace Qt::StringLiterals;

// The words of the reports come from the texts service, not from the window's controls;
// they must still be what those controls show once the window is re-labelled.
class ReportCaptionsTest final : public QObject
{
    Q_OBJECT

private slots:
    void wordsMatchTheRelabelledControls_data();
    void wordsMatchTheRelabelledControls();
};

void ReportCaptionsTest::wordsMatchTheRelabelledControls_data()
{
    QTest::addColumn<QString>("languageFile"); // empty: none
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QStringList>("messageWords"); // yes, no, the three headings, all files

    const QStringList czech{u"ANO"_s,
                            u"NE"_s,
                            u"Seznam titulů"_s,
                            u"Detail titulu"_s,
                            u"Všechny soubory"_s,
                            u"Detailní seznam"_s};
    const QStringList blank(6);
    QTest::newRow("no language file") << QString() << u"min."_s << czech;
    // The language file lacks most of the keys: their words go blank, as their controls.
    QTest::newRow("only the window's caption") << u"0042 Katalog\r\n"_s << QString() << blank;
    // The message words keep an access key marker; the visible unit beside its field drops it.
    QTest::newRow("some keys, with markers")
        << u"0022 Number\r\n0036 Client\r\n0052 mi&n.\r\n0073 Y&es\r\n0077 List\r\n"_s << u"min."_s
        << QStringList{u"Y&es"_s, QString(), u"List"_s, QString(), QString(), QString()};
    QTest::newRow("rich text unit") << u"0052 <b>m&in</b>\r\n"_s << u"<b>m&in</b>"_s << blank;
}

void ReportCaptionsTest::wordsMatchTheRelabelledControls()
{
    QFETCH(QString, languageFile);
    QFETCH(QString, minutes);
    QFETCH(QStringList, messageWords);

    MainWindowFixture fixture;
    if (!languageFile.isEmpty())
        fixture.writeFile(u"lang.abc"_s, TestFiles::windows1250(languageFile));
    MainWindow* window = fixture.open();
    QVERIFY(window);

    const ReportTexts words = ReportCommands::textsOf(fixture.texts());
    const QAbstractItemModel* model =
        window->findChild<QTreeView*>(QStringLiteral("lvMedia"))->model();
    QCOMPARE(model->columnCount(), MediaRecord::FieldCount);
    for (int column = 0; column < MediaRecord::FieldCount; ++column) {
        QCOMPARE(words.columnHeaders[static_cast<size_t>(column)],
                 model->headerData(column, Qt::Horizontal).toString());
    }
    const auto shown = [&fixture](const QString& name) {
        return fixture.child<QLabel>(name)->text();
    };
    QCOMPARE((QStringList{words.yes, words.no, words.listHeading, words.detailHeading,
                          words.allFilesName, words.detailedListHeading}),
             messageWords);
    QCOMPARE(words.minutes, shown(u"lblLab(11)"_s));
    QCOMPARE(words.minutes, minutes);
}

QTEST_MAIN(ReportCaptionsTest)
#include "tst_report_captions.moc"
