#pragma once

#include "services/platform_services.h"

class Texts;

// The desktop as Qt offers it: message boxes, the beep, the override cursor, the file
// dialog, the desktop's URL handlers, detached processes and the default printer.
class QtPlatformServices final : public PlatformServices
{
public:
    // The printer errors and Qt's file dialogs speak the language of texts, which must
    // outlive the services; without it, the built-in texts.
    QtPlatformServices();
    explicit QtPlatformServices(const Texts& texts);
    ~QtPlatformServices() override;
    QtPlatformServices(const QtPlatformServices&) = delete;
    QtPlatformServices& operator=(const QtPlatformServices&) = delete;

    MessageAnswer message(QWidget* parent, const QString& text, MessageButtons buttons,
                          MessageIcon icon, const QString& title = QString()) override;
    MessageAnswer askYesNoCancel(QWidget* parent, const QString& text,
                                 const QString& cancelText) override;
    void beep() override;
    // Nests: each setBusy(true) is undone by one setBusy(false); extra calls to clear it
    // are ignored.
    void setBusy(bool busy) override;
    std::optional<QString> saveFileName(QWidget* parent, const SaveFileRequest& request,
                                        int* chosenFilter = nullptr) override;
    std::optional<QString> openFileName(QWidget* parent, const OpenFileRequest& request) override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool print(QTextDocument& document, QString* error) override;
    void printPreview(QWidget* parent, QTextDocument& document) override;
    std::unique_ptr<Progress> progress(QWidget* parent, const QString& label,
                                       const QString& cancelText) override;
    PrintOutcome printPages(const PagePainter& paint) override;
    void printPreviewPages(QWidget* parent, const PagePainter& paint) override;

    // The text as the box shows it: CR LF and lone CR become line breaks.
    static QString messageText(const QString& text);
    static QString messageTitle(const QString& title);

private:
    const Texts& m_texts;
    int m_busyDepth = 0;
};
