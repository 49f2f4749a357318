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

    QTest::newRow("no language file") << QString() << u"min."_s;
    // The language file lacks most of the keys: their controls go blank.
    QTest::newRow("only the window's caption") << u"0042 Katalog\r\n"_s << QString();
    // Hidden labels keep an access key marker; the visible unit beside its field drops it.
    QTest::newRow("some keys, with markers")
        << u"0022 Number\r\n0036 Client\r\n0052 mi&n.\r\n0073 Y&es\r\n0077 List\r\n"_s << u"min."_s;
    QTest::newRow("rich text unit") << u"0052 <b>m&in</b>\r\n"_s << u"<b>m&in</b>"_s;
}

void ReportCaptionsTest::wordsMatchTheRelabelledControls()
{
    QFETCH(QString, languageFile);
    QFETCH(QString, minutes);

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
    QCOMPARE(words.yes, shown(u"lblMGS(1)"_s));
    QCOMPARE(words.no, shown(u"lblMGS(2)"_s));
    QCOMPARE(words.listHeading, shown(u"lblMGS(5)"_s));
    QCOMPARE(words.detailHeading, shown(u"lblMGS(6)"_s));
    QCOMPARE(words.allFilesName, shown(u"lblMGS(7)"_s));
    QCOMPARE(words.detailedListHeading, shown(u"lblMGS(8)"_s));
    QCOMPARE(words.minutes, shown(u"lblLab(11)"_s));
    QCOMPARE(words.minutes, minutes);
}

QTEST_MAIN(ReportCaptionsTest)
#include "tst_report_captions.moc"
