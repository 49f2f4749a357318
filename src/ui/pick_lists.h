#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class ImageButton;
class ProgramFolder;
class QLineEdit;
class QListWidget;
class QWidget;

// The five value pick lists of a title window (medium, format, genre, language, quality):
// lstData(0..4) dropping open beside their fields, with the buttons imgBut(0..4). Down or
// Alt+Down in a field, and Space on a button Tab reached, open the list with the focus in
// it; Esc closes it back to its field; Tab in a list moves on from its field.
// One class serves the main window's detail panel and the add and edit dialogs.
class PickLists final : public QObject
{
    Q_OBJECT

public:
    static constexpr int Count = 5;

    struct Geometry
    {
        int fieldLeft = 0;        // twips; left edge of the fields and the shown lists
        int listWidth = 0;        // twips
        int listHeight = 1785;    // twips
        int shownTop[Count] = {}; // twips; where each list is placed when shown
    };

    // Creates lstData(0..4) as hidden children of container; fields and buttons belong to
    // the window. successors[i] gets the focus after Enter in list i.
    PickLists(QWidget* container, const Geometry& geometry, const QList<QLineEdit*>& fields,
              const QList<ImageButton*>& buttons, const QList<QWidget*>& successors);

    // Gaining the focus in one of these hides every list.
    void hideOnFocusOf(const QList<QWidget*>& widgets);
    // Losing the focus in one of these hides every list.
    void hideOnFocusLossOf(const QList<QWidget*>& widgets);

    // Fills list index from data/<baseName>.txt; a missing file empties it.
    void loadList(const ProgramFolder& folder, const QString& baseName, int index);
    // Fills all five lists in index order.
    void loadAll(const ProgramFolder& folder);
    void hideAll();

    QListWidget* list(int index) const { return m_lists.value(index); }
    // The list shown now, or -1.
    int shownIndex() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(int index);
    void hideList(int index);
    void showThroughField(int index);
    void toggleFromButton(int index);
    // Shows the list, if hidden, and puts the focus in it.
    void openWithFocus(int index);
    // Where Tab goes from field index: the next control in the Tab order but its button.
    QWidget* nextAfterField(int index) const;

    Geometry m_geometry;
    QList<QLineEdit*> m_fields;
    QList<ImageButton*> m_buttons;
    QList<QWidget*> m_successors;
    QList<QListWidget*> m_lists;
    QList<QWidget*> m_hideOnFocus;
    QList<QWidget*> m_hideOnFocusLoss;
    bool m_handingFocusBack = false;
};
