/*
 * Implements the platform services for tests: each call appends its arguments to a public list or
 * bumps a counter, and answers from a queue the test filled beforehand, with a fixed default once
 * the queue is empty. Progress windows are FakeProgress objects holding a reference back to the
 * services object, where they count open windows and steps, so the services object must outlive
 * every progress it hands out. Printing paints through QPrinter into a real PDF, so a test can
 * read what came out.
 */
#include "support/fake_platform_services.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

class FakeProgress final : public Progress
{
public:
    explicit FakeProgress(FakePlatformServices& services) : m_services(services)
    {
        // progressOpen rises here and falls in the destructor, so it counts the progress objects
        // still alive.
        ++m_services.progressOpen;
    }
    ~FakeProgress() override { --m_services.progressOpen; }
    FakeProgress(const FakeProgress&) = delete;
    FakeProgress& operator=(const FakeProgress&) = delete;

    void setLabel(const QString& text) override { m_services.progressLabels.append(text); }
    void setValue(int value, int maximum) override
    {
        Q_UNUSED(value);
        Q_UNUSED(maximum);
        // Steps are counted across all progress windows: with cancelProgressAfter 3, a first
        // window reporting 2 steps and a second reporting 1 leaves the second one cancelled.
        // Resetting the limit to -1 makes the cancel happen once.
        ++m_services.progressSteps;
        if (m_services.cancelProgressAfter >= 0 &&
            m_services.progressSteps >= m_services.cancelProgressAfter) {
            m_cancelled = true;
            m_services.cancelProgressAfter = -1;
        }
    }
    bool wasCancelled() const override { return m_cancelled; }

private:
    FakePlatformServices& m_services;
    bool m_cancelled = false;
};

} // namespace

MessageAnswer FakePlatformServices::message(QWidget* parent, const QString& text,
                                            MessageButtons buttons, MessageIcon icon,
                                            const QString& title)
{
    Q_UNUSED(parent);
    // isNull, not isEmpty: a title given as an empty string stays empty; only an omitted title
    // gets the default.
    messages.append(
        {text, buttons, icon, title.isNull() ? QStringLiteral("Tavrino") : title, QString()});
    // An OK-only box never consumes a queued answer, so queued answers line up with the questions
    // that offer a choice.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answers.isEmpty() ? MessageAnswer::Yes : answers.dequeue();
}

MessageAnswer FakePlatformServices::askYesNoCancel(QWidget* parent, const QString& text,
                                                   const QString& cancelText)
{
    Q_UNUSED(parent);
    messages.append({text, MessageButtons::YesNoCancel, MessageIcon::None,
                     QStringLiteral("Tavrino"), cancelText});
    return answers.isEmpty() ? MessageAnswer::Yes : answers.dequeue();
}

void FakePlatformServices::setBusy(bool busy)
{
    ++busyCalls;
    // busyDepth stops at zero on an unpaired setBusy(false); busyCalls counts calls in both
    // directions.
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
    // The filter and file-name queues are each read once per call, independently, so a filter
    // queued for a cancelled dialog is still used up.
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
    // With no target file nothing is painted; the call only counts and succeeds.
    if (printToPdf.isEmpty())
        return true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    document.print(&printer);
    // A target in a folder that does not exist leaves the printer in its error state, which is
    // reported as a failed print.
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

std::unique_ptr<Progress> FakePlatformServices::progress(QWidget* parent, const QString& label,
                                                         const QString& cancelText)
{
    Q_UNUSED(parent);
    progressLabels.append(label);
    progressCancelTexts.append(cancelText);
    return std::make_unique<FakeProgress>(*this);
}

PrintOutcome FakePlatformServices::printPages(const PagePainter& paint)
{
    ++printed;
    // A preset failure returns before any painting, yet the outcome is still recorded.
    if (printFailure) {
        printOutcomes.append(*printFailure);
        return *printFailure;
    }
    // The scratch directory is removed when it goes out of scope at return, so a scratch path in
    // the outcome names a file that is gone afterwards.
    QTemporaryDir scratch;
    const QString file =
        printToPdf.isEmpty() ? scratch.filePath(QStringLiteral("job.pdf")) : printToPdf;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // A printer whose page is the PDF export's, A4 with no margins of its own: the two then
    // give the same pages.
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    PrintOutcome outcome{PrintStatus::Printed, file, {}};
    // paint returning false means the job stopped early; removing the partial file means a stopped
    // job leaves nothing behind.
    if (!paint(printer)) {
        QFile::remove(file);
        outcome.status = PrintStatus::Cancelled;
    } else if (printer.printerState() == QPrinter::Error || !QFile::exists(file)) {
        outcome.status = PrintStatus::Failed;
    }
    printOutcomes.append(outcome);
    return outcome;
}

void FakePlatformServices::printPreviewPages(QWidget* parent, const PagePainter& paint)
{
    Q_UNUSED(parent);
    ++previews;
    QTemporaryDir scratch;
    // With previewPaints 3, paintings 0 and 1 overwrite the scratch file and painting 2 goes to
    // previewToPdf when that is set; with 0, nothing is painted but the preview is still counted.
    for (int painting = 0; painting < previewPaints; ++painting) {
        const bool last = painting == previewPaints - 1;
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(last && !previewToPdf.isEmpty()
                                      ? previewToPdf
                                      : scratch.filePath(QStringLiteral("preview.pdf")));
        previewPaintsFinished.append(paint(printer));
    }
}
