#include "report_windows/report_flows.h"

#include "lang/file_messages.h"
#include "lang/message_texts.h"
#include "lang/texts.h"
#include "report_windows/chunked_report.h"
#include "report_windows/print_preview_window.h"
#include "report_windows/report_printer.h"
#include "services/platform_services.h"
#include "store/code_page.h"
#include "store/file_result.h"
#include "store/program_folder.h"
#include "store/record_file.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Reports {
namespace {

constexpr QLatin1StringView StyleSheetName{"styles_tab.css"};

void showWriteFailure(QWidget* parent, PlatformServices& services, const MessageTexts& texts,
                      const FileResult& result)
{
    services.message(parent,
                     texts.text(TextKey::ReportNotSaved)
                         .arg(QDir::toNativeSeparators(result.path()),
                              FileMessages::reason(result.error(), texts)),
                     MessageButtons::Ok, MessageIcon::Error);
}

FileResult writePage(const QString& path, const QString& page)
{
    // Encoded as it is and the line end added to the bytes: a page of a full catalogue is
    // tens of megabytes, and a copy of it with the line end would be one more.
    QByteArray bytes = CodePage::encode(page);
    bytes.append("\r\n");
    return RecordFile::writeBytes(path, bytes);
}

// A report page links a stylesheet beside it; the program brings its own for a folder
// that has none, and leaves the user's copy alone.
void placeStyleSheet(const QString& pageFolder)
{
    const QString target = QDir(pageFolder).filePath(StyleSheetName);
    if (QFileInfo::exists(target))
        return;
    // Without it the page still shows, only plainer: not worth a message.
    RecordFile::writeBytes(target, PrintPreviewWindow::shippedStyleSheet());
}

} // namespace

QStringList exportFilters(const QString& allFilesName)
{
    return {
        allFilesName + u" (*.*) (*.*)"_s, u"ASP (.asp) (*.asp)"_s,
        u"CGI (.cgi) (*.cgi)"_s,          u"DHTML (.dhtml) (*.dhtml)"_s,
        u"HTML (.htm) (*.htm)"_s,         u"HTML 2 (.html) (*.html)"_s,
        u"Perl (.pl) (*.pl)"_s,           u"PHP (.php) (*.php)"_s,
        u"PHP3 (.php3) (*.php3)"_s,       u"PHP (.phtml) (*.phtml)"_s,
        u"SHTML (.shtml) (*.shtml)"_s,    u"XHTML (.xhtml) (*.xhtml)"_s,
    };
}

bool exportReport(QWidget* parent, PlatformServices& services, const QString& allFilesName,
                  const QString& page, const MessageTexts& texts, QString* lastFolder)
{
    SaveFileRequest request;
    request.filters = exportFilters(allFilesName);
    request.defaultSuffix = u"htm"_s;
    request.confirmOverwrite = true;
    request.hideReadOnly = true;
    if (lastFolder)
        request.directory = *lastFolder;
    const std::optional<QString> path = services.saveFileName(parent, request);
    if (!path || path->isEmpty())
        return false;

    const FileResult written = writePage(*path, page);
    if (!written) {
        showWriteFailure(parent, services, texts, written);
        return false;
    }
    placeStyleSheet(QFileInfo(*path).absolutePath());
    if (lastFolder)
        *lastFolder = QFileInfo(*path).absolutePath();
    return true;
}

std::optional<QString> askPdfPath(QWidget* parent, PlatformServices& services,
                                  const QString& lastFolder)
{
    SaveFileRequest request;
    request.filters = {u"PDF (.pdf) (*.pdf)"_s};
    request.defaultSuffix = u"pdf"_s;
    request.confirmOverwrite = true;
    request.hideReadOnly = true;
    request.directory = lastFolder;
    std::optional<QString> path = services.saveFileName(parent, request);
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

bool saveReportPdf(QWidget* parent, PlatformServices& services, ChunkedReport& report,
                   const QString& path, const MessageTexts& texts)
{
    std::optional<QByteArray> pdf;
    {
        const QString label = texts.text(TextKey::SavingPdfPage);
        const std::unique_ptr<Progress> progress =
            services.progress(parent, label.arg(1), texts.text(TextKey::CancelWork));
        pdf = ReportPrinting::pdfPages(report, progress.get(), label);
    }
    if (!pdf)
        return false;
    const FileResult written = RecordFile::writeBytes(path, *pdf);
    if (!written) {
        showWriteFailure(parent, services, texts, written);
        return false;
    }
    return true;
}

bool exportReportPdf(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
                     const MessageTexts& texts, const QString& page, QString* lastFolder)
{
    const std::optional<QString> path =
        askPdfPath(parent, services, lastFolder ? *lastFolder : QString());
    if (!path)
        return false;
    // The pages look as they print: the print folder's stylesheet, else the program's own.
    QString styleSheet = ChunkedReport::readStyleSheet(folder.printFolder());
    if (styleSheet.isEmpty())
        styleSheet = QString::fromUtf8(PrintPreviewWindow::shippedStyleSheet());
    ChunkedReport report(page, folder.printFolder(), std::move(styleSheet));
    if (!saveReportPdf(parent, services, report, *path, texts))
        return false;
    if (lastFolder)
        *lastFolder = QFileInfo(*path).absolutePath();
    return true;
}

void printReport(QWidget* parent, const ProgramFolder& folder, PlatformServices& services,
                 Texts& texts, const QString& page)
{
    const QString path = folder.printPage();
    const FileResult written = writePage(path, page);
    if (!written) {
        showWriteFailure(parent, services, texts.messages(), written);
        return;
    }
    placeStyleSheet(folder.printFolder());

    PrintPreviewWindow window(services, texts, parent);
    // The page is the file just written: shown from memory, it need not be read and decoded
    // again, which for a full catalogue takes longer than laying out its first screen.
    window.showPage(page, folder.printFolder());
    window.exec();
}

} // namespace Reports
