#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QTextDocument;
class QUrl;
class QWidget;

enum class MessageButtons
{
    Ok,
    YesNo,
    YesNoDefaultNo, // a question whose Yes loses something: Enter answers No
    YesNoCancel
};
enum class MessageIcon
{
    None,
    Information,
    Question,
    Warning,
    Error
};
enum class MessageAnswer
{
    Ok,
    Yes,
    No,
    Cancel
};

struct SaveFileRequest
{
    QString caption;
    QStringList filters;   // "Name (*.htm *.html)", in the order offered
    QString defaultSuffix; // without the dot
    QString directory;
    bool confirmOverwrite = true;
    bool hideReadOnly = true;
    int selectedFilter = 0; // the filter offered first, an index into filters
};

struct OpenFileRequest
{
    QString caption;
    QStringList filters; // "Name (*.csv *.txt)", in the order offered
    QString directory;
};

// Long work that the user can follow and stop.
class Progress
{
public:
    virtual ~Progress() = default;
    virtual void setLabel(const QString& text) = 0;
    // Done so far out of maximum (0: no known end). Lets the user's events through, so the
    // cancel button answers while the work goes on.
    virtual void setValue(int value, int maximum) = 0;
    virtual bool wasCancelled() const = 0;
};

enum class PrintStatus
{
    Printed,
    Cancelled,
    NoDefaultPrinter,
    PrinterUnusable, // printer names it
    Failed           // printer names the printer or file, detail what the system said
};

struct PrintOutcome
{
    PrintStatus status = PrintStatus::Printed;
    QString printer;
    QString detail;
};

// Paints a job's pages onto a printer, starting and ending its own QPainter; false when it
// stopped before the last page (the user cancelled).
using PagePainter = std::function<bool(QPrinter& printer)>;

// Everything the windows ask of the desktop. Handed to every window, so tests can answer
// the questions and see what was asked.
class PlatformServices
{
public:
    virtual ~PlatformServices() = default;

    // A modal message box; a null title means the program's title "Tavrino".
    virtual MessageAnswer message(QWidget* parent, const QString& text, MessageButtons buttons,
                                  MessageIcon icon, const QString& title = QString()) = 0;
    // A question that can also be left unanswered: Yes, No, or Cancel, which Esc and the
    // close box choose too. cancelText labels the third button.
    virtual MessageAnswer askYesNoCancel(QWidget* parent, const QString& text,
                                         const QString& cancelText) = 0;
    virtual void beep() = 0;
    virtual void setBusy(bool busy) = 0;

    // The chosen file, or nothing when the user cancelled. chosenFilter, when given, learns
    // which of the request's filters was selected as the dialog closed (the CSV export
    // takes the encoding from it).
    virtual std::optional<QString> saveFileName(QWidget* parent, const SaveFileRequest& request,
                                                int* chosenFilter = nullptr) = 0;
    // An existing file to read, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent,
                                                const OpenFileRequest& request) = 0;

    // Opens a document or address with the desktop's associated application.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a program detached; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;

    // Prints on the default printer without a dialog; false and a reason on failure.
    virtual bool print(QTextDocument& document, QString* error) = 0;
    // Shows the print preview of the document, modal over parent.
    virtual void printPreview(QWidget* parent, QTextDocument& document) = 0;

    // A progress window for long work, modal over parent, shown only when the work lasts.
    virtual std::unique_ptr<Progress> progress(QWidget* parent, const QString& label,
                                               const QString& cancelText) = 0;
    // Prints the painted pages on the default printer without a dialog. Nothing reaches the
    // printer before every page is painted, so a job stopped early leaves nothing behind.
    virtual PrintOutcome printPages(const PagePainter& paint) = 0;
    // Shows the print preview of the painted pages, modal over parent.
    virtual void printPreviewPages(QWidget* parent, const PagePainter& paint) = 0;
};

// Shows the busy pointer for as long as it lives.
class BusyPointer final
{
public:
    explicit BusyPointer(PlatformServices& services) : m_services(services)
    {
        m_services.setBusy(true);
    }
    ~BusyPointer() { m_services.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    PlatformServices& m_services;
};
