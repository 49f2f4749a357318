/*
 * Checks DigitKeyFilter on a plain QLineEdit by sending key events to it as the platform would,
 * then reading the field's text and the beeps counted by FakePlatformServices. Each refused key
 * costs one beep. init() gives every test a fresh window with a focused field, and cleanup()
 * deletes the window and the field with it. install() is called at the start of each test, before
 * any typing, with the field, the services and, in one test, a Mode. The data-driven tests give,
 * per row, the keys sent, the text the field must then hold and the beeps expected.
 */
#include "support/fake_platform_services.h"
#include "widgets/digit_key_filter.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// Typing into a real line edit, as the user's keys reach it: the shortcut-override
// round comes first, then the key press.
class DigitKeyFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedText_data();
    void typedText();
    void keysThatTypeNothingPass_data();
    void keysThatTypeNothingPass();
    void keypadDecimalPassesOnlyInLengthFields_data();
    void keypadDecimalPassesOnlyInLengthFields();
    void controlKeysAreRefused_data();
    void controlKeysAreRefused();
    void windowShortcutsStillWork();
    void valuesSetByCodeAreTakenUnchanged();

private:
    QWidget* m_window = nullptr;
    QLineEdit* m_field = nullptr;
    // Kept by value and reset in init(), so beeps counts from zero in each test.
    FakePlatformServices m_services;
};

void DigitKeyFilterTest::init()
{
    // Assignment clears the counters but keeps the same object, the one each test then passes to
    // install().
    m_services = FakePlatformServices();
    m_window = new QWidget;
    m_field = new QLineEdit(m_window);
    m_window->show();
    m_field->setFocus();
    // Key clicks need the field really focused, which only holds once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void DigitKeyFilterTest::cleanup()
{
    // Deleting the window also deletes m_field, its child.
    delete m_window;
    m_window = nullptr;
}

void DigitKeyFilterTest::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    QTest::newRow("year") << "1999"
                          << "1999" << 0;
    // Each refused character is dropped with one beep: 19a9 keeps 199 and beeps once.
    QTest::newRow("letter among digits") << "19a9"
                                         << "199" << 1;
    QTest::newRow("minus sign") << "-12"
                                << "12" << 1;
    // The blank and the dot are refused separately, two beeps, leaving 123.
    QTest::newRow("blank and dot") << "1 2.3"
                                   << "123" << 2;
    QTest::newRow("letters only") << "abc"
                                  << "" << 3;
    // A non-ASCII letter has no key code here, so typedText sends it as text only.
    QTest::newRow("accented letter") << QStringLiteral("1ř") << "1" << 1;
}

void DigitKeyFilterTest::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    DigitKeyFilter::install(m_field, m_services);

    for (const QChar c : typed) {
        // keyClick with a char is used for ASCII only; other characters go as raw event text with
        // Key_unknown.
        if (c.unicode() < 0x80)
            QTest::keyClick(m_field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, m_field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QCOMPARE(m_field->text(), shown);
    QCOMPARE(m_services.beeps, beeps);
}

void DigitKeyFilterTest::keysThatTypeNothingPass_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");

    // The field holds "123" with the cursor at its end.
    QTest::newRow("left") << int(Qt::Key_Left) << ""
                          << "123" << 2;
    // From the end of 123, Left moves the cursor to 2 and Home to 0, with the text unchanged.
    QTest::newRow("home") << int(Qt::Key_Home) << ""
                          << "123" << 0;
    // Backspace carries a control character as its text, yet it must pass without a beep and
    // delete the 3.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b"
                               << "12" << 2;
    // X11 sends DEL as the text of the Delete key; it still only deletes.
    QTest::newRow("delete with DEL text") << int(Qt::Key_Delete) << "\x7f"
                                          << "123" << 3;
}

void DigitKeyFilterTest::keysThatTypeNothingPass()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    DigitKeyFilter::install(m_field, m_services);
    m_field->setText(QStringLiteral("123"));

    // Key(key) casts the int stored in the data table back to Qt's enum.
    QTest::sendKeyEvent(QTest::Click, m_field, Qt::Key(key), text, Qt::NoModifier);

    QCOMPARE(m_field->text(), shown);
    QCOMPARE(m_field->cursorPosition(), cursor);
    QCOMPARE(m_services.beeps, 0);

    // Delete at the start of the field removes the digit after the cursor.
    QTest::keyClick(m_field, Qt::Key_Home);
    // After Home, Delete removes the first character: 123 becomes 23, 12 becomes 2, as
    // shown.mid(1) gives.
    QTest::sendKeyEvent(QTest::Click, m_field, Qt::Key_Delete, QStringLiteral("\x7f"),
                        Qt::NoModifier);
    QCOMPARE(m_field->text(), shown.mid(1));
    QCOMPARE(m_services.beeps, 0);
}

