#pragma once

#include "store/media_record.h"
#include "store/program_folder.h"
#include "store/title_list.h"

#include <QDialog>

class ImageButton;
class LayoutSettings;
class MonthCalendar;
class PlatformServices;
class Texts;
class QLabel;
class QLineEdit;
class QPushButton;

// The lending (frmPujceni) and reservation (frmReserve) dialogs: twins that show a title's
// number, name, album and year and collect the lending or reservation texts. The dialog
// only collects; once it is accepted the main window writes the texts into the title.
class LendingDialog final : public QDialog
{
    Q_OBJECT

public:
    enum class Kind
    {
        Lend,
        Reserve
    };

    // Builds the dialog and runs its start-up: both buttons shown, the calendar hidden, the
    // language file applied when present, then the title block filled from title.
    LendingDialog(Kind kind, const MediaRecord& title, const ProgramFolder& folder,
                  PlatformServices& services, Texts& texts, QWidget* parent = nullptr,
                  LayoutSettings* layout = nullptr);
    ~LendingDialog() override;

    Kind kind() const { return m_kind; }
    // The texts as typed, not cleaned. A reservation has no length: until stays empty.
    LendingEntry entry() const;

private:
    void buildControls();
    void toggleCalendar();
    void datePicked(const QString& dayText);
    void pickClient();

    Kind m_kind;
    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    LayoutSettings* m_layout;

    QLabel* m_number = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_album = nullptr;
    QLabel* m_year = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_until = nullptr; // lending only
    QLineEdit* m_clientId = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_contact = nullptr;
    ImageButton* m_calendarButton = nullptr;
    ImageButton* m_clientButton = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_cancel = nullptr;
    MonthCalendar* m_calendar = nullptr;
};
