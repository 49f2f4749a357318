#pragma once

#include "lang/message_texts.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class PlatformServices;
class Texts;
class QToolBar;
class QUrl;
class ReportView;

// frmPrint: shows the print page with its stylesheet below a toolbar of three picture
// buttons (close, print preview, print). Made anew for every print command, re-labelled
// from the language file when it is made, and shown modal and maximised. The page shows at
// once whatever its length (ReportView); printing and the print preview lay it out page by
// page with a progress window that can stop them. Only web links open, on the desktop.
class PrintPreviewWindow final : public QDialog
{
    Q_OBJECT

public:
    PrintPreviewWindow(PlatformServices& services, Texts& texts, QWidget* parent = nullptr);

    // Loads the page file and shows it; its relative stylesheet link is resolved against
    // the page's own folder. A file that cannot be read shows an empty page.
    void navigate(const QString& path);
    // Shows a page already in memory as if it were read from a file in pageFolder (where
    // its stylesheet lies): the print flow has just written it there.
    void showPage(const QString& page, const QString& pageFolder);

    // What a toolbar button does, by its key: "exit", "printpreview", "print" or "pdf" (the
    // report saved as a PDF file). Any other key does nothing.
    void buttonClick(const QString& key);

    // The stylesheet the program ships for its report pages (dist/print/styles_tab.css,
    // compiled in), for a print folder that has none.
    static QByteArray shippedStyleSheet();

    ReportView* view() const { return m_view; }
    QToolBar* toolBar() const { return m_toolBar; }

private:
    void print();
    void savePdf();
    void openLink(const QUrl& url);

    PlatformServices& m_services;
    Texts& m_texts;
    QToolBar* m_toolBar = nullptr;
    ReportView* m_view = nullptr;
    QString m_pdfFolder; // where the last PDF went, for the next one
};
