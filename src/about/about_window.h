#pragma once

#include "store/program_folder.h"

#include <QDialog>

class FaceButton;
class PlatformServices;
class Texts;
class QLabel;
class QTextEdit;

// The about box "frmAbout": a title band, four pages in one area (Program, Author, System,
// Licence) and a bar of five image buttons below them, the last of which closes the box.
// Every opening builds it anew, reads the facts of the computer and licence.txt again and
// re-labels it from the language file.
//
// The Author page's labels form the array Label2: row r has its caption in Label2(2r) and
// its value in Label2(2r + 1); the mail value Label2(17), the web value Label2(19), the
// Skype caption Label2(20) and the ICQ caption Label2(22) are links.
class AboutWindow final : public QDialog
{
    Q_OBJECT

public:
    enum Page
    {
        ProgramPage = 0,
        AuthorPage = 1,
        SystemPage = 2,
        LicencePage = 3
    };

    AboutWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                QWidget* parent = nullptr);
    ~AboutWindow() override;

    // Hides every page, then shows the one asked for.
    void showPage(int page);
    // The page shown now.
    int currentPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleBand();
    void buildProgramPage();
    void buildAuthorPage();
    void buildSystemPage();
    void buildLicencePage();
    void buildBottomBar();

    void loadProgram();
    void loadSystem();
    void loadLicence();

    void buttonClicked(int index);
    void openLink(const QString& address);

    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    QList<QWidget*> m_pages;
    QWidget* m_bottomBar = nullptr;
    QLabel* m_version = nullptr;
    QTextEdit* m_licence = nullptr;
};
