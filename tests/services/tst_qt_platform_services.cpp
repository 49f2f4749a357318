/*
 * Drives QtPlatformServices through real Qt widgets: message boxes, the busy pointer, save and
 * open file dialogs, and printing. Message and dialog calls block in a modal loop, so each test
 * first arms an action with whenModalOpens and then makes the call. The action reads what the
 * window shows into local variables and closes it by a click, a key, accept or reject. The call
 * then returns and the captured values are compared. File dialogs are reached through their child
 * line edit, so the services must show Qt's own dialog widgets.
 */
#include "services/qt_platform_services.h"
#include "support/gui_steps.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>

namespace {

// Acts on the next modal window that opens, once it is up.
void whenModalOpens(std::function<void(QWidget*)> action)
{
    GuiSteps::whenModal(QString(), std::move(action));
}

// Gives null when the window is not a message box or has no such button.
QPushButton* boxButton(QWidget* modal, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    return box ? qobject_cast<QPushButton*>(box->button(which)) : nullptr;
}

// Snapshot of a message box, taken inside the modal action because the box is gone once the call
// returns.
struct ShownBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
};

} // namespace

class QtPlatformServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void messageTextShowsLineBreaks_data();
    void messageTextShowsLineBreaks();
    void messageBoxShowsWhatItIsAsked();
    void questionHasOnlyTwoAnswers_data();
    void questionHasOnlyTwoAnswers();
    void busyPointerNests();
    void saveDialogAddsTheDefaultSuffix();
    void saveDialogAsksBeforeOverwriting_data();
    void saveDialogAsksBeforeOverwriting();
    void saveDialogTellsTheChosenFilter();
    void openDialogGivesAnExistingFile();
    void printWithoutAPrinterFails();
};

void QtPlatformServicesTest::messageTextShowsLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // CR LF and a lone CR both become one LF; the double case shows each CR LF pair counts once,
    // not each character.
    QTest::newRow("CR LF") << "one\r\ntwo"
                           << "one\ntwo";
    QTest::newRow("two CR LF") << "one\r\n\r\ntwo"
                               << "one\n\ntwo";
    QTest::newRow("lone CR") << "one\rtwo"
                             << "one\ntwo";
    QTest::newRow("LF stays") << "one\ntwo"
                              << "one\ntwo";
    QTest::newRow("none") << "one two"
                          << "one two";
}

void QtPlatformServicesTest::messageTextShowsLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(QtPlatformServices::messageText(text), shown);
}

void QtPlatformServicesTest::messageBoxShowsWhatItIsAsked()
{
    QtPlatformServices services;
    QWidget window;
    window.show();
    ShownBox shown;
    const auto readAndPressOk = [&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // Read before clicking, while the box still exists.
        shown = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                 box->textFormat()};
        QTest::mouseClick(boxButton(modal, QMessageBox::Ok), Qt::LeftButton);
    };

    whenModalOpens(readAndPressOk);
    // With no title argument the box gets a default title; the tags stay literal text because the
    // format is PlainText.
    QCOMPARE(services.message(&window, QStringLiteral("Vyberte <b>titul</b>\r\nnejdříve"),
                              MessageButtons::Ok, MessageIcon::Information),
             MessageAnswer::Ok);
    QCOMPARE(shown.title, QStringLiteral("Tavrino"));
    QCOMPARE(shown.text, QStringLiteral("Vyberte <b>titul</b>\nnejdříve"));
    QCOMPARE(shown.format, Qt::PlainText);
    QCOMPARE(shown.icon, QMessageBox::Information);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    whenModalOpens(readAndPressOk);
    services.message(&window, QStringLiteral("x"), MessageButtons::Ok, MessageIcon::Error,
                     QStringLiteral("Chyba"));
    // MessageIcon::Error is shown with QMessageBox's Critical icon.
    QCOMPARE(shown.title, QStringLiteral("Chyba"));
    QCOMPARE(shown.icon, QMessageBox::Critical);

    // An empty title is the caller's own choice; only a missing one becomes "Tavrino".
    whenModalOpens(readAndPressOk);
    services.message(&window, QStringLiteral("x"), MessageButtons::Ok, MessageIcon::None,
                     QLatin1String(""));
    QCOMPARE(shown.title, QString());
    QCOMPARE(shown.icon, QMessageBox::NoIcon);

    // Esc on an OK box is the OK answer.
    whenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    // Escape closes an OK-only box, and the call still reports Ok.
    QCOMPARE(
        services.message(&window, QStringLiteral("x"), MessageButtons::Ok, MessageIcon::Question),
        MessageAnswer::Ok);
}

