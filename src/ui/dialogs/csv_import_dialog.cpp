/*
 * Shows a CSV file as a live import preview, rerunning only the steps that a changed control
 * affects. readTable decodes the raw bytes with the chosen encoding and splits them with the
 * chosen separator into m_table. mapColumns fits m_mapping to those columns, fillPreview redraws
 * the table and its field choosers, and updatePlan asks TitleImport for the plan and refreshes the
 * counts and lists. The steps must run in that order, since each reads what the one before wrote:
 * the constructor runs all four, and each setter starts at the first step its change touches.
 * Signal blockers keep the code's own control updates from calling back into the setters.
 */
#include "ui/dialogs/csv_import_dialog.h"

#include "store/import_mapping.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int WidthTwips = 13500;
constexpr int HeightTwips = 9000;

// Names each encoding for the chooser and for the invalid-bytes message; a value outside the three
// cases gives an empty name.
QString encodingName(CsvFile::Encoding encoding)
{
    switch (encoding) {
    case CsvFile::Encoding::Utf8:
        return u"UTF-8"_s;
    case CsvFile::Encoding::Windows1250:
        return u"Windows-1250"_s;
    case CsvFile::Encoding::Utf16:
        return u"UTF-16"_s;
    }
    return QString();
}

// A preview cell keeps to one line: its line breaks show as a sign. A copy of its own, as
// the cell points into the table's text, which a new reading replaces.
QString oneLine(const QString& text)
{
    QString line(text.constData(), text.size());
    // The pair is replaced first so that a Windows line break becomes one sign: "a\r\nb" gives "a
    // ↵ b", whereas replacing '\n' first would leave the '\r' behind to add a second sign.
    line.replace(u"\r\n"_s, u" ↵ "_s);
    line.replace(u'\n', u" ↵ "_s);
    line.replace(u'\r', u" ↵ "_s);
    return line;
}

} // namespace

