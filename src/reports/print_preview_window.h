#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class PlatformServices;
class ProgramFolder;
class QTextBrowser;
class QToolBar;

// frmPrint: shows the print page with its stylesheet below a toolbar of three picture
// buttons (close, print preview, print). Made anew for every print command, re-labelled
// from the language file when it is made, and shown modal and maximised.
class PrintPreviewWindow final : public QDialog
{
    Q_OBJECT

public:
    PrintPreviewWindow(const ProgramFolder& folder, PlatformServices& services,
                       QWidget* parent = nullptr);

    // Loads the page file and shows it; its relative stylesheet link is resolved against
    // the page's own folder.
    void navigate(const QString& path);

    // What a toolbar button does, by its key: "exit", "printpreview" or "print". Any other
    // key does nothing.
    void buttonClick(const QString& key);

    // The stylesheet the program ships for its report pages (dist/print/styles_tab.css,
    // compiled in), for a print folder that has none.
    static QByteArray shippedStyleSheet();

    QTextBrowser* browser() const { return m_browser; }
    QToolBar* toolBar() const { return m_toolBar; }

private:
    PlatformServices& m_services;
    QToolBar* m_toolBar = nullptr;
    QTextBrowser* m_browser = nullptr;
};
