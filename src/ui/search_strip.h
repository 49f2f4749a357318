#pragma once

#include <QObject>
#include <functional>
#include <optional>

class ImageButton;
class PlatformServices;
class QLineEdit;
class QWidget;
class RecordList;

// The search of a list window: its search field and search picture, over a RecordList.
// A click on the picture (either button) or an Enter pressed and released in the field
// runs the next search in the chosen column; the right button's release first sends the
// search back to the top. An empty search text is answered with a notice. The window is
// told of the match and shows it.
class SearchStrip final : public QObject
{
    Q_OBJECT

public:
    struct Binding
    {
        RecordList* list = nullptr;
        std::function<int()> column;          // 0-based column to search
        std::function<QString()> emptyNotice; // read when it is shown, after any re-labelling
    };

    SearchStrip(QLineEdit* field, ImageButton* button, PlatformServices& services, QWidget* window,
                Binding binding);

    QLineEdit* field() const { return m_field; }
    ImageButton* button() const { return m_button; }

    // The next match from the last one on, as the picture's click runs it.
    std::optional<int> run();

signals:
    void found(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    ImageButton* m_button;
    PlatformServices& m_services;
    QWidget* m_window;
    Binding m_binding;
    bool m_enterPressedHere = false;
};
