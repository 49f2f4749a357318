#include "widgets/access_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A form whose access key T is shared by a caption leading to a check box, a caption
// leading to a field and a button, after a field without a caption.
struct Form
{
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLabel* subtitlesCaption = new QLabel(u"&Titulky:"_s, &window);
    QCheckBox* subtitles = new QCheckBox(u"&Ano"_s, &window);
    QLabel* kindCaption = new QLabel(u"&Typ:"_s, &window);
    QLineEdit* kind = new QLineEdit(&window);
    QPushButton* test = new QPushButton(u"&Test"_s, &window);

    Form()
    {
        first->setObjectName(u"first"_s);
        subtitles->setObjectName(u"subtitles"_s);
        kind->setObjectName(u"kind"_s);
        test->setObjectName(u"test"_s);
        subtitlesCaption->setBuddy(subtitles);
        kindCaption->setBuddy(kind);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            layout->addWidget(widget);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : u"-"_s;
}

void pressAltT()
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_T, Qt::AltModifier);
}

} // namespace

class AccessKeysTest final : public QObject
{
    Q_OBJECT

private slots:
    void withoutMarkers_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("marker") << u"&Název:"_s << u"Název:"_s;
        QTest::newRow("inside") << u"Žá&nr:"_s << u"Žánr:"_s;
        QTest::newRow("doubled") << u"Tom && Jerry"_s << u"Tom & Jerry"_s;
        QTest::newRow("both") << u"&A && B"_s << u"A & B"_s;
        QTest::newRow("at the end") << u"Konec&"_s << u"Konec"_s;
        QTest::newRow("none") << u"Kontakt:"_s << u"Kontakt:"_s;
    }

    void withoutMarkers()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QCOMPARE(AccessKeys::withoutMarkers(caption), shown);
    }

    // Each press moves on to the next control with the key, in Tab order, and only
    // focuses it: the check box is not ticked, the button not pressed.
    void aSharedKeyMovesOnInTabOrder()
    {
        Form form;
        AccessKeys::install(&form.window);
        QVERIFY(form.show());
        QSignalSpy pressed(form.test, &QPushButton::clicked);
        form.first->setFocus();

        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            pressAltT();
            visited << focusName();
        }
        QCOMPARE(visited, (QStringList{u"subtitles"_s, u"kind"_s, u"test"_s, u"subtitles"_s}));
        QVERIFY(!form.subtitles->isChecked());
        QCOMPARE(pressed.count(), 0);
    }

    // The next one is the one after the focus, wherever the mouse put it.
    void theNextOneFollowsTheFocus()
    {
        Form form;
        AccessKeys::install(&form.window);
        QVERIFY(form.show());
        form.kind->setFocus(Qt::MouseFocusReason);
        pressAltT();
        QCOMPARE(focusName(), u"test"_s);
        form.first->setFocus(Qt::MouseFocusReason);
        pressAltT();
        QCOMPARE(focusName(), u"subtitles"_s);
    }

    // Hidden and disabled controls are passed over; a key that is no longer shared, as
    // after re-labelling, works as Qt makes it: the check box's caption ticks it.
    void onlyShownControlsShareAKey()
    {
        Form form;
        AccessKeys::install(&form.window);
        QVERIFY(form.show());
        form.test->hide();
        form.kind->setEnabled(false);
        form.first->setFocus();
        pressAltT();
        QCOMPARE(focusName(), u"subtitles"_s);
        QTRY_VERIFY(form.subtitles->isChecked());

        form.kind->setEnabled(true);
        form.kindCaption->setText(u"&Druh:"_s);
        form.test->show();
        form.first->setFocus();
        pressAltT();
        pressAltT();
        QCOMPARE(focusName(), u"test"_s);
        QVERIFY(form.subtitles->isChecked()); // focused in passing, not ticked again
    }

    // A menu of the menu bar with the key comes first in the round, opened; the next press
    // closes it and goes on. F10 opens the first menu.
    void menusTakePartAndF10OpensTheFirst()
    {
        QMainWindow window;
        QMenu* title = window.menuBar()->addMenu(u"T&itul"_s);
        title->addAction(u"&Přidat..."_s);
        QMenu* print = window.menuBar()->addMenu(u"&Tisk"_s);
        QAction* detail = print->addAction(u"De&tail titulu..."_s);
        QSignalSpy printed(detail, &QAction::triggered);
        auto* panel = new QWidget(&window);
        auto* layout = new QVBoxLayout(panel);
        auto* first = new QLineEdit(panel);
        first->setObjectName(u"first"_s);
        auto* caption = new QLabel(u"&Titulky:"_s, panel);
        auto* subtitles = new QCheckBox(u"&Ano"_s, panel);
        subtitles->setObjectName(u"subtitles"_s);
        caption->setBuddy(subtitles);
        layout->addWidget(first);
        layout->addWidget(caption);
        layout->addWidget(subtitles);
        window.setCentralWidget(panel);
        AccessKeys::install(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        first->setFocus();
        pressAltT();
        QCOMPARE(focusName(), u"subtitles"_s);
        QTest::keyClick(subtitles, Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), print);
        QTest::keyClick(print, Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(window.focusWidget(), subtitles);
        QCOMPARE(printed.count(), 0);
        QVERIFY(!subtitles->isChecked());

        QTest::keyClick(subtitles, Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), title);
        QTest::keyClick(title, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
};

QTEST_MAIN(AccessKeysTest)
#include "tst_access_keys.moc"
