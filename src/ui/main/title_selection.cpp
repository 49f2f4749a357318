/*
 * Wraps the title list view's selection for the commands: row reads the selected row, require adds
 * the select-first notice when there is none, and select moves the selection to a given row and
 * focuses the list. Rows are the view's model rows.
 */
#include "ui/main/title_selection.h"

#include "lang/window_messages.h"
#include "services/platform_services.h"

#include <QItemSelectionModel>
#include <QTreeView>

TitleSelection::TitleSelection(QTreeView* view, PlatformServices& services, const Texts& texts,
                               QWidget* window)
    : m_view(view), m_services(services), m_texts(texts), m_window(window)
{
}

int TitleSelection::row() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // With several rows selected, the first one in the returned list is used.
    return rows.isEmpty() ? -1 : rows.first().row();
}

int TitleSelection::require() const
{
    const int selected = row();
    if (selected < 0) {
        m_services.message(m_window,
                           WindowMessages::text(m_texts, WindowMessages::SelectTitleFirst),
                           MessageButtons::Ok, MessageIcon::Information);
    }
    return selected;
}

void TitleSelection::select(int row) const
{
    const QModelIndex index = m_view->model()->index(row, 0);
    // A row out of range gives an invalid index, and the selection is left as it was.
    if (!index.isValid())
        return;
    m_view->scrollTo(index);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->setFocus(Qt::OtherFocusReason);
}
