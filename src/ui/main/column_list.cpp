#include "ui/main/column_list.h"

#include "ui/form_controls.h"
#include "widgets/image_button.h"
#include "widgets/twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {
constexpr int ListWidth = 1760;
constexpr int ListHeight = 1785;
constexpr int Overlap = 30;
} // namespace

ColumnList::ColumnList(QLineEdit* field, ImageButton* button, QLineEdit* searchField,
                       QWidget* listAbove, QWidget* window)
    : QObject(window), m_field(field), m_button(button), m_searchField(searchField),
      m_listAbove(listAbove), m_window(window), m_list(new QListWidget(window))
{
    m_list->setObjectName(QStringLiteral("lstCols"));
    m_list->setFrameShape(QFrame::Box);
    m_list->resize(px(ListWidth), px(ListHeight));
    FormControls::setColours(m_list, QPalette::Base, SystemColour::inactiveBorder(), QPalette::Text,
                             SystemColour::buttonText());
    m_list->hide();
    m_list->installEventFilter(this);
    m_field->installEventFilter(this);

    connect(m_button, &ImageButton::clicked, this, &ColumnList::toggle);
    connect(m_list, &QListWidget::currentRowChanged, this, &ColumnList::choose);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_list->hide(); });
}

void ColumnList::fill(const QStringList& headers)
{
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (qsizetype column = 0; column < headers.size(); ++column) {
            m_list->addItem(QStringLiteral("%1 %2")
                                .arg(column + 1, 2, 10, QLatin1Char('0'))
                                .arg(headers.at(column)));
        }
    }
    m_list->setCurrentRow(0);
    m_list->hide();
    place();
}

void ColumnList::place()
{
    const int top = m_listAbove->height() - px(ListHeight) + px(Overlap);
    const QPoint left = m_field->mapTo(m_window, QPoint(0, 0));
    m_list->move(left.x(), top);
}

void ColumnList::open()
{
    place();
    m_list->show();
    m_list->raise();
    m_list->setFocus(Qt::OtherFocusReason);
}

void ColumnList::toggle()
{
    // Space on the button Tab reached: the list opens with the focus in it.
    if (m_button->hasFocus() && !m_list->isVisible()) {
        open();
        return;
    }
    place();
    m_list->setVisible(!m_list->isVisible());
    if (m_list->isVisible())
        m_list->raise();
}

void ColumnList::close()
{
    // Move the focus first: hiding the focused list would hand the focus down the chain,
    // perhaps to the column field, which would open the list again.
    m_searchField->setFocus(Qt::OtherFocusReason);
    m_list->hide();
}

void ColumnList::choose(int row)
{
    if (row < 0)
        return;
    m_field->setText(m_list->item(row)->text());
    m_chosen = row;
}

bool ColumnList::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_field && type == QEvent::FocusIn) {
        // Arriving by Tab leaves the list shut, so Tab goes on through the strip; Down or
        // Alt+Down opens it from there.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            open();
    } else if (watched == m_field && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Down &&
            (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier)) {
            open();
            return true;
        }
    } else if (watched == m_list) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                // Back to the field it was opened from, the list shut.
                m_field->setFocus(Qt::TabFocusReason);
                m_list->hide();
                return true;
            }
            // Tab closes the list when released; it must not move the focus first.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return true;
        } else if (type == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The keypad's Enter stands in for the separator key.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                key == Qt::Key_Backtab) {
                close();
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box or a menu takes the focus only for a moment.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                m_list->isVisible()) {
                m_list->hide();
                // Esc hands the focus back to the field on purpose.
                if (!m_searchField->hasFocus() && !m_field->hasFocus())
                    m_searchField->setFocus(Qt::OtherFocusReason);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
