#pragma once

#include "reports/loans_overview.h"
#include "reports/reminder_sheet.h"
#include "store/program_folder.h"

#include <QDate>
#include <QDialog>
#include <QLocale>
#include <functional>
#include <optional>

class MessageTexts;
class PlatformServices;
class QAction;
class QCheckBox;
class Texts;
class QLabel;
class QPushButton;
class QTreeView;

// frmLoans: every lent and every reserved title in one list, sortable by any column, with
// the days since lending, the due date and the days past it; overdue titles come first and
// stand out, and a check box shows them alone. Their reminder sheet, by client, prints or
// exports as HTML or CSV. Enter or a double click on a row closes the window and hands the
// title's position back to the opener, which selects it; the list can also be printed or
// exported as an HTML page through the usual report flows.
class LoansWindow final : public QDialog
{
    Q_OBJECT

public:
    using RecordAt = std::function<const TextRecord&(qsizetype)>;

    // count and recordAt: the catalogue in its shown order. allFilesName: the caption the
    // export dialog gives its all-files filter (the catalogue window's, key 79). today
    // and locale decide the days since lending and how dates are read.
    LoansWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                const QString& allFilesName, qsizetype count, const RecordAt& recordAt,
                QWidget* parent = nullptr, QDate today = QDate::currentDate(),
                const QLocale& locale = QLocale());
    ~LoansWindow() override;

    // Opens the window modally over parent; the 0-based position (in the order handed in)
    // of the title chosen with Enter or a double click, nothing when it was closed.
    // onlyOverdue: start with only the overdue titles shown.
    static std::optional<qsizetype> chooseTitle(QWidget* parent, const ProgramFolder& folder,
                                                PlatformServices& services, Texts& texts,
                                                const QString& allFilesName, qsizetype count,
                                                const RecordAt& recordAt, bool onlyOverdue = false);

    void showOnlyOverdue(bool only);

    std::optional<qsizetype> chosenPosition() const { return m_chosen; }
    QTreeView* list() const { return m_list; }
    // The rows in the order shown.
    const std::vector<LoansOverview::Entry>& entries() const;

private:
    class Model;

    void buildControls();
    void choose(const QModelIndex& index);
    QString page(bool forPrint) const;
    void printList();
    void exportList();
    std::vector<ReminderSheet::Client> reminderClients() const;
    static ReminderSheet::Captions reminderCaptions(const MessageTexts& texts);
    QString reminderPage(bool forPrint) const;
    void printReminders();
    void exportReminders();
    void exportRemindersCsv();

    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    QString m_allFilesName;
    QLocale m_locale;

    Model* m_model = nullptr;
    QCheckBox* m_onlyOverdue = nullptr;
    QPushButton* m_reminders = nullptr;
    QAction* m_printReminders = nullptr;
    QAction* m_exportReminders = nullptr;
    QAction* m_exportRemindersCsv = nullptr;
    QTreeView* m_list = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    std::optional<qsizetype> m_chosen;
};
