#pragma once

#include "store/media_record.h"
#include "store/program_folder.h"

#include <QDialog>

class PickLists;
class PlatformServices;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The add-title (frmNew) and edit-title (frmEdit) dialogs: one layout, the descriptive fields
// of a title with the five value pick lists. The dialog only shows and collects; the main
// window decides what to do with the entered fields once it is accepted.
class TitleDialog final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Add,
        Edit
    };

    // Builds the dialog and runs its loading: pick lists hidden, the language file applied when
    // present, the pick lists filled from their files.
    TitleDialog(Mode mode, const ProgramFolder& folder, PlatformServices& services,
                QWidget* parent = nullptr);
    ~TitleDialog() override;

    Mode mode() const { return m_mode; }

    // The number shown as ID: the new title's in Add, the edited title's in Edit.
    void setNumber(const QString& number);
    QString number() const;

    // Shows a title's number and descriptive fields. A subtitles value other than 0, 1 or 2
    // leaves the check box as created, not ticked.
    void setRecord(const MediaRecord& record);

    // original with fields 2 to 12 and 22 replaced by the entered ones, typed text cleaned;
    // the number, the lending and the reservation fields are kept.
    MediaRecord applyTo(const MediaRecord& original) const;
    // A new title: the shown number, the entered fields, empty lending and reservation fields.
    MediaRecord record() const;

    PickLists& pickLists() const { return *m_pickLists; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void load();
    // Names for assistive technology, from the captions as re-labelled.
    void nameControls();
    QString noteForRecord() const;

    Mode m_mode;
    ProgramFolder m_folder;
    PlatformServices& m_services;
    PickLists* m_pickLists = nullptr;

    QLineEdit* m_medium = nullptr;
    QLineEdit* m_format = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_genre = nullptr;
    QLineEdit* m_album = nullptr;
    QLineEdit* m_countMedia = nullptr;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_language = nullptr;
    QLineEdit* m_minute = nullptr;
    QLineEdit* m_quality = nullptr;
    QCheckBox* m_subtitle = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_id = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_cancel = nullptr;

    // The note as the record held it, with its line breaks as stored; given back unchanged
    // when the user left the note alone.
    QString m_shownNote;
    QString m_storedNote;
};
