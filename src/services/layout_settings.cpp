/*
 * Stores window geometry, the main window's dock and toolbar state, header column layouts and the
 * last export folder in one INI-format QSettings. With an empty portable folder that file sits in
 * the user's settings location; otherwise it is a file inside the given folder. The save methods
 * sync at once so the file stays current. The restore methods return whether anything was applied,
 * so the caller can keep its own defaults otherwise.
 */
#include "services/layout_settings.h"

#include <QDir>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// Bump when a saved state no longer fits the windows: an old one is then ignored.
constexpr int StateVersion = 1;

// Keys that contain a slash fall into INI sections named by the part before it.
const QString MainGeometry = u"mainWindow/geometry"_s;
const QString MainState = u"mainWindow/state"_s;
const QString TitleColumns = u"titleList"_s;
const QString ClientGeometry = u"clientBook/geometry"_s;
const QString ClientColumns = u"clientBook"_s;
const QString ExportFolder = u"export/lastFolder"_s;

} // namespace

LayoutSettings::LayoutSettings(const QString& portableFolder)
{
    if (portableFolder.isEmpty()) {
        m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 u"Tavrino"_s, u"layout"_s);
    } else {
        m_settings = std::make_unique<QSettings>(QDir(portableFolder).filePath(portableFileName()),
                                                 QSettings::IniFormat);
    }
}

LayoutSettings::~LayoutSettings() = default;

QString LayoutSettings::fileName() const
{
    return m_settings->fileName();
}

void LayoutSettings::saveMainWindow(const QMainWindow& window)
{
    m_settings->setValue(MainGeometry, window.saveGeometry());
    m_settings->setValue(MainState, window.saveState(StateVersion));
    m_settings->sync();
}

bool LayoutSettings::restoreMainWindow(QMainWindow& window) const
{
    const QByteArray geometry = m_settings->value(MainGeometry).toByteArray();
    // When the geometry is missing or rejected, nothing is restored, not even the state, and the
    // caller is told so.
    if (geometry.isEmpty() || !window.restoreGeometry(geometry))
        return false;
    // The docks and toolbars may have changed since; their old state is then left aside.
    window.restoreState(m_settings->value(MainState).toByteArray(), StateVersion);
    // True once the geometry is applied, even when restoreState refuses a state saved with another
    // StateVersion.
    return true;
}

void LayoutSettings::saveHeader(const QString& group, const QHeaderView& header)
{
    // The column count is saved next to the state so that restoreHeader can check it against the
    // header. saveHeader does not sync; its callers do.
    m_settings->setValue(group + u"/columns"_s, header.count());
    m_settings->setValue(group + u"/header"_s, header.saveState());
}

bool LayoutSettings::restoreHeader(const QString& group, QHeaderView& header) const
{
    // A header of another width would put the saved widths on the wrong columns.
    bool ok = false;
    const int columns = m_settings->value(group + u"/columns"_s).toInt(&ok);
    // Example: 22 columns saved and 23 columns now gives false, and the header keeps its own
    // widths.
    if (!ok || columns != header.count())
        return false;
    const QByteArray state = m_settings->value(group + u"/header"_s).toByteArray();
    return !state.isEmpty() && header.restoreState(state);
}

void LayoutSettings::saveTitleColumns(const QHeaderView& header)
{
    saveHeader(TitleColumns, header);
    m_settings->sync();
}

bool LayoutSettings::restoreTitleColumns(QHeaderView& header) const
{
    return restoreHeader(TitleColumns, header);
}

void LayoutSettings::saveClientBook(const QWidget& window, const QHeaderView& header)
{
    m_settings->setValue(ClientGeometry, window.saveGeometry());
    saveHeader(ClientColumns, header);
    m_settings->sync();
}

bool LayoutSettings::restoreClientBook(QWidget& window, QHeaderView& header) const
{
    const QByteArray geometry = m_settings->value(ClientGeometry).toByteArray();
    const bool placed = !geometry.isEmpty() && window.restoreGeometry(geometry);
    const bool columns = restoreHeader(ClientColumns, header);
    // Placement and columns are restored independently, so either one alone is enough to report
    // success.
    return placed || columns;
}

QString LayoutSettings::lastExportFolder() const
{
    return m_settings->value(ExportFolder).toString();
}

void LayoutSettings::setLastExportFolder(const QString& folder)
{
    m_settings->setValue(ExportFolder, folder);
    m_settings->sync();
}

void LayoutSettings::reset()
{
    // clear() removes every key, including the last export folder, and sync writes the emptied
    // file.
    m_settings->clear();
    m_settings->sync();
}
