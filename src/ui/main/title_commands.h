#pragma once

#include "ui/main/catalogue_parts.h"

#include <QObject>

// Add, Edit, Change and Clear: the title dialogs and the detail panel's own command.
class TitleCommands final : public QObject
{
    Q_OBJECT

public:
    explicit TitleCommands(const CatalogueParts& parts, QObject* parent = nullptr);

    void add();
    void edit();
    // Stores the detail panel into the selected title.
    void change();
    void clear();

private:
    // The undo text of the step on that row; -1: on the title about to be added.
    QString stepText(qint16 key, int row) const;

    CatalogueParts m_parts;
};
