#pragma once

#include "store/media_record.h"
#include "store/program_folder.h"

#include <QDialog>
#include <array>

class PickLists;
class PlatformServices;
class Texts;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The add-title (frmNew) and edit-title (frmEdit) dialogs: one layout, the descriptive
// fields of a title with the five value pick lists. The dialog only shows and collects;
// the catalogue stores the entered fields once it is accepted.
class TitleDialog final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Add,
        Edit
    };

    // Builds the dialog and runs its loading: pick lists hidden, the language file applied
    // when present, the pick lists filled from their files.
    TitleDialog(Mode mode, const ProgramFolder& folder, PlatformServices& services, Texts& texts,
                QWidget* parent = nullptr);
    ~TitleDialog() override;

    Mode mode() const { return m_mode; }

    // The number shown as ID: the new title's in Add, the edited title's in Edit.
    void setNumber(const QString& number);
    QString number() const;

    // Shows a title's number and descriptive fields. A subtitles value other than 0, 1 or 2
    // leaves the check box as created, not ticked.
    void setRecord(const MediaRecord& record);

    // The shown number and the descriptive fields (2 to 12 and 22) as typed; subtitles "0",
    // "1" or "2". A note left alone comes back exactly as the record held it.
    MediaRecord enteredTitle() const;

    PickLists& pickLists() const { return *m_pickLists; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString enteredNote() const;
    // Names for assistive technology, from the captions as re-labelled.
    void nameControls();

    Mode m_mode;
    ProgramFolder m_folder;
    PlatformServices& m_services;
    Texts& m_texts;
    PickLists* m_pickLists = nullptr;
    std::array<QLineEdit*, MediaRecord::FieldCount> m_lines{}; // by field; null for others
    QCheckBox* m_subtitles = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_number = nullptr;

    // The note as the record held it, with its line breaks as stored; given back unchanged
    // when the user left the note alone.
    QString m_shownNote;
    QString m_storedNote;
};
