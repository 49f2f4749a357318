#pragma once

#include "lang/message_texts.h"
#include "store/csv_file.h"
#include "store/title_import.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// frmImportCsv: shows the first rows of a CSV file, lets the user say which column fills
// which field of a title, and tells live how many rows will be added and why the others
// are refused. The separator and the encoding start as detected and can be changed. Rows
// whose number a title has can update that title instead of being refused. The dialog only
// plans: once it is accepted the opener applies plan() to the catalogue.
class CsvImportDialog final : public QDialog
{
    Q_OBJECT

public:
    // The rows shown in the preview; the plan covers every row of the file.
    static constexpr int PreviewRows = 50;
    // Columns past this are not offered: no title has that many fields, and a damaged line
    // must not make thousands of choosers.
    static constexpr int MaxColumns = 64;

    // bytes: the whole file, already checked to be text (CsvFile::readBytes). captions: the
    // title list's column captions in the current language.
    CsvImportDialog(const QByteArray& bytes, const MessageTexts& texts,
                    const TitleImport::Captions& captions, const TitleImport::Catalogue& catalogue,
                    QWidget* parent = nullptr);
    ~CsvImportDialog() override;

    const TitleImport::Plan& plan() const { return m_plan; }
    const TitleImport::Mapping& mapping() const { return m_mapping; }
    CsvFile::Encoding encoding() const { return m_encoding; }
    QChar separator() const { return m_table.separator; }
    bool firstRowIsHeader() const { return m_header; }

    // What the user does with the controls; the tests use them too.
    void setEncoding(CsvFile::Encoding encoding);
    void setSeparator(QChar separator);
    void setFirstRowIsHeader(bool header);
    void setColumnField(int column, int field);
    void setUpdateExisting(bool update);

private:
    void buildControls();
    // Decodes and splits the file anew, with a progress dialog when it takes long.
    void readTable();
    // Maps the columns by the header row, or keeps the mapping the user made.
    void mapColumns(bool fromHeader);
    void fillPreview();
    void updatePlan();
    QString problems() const;
    QString refusalText(const TitleImport::Refused& refused) const;
    int columnCount() const;

    QByteArray m_bytes;
    MessageTexts m_texts;
    TitleImport::Captions m_captions;
    TitleImport::Catalogue m_catalogue;

    CsvFile::Encoding m_encoding = CsvFile::Encoding::Utf8;
    bool m_invalidBytes = false;
    CsvFormat::Table m_table;
    bool m_header = false;
    TitleImport::Mapping m_mapping;
    TitleImport::Plan m_plan;

    QComboBox* m_separatorChooser = nullptr;
    QComboBox* m_encodingChooser = nullptr;
    QCheckBox* m_headerBox = nullptr;
    QCheckBox* m_updateBox = nullptr;
    QTableWidget* m_preview = nullptr;
    QList<QComboBox*> m_fieldChoosers;
    QLabel* m_problems = nullptr;
    QLabel* m_summary = nullptr;
    QListWidget* m_refused = nullptr;
    QLabel* m_updatedHeading = nullptr;
    QListWidget* m_updated = nullptr;
    QPushButton* m_import = nullptr;
};
