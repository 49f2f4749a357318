#include "support/fake_platform_services.h"

#include <QPrinter>
#include <QTextDocument>

MessageAnswer FakePlatformServices::message(QWidget* parent, const QString& text,
                                            MessageButtons buttons, MessageIcon icon,
                                            const QString& title)
{
    Q_UNUSED(parent);
    messages.append({text, buttons, icon, title.isNull() ? QStringLiteral("Tavrino") : title});
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answers.isEmpty() ? MessageAnswer::Yes : answers.dequeue();
}

void FakePlatformServices::setBusy(bool busy)
{
    ++busyCalls;
    if (busy)
        ++busyDepth;
    else if (busyDepth > 0)
        --busyDepth;
}

std::optional<QString> FakePlatformServices::saveFileName(QWidget* parent,
                                                          const SaveFileRequest& request,
                                                          int* chosenFilter)
{
    Q_UNUSED(parent);
    saveRequests.append(request);
    const int filter =
        saveFilterChoices.isEmpty() ? request.selectedFilter : saveFilterChoices.dequeue();
    if (chosenFilter)
        *chosenFilter = filter;
    return saveFileNames.isEmpty() ? std::nullopt : saveFileNames.dequeue();
}

std::optional<QString> FakePlatformServices::openFileName(QWidget* parent,
                                                          const OpenFileRequest& request)
{
    Q_UNUSED(parent);
    openRequests.append(request);
    return openFileNames.isEmpty() ? std::nullopt : openFileNames.dequeue();
}

bool FakePlatformServices::openUrl(const QUrl& url)
{
    openedUrls.append(url);
    return openUrlResult;
}

bool FakePlatformServices::startProgram(const QString& program, const QStringList& arguments)
{
    startedPrograms.append(QStringList{program} + arguments);
    return startProgramResult;
}

bool FakePlatformServices::print(QTextDocument& document, QString* error)
{
    ++printed;
    if (printToPdf.isEmpty())
        return true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("Could not write %1").arg(printToPdf);
        return false;
    }
    return true;
}

void FakePlatformServices::printPreview(QWidget* parent, QTextDocument& document)
{
    Q_UNUSED(parent);
    Q_UNUSED(document);
    ++previews;
}
