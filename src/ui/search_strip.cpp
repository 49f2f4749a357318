/*
 * Links a search field and its picture button to a RecordList's search. run reads the field and
 * either shows the bound empty-text notice or calls findNext on the bound column, emitting found
 * on a match, all under a busy pointer. Releasing the right button on the picture resets the
 * list's search position. An event filter on the field runs the search when an Enter is released
 * whose press was also seen in the field.
 */
#include "ui/search_strip.h"

#include "services/platform_services.h"
#include "store/record_list.h"
#include "widgets/image_button.h"

#include <QKeyEvent>
#include <QLineEdit>

SearchStrip::SearchStrip(QLineEdit* field, ImageButton* button, PlatformServices& services,
                         QWidget* window, Binding binding)
    : QObject(window), m_field(field), m_button(button), m_services(services), m_window(window),
      m_binding(std::move(binding))
{
    connect(m_button, &ImageButton::rightReleased, this, [this] { m_binding.list->resetSearch(); });
    connect(m_button, &ImageButton::clicked, this, [this] { run(); });
    m_field->installEventFilter(this);
}

std::optional<int> SearchStrip::run()
{
    std::optional<int> row;
    {
        // The busy pointer lives only for this block, so it is gone before the button is redrawn
        // below.
        BusyPointer busy(m_services);
        const QString wanted = m_field->text();
        if (wanted.isEmpty()) {
            m_services.message(m_window, m_binding.emptyNotice(), MessageButtons::Ok,
                               MessageIcon::Question);
        } else {
            row = m_binding.list->findNext(m_binding.column(), wanted);
            if (row)
                emit found(*row);
        }
    }
    // The button returns to its normal look whether the search ran, matched or was refused for
    // empty text.
    m_button->showNormal();
    return row;
}

bool SearchStrip::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_field && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !key->isAutoRepeat()) {
            // Only an Enter pressed here searches: the release of the Enter that closed the
            // empty-search notice would otherwise ask again, without end.
            if (type == QEvent::KeyPress) {
                m_enterPressedHere = true;
            } else if (m_enterPressedHere) {
                m_enterPressedHere = false;
                run();
            }
        }
    }
    // The filter never consumes an event, so the field still receives every key it is sent.
    return QObject::eventFilter(watched, event);
}
