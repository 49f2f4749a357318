#pragma once

#include <QObject>

class ImageButton;
class QLineEdit;
class QListWidget;
class QWidget;

// The column the title search looks in: the column field txtCols, which only shows the
// choice, the list lstCols of the 22 numbered column names that drops open above it, the
// button imgBut(10) beside it.
class ColumnList final : public QObject
{
    Q_OBJECT

public:
    // The list is made a child of window; it opens with its bottom just below the bottom of
    // listAbove (the title list) and its left edge at the field's.
    ColumnList(QLineEdit* field, ImageButton* button, QLineEdit* searchField, QWidget* listAbove,
               QWidget* window);

    // "01 Číslo" to "22 Poznámka", from the headers as they stand, and the first chosen.
    void fill(const QStringList& headers);
    // The chosen column, 0-based.
    int column() const { return m_chosen; }
    QListWidget* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void open();
    void toggle();
    void close();
    void choose(int row);

    QLineEdit* m_field;
    ImageButton* m_button;
    QLineEdit* m_searchField;
    QWidget* m_listAbove;
    QWidget* m_window;
    QListWidget* m_list;
    int m_chosen = 0;
};
