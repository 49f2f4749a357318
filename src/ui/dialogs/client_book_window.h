#pragma once

#include "store/client_list.h"
#include "store/program_folder.h"

#include <QDialog>
#include <QList>
#include <array>
#include <optional>

class ImageButton;
class LayoutSettings;
class PlatformServices;
class Texts;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QUndoStack;
class RecordTableModel;
class SearchStrip;

// What Use hands back to the opener: copies, never a link into the book.
struct PickedClient
{
    QString id;
    QString name;      // surname, one blank, first name
    QString contact;   // the phone
    qint16 target = 0; // the book's pick target when Use was pressed: the field group to fill
};

// frmClients: the client book, read from data/clients.tvd at every opening. It is also the
// client picker of the lending and reservation fields: the opener gives it a pick target,
// opens it modally and fills the group that the target names from pickedClient().
class RecoveryWriter;
class ClientBookWindow final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 8;

    // layout: where the window's place and column widths are remembered; none in tests.
    ClientBookWindow(const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                     QWidget* parent = nullptr, LayoutSettings* layout = nullptr);
    ~ClientBookWindow() override;

    // Opens the book modally over parent for target and returns the client chosen with
    // Use; nothing when the book was closed without Use, or when the target names no
    // client field group (0 to 3 do).
    static std::optional<PickedClient> pickClient(QWidget* parent, const ProgramFolder& folder,
                                                  PlatformServices& services, Texts& texts,
                                                  qint16 target, LayoutSettings* layout = nullptr);

    std::optional<PickedClient> pickedClient() const { return m_picked; }
    // The field group Use hands the client to (mMain::PickTarget).
    qint16 pickTarget() const { return m_pickTarget; }
    void setPickTarget(qint16 target) { m_pickTarget = target; }

    // Replaces the list with the clients file and sets the counter.
    void loadClients();

    ClientList& clients() { return m_clients; }
    // Keeps the unsaved clients beside the clients file while the book is open.
    RecoveryWriter& recovery() { return *m_recovery; }
    // The program is being ended from outside: writes the recovery copy, which then stays,
    // and closes without asking.
    FileResult endFromOutside();
    RecordTableModel* model() const { return m_model; }

    // Every way of closing ends here: the save question comes first, and a failed save
    // keeps the window open so that no client is lost.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* makeUpDown(QWidget* parent);
    void setUpList();

    int selectedRow() const;
    void showSelectedRow();
    void showClientHistory();
    ClientRecord enteredClient() const;
    void addClient();
    void confirmChanges();
    void selectRow(int row);
    // Alt+Backspace and Ctrl+Shift+Z take back and do again Add and Change while the book is
    // open; the book is read anew at every opening.
    void setUpUndo();
    // Offers back the unsaved clients of a run that was ended before it could save.
    void offerRecoveryCopy();
    void clearFields();
    void useClient();
    int searchColumn() const;
    void applyColumnRule();
    void stepColumn(int delta);
    QString emptySearchText() const;
    bool saveBeforeClosing();

    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    LayoutSettings* m_layout;
    ClientList m_clients;
    QUndoStack* m_undoStack = nullptr;
    RecoveryWriter* m_recovery = nullptr;
    bool m_endedFromOutside = false;
    RecordTableModel* m_model = nullptr;
    SearchStrip* m_searchStrip = nullptr;

    QTreeView* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QLineEdit* m_columnField = nullptr;
    QLabel* m_counterLabel = nullptr;
    QList<QLineEdit*> m_fields; // surname .. phone: fields 2 to 7
    QPlainTextEdit* m_note = nullptr;
    std::optional<PickedClient> m_picked;
    qint16 m_pickTarget = 0;
};
