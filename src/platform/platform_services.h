#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QTextDocument;
class QUrl;
class QWidget;

enum class MessageButtons
{
    Ok,
    YesNo
};
enum class MessageIcon
{
    None,
    Information,
    Question,
    Error
};
enum class MessageAnswer
{
    Ok,
    Yes,
    No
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

// Everything the windows ask of the desktop. Handed to every window, so tests can answer
// the questions and see what was asked.
class PlatformServices
{
public:
    virtual ~PlatformServices() = default;

    // A modal message box; a null title means the program's title "Tavrino".
    virtual MessageAnswer message(QWidget* parent, const QString& text, MessageButtons buttons,
                                  MessageIcon icon, const QString& title = QString()) = 0;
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