// The order matters: the choosers must exist before readTable selects the detected separator and
// encoding in them, the header guess needs the parsed rows, and the first mapping is taken from
// that header (fromHeader true) before the preview and the plan read it.
CsvImportDialog::CsvImportDialog(const QByteArray& bytes, const MessageTexts& texts,
                                 const TitleImport::Captions& captions,
                                 const TitleImport::Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_bytes(bytes), m_texts(texts), m_captions(captions), m_catalogue(catalogue)
{
    setObjectName(u"frmImportCsv"_s);
    setWindowTitle(m_texts.text(TextKey::ImportCaption));
    resize(px(WidthTwips), px(HeightTwips));

    // The encoding is guessed once here; later reads use whatever setEncoding chose.
    m_encoding = CsvFile::detectEncoding(m_bytes);
    buildControls();
    readTable();
    // The first row counts as a header only when TitleImport finds that it looks like one against
    // the current captions; an empty table never has a header.
    m_header = !m_table.rows.isEmpty() &&
               TitleImport::looksLikeHeader(m_table.rows.constFirst().cells, m_captions);
    mapColumns(true);
    fillPreview();
    updatePlan();
}

CsvImportDialog::~CsvImportDialog() = default;

// Each chooser item carries its value as item data (the separator character, the encoding as an
// int), so readTable can select it with findData and the handlers can read it back.
void CsvImportDialog::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* options = new QHBoxLayout;
    auto* separatorLabel = new QLabel(m_texts.text(TextKey::ImportSeparator), this);
    m_separatorChooser = new QComboBox(this);
    m_separatorChooser->setObjectName(u"cboSeparator"_s);
    m_separatorChooser->addItem(m_texts.text(TextKey::SeparatorComma), QChar(u','));
    m_separatorChooser->addItem(m_texts.text(TextKey::SeparatorSemicolon), QChar(u';'));
    m_separatorChooser->addItem(m_texts.text(TextKey::SeparatorTab), QChar(u'\t'));
    separatorLabel->setBuddy(m_separatorChooser);

    auto* encodingLabel = new QLabel(m_texts.text(TextKey::ImportEncoding), this);
    m_encodingChooser = new QComboBox(this);
    m_encodingChooser->setObjectName(u"cboEncoding"_s);
    for (const CsvFile::Encoding encoding :
         {CsvFile::Encoding::Utf8, CsvFile::Encoding::Windows1250, CsvFile::Encoding::Utf16})
        m_encodingChooser->addItem(encodingName(encoding), static_cast<int>(encoding));
    encodingLabel->setBuddy(m_encodingChooser);

    m_headerBox = new QCheckBox(m_texts.text(TextKey::ImportHeaderRow), this);
    m_headerBox->setObjectName(u"chkHeader"_s);

    options->addWidget(separatorLabel);
    options->addWidget(m_separatorChooser);
    options->addSpacing(px(240));
    options->addWidget(encodingLabel);
    options->addWidget(m_encodingChooser);
    options->addSpacing(px(240));
    options->addWidget(m_headerBox);
    options->addStretch();
    layout->addLayout(options);

    m_updateBox = new QCheckBox(m_texts.text(TextKey::ImportUpdateExisting), this);
    m_updateBox->setObjectName(u"chkUpdate"_s);
    // This is set before the toggled signal is connected below, so the starting state does not
    // call setUpdateExisting.
    m_updateBox->setChecked(m_catalogue.updateExisting);
    layout->addWidget(m_updateBox);

    layout->addWidget(new QLabel(m_texts.text(TextKey::ImportPreview), this));
    m_preview = new QTableWidget(this);
    m_preview->setObjectName(u"tblPreview"_s);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setWordWrap(false);
    // A stretch of 3 against 1 for each list gives the preview three times their share of any
    // extra height.
    layout->addWidget(m_preview, 3);

    m_problems = new QLabel(this);
    m_problems->setObjectName(u"lblProblems"_s);
    m_problems->setWordWrap(true);
    m_problems->setTextFormat(Qt::PlainText);
    layout->addWidget(m_problems);

    m_summary = new QLabel(this);
    m_summary->setObjectName(u"lblSummary"_s);
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    layout->addWidget(m_summary);

    layout->addWidget(new QLabel(m_texts.text(TextKey::ImportRefusedHeading), this));
    m_refused = new QListWidget(this);
    m_refused->setObjectName(u"lstRefused"_s);
    m_refused->setUniformItemSizes(true);
    layout->addWidget(m_refused, 1);

    m_updatedHeading = new QLabel(m_texts.text(TextKey::ImportUpdatedHeading), this);
    layout->addWidget(m_updatedHeading);
    m_updated = new QListWidget(this);
    m_updated->setObjectName(u"lstUpdated"_s);
    m_updated->setUniformItemSizes(true);
    layout->addWidget(m_updated, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_import = new QPushButton(m_texts.text(TextKey::ImportAccept), this);
    m_import->setObjectName(u"cmdImport"_s);
    m_import->setDefault(true);
    auto* cancel = new QPushButton(m_texts.text(TextKey::ImportCancel), this);
    cancel->setObjectName(u"cmdCancel"_s);
    buttons->addWidget(m_import);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_import, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on the user's choice, not when readTable sets the index, so the
    // program's own updates never loop back into setSeparator or setEncoding.
    connect(m_separatorChooser, &QComboBox::activated, this, [this](int index) {
        setSeparator(m_separatorChooser->itemData(index).value<QChar>());
    });
    connect(m_encodingChooser, &QComboBox::activated, this, [this](int index) {
        setEncoding(static_cast<CsvFile::Encoding>(m_encodingChooser->itemData(index).toInt()));
    });
    connect(m_headerBox, &QCheckBox::toggled, this, &CsvImportDialog::setFirstRowIsHeader);
    connect(m_updateBox, &QCheckBox::toggled, this, &CsvImportDialog::setUpdateExisting);
}

void CsvImportDialog::readTable()
{
    // A value of -1 stands for no rows yet and never equals a real column count. first is true
    // while no rows are held and no mapping exists, which is the case on the constructor's call.
    const int columnsBefore = m_table.rows.isEmpty() ? -1 : columnCount();
    const QChar separatorBefore = m_table.separator;
    const bool first = m_table.rows.isEmpty() && m_mapping.isEmpty();

    CsvFile::Decoded decoded = CsvFile::decode(m_bytes, m_encoding);
    m_invalidBytes = decoded.hadInvalidBytes;
    // Only the first read detects the separator. Later reads keep m_table.separator, which
    // setSeparator has already set to the new choice before calling here.
    const QChar separator = first ? CsvFormat::detectSeparator(decoded.text) : separatorBefore;

    // A big file takes a moment; the dialog shows itself only when it does.
    QProgressDialog progress(m_texts.text(TextKey::CsvReading), QString(), 0, 1000,
                             parentWidget() ? parentWidget() : this);
    // An empty cancel text leaves the progress dialog without a cancel button, and the callback
    // always returns true, so the parse is never stopped. With autoClose off, the dialog stays up
    // at the end until reset() below hides it.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    // total is at least 1 so that an empty text does not divide by zero. The bar runs from 0 to
    // 1000, so 250000 of 1000000 characters shows 250.
    const double total = std::max<double>(1.0, static_cast<double>(decoded.text.size()));
    m_table = CsvFormat::parse(decoded.text, separator, [&progress, total](qsizetype done) {
        progress.setValue(static_cast<int>(static_cast<double>(done) * 1000.0 / total));
        return true;
    });
    progress.reset();

    {
        const QSignalBlocker blockSeparator(m_separatorChooser);
        const QSignalBlocker blockEncoding(m_encodingChooser);
        // This runs under the blockers. A separator the chooser does not list makes findData
        // return -1, which leaves the chooser with no current item.
        m_separatorChooser->setCurrentIndex(m_separatorChooser->findData(m_table.separator));
        m_encodingChooser->setCurrentIndex(
            m_encodingChooser->findData(static_cast<int>(m_encoding)));
    }
    // When the new read has a different column count, the old mapping no longer fits. The header
    // is guessed again and the mapping is dropped, so the mapColumns call that follows starts
    // afresh.
    if (!first && columnCount() != columnsBefore) {
        m_header = !m_table.rows.isEmpty() &&
                   TitleImport::looksLikeHeader(m_table.rows.constFirst().cells, m_captions);
        m_mapping.clear();
    }
}

// Returns the widest row, capped at MaxColumns: rows of 3, 5 and 2 cells give 5, and a damaged row
// of 200 cells gives 64.
int CsvImportDialog::columnCount() const
{
    qsizetype columns = 0;
    for (const CsvFormat::Row& row : m_table.rows)
        columns = std::max(columns, row.cells.size());
    return static_cast<int>(std::min<qsizetype>(columns, MaxColumns));
}

void CsvImportDialog::mapColumns(bool fromHeader)
{
    // The header cells go to remap only while the first row is taken as a header; otherwise remap
    // gets no captions to match against.
    std::optional<QStringList> header;
    if (m_header && !m_table.rows.isEmpty())
        header = m_table.rows.constFirst().cells;
    m_mapping = ImportMapping::remap(m_mapping, columnCount(), header, m_captions, fromHeader);
}

// Row 0 of the preview holds one field chooser per column, and the data starts at row 1, so the
// table has one more row than the data rows shown.
void CsvImportDialog::fillPreview()
{
    const int columns = columnCount();
    const qsizetype dataStart = m_header ? 1 : 0;
    // Counts the data rows after the header, at most PreviewRows: 120 rows with a header show 50,
    // and a lone header row shows 0.
    const int rows = static_cast<int>(
        std::min<qsizetype>(PreviewRows, std::max<qsizetype>(0, m_table.rows.size() - dataStart)));

    {
        // The header box follows m_header under a blocker, so setting it here does not call
        // setFirstRowIsHeader.
        const QSignalBlocker blockHeader(m_headerBox);
        m_headerBox->setChecked(m_header);
    }
    m_preview->clear();
    // The list is refilled below with only the choosers made now, because setColumnField indexes
    // it by column.
    m_fieldChoosers.clear();
    m_preview->setColumnCount(columns);
    m_preview->setRowCount(rows + 1);

    QStringList headers;
    for (int column = 0; column < columns; ++column) {
        const QStringList& first =
            m_table.rows.isEmpty() ? QStringList() : m_table.rows.constFirst().cells;
        // Captions come from the header row when there is one; columns past its cells, and all
        // columns when there is no header, are numbered from 1.
        headers.append(m_header && column < first.size() ? oneLine(first[column])
                                                         : QString::number(column + 1));
    }
    m_preview->setHorizontalHeaderLabels(headers);

    // The vertical header starts with an empty label for the chooser row, followed by each row's
    // line number as the parser recorded it.
    QStringList lines{QString()};
    for (int column = 0; column < columns; ++column) {
        auto* chooser = new QComboBox(m_preview);
        chooser->setObjectName(u"cboField(%1)"_s.arg(column));
        // The first item's data is TitleImport::Ignored and each later item's data is its field
        // index, so mapping values select items directly. A column the mapping does not cover
        // shows as ignored.
        chooser->addItem(m_texts.text(TextKey::ImportIgnoredColumn), TitleImport::Ignored);
        for (int field = 0; field < MediaRecord::FieldCount; ++field)
            chooser->addItem(m_captions[static_cast<size_t>(field)], field);
        chooser->setCurrentIndex(chooser->findData(m_mapping.value(column, TitleImport::Ignored)));
        connect(chooser, &QComboBox::activated, this, [this, chooser, column](int index) {
            setColumnField(column, chooser->itemData(index).toInt());
        });
        m_preview->setCellWidget(0, column, chooser);
        m_fieldChoosers.append(chooser);
    }
    for (int row = 0; row < rows; ++row) {
        const CsvFormat::Row& source = m_table.rows[dataStart + row];
        lines.append(QString::number(source.line));
        // Cells that a short row lacks stay empty.
        for (int column = 0; column < columns && column < source.cells.size(); ++column)
            m_preview->setItem(row + 1, column,
                               new QTableWidgetItem(oneLine(source.cells[column])));
    }
    m_preview->setVerticalHeaderLabels(lines);
    m_preview->resizeColumnsToContents();
    // Widths are first fitted to the content, then held between 1500 and 3600 twips, so neither an
    // empty column nor a very long one spoils the view.
    for (int column = 0; column < columns; ++column) {
        m_preview->setColumnWidth(column,
                                  std::clamp(m_preview->columnWidth(column), px(1500), px(3600)));
    }
}

void CsvImportDialog::updatePlan()
{
    // Capped by the row count so that an empty table with the header option on starts at 0 and the
    // span's length never goes below zero.
    const qsizetype dataStart = std::min<qsizetype>(m_header ? 1 : 0, m_table.rows.size());
    const std::span<const CsvFormat::Row> rows(
        m_table.rows.constData() + dataStart, static_cast<size_t>(m_table.rows.size() - dataStart));
    // The plan uses the mapping and catalogue as they are now, which is why every setter ends here
    // to refresh it.
    m_plan = TitleImport::plan(rows, m_mapping, m_catalogue);

    const QString found = problems();
    m_problems->setText(found);
    m_problems->setVisible(!found.isEmpty());
    QString summary =
        m_texts.text(TextKey::ImportSummary)
            .arg(QString::number(m_plan.titles.size()), QString::number(m_plan.refused.size()));
    // The update count, like the updated list below, is shown only while updating existing titles
    // is on.
    if (m_catalogue.updateExisting) {
        summary +=
            u"     "_s + m_texts.text(TextKey::ImportUpdateSummary).arg(m_plan.updates.size());
    }
    m_summary->setText(summary);
    m_refused->clear();
    QStringList refusals;
    refusals.reserve(static_cast<qsizetype>(m_plan.refused.size()));
    for (const TitleImport::Refused& refused : m_plan.refused)
        refusals.append(refusalText(refused));
    m_refused->addItems(refusals);
    m_updated->clear();
    QStringList updates;
    updates.reserve(static_cast<qsizetype>(m_plan.updates.size()));
    for (const TitleImport::Update& update : m_plan.updates) {
        updates.append(m_texts.text(TextKey::ImportUpdatedRow)
                           .arg(QString::number(update.line), QString::number(update.number)));
    }
    m_updated->addItems(updates);
    m_updatedHeading->setVisible(m_catalogue.updateExisting);
    m_updated->setVisible(m_catalogue.updateExisting);
    // Import is offered only when the plan adds or updates at least one title.
    m_import->setEnabled(!m_plan.titles.empty() || !m_plan.updates.empty());
}

// Joins one line per kind of problem; an empty result hides the label.
QString CsvImportDialog::problems() const
{
    QStringList found;
    if (m_invalidBytes)
        found.append(m_texts.text(TextKey::CsvInvalidBytes).arg(encodingName(m_encoding)));
    if (m_table.unclosedQuoteLine > 0)
        found.append(m_texts.text(TextKey::CsvUnclosedQuote).arg(m_table.unclosedQuoteLine));
    if (!m_table.rows.isEmpty()) {
        const qsizetype expected = m_table.rows.constFirst().cells.size();
        qsizetype ragged = 0;
        int firstLine = 0;
        for (const CsvFormat::Row& row : m_table.rows) {
            if (row.cells.size() != expected) {
                // The post-increment means that only the first mismatch records its line.
                if (ragged++ == 0)
                    firstLine = row.line;
            }
        }
        if (ragged > 0) {
            found.append(m_texts.text(TextKey::CsvRaggedRows)
                             .arg(QString::number(ragged), QString::number(firstLine)));
        }
    }
    return found.join(u'\n');
}

QString CsvImportDialog::refusalText(const TitleImport::Refused& refused) const
{
    QString line = QString::number(refused.line);
    // MaxTitles supplies the limit in the texts for a bad number and for a full catalogue.
    const QString limit = QString::number(MediaRecord::MaxTitles);
    switch (refused.reason) {
    case TitleImport::Refusal::EmptyRow:
        return m_texts.text(TextKey::RefusedEmptyRow).arg(line);
    case TitleImport::Refusal::BadNumber:
        return m_texts.text(TextKey::RefusedBadNumber).arg(line, refused.number, limit);
    case TitleImport::Refusal::NumberInUse:
        return m_texts.text(TextKey::RefusedNumberInUse).arg(line, refused.number);
    case TitleImport::Refusal::NumberRepeated:
        return m_texts.text(TextKey::RefusedNumberRepeated).arg(line, refused.number);
    case TitleImport::Refusal::CatalogueFull:
        return m_texts.text(TextKey::RefusedCatalogueFull).arg(line, limit);
    }
    // A reason not listed above shows just the line number.
    return line;
}

void CsvImportDialog::setEncoding(CsvFile::Encoding encoding)
{
    // An unchanged value returns at once, so choosing the same item again does not reread the
    // file.
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    readTable();
    // Passing false keeps the user's mapping, unless readTable dropped it because the column count
    // changed.
    mapColumns(false);
    fillPreview();
    updatePlan();
}

void CsvImportDialog::setSeparator(QChar separator)
{
    if (separator == m_table.separator)
        return;
    // Written before readTable runs, because readTable reads the separator from m_table.
    m_table.separator = separator;
    readTable();
    mapColumns(false);
    fillPreview();
    updatePlan();
}

void CsvImportDialog::setFirstRowIsHeader(bool header)
{
    if (header == m_header)
        return;
    m_header = header;
    // Turning the header on maps the columns from its captions; turning it off keeps the current
    // mapping. The table itself is unchanged, so no reread is needed.
    mapColumns(header);
    fillPreview();
    updatePlan();
}

void CsvImportDialog::setColumnField(int column, int field)
{
    // A column outside the mapping changes nothing.
    if (column < 0 || column >= m_mapping.size())
        return;
    ImportMapping::assign(m_mapping, column, field);
    // Every chooser is re-read from the mapping, not just this one, so any change assign made to
    // other columns shows too; the blockers keep these updates from calling back here.
    for (int i = 0; i < m_fieldChoosers.size(); ++i) {
        const QSignalBlocker block(m_fieldChoosers[i]);
        m_fieldChoosers[i]->setCurrentIndex(m_fieldChoosers[i]->findData(m_mapping.value(i)));
    }
    updatePlan();
}

void CsvImportDialog::setUpdateExisting(bool update)
{
    // The check box is synced under a blocker because this is also called directly, not only from
    // the box's toggled signal.
    if (update == m_catalogue.updateExisting)
        return;
    m_catalogue.updateExisting = update;
    {
        const QSignalBlocker block(m_updateBox);
        m_updateBox->setChecked(update);
    }
    updatePlan();
}