void QtPlatformServicesTest::questionHasOnlyTwoAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    // YesNo has Yes as its default button and YesNoDefaultNo has No, so Enter gives a different
    // answer for each.
    const int yesNo = int(MessageButtons::YesNo);
    const int safe = int(MessageButtons::YesNoDefaultNo);
    QTest::newRow("Yes button") << "yes" << yesNo << int(MessageAnswer::Yes);
    QTest::newRow("No button") << "no" << yesNo << int(MessageAnswer::No);
    QTest::newRow("Enter takes the default") << "enter" << yesNo << int(MessageAnswer::Yes);
    QTest::newRow("Enter takes the safe default") << "enter" << safe << int(MessageAnswer::No);
    QTest::newRow("Yes button, safe default") << "yes" << safe << int(MessageAnswer::Yes);
    // Neither Esc nor the close box answers: the question stays until a button is pressed.
    QTest::newRow("Esc, then No") << "escape" << yesNo << int(MessageAnswer::No);
    // After the failed close, the action clicks No for Esc and Yes for the close box, so the
    // answer shows which button finally ended the question.
    QTest::newRow("close box, then Yes") << "close" << yesNo << int(MessageAnswer::Yes);
}

void QtPlatformServicesTest::questionHasOnlyTwoAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QtPlatformServices services;
    QMessageBox::StandardButtons shown;
    bool stillOpen = true;
    QPoint offCentre;
    whenModalOpens([&](QWidget* modal) {
        shown = qobject_cast<QMessageBox*>(modal)->standardButtons();
        // No window to stand over: the box stands in the middle of the screen.
        offCentre = modal->frameGeometry().center() - modal->screen()->availableGeometry().center();
        if (how == QLatin1String("yes"))
            QTest::mouseClick(boxButton(modal, QMessageBox::Yes), Qt::LeftButton);
        else if (how == QLatin1String("no"))
            QTest::mouseClick(boxButton(modal, QMessageBox::No), Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(modal, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
        // Visibility is read straight after Esc or close, before the button click that really ends
        // the question.
        if (how == QLatin1String("escape") || how == QLatin1String("close")) {
            stillOpen = modal->isVisible();
            QTest::mouseClick(boxButton(modal, how == QLatin1String("escape") ? QMessageBox::No
                                                                              : QMessageBox::Yes),
                              Qt::LeftButton);
        }
    });

    const MessageAnswer given = services.message(nullptr, QStringLiteral("Chcete uložit databázi?"),
                                                 MessageButtons(buttons), MessageIcon::None);

    QCOMPARE(int(given), answer);
    // Whichever MessageButtons value is passed, the box offers exactly Yes and No.
    QCOMPARE(shown, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(stillOpen);
    // A tolerance of 2 pixels in Manhattan length between the frame centre and the available
    // screen centre allows for rounding.
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

void QtPlatformServicesTest::busyPointerNests()
{
    // -1 stands for no override pointer at all.
    const auto shape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? int(cursor->shape()) : -1;
    };
    {
        QtPlatformServices services;
        services.setBusy(true);
        QCOMPARE(shape(), int(Qt::WaitCursor));
        {
            // An inner BusyPointer on the same services changes nothing visible and, when it ends,
            // does not clear the outer busy state.
            BusyPointer inner(services);
            QCOMPARE(shape(), int(Qt::WaitCursor));
        }
        QCOMPARE(shape(), int(Qt::WaitCursor));
        services.setBusy(false);
        QCOMPARE(shape(), -1);
        // One clear too many must not take away a pointer someone else set.
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        // A clear with no busy level of its own left must keep the cross pointer that another
        // caller pushed.
        services.setBusy(false);
        QCOMPARE(shape(), int(Qt::CrossCursor));
        QGuiApplication::restoreOverrideCursor();

        // Busy is set twice and never cleared, so the destructor has two levels to give back.
        services.setBusy(true);
        services.setBusy(true);
    }
    // Going away, the services give back what they still held.
    QCOMPARE(shape(), -1);
}

void QtPlatformServicesTest::saveDialogAddsTheDefaultSuffix()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QtPlatformServices services;
    // Fields in order: caption, filters, default suffix, starting directory.
    const SaveFileRequest request{
        QStringLiteral("Uložit jako"),
        {QStringLiteral("HTML (*.htm *.html)"), QStringLiteral("Vše (*.*)")},
        QStringLiteral("htm"),
        folder.path()};
    QStringList filters;
    QString caption;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        caption = dialog->windowTitle();
        // Overwrite confirmation stays on unless the request turns it off.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // The name edit is found by its object name inside QFileDialog's own widget tree.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // Typed with no suffix; the returned path gets htm from the request.
        name->setText(QStringLiteral("seznam"));
        static_cast<QDialog*>(dialog)->accept();
    });

    const std::optional<QString> chosen = services.saveFileName(nullptr, request);

    QCOMPARE(caption, request.caption);
    QCOMPARE(filters, request.filters);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, folder.filePath(QStringLiteral("seznam.htm")));

    // Rejecting the dialog gives an empty optional, not an empty string.
    whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QVERIFY(!services.saveFileName(nullptr, request).has_value());
}

