#pragma once

#include <QWidget>

class ImageButton;
class PlatformServices;
class QLabel;
class QLineEdit;

// picStatusbar: the strip along the bottom of the catalogue window. Its first line holds the
// search controls, its second the maker's logo, the save button and the three figures:
// titles, lent titles and the selected title's position.
class StatusStrip final : public QWidget
{
    Q_OBJECT

public:
    StatusStrip(PlatformServices& services, QWidget* parent);

    void setCounters(int titles, int lent);
    void setSelectedPosition(int position);

    QLineEdit* searchField() const { return m_searchField; }
    ImageButton* searchButton() const { return m_searchButton; }
    QLineEdit* columnField() const { return m_columnField; }
    ImageButton* columnButton() const { return m_columnButton; }

signals:
    void saveRequested();
    void makerWebsiteRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_inner = nullptr; // picSB1
    QLineEdit* m_searchField = nullptr;
    ImageButton* m_searchButton = nullptr;
    QLineEdit* m_columnField = nullptr;
    ImageButton* m_columnButton = nullptr;
    QLabel* m_titleCount = nullptr;
    QLabel* m_lentCount = nullptr;
    QLabel* m_selectedPosition = nullptr;
};
