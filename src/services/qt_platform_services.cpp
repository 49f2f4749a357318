#include "services/qt_platform_services.h"

#include "lang/message_texts.h"
#include "lang/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibrary>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <cups/cups.h>

namespace {

// The print system's library and its two calls a finished job needs. Linked to the program,
// it brought two dozen libraries of its own (TLS, Kerberos, Avahi) into every start, with
// a fifteenth of its instructions; it is loaded at the first job instead.
struct PrintSystem
{
    decltype(&cupsPrintFile) printFile = nullptr;
    decltype(&cupsLastErrorString) lastError = nullptr;
    QString loadError;
};

const PrintSystem& printSystem()
{
    static const PrintSystem loaded = [] {
        QLibrary library(QStringLiteral("cups"), 2);
        PrintSystem system;
        if (!library.load()) {
            system.loadError = library.errorString();
            return system;
        }
        system.printFile =
            reinterpret_cast<decltype(&cupsPrintFile)>(library.resolve("cupsPrintFile"));
        system.lastError = reinterpret_cast<decltype(&cupsLastErrorString)>(
            library.resolve("cupsLastErrorString"));
        if (!system.printFile || !system.lastError) {
            system.printFile = nullptr;
            system.loadError = library.errorString();
        }
        return system;
    }();
    return loaded;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message box whose question only its own buttons answer: Esc and the close box leave it
// open, so that a stray key cannot throw away what the user asked to keep. A notice with OK
// alone still closes with them.
class QuestionBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool isQuestion = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (isQuestion && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (isQuestion && !clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

    // A message before any window is shown (a damaged file, a second instance) has nothing
    // to centre on; without this it opens wherever the window system puts it, often the
    // top-left corner.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QWidget* owner = parentWidget();
        if (owner && owner->isVisible())
            return;
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                     screen->availableGeometry())
                     .topLeft());
        }
    }
};

// The dialog names the selected filter as shown, without its patterns.
int filterIndex(const QStringList& filters, const QString& selected)
{
    for (int i = 0; i < filters.size(); ++i) {
        const QString& filter = filters.at(i);
        if (filter == selected)
            return i;
        const qsizetype patterns = filter.lastIndexOf(QLatin1String(" ("));
        if (filter.endsWith(u')') && patterns > 0 &&
            QStringView(filter).first(patterns) == selected)
            return i;
    }
    return 0;
}

// Progress in a modal dialog that shows itself only when the work takes a while.
class DialogProgress final : public Progress
{
public:
    DialogProgress(QWidget* parent, const QString& label, const QString& cancelText)
        : m_dialog(label, cancelText, 0, 0, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Tavrino"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
    }

    void setLabel(const QString& text) override { m_dialog.setLabelText(text); }
    void setValue(int value, int maximum) override
    {
        if (m_dialog.maximum() != maximum)
            m_dialog.setMaximum(maximum);
        // A modal progress dialog lets the events through itself.
        m_dialog.setValue(value);
    }
    bool wasCancelled() const override { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
};

const Texts& builtInTexts()
{
    static const Texts texts;
    return texts;
}

} // namespace

QtPlatformServices::QtPlatformServices() : m_texts(builtInTexts()) {}

QtPlatformServices::QtPlatformServices(const Texts& texts) : m_texts(texts) {}

QtPlatformServices::~QtPlatformServices()
{
    // A busy pointer left behind would outlive the windows that asked for it.
    while (m_busyDepth > 0)
        setBusy(false);
}

QString QtPlatformServices::messageText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QString QtPlatformServices::messageTitle(const QString& title)
{
    return title.isNull() ? QStringLiteral("Tavrino") : title;
}

MessageAnswer QtPlatformServices::message(QWidget* parent, const QString& text,
                                          MessageButtons buttons, MessageIcon icon,
                                          const QString& title)
{
    QuestionBox box(parent);
    box.setWindowTitle(messageTitle(title));
    // Plain text: a message with "<" in it must not turn into markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(messageText(text));
    box.setIcon(boxIcon(icon));
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) {
        box.isQuestion = true;
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton(buttons == MessageButtons::YesNo ? yes : no);
        box.exec();
        return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return MessageAnswer::Ok;
}

