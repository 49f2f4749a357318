#pragma once

#include <QString>
#include <memory>

class QHeaderView;
class QMainWindow;
class QSettings;
class QWidget;

// Where the user left the windows: the main window's size, place and docks, the title
// list's column widths and order, the client book's size and column widths, and the folder
// of the last export. Kept per user; a portable program keeps it in an INI file of its own
// folder instead, so it travels with the program. Each save writes at once.
class LayoutSettings final
{
public:
    // The file in the given folder when it is not empty; otherwise the user's own
    // settings (Tavrino/layout.ini in the user's configuration folder).
    explicit LayoutSettings(const QString& portableFolder = QString());
    ~LayoutSettings();
    LayoutSettings(const LayoutSettings&) = delete;
    LayoutSettings& operator=(const LayoutSettings&) = delete;

    static QString portableFileName() { return QStringLiteral("layout.ini"); }
    // The file the settings live in.
    QString fileName() const;

    void saveMainWindow(const QMainWindow& window);
    // False, leaving the window as it is, when nothing was saved or it cannot be used.
    bool restoreMainWindow(QMainWindow& window) const;

    void saveTitleColumns(const QHeaderView& header);
    // Restores only onto a header with the same number of columns as the one saved.
    bool restoreTitleColumns(QHeaderView& header) const;

    void saveClientBook(const QWidget& window, const QHeaderView& header);
    bool restoreClientBook(QWidget& window, QHeaderView& header) const;

    QString lastExportFolder() const;
    void setLastExportFolder(const QString& folder);

    // Forgets everything saved; the windows start with their built-in layout again.
    void reset();

private:
    void saveHeader(const QString& group, const QHeaderView& header);
    bool restoreHeader(const QString& group, QHeaderView& header) const;

    std::unique_ptr<QSettings> m_settings;
};
