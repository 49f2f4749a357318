/*
 * Checks that LayoutSettings carries window and column layout from one run of the program to the
 * next through a layout.ini file in the folder it is given. Each test saves from one set of
 * widgets and one settings object inside an inner scope. It then restores into new widgets with a
 * new settings object, so only the file can carry the state across. Restores report success as a
 * bool. When the saved data is missing, reset, damaged or meant for another column count, they
 * leave the widgets untouched. A default-constructed object uses the per-user INI location.
 */
#include "services/layout_settings.h"

#include <QDialog>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A main window like the catalogue's: a title list in the middle, a panel docked right.
class MainWindowShape final
{
public:
    // The model has no rows but the given number of columns, so the header has that many sections
    // to size and move. The object names matter because QMainWindow saves and restores docks by
    // object name. Showing the window and waiting for it to be exposed gives it a real geometry
    // before anything is saved.
    explicit MainWindowShape(int columns = 22) : model(0, columns)
    {
        window.setObjectName(u"frmMedia"_s);
        list = new QTreeView(&window);
        list->setModel(&model);
        window.setCentralWidget(list);
        dock = new QDockWidget(&window);
        dock->setObjectName(u"picRight"_s);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QMainWindow window;
    QStandardItemModel model;
    QTreeView* list = nullptr;
    QDockWidget* dock = nullptr;
};

// Sizes are collected by logical index, so moving a section changes the visual order but not this
// list.
QList<int> widths(const QHeaderView* header)
{
    QList<int> sizes;
    for (int i = 0; i < header->count(); ++i)
        sizes.append(header->sectionSize(i));
    return sizes;
}

} // namespace

class LayoutSettingsTest final : public QObject
{
    Q_OBJECT

private slots:
    // What one run of the program leaves, the next run finds: new windows, new settings
    // objects, the same file.
    void layoutSurvivesARestart()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QList<int> savedWidths;
        {
            MainWindowShape first;
            first.window.resize(1000, 700);
            first.window.move(40, 30);
            first.dock->setFloating(true);
            QHeaderView* header = first.list->header();
            // Section 3 is widened and then moved to the front; after the restart, logicalIndex(0)
            // must again be 3, which checks the order as well as the widths.
            header->resizeSection(3, 321);
            header->moveSection(3, 0);
            savedWidths = widths(header);

            // The object is left behind with the scope, so the restore below can only see what
            // reached the file.
            LayoutSettings settings(folder.path());
            settings.saveMainWindow(first.window);
            settings.saveTitleColumns(*header);
            settings.setLastExportFolder(u"/home/user/exports"_s);
        }
        QVERIFY(QFileInfo::exists(folder.filePath(u"layout.ini"_s)));

        MainWindowShape second;
        const LayoutSettings settings(folder.path());
        QVERIFY(settings.restoreMainWindow(second.window));
        QVERIFY(settings.restoreTitleColumns(*second.list->header()));
        // Floating comes back from the saved main-window state; nothing sets it on the second
        // window.
        QCOMPARE(second.window.size(), QSize(1000, 700));
        QVERIFY(second.dock->isFloating());
        QCOMPARE(widths(second.list->header()), savedWidths);
        QCOMPARE(second.list->header()->logicalIndex(0), 3);
        QCOMPARE(settings.lastExportFolder(), u"/home/user/exports"_s);
    }

    void clientBookKeepsItsSizeAndColumns()
    {
        QTemporaryDir folder;
        QList<int> savedWidths;
        {
            QDialog book;
            QTreeView list(&book);
            QStandardItemModel model(0, 8);
            list.setModel(&model);
            book.resize(700, 500);
            list.header()->resizeSection(1, 250);
            savedWidths = widths(list.header());
            // Dialog size and column widths are saved in one call and restored together below.
            LayoutSettings(folder.path()).saveClientBook(book, *list.header());
        }
        QDialog book;
        QTreeView list(&book);
        QStandardItemModel model(0, 8);
        list.setModel(&model);
        QVERIFY(LayoutSettings(folder.path()).restoreClientBook(book, *list.header()));
        QCOMPARE(book.size(), QSize(700, 500));
        QCOMPARE(widths(list.header()), savedWidths);
    }

    // Columns saved for another list would land on the wrong ones: they are left alone.
    void columnsOfAnotherCountAreNotRestored()
    {
        QTemporaryDir folder;
        {
            MainWindowShape first(22);
            first.list->header()->resizeSection(0, 400);
            LayoutSettings(folder.path()).saveTitleColumns(*first.list->header());
        }
        MainWindowShape other(8);
        const QList<int> before = widths(other.list->header());
        // 22 saved columns against an 8-column header: the restore returns false and every width
        // stays as the header had it.
        QVERIFY(!LayoutSettings(folder.path()).restoreTitleColumns(*other.list->header()));
        QCOMPARE(widths(other.list->header()), before);
    }

    void resetForgetsEverything()
    {
        QTemporaryDir folder;
        {
            MainWindowShape first;
            LayoutSettings settings(folder.path());
            settings.saveMainWindow(first.window);
            settings.saveTitleColumns(*first.list->header());
            settings.setLastExportFolder(u"/tmp"_s);
            // Reset, called after saving in the same run, must leave nothing that a later object
            // can restore.
            settings.reset();
        }
        MainWindowShape second;
        const LayoutSettings settings(folder.path());
        QVERIFY(!settings.restoreMainWindow(second.window));
        QVERIFY(!settings.restoreTitleColumns(*second.list->header()));
        QVERIFY(settings.lastExportFolder().isEmpty());
        // The window keeps the size MainWindowShape gave it, so the failed restore changed
        // nothing.
        QCOMPARE(second.window.size(), QSize(900, 600));
    }

    void damagedFileRestoresNothing()
    {
        QTemporaryDir folder;
        {
            QSettings raw(folder.filePath(u"layout.ini"_s), QSettings::IniFormat);
            raw.setValue(u"mainWindow/geometry"_s, QByteArray("not a geometry"));
            // The column count matches the 22-column header, so only the unreadable geometry and
            // header values can make the restores fail.
            raw.setValue(u"titleList/columns"_s, 22);
            raw.setValue(u"titleList/header"_s, QByteArray("\x01\x02\x03", 3));
        }
        MainWindowShape shape;
        const LayoutSettings settings(folder.path());
        QVERIFY(!settings.restoreMainWindow(shape.window));
        QVERIFY(!settings.restoreTitleColumns(*shape.list->header()));
        QCOMPARE(shape.window.size(), QSize(900, 600));
    }

    // Without a portable folder the settings are the user's own.
    void installedProgramKeepsThemPerUser()
    {
        QTemporaryDir home;
        // Points the user-scope INI location for this process at the temporary folder; the
        // default-constructed settings then put layout.ini in a program-named subfolder there.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
        const LayoutSettings settings;
        QCOMPARE(settings.fileName(), home.filePath(u"Tavrino/layout.ini"_s));
    }
};

QTEST_MAIN(LayoutSettingsTest)
#include "tst_layout_settings.moc"
