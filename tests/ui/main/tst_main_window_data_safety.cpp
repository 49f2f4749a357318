#include "ui/main/main_window_fixture.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// What the catalogue window tells and asks so that no data is lost: a file not read whole,
// another program's change to the file, and the backup of every save.
class MainWindowDataSafetyTest final : public QObject
{
    Q_OBJECT

private slots:
    void damagedFileIsReportedAndKept();
    void changeOnDiskIsNotOverwrittenUnasked_data();
    void changeOnDiskIsNotOverwrittenUnasked();
    void everySaveKeepsThePreviousVersion();
};

void MainWindowDataSafetyTest::damagedFileIsReportedAndKept()
{
    MainWindowFixture fixture;
    // Two whole records, then one cut short.
    const QByteArray damaged =
        MainWindowFixture::catalogueBytes({MainWindowFixture::title(u"1"_s, u"Pelíšky"_s),
                                           MainWindowFixture::title(u"2"_s, u"Kolja"_s)}) +
        "\"3\",\"DVD\",\"\",\"Cut";
    fixture.writeFile(u"data/medias.tvd"_s, damaged);
    MainWindow* window = fixture.open();
    QVERIFY(window);

    QCOMPARE(fixture.services.messages.size(), 1);
    const FakePlatformServices::Message& told = fixture.services.messages[0];
    QCOMPARE(told.icon, MessageIcon::Warning);
    QVERIFY2(told.text.contains(u"medias.tvd"_s) && told.text.contains(u"2"_s),
             qPrintable(told.text));
    QCOMPARE(window->titles().count(), 2);

    // The first save keeps the original bytes beside the file, and says where.
    QVERIFY(fixture.trigger(u"mTsaveall"_s));
    QCOMPARE(fixture.readFile(u"data/medias.tvd.damaged"_s), damaged);
    QCOMPARE(fixture.services.messages.size(), 2);
    QCOMPARE(fixture.services.messages[1].icon, MessageIcon::Information);
    QVERIFY(fixture.services.messages[1].text.contains(u"medias.tvd.damaged"_s));
    // A later save never replaces it.
    QVERIFY(fixture.trigger(u"mTsaveall"_s));
    QCOMPARE(fixture.readFile(u"data/medias.tvd.damaged"_s), damaged);
    QCOMPARE(fixture.services.messages.size(), 2);
}

void MainWindowDataSafetyTest::changeOnDiskIsNotOverwrittenUnasked_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("No keeps the other change") << false;
    QTest::newRow("Yes overwrites it") << true;
}

void MainWindowDataSafetyTest::changeOnDiskIsNotOverwrittenUnasked()
{
    QFETCH(bool, overwrite);
    MainWindowFixture fixture;
    fixture.writeCatalogue({MainWindowFixture::title(u"1"_s, u"Pelíšky"_s)});
    MainWindow* window = fixture.open();
    QVERIFY(window);
    window->selectRow(0);
    QVERIFY(fixture.trigger(u"mTremove"_s));

    // Another program writes the file meanwhile.
    const QByteArray theirs =
        MainWindowFixture::catalogueBytes({MainWindowFixture::title(u"1"_s, u"Pelíšky"_s),
                                           MainWindowFixture::title(u"2"_s, u"Jejich titul"_s)});
    fixture.writeFile(u"data/medias.tvd"_s, theirs);

    fixture.services.answers.enqueue(overwrite ? MessageAnswer::Yes : MessageAnswer::No);
    QVERIFY(fixture.trigger(u"mTsaveall"_s));
    QCOMPARE(fixture.services.messages.size(), 1);
    // Enter keeps the other program's change.
    QCOMPARE(fixture.services.messages[0].buttons, MessageButtons::YesNoDefaultNo);
    QVERIFY(fixture.services.messages[0].text.contains(u"medias.tvd"_s));
    if (overwrite) {
        QVERIFY(!window->titles().isModified());
        QVERIFY(fixture.readFile(u"data/medias.tvd"_s) != theirs);
        // Their version is the backup now.
        QCOMPARE(fixture.readFile(u"data/medias.tvd~"_s), theirs);
    } else {
        QVERIFY(window->titles().isModified());
        QCOMPARE(fixture.readFile(u"data/medias.tvd"_s), theirs);
        // Closing asks again, and a No there keeps the window open with the change.
        fixture.services.answers.enqueue(MessageAnswer::Yes); // save before closing?
        fixture.services.answers.enqueue(MessageAnswer::No);  // overwrite their change?
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(fixture.readFile(u"data/medias.tvd"_s), theirs);
        window->titles().setModified(false);
    }
}

void MainWindowDataSafetyTest::everySaveKeepsThePreviousVersion()
{
    MainWindowFixture fixture;
    fixture.writeCatalogue({MainWindowFixture::title(u"1"_s, u"Pelíšky"_s)});
    const QByteArray first = fixture.readFile(u"data/medias.tvd"_s);
    MainWindow* window = fixture.open();
    QVERIFY(window);
    window->selectRow(0);
    QVERIFY(fixture.trigger(u"mTremove"_s));
    QVERIFY(fixture.trigger(u"mTsaveall"_s));
    QCOMPARE(fixture.readFile(u"data/medias.tvd~"_s), first);
    const QByteArray second = fixture.readFile(u"data/medias.tvd"_s);
    QVERIFY(second != first);
    QVERIFY(fixture.trigger(u"mTsaveall"_s));
    QCOMPARE(fixture.readFile(u"data/medias.tvd~"_s), second);
    QVERIFY(fixture.services.messages.isEmpty());
}

QTEST_MAIN(MainWindowDataSafetyTest)
#include "tst_main_window_data_safety.moc"
