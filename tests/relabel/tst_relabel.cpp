/*
 * Checks applyLanguage on a main window built to carry every kind of key: tag and index properties
 * on controls, help-context numbers on menu actions and separators, column-key roles on a header
 * model, tags on toolbar actions, plus a child dialog and a calendar. language parses a
 * LanguageFile from lines of a numeric key and its text joined by CRLF. The tests check which key
 * each object reads, that missing keys leave texts empty, that key 1 decides what is a separator,
 * and when a label's & markers are kept.
 */
#include "relabel/relabel.h"
#include "widgets/image_button.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

LanguageFile language(const QString& text)
{
    LanguageFile::Error error;
    std::optional<LanguageFile> file = LanguageFile::parse(text, u"lang.abc"_s, &error);
    // A parse failure ends the whole run with the parser's message, since no test can go on
    // without its texts.
    if (!file)
        qFatal("%s", qPrintable(error.message()));
    return *file;
}

// A main window shaped like the program's: menus with separators, a panel of captioned
// controls and control-array members, a list view with column keys and a toolbar.
struct Window
{
    QMainWindow window;
    QMenu* titleMenu = nullptr;
    QAction* add = nullptr;
    QAction* separator = nullptr;
    QAction* about = nullptr;
    QAction* unnumbered = nullptr;
    QLabel* name = nullptr;
    QLabel* total = nullptr;
    QPushButton* save = nullptr;
    QCheckBox* subtitles = nullptr;
    QLineEdit* field = nullptr;
    ImageButton* button0 = nullptr;
    ImageButton* button1 = nullptr;
    QListWidget* list2 = nullptr;
    // Zero rows and three columns: only the header is used, as the view's column captions.
    QStandardItemModel columns{0, 3};
    QTreeView* view = nullptr;
    QList<QAction*> tools;
    QCalendarWidget* calendar = nullptr;
    QDialog* dialog = nullptr;

