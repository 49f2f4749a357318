#pragma once

#include "services/platform_services.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

// Answers the windows' questions from queues and records every call, so a test can say
// "the next question is answered No" and then check what was asked.
class FakePlatformServices final : public PlatformServices
{
public:
    struct Message
    {
        QString text;
        MessageButtons buttons;
        MessageIcon icon;
        QString title;      // the title shown: "Tavrino" when the caller gave none
        QString cancelText; // the third button's text, for a question with one
    };

    // Answers for questions with Yes/No (and Cancel), in order; Yes when the queue is empty.
    QQueue<MessageAnswer> answers;
    // Answers for file-save dialogs; nothing (cancel) when the queue is empty.
    QQueue<std::optional<QString>> saveFileNames;
    // The filter chosen with each file name above, an index into the request's filters;
    // the request's selected filter when the queue is empty.
    QQueue<int> saveFilterChoices;
    // Answers for open-file dialogs; nothing (cancel) when the queue is empty.
    QQueue<std::optional<QString>> openFileNames;
    // Where print() writes its PDF; empty: print() only records.
    QString printToPdf;
    bool openUrlResult = true;
    bool startProgramResult = true;

    QList<Message> messages;
    int beeps = 0;
    int busyDepth = 0;
    int busyCalls = 0;
    QList<SaveFileRequest> saveRequests;
    QList<OpenFileRequest> openRequests;
    QList<QUrl> openedUrls;
    QList<QStringList> startedPrograms; // program first, then its arguments
    int printed = 0;
    int previews = 0;

    // Progress windows: every label they showed and every step reported, across all of them.
    // After cancelProgressAfter steps (counted over all of them) the user cancels the window
    // then open, once; -1: never.
    int cancelProgressAfter = -1;
    QStringList progressLabels;
    QStringList progressCancelTexts;
    int progressSteps = 0;
    int progressOpen = 0; // progress windows not closed yet
    // What printPages() answers without painting, as a printer that fails would.
    std::optional<PrintOutcome> printFailure;
    // What printPages() reported.
    QList<PrintOutcome> printOutcomes;
    // How often a preview paints its pages, as a preview does again for page setup or for
    // printing from it; whether each painting went to its end. The last painting goes to
    // previewToPdf when that is set.
    int previewPaints = 1;
    QString previewToPdf;
    QList<bool> previewPaintsFinished;

    MessageAnswer message(QWidget* parent, const QString& text, MessageButtons buttons,
                          MessageIcon icon, const QString& title = QString()) override;
    MessageAnswer askYesNoCancel(QWidget* parent, const QString& text,
                                 const QString& cancelText) override;
    void beep() override { ++beeps; }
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
    // Paints into printToPdf (into a scratch file when it is empty); a job stopped early
    // leaves no file.
    PrintOutcome printPages(const PagePainter& paint) override;
    // Paints into a scratch PDF (or previewToPdf), previewPaints times.
    void printPreviewPages(QWidget* parent, const PagePainter& paint) override;
};