void DigitKeyFilterTest::keypadDecimalPassesOnlyInLengthFields_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    // Modes go through the data table as int and are cast back in the test.
    const auto length = int(DigitKeyFilter::Mode::Length);
    const auto digits = int(DigitKeyFilter::Mode::Digits);
    // A point or comma passes only in Length mode and only with KeypadModifier; the same point
    // from the main keyboard, or a keypad plus, is refused with one beep.
    QTest::newRow("length, keypad point") << length << int(Qt::Key_Period) << "."
                                          << Qt::KeyboardModifiers(Qt::KeypadModifier) << "9." << 0;
    QTest::newRow("length, keypad comma") << length << int(Qt::Key_Comma) << ","
                                          << Qt::KeyboardModifiers(Qt::KeypadModifier) << "9," << 0;
    QTest::newRow("length, main keyboard point")
        << length << int(Qt::Key_Period) << "." << Qt::KeyboardModifiers() << "9" << 1;
    QTest::newRow("length, keypad plus") << length << int(Qt::Key_Plus) << "+"
                                         << Qt::KeyboardModifiers(Qt::KeypadModifier) << "9" << 1;
    // A keypad digit passes in Length mode like any digit, with no beep.
    QTest::newRow("length, keypad digit") << length << int(Qt::Key_5) << "5"
                                          << Qt::KeyboardModifiers(Qt::KeypadModifier) << "95" << 0;
    QTest::newRow("digits, keypad point") << digits << int(Qt::Key_Period) << "."
                                          << Qt::KeyboardModifiers(Qt::KeypadModifier) << "9" << 1;
}

void DigitKeyFilterTest::keypadDecimalPassesOnlyInLengthFields()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    DigitKeyFilter::install(m_field, m_services, DigitKeyFilter::Mode(mode));

    // The 9 typed first shows where the second key lands, e.g. 9 then a keypad point gives 9.
    // (nine and a point).
    QTest::keyClick(m_field, Qt::Key_9);
    QTest::sendKeyEvent(QTest::Click, m_field, Qt::Key(key), text, modifiers);

    QCOMPARE(m_field->text(), shown);
    QCOMPARE(m_services.beeps, beeps);
}

void DigitKeyFilterTest::controlKeysAreRefused_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    // Enter is refused with a beep and must not reach the field, so returnPressed never fires.
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << Qt::KeyboardModifiers();
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r"
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    // Ctrl+C and Ctrl+V type control characters on some platforms, nothing on others.
    QTest::newRow("ctrl+v as a control character") << int(Qt::Key_V) << "\x16" << ctrl;
    QTest::newRow("ctrl+v without text") << int(Qt::Key_V) << "" << ctrl;
    QTest::newRow("ctrl+c as a control character") << int(Qt::Key_C) << "\x03" << ctrl;
    QTest::newRow("ctrl+c without text") << int(Qt::Key_C) << "" << ctrl;
    // Shift+Insert would paste in a QLineEdit; here it must be refused like Ctrl+V.
    QTest::newRow("shift+insert pastes")
        << int(Qt::Key_Insert) << "" << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void DigitKeyFilterTest::controlKeysAreRefused()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    DigitKeyFilter::install(m_field, m_services);
    QSignalSpy returnPressed(m_field, &QLineEdit::returnPressed);
    // The clipboard holds digits and letters, so any paste that got through would change the
    // field.
    QGuiApplication::clipboard()->setText(QStringLiteral("12ab"));
    m_field->setText(QStringLiteral("34"));
    // With everything selected, any key or paste that got through would replace 34; the unchanged
    // text proves each key was stopped.
    m_field->selectAll();

    QTest::sendKeyEvent(QTest::Click, m_field, Qt::Key(key), text, modifiers);

    QCOMPARE(m_field->text(), QStringLiteral("34"));
    // Exactly one beep per refused key, whether it came with control-character text or with none.
    QCOMPARE(m_services.beeps, 1);
    QCOMPARE(returnPressed.count(), 0);
}

void DigitKeyFilterTest::windowShortcutsStillWork()
{
    // A menu key such as Ctrl+Z runs its command from a digit field too, rather than being
    // taken by the field as undo.
    DigitKeyFilter::install(m_field, m_services);
    auto* action = new QAction(m_window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_window->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);

    // The key goes to the window's action rather than to the field's undo, and costs no beep.
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(triggered.count(), 1);
    QCOMPARE(m_services.beeps, 0);
}

void DigitKeyFilterTest::valuesSetByCodeAreTakenUnchanged()
{
    DigitKeyFilter::install(m_field, m_services);
    // The filter acts on keys only: text set by code, even with letters and a colon, is kept as
    // given and costs no beep.
    m_field->setText(QStringLiteral("12:30 min"));
    QCOMPARE(m_field->text(), QStringLiteral("12:30 min"));
    m_field->insert(QStringLiteral("x"));
    QCOMPARE(m_field->text(), QStringLiteral("12:30 minx"));
    QCOMPARE(m_services.beeps, 0);
}

QTEST_MAIN(DigitKeyFilterTest)
#include "tst_digit_key_filter.moc"