    Window()
    {
        window.setWindowTitle(u"Tavrino"_s);
        // The tag 0042 gives the window's title; relabelsEveryKind expects the text of key 0042
        // there.
        window.setProperty(LanguageKey::TagProperty, u"0042"_s);

        titleMenu = window.menuBar()->addMenu(u"T&itul"_s);
        // A menu's title is keyed through the help-context number on its menu action.
        titleMenu->menuAction()->setProperty(LanguageKey::HelpContextProperty, 2);
        add = menuEntry(titleMenu, u"&Přidat..."_s, 3);
        separator = titleMenu->addSeparator();
        // Help-context 1 reads key 0001, whose text decides whether this entry stays a separator.
        separator->setProperty(LanguageKey::HelpContextProperty, 1);
        QMenu* help = window.menuBar()->addMenu(u"Nápo&věda"_s);
        help->menuAction()->setProperty(LanguageKey::HelpContextProperty, 19);
        help->addSeparator()->setProperty(LanguageKey::HelpContextProperty, 1);
        about = menuEntry(help, u"O programu..."_s, 21);
        // No help-context number; relabelsEveryKind shows such an entry reads key 0.
        unnumbered = help->addAction(u"Bez čísla"_s);

        auto* panel = new QWidget(&window);
        auto* layout = new QVBoxLayout(panel);
        // Label with tag 0043 and array index 1; its buddy, set below, makes its & marker lead to
        // the field.
        name = control<QLabel>(panel, u"lblLab(1)"_s, u"0043"_s, 1);
        name->setText(u"&Název:"_s);
        // No tag, so its text is left as set.
        total = control<QLabel>(panel, u"lblTotal"_s, QString());
        total->setText(u"0"_s);
        save = control<QPushButton>(panel, u"cmdSave"_s, u"66"_s);
        save->setText(u"Pot&vrdit změny"_s);
        subtitles = control<QCheckBox>(panel, u"chkSubtitle"_s, u"54"_s);
        subtitles->setText(u"&Ano"_s);
        subtitles->setToolTip(u"built in"_s);
        field = control<QLineEdit>(panel, u"txtName"_s, u"0043"_s);
        field->setText(u"Data"_s);
        name->setBuddy(field);
        // Array members without a tag: index 0 keeps its tooltip, index 1 and index 2 get the
        // texts of keys 0001 and 0002.
        button0 = control<ImageButton>(panel, u"imgBut(0)"_s, QString(), 0);
        button0->setToolTip(u"built in"_s);
        button1 = control<ImageButton>(panel, u"imgBut(1)"_s, QString(), 1);
        list2 = control<QListWidget>(panel, u"lstData(2)"_s, QString(), 2);
        calendar = new QCalendarWidget(panel);

        columns.setHorizontalHeaderLabels({u"Číslo"_s, u"Medium"_s, u"Bez klíče"_s});
        columns.setHeaderData(0, Qt::Horizontal, 22, LanguageKey::ColumnKeyRole);
        columns.setHeaderData(1, Qt::Horizontal, 23, LanguageKey::ColumnKeyRole);
        view = new QTreeView(panel);
        view->setModel(&columns);
        // Every direct child widget, including the calendar and the view, goes into the layout.
        for (QWidget* widget : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            layout->addWidget(widget);
        window.setCentralWidget(panel);

        QToolBar* toolBar = window.addToolBar(u"tlbMain"_s);
        // relabelsEveryKind shows tags 0110, 0111 and 0112 giving tooltips from keys 1101, 1112
        // and 1123.
        const QStringList tags{u"0110"_s, u"0111"_s, u"0112"_s};
        const QStringList tips{u"Zavřít"_s, u"Náhled před tiskem"_s, u"Tisk"_s};
        for (qsizetype i = 0; i < tags.size(); ++i) {
            QAction* tool = toolBar->addAction(QString());
            tool->setToolTip(tips[i]);
            tool->setProperty(LanguageKey::TagProperty, tags[i]);
            tools.append(tool);
        }

        // Parented to the window, yet applyLanguage leaves its title alone.
        dialog = new QDialog(&window);
        dialog->setWindowTitle(u"Klienti"_s);
        dialog->setProperty(LanguageKey::TagProperty, u"0104"_s);
    }

    static QAction* menuEntry(QMenu* menu, const QString& text, int key)
    {
        QAction* action = menu->addAction(text);
        action->setProperty(LanguageKey::HelpContextProperty, key);
        return action;
    }

    template <typename T>
    static T* control(QWidget* parent, const QString& name, const QString& tag, int index = -1)
    {
        auto* widget = new T(parent);
        widget->setObjectName(name);
        widget->setProperty(LanguageKey::TagProperty, tag);
        // A negative index means not an array member, so no IndexProperty is set.
        if (index >= 0)
            widget->setProperty(LanguageKey::IndexProperty, index);
        return widget;
    }

    // What a separator looks like: the same pixels as one made without any text.
    static bool separatorShowsNoText(QMenu* menu)
    {
        // Reference menu with one entry then a separator, so its separator is also the second
        // action.
        QMenu plain;
        plain.addAction(u"x"_s);
        plain.addSeparator();
        QAction* first = menu->actions().value(0);
        QAction* second = menu->actions().value(1);
        // QList::value gives null past the end, so a menu with fewer than two actions, or no
        // separator second, fails at once.
        if (!first || !second || !second->isSeparator())
            return false;
        const auto separatorImage = [](QMenu& shown, QAction* separator) {
            shown.adjustSize();
            const QRect line = shown.actionGeometry(separator);
            return shown.grab(line).toImage();
        };
        // Both menus get the same fixed width so the two separator rectangles are the same size
        // and the grabbed pixels can match.
        plain.setFixedWidth(menu->sizeHint().width());
        menu->setFixedWidth(menu->sizeHint().width());
        return separatorImage(*menu, second) == separatorImage(plain, plain.actions().at(1));
    }

    QString header(int column) const
    {
        return columns.headerData(column, Qt::Horizontal).toString();
    }

    // Collects the texts of the calendar's own actions and its inner view's header captions, to
    // compare before and after relabelling.
    QStringList calendarTexts() const
    {
        QStringList texts;
        for (const QAction* action : calendar->findChildren<QAction*>())
            texts.append(action->text());
        for (int column = 0;
             column < calendar->findChild<QAbstractItemView*>()->model()->columnCount(); ++column) {
            texts.append(calendar->findChild<QAbstractItemView*>()
                             ->model()
                             ->headerData(column, Qt::Horizontal)
                             .toString());
        }
        return texts;
    }
};

} // namespace

class RelabelTest final : public QObject
{
    Q_OBJECT

private slots:
    void relabelsEveryKind();
    void missingKeysEmptyTexts();
    void separatorsFollowKeyOne();
    void captionsWithoutAFieldShowNoMarkers();
};

void RelabelTest::relabelsEveryKind()
{
    Window w;
    // 0000 is looked up by the menu entry and the header column that have no number of their own.
    const LanguageFile texts = language(
        QStringList{u"0000 no number"_s, u"0001 -"_s, u"0002 Title"_s, u"0003 &Add..."_s,
                    u"0021 About..."_s, u"0022 Number"_s, u"0023 Medium"_s, u"0042 Main"_s,
                    u"0043 &Name:"_s, u"0431 label tip"_s, u"0054 &Yes"_s, u"0066 Confirm"_s,
                    u"0104 Clients"_s, u"1101 Close"_s, u"1112 Preview"_s, u"1123 Print"_s}
            .join(u"\r\n"_s));
    applyLanguage(&w.window, texts);

    QCOMPARE(w.window.windowTitle(), u"Main"_s);
    QCOMPARE(w.titleMenu->title(), u"Title"_s);
    QCOMPARE(w.add->text(), u"&Add..."_s);
    QCOMPARE(w.about->text(), u"About..."_s);
    QVERIFY(w.separator->isSeparator());
    QCOMPARE(w.unnumbered->text(), u"no number"_s); // help-context number 0
    QCOMPARE(w.name->text(), u"&Name:"_s);
    QCOMPARE(w.name->toolTip(), QString()); // labels take no tooltip
    QCOMPARE(w.total->text(), u"0"_s);
    // Tag 66 matches key 0066, so leading zeros in a tag do not matter.
    QCOMPARE(w.save->text(), u"Confirm"_s);
    QCOMPARE(w.subtitles->text(), u"&Yes"_s);
    QCOMPARE(w.subtitles->toolTip(), u"built in"_s); // no array member, no tooltip key
    QCOMPARE(w.field->text(), u"Data"_s);            // a field's content is data
    QCOMPARE(w.field->toolTip(), QString());
    QCOMPARE(w.button0->toolTip(), u"built in"_s); // index 0 gives key 0
    QCOMPARE(w.button1->toolTip(), u"-"_s);        // index 1 alone: the separators' key
    QCOMPARE(w.list2->toolTip(), u"Title"_s);
    QCOMPARE(w.header(0), u"Number"_s);
    QCOMPARE(w.header(1), u"Medium"_s);
    QCOMPARE(w.header(2), u"no number"_s); // a column without a key is looked up under 0
    QCOMPARE(w.tools[0]->toolTip(), u"Close"_s);
    QCOMPARE(w.tools[1]->toolTip(), u"Preview"_s);
    QCOMPARE(w.tools[2]->toolTip(), u"Print"_s);
    QCOMPARE(w.dialog->windowTitle(), u"Klienti"_s); // re-labels itself when it loads
}

