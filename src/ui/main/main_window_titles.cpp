#include "platform/platform_services.h"
#include "platform/record_table_model.h"
#include "store/row_marks.h"
#include "ui/dialogs/title_dialog.h"
#include "ui/main/main_window.h"

// The add and edit dialogs are opened from here; they only collect the fields, the title
// list is changed here once the user confirmed.

void MainWindow::addTitle()
{
    // The catalogue file counts its records in 16 bits: a title beyond that could never be
    // saved, so it is refused before anything is typed.
    if (catalogueFull()) {
        m_services.message(this,
                           QStringLiteral("Katalog je plný: pojme nejvýše %1 titulů, "
                                          "další titul už přidat nelze.")
                               .arg(MediaRecord::MaxTitles),
                           MessageButtons::Ok, MessageIcon::Information);
        return;
    }

    TitleDialog dialog(TitleDialog::Mode::Add, m_folder, m_services, this);
    dialog.setNumber(QString::number(titleCounter() + 1));
    if (dialog.exec() != QDialog::Accepted)
        return;

    const BusyPointer busy(m_services);
    const MediaRecord record = dialog.record();
    m_model->addRow({record, marksFor(TitleStatus::Free)});
    setTitleCounter(record.value(MediaField::number).toInt());
    setModified(true);
}

void MainWindow::editTitle()
{
    const int row = requireSelection();
    if (row < 0)
        return;

    TitleDialog dialog(TitleDialog::Mode::Edit, m_folder, m_services, this);
    dialog.setRecord(MediaRecord(m_model->row(row).record));
    if (dialog.exec() != QDialog::Accepted)
        return;

    const BusyPointer busy(m_services);
    // The dialog is modal, so the selection is still the row it was opened for. The detail
    // panel keeps showing the old texts until the title is shown again.
    const int selected = selectedRow();
    if (selected < 0)
        return;
    m_model->setRecord(selected, dialog.applyTo(MediaRecord(m_model->row(selected).record)));
    setModified(true);
}
