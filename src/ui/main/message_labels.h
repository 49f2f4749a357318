#pragma once

#include <QString>
#include <array>

class QLabel;
class QWidget;

// lblMGS(0) to lblMGS(9): the catalogue window's message texts and report words, kept in
// hidden labels so that the language file re-labels them like any caption; a text is read
// when it is used.
class MessageLabels final
{
public:
    enum Index
    {
        SelectTitleFirst = 0,
        Yes = 1,
        No = 2,
        SaveBeforeClosing = 3,
        NoSearchText = 4,
        ListHeading = 5,
        DetailHeading = 6,
        AllFiles = 7,
        DetailedListHeading = 8,
        HelpMissing = 9,
    };

    explicit MessageLabels(QWidget* parent);

    QString text(Index index) const;

private:
    std::array<QLabel*, 10> m_labels{};
};
