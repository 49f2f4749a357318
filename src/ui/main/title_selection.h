#pragma once

class Texts;
class PlatformServices;
class QTreeView;
class QWidget;

// The selected title of the title list, in shown order, for the commands that act on it.
class TitleSelection final
{
public:
    TitleSelection(QTreeView* view, PlatformServices& services, const Texts& texts,
                   QWidget* window);

    // The selected row, or -1.
    int row() const;
    // The selected row; with none, the notice to select a title first, and -1.
    int require() const;
    // Selects the row, scrolls it into view and gives the list the focus.
    void select(int row) const;

private:
    QTreeView* m_view;
    PlatformServices& m_services;
    const Texts& m_texts;
    QWidget* m_window;
};