void QtPlatformServicesTest::saveDialogAsksBeforeOverwriting_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("asked");
    QTest::newRow("asks") << true << true;
    QTest::newRow("told not to ask") << false << false;
}

void QtPlatformServicesTest::saveDialogAsksBeforeOverwriting()
{
    QFETCH(bool, confirm);
    QFETCH(bool, asked);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("stary.htm"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QtPlatformServices services;
    SaveFileRequest request;
    request.filters = {QStringLiteral("HTML (*.htm)")};
    request.defaultSuffix = QStringLiteral("htm");
    request.directory = folder.path();
    request.confirmOverwrite = confirm;
    bool questionShown = false;
    whenModalOpens([&](QWidget* dialogWidget) {
        auto* dialog = qobject_cast<QFileDialog*>(dialogWidget);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("stary.htm"));
        if (confirm) {
            // Armed before accept, since the overwrite question opens while accept is being
            // handled; clicking Yes lets the dialog finish.
            GuiSteps::whenModalOf<QMessageBox>([&](QMessageBox* question) {
                questionShown = true;
                QTest::mouseClick(boxButton(question, QMessageBox::Yes), Qt::LeftButton);
            });
        }
        static_cast<QDialog*>(dialog)->accept();
    });

    const std::optional<QString> chosen = services.saveFileName(nullptr, request);

    QCOMPARE(questionShown, asked);
    QVERIFY(chosen.has_value());
    // In both rows the path of the file that already exists comes back unchanged.
    QCOMPARE(*chosen, existing);
}

void QtPlatformServicesTest::saveDialogTellsTheChosenFilter()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QtPlatformServices services;
    SaveFileRequest request;
    request.filters = {QStringLiteral("CSV UTF-8 (*.csv)"),
                       QStringLiteral("CSV Windows-1250 (*.csv)")};
    request.defaultSuffix = QStringLiteral("csv");
    request.directory = folder.path();
    // Index 1 preselects the second filter. Both filters share the *.csv pattern, so only the
    // index returned through the out parameter tells which encoding was picked.
    request.selectedFilter = 1;
    QString offered;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        offered = dialog->selectedNameFilter();
        // Switching to the first filter means the reported index must follow the dialog's final
        // choice, not the request.
        dialog->selectNameFilter(request.filters.at(0));
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("tituly"));
        static_cast<QDialog*>(dialog)->accept();
    });

    int chosen = -1;
    const std::optional<QString> path = services.saveFileName(nullptr, request, &chosen);

    QCOMPARE(offered, QStringLiteral("CSV Windows-1250")); // shown without its pattern
    QCOMPARE(path.value_or(QString()), folder.filePath(QStringLiteral("tituly.csv")));
    QCOMPARE(chosen, 0);
}

void QtPlatformServicesTest::openDialogGivesAnExistingFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("tituly.csv"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QtPlatformServices services;
    const OpenFileRequest request{
        QStringLiteral("Import"), {QStringLiteral("CSV (*.csv)")}, folder.path()};
    QStringList filters;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        filters = dialog->nameFilters();
        // The open dialog accepts only a file that already exists, which is why the test creates
        // an empty one first.
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("tituly.csv"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(services.openFileName(nullptr, request).value_or(QString()), existing);
    QCOMPARE(filters, request.filters);

    whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QVERIFY(!services.openFileName(nullptr, request).has_value());
}

void QtPlatformServicesTest::printWithoutAPrinterFails()
{
    // Runs only where there is no default printer, so the call cannot send real output.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This machine has a default printer; printing would really print.");
    QtPlatformServices services;
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>Seznam</p>"));
    QString error;
    // A failed print returns false and fills in the error text.
    QVERIFY(!services.print(document, &error));
    QVERIFY(!error.isEmpty());
    // A null error pointer is accepted too, and the result is still false.
    QVERIFY(!services.print(document, nullptr));
}

QTEST_MAIN(QtPlatformServicesTest)
#include "tst_qt_platform_services.moc"
