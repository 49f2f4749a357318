/*
 * Checks the fake platform services by calling them directly. The tests confirm that queued
 * answers come out in order and fall back to Yes, that nested BusyPointer scopes balance, and that
 * print() writes a real PDF only when given a target. Each test builds its own
 * FakePlatformServices, so no recorded state carries over between them.
 */
#include "support/fake_platform_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// The double other GUI tests lean on: what it answers and what it records.
class FakePlatformServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void answersQuestionsFromTheQueue();
    void recordsBusyNesting();
    void printsToPdf();
};

void FakePlatformServicesTest::answersQuestionsFromTheQueue()
{
    FakePlatformServices services;
    services.answers << MessageAnswer::No << MessageAnswer::Yes;

    // An OK box neither takes an answer from the queue nor gives anything but OK.
    QCOMPARE(services.message(nullptr, QStringLiteral("note"), MessageButtons::Ok,
                              MessageIcon::Information),
             MessageAnswer::Ok);
    // The queued No reaches this first YesNo question because the OK box before it did not consume
    // it.
    QCOMPARE(services.message(nullptr, QStringLiteral("save?"), MessageButtons::YesNo,
                              MessageIcon::None, QStringLiteral("Klienti")),
             MessageAnswer::No);
    QCOMPARE(services.message(nullptr, QStringLiteral("again?"), MessageButtons::YesNo,
                              MessageIcon::None),
             MessageAnswer::Yes);
    // The queue is empty by now, so the default Yes comes back.
    QCOMPARE(services.message(nullptr, QStringLiteral("empty queue"), MessageButtons::YesNo,
                              MessageIcon::Question),
             MessageAnswer::Yes);

    QCOMPARE(services.messages.size(), 4);
    QCOMPARE(services.messages.at(0).title, QStringLiteral("Tavrino"));
    QCOMPARE(services.messages.at(0).icon, MessageIcon::Information);
    QCOMPARE(services.messages.at(1).title, QStringLiteral("Klienti"));
    QCOMPARE(services.messages.at(1).text, QStringLiteral("save?"));
    QCOMPARE(services.messages.at(1).buttons, MessageButtons::YesNo);

    // The second call finds the queue empty and gets nullopt, a cancelled dialog, yet both
    // requests are recorded.
    services.saveFileNames.enqueue(QStringLiteral("/tmp/a.htm"));
    QCOMPARE(services.saveFileName(nullptr, {}),
             std::optional<QString>(QStringLiteral("/tmp/a.htm")));
    QCOMPARE(services.saveFileName(nullptr, {}), std::nullopt);
    QCOMPARE(services.saveRequests.size(), 2);
}

void FakePlatformServicesTest::recordsBusyNesting()
{
    FakePlatformServices services;
    {
        // The asserts expect each BusyPointer to make one setBusy call when created and one when
        // destroyed: 2 + 2 = 4 calls.
        BusyPointer outer(services);
        BusyPointer inner(services);
        QCOMPARE(services.busyDepth, 2);
    }
    // Both pointers unwound at the brace, so the depth is back to 0.
    QCOMPARE(services.busyDepth, 0);
    QCOMPARE(services.busyCalls, 4);
}

void FakePlatformServicesTest::printsToPdf()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FakePlatformServices services;
    QTextDocument document;
    document.setHtml(QStringLiteral("<h1>Seznam titulů</h1>"));

    // printToPdf is still empty here, so print only counts and succeeds without writing.
    QVERIFY(services.print(document, nullptr));
    QCOMPARE(services.printed, 1);

    services.printToPdf = folder.filePath(QStringLiteral("printed.pdf"));
    QString error;
    QVERIFY(services.print(document, &error));
    QFile pdf(services.printToPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // Every PDF file starts with the five bytes %PDF-.
    QVERIFY(pdf.read(5) == "%PDF-");

    // A PDF that cannot be written is a failed print.
    services.printToPdf = folder.filePath(QStringLiteral("missing/printed.pdf"));
    // The missing subfolder is never created in the temporary folder, so the printer cannot open
    // the file.
    QVERIFY(!services.print(document, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(FakePlatformServicesTest)
#include "tst_fake_platform_services.moc"