MessageAnswer QtPlatformServices::askYesNoCancel(QWidget* parent, const QString& text,
                                                 const QString& cancelText)
{
    QMessageBox box(parent);
    box.setWindowTitle(messageTitle(QString()));
    box.setTextFormat(Qt::PlainText);
    box.setText(messageText(text));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    QPushButton* cancel = box.addButton(cancelText, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    // Esc and the close box click the escape button.
    if (box.clickedButton() == yes)
        return MessageAnswer::Yes;
    return box.clickedButton() == no ? MessageAnswer::No : MessageAnswer::Cancel;
}

void QtPlatformServices::beep()
{
    QApplication::beep();
}

void QtPlatformServices::setBusy(bool busy)
{
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QGuiApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

std::optional<QString>
QtPlatformServices::saveFileName(QWidget* parent, const SaveFileRequest& request, int* chosenFilter)
{
    QFileDialog dialog(parent, request.caption, request.directory);
    dialog.setLocale(m_texts.locale());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: the same overwrite question and suffix rule on every desktop. It has
    // no "open read-only" box, so hideReadOnly needs nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // A filter shows its name only: "HTML (.htm) (*.htm)" reads "HTML (.htm)".
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        if (request.selectedFilter > 0 && request.selectedFilter < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.selectedFilter));
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return std::nullopt;
    if (chosenFilter)
        *chosenFilter = filterIndex(request.filters, dialog.selectedNameFilter());
    return chosen.constFirst();
}

std::optional<QString> QtPlatformServices::openFileName(QWidget* parent,
                                                        const OpenFileRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.directory);
    dialog.setLocale(m_texts.locale());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.filters.isEmpty())
        dialog.setNameFilters(request.filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return std::nullopt;
    return chosen.constFirst();
}

bool QtPlatformServices::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtPlatformServices::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtPlatformServices::print(QTextDocument& document, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return fail(m_texts.text(TextKey::NoDefaultPrinter));
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    if (!printer.isValid())
        return fail(m_texts.text(TextKey::PrinterUnusable).arg(defaultPrinter.printerName()));
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        return fail(m_texts.text(TextKey::PrintingFailedOn).arg(defaultPrinter.printerName()));
    return true;
}

void QtPlatformServices::printPreview(QWidget* parent, QTextDocument& document)
{
    QPrintPreviewDialog dialog(parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* printer) { document.print(printer); });
    dialog.exec();
}

std::unique_ptr<Progress> QtPlatformServices::progress(QWidget* parent, const QString& label,
                                                       const QString& cancelText)
{
    return std::make_unique<DialogProgress>(parent, label, cancelText);
}

PrintOutcome QtPlatformServices::printPages(const PagePainter& paint)
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return {PrintStatus::NoDefaultPrinter, {}, {}};
    const QString name = defaultPrinter.printerName();
    const QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    if (!printer.isValid())
        return {PrintStatus::PrinterUnusable, name, {}};

    // Qt's own printer job goes to the print system when painting ends, however it ends, so
    // a cancelled job would still print its first pages. The pages go to a PDF file with the
    // printer's page layout first, and only a finished file is handed to the print system
    // (as Qt's own job does, through CUPS).
    QTemporaryDir spool;
    if (!spool.isValid())
        return {PrintStatus::Failed, name, spool.errorString()};
    const QString file = spool.filePath(QStringLiteral("job.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setColorMode(printer.colorMode());
    pdf.setDocName(QStringLiteral("Tavrino"));
    if (!paint(pdf))
        return {PrintStatus::Cancelled, name, {}};
    if (pdf.printerState() == QPrinter::Error)
        return {PrintStatus::Failed, name, {}};

    const PrintSystem& system = printSystem();
    if (!system.printFile)
        return {PrintStatus::Failed, name, system.loadError};
    const QByteArray printerName = name.toLocal8Bit();
    const QByteArray fileName = QFile::encodeName(file);
    if (system.printFile(printerName.constData(), fileName.constData(), "Tavrino", 0, nullptr) <= 0)
        return {PrintStatus::Failed, name, QString::fromLocal8Bit(system.lastError())};
    return {PrintStatus::Printed, name, {}};
}

void QtPlatformServices::printPreviewPages(QWidget* parent, const PagePainter& paint)
{
    QPrintPreviewDialog dialog(parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* printer) { paint(*printer); });
    dialog.exec();
}
