#pragma once

#include "history/history_filter.h"
#include "history/history_log.h"
#include "lang/message_texts.h"
#include "store/program_folder.h"

#include <QDialog>
#include <optional>

class PlatformServices;
class Texts;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The lending history, newest first, narrowed by title, client, kind of event and dates.
// Enter or a double click on an event closes the window and hands its title's number back
// to the opener; the events shown can be exported as CSV or printed through the report
// frame.
class HistoryWindow final : public QDialog
{
    Q_OBJECT

public:
    // historyFile: data/history.csv. initial: the filter the window opens with (one title's
    // or one client's history). allFilesName: the all-files filter of the export dialog.
    HistoryWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                  const QString& historyFile, const HistoryFilter& initial = {},
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Opens the window modally; the number of the title chosen, nothing when it was closed.
    static std::optional<QString> chooseTitle(QWidget* parent, const ProgramFolder& folder,
                                              PlatformServices& services, Texts& texts,
                                              const QString& historyFile,
                                              const HistoryFilter& initial = {});

    std::optional<QString> chosenNumber() const { return m_chosen; }
    const HistoryLog& log() const { return m_log; }
    QTreeView* list() const { return m_list; }
    // The events shown, as positions in the log.
    const std::vector<quint32>& shownEvents() const;
    HistoryFilter filter() const;
    void setFilter(const HistoryFilter& filter);

private:
    class Model;

    void buildControls();
    void applyFilter();
    void choose(const QModelIndex& index);
    void exportCsv();
    void printEvents();
    QString eventName(HistoryEventKind kind) const;

    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    HistoryLog m_log;
    Model* m_model = nullptr;
    bool m_settingFilter = false;

    QLineEdit* m_title = nullptr;
    QLineEdit* m_client = nullptr;
    QComboBox* m_kind = nullptr;
    QCheckBox* m_fromOn = nullptr;
    QDateEdit* m_from = nullptr;
    QCheckBox* m_toOn = nullptr;
    QDateEdit* m_to = nullptr;
    QTreeView* m_list = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_unreadable = nullptr;
    std::optional<QString> m_chosen;
};