void RelabelTest::missingKeysEmptyTexts()
{
    Window w;
    const QStringList calendarTexts = w.calendarTexts();
    // Only key 0042 exists; every other keyed text comes out empty rather than keeping its
    // built-in text.
    applyLanguage(&w.window, language(u"0042 Hlavní okno\r\n"_s));

    QCOMPARE(w.window.windowTitle(), u"Hlavní okno"_s);
    QCOMPARE(w.titleMenu->title(), QString());
    QCOMPARE(w.add->text(), QString());
    QCOMPARE(w.about->text(), QString());
    QCOMPARE(w.name->text(), QString());
    QCOMPARE(w.total->text(), u"0"_s); // no tag, keeps its text
    QCOMPARE(w.save->text(), QString());
    QCOMPARE(w.subtitles->text(), QString());
    QCOMPARE(w.button1->toolTip(), QString());
    QCOMPARE(w.list2->toolTip(), QString());
    for (int column = 0; column < 3; ++column)
        QCOMPARE(w.header(column), QString());
    for (QAction* tool : std::as_const(w.tools))
        QCOMPARE(tool->toolTip(), QString());
    // A field and an index-0 member keep what they had, as in relabelsEveryKind.
    QCOMPARE(w.field->text(), u"Data"_s);
    QCOMPARE(w.button0->toolTip(), u"built in"_s);
    // The parts of composite controls are not controls of the window.
    QCOMPARE(w.calendarTexts(), calendarTexts);
}

void RelabelTest::separatorsFollowKeyOne()
{
    Window w;
    // With key 1 holding x, the separator becomes a plain entry showing x, and no entry of the
    // menu stays a separator.
    applyLanguage(&w.window, language(u"0001 x"_s));
    QVERIFY(!w.separator->isSeparator());
    QCOMPARE(w.separator->text(), u"x"_s);
    for (QAction* action : w.titleMenu->actions())
        QVERIFY(!action->isSeparator());

    // Key 1 back at -, and key 3 set to - as well.
    applyLanguage(&w.window, language(u"0001 -\r\n0003 -"_s));
    QVERIFY(w.separator->isSeparator());
    QVERIFY(w.add->isSeparator()); // an entry whose caption is "-" is a separator
    // A separator keeps no text, or the style would draw the "-" at the line's left.
    QCOMPARE(w.separator->text(), QString());
    QCOMPARE(w.add->text(), QString());
    // Comparing pixels with a menu whose separator never had text checks that nothing is drawn
    // beside the line.
    QVERIFY(w.separatorShowsNoText(w.titleMenu));
}

void RelabelTest::captionsWithoutAFieldShowNoMarkers()
{
    Window w;
    // A label with no buddy, one set to plain text, and a hidden one named as a message, each with
    // its own tag.
    auto* buddyless = Window::control<QLabel>(w.window.centralWidget(), u"lblLab(2)"_s, u"44"_s);
    auto* plain = Window::control<QLabel>(w.window.centralWidget(), u"lblLab(3)"_s, u"45"_s);
    plain->setTextFormat(Qt::PlainText);
    auto* message = Window::control<QLabel>(w.window.centralWidget(), u"lblMGS(0)"_s, u"72"_s);
    message->hide();
    applyLanguage(&w.window, language(u"0043 &Name:\r\n0044 A&lbum && more:\r\n"
                                      u"0045 &Plain\r\n0072 Tom & Jerry"_s));

    QCOMPARE(w.name->text(), u"&Name:"_s); // leads to its field by its access key
    // Without a buddy the & marker is dropped and && becomes a single &.
    QCOMPARE(buddyless->text(), u"Album & more:"_s);
    QCOMPARE(plain->text(), u"&Plain"_s);        // plain text shows "&" as it is
    QCOMPARE(message->text(), u"Tom & Jerry"_s); // a message text is read, not shown
}

QTEST_MAIN(RelabelTest)
#include "tst_relabel.moc"
