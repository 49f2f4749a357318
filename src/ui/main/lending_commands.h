#pragma once

#include "ui/main/catalogue_parts.h"

#include <QObject>

// Lend, Return, Reserve and Cancel reservation on the selected title, and the client book
// opened from the detail panel's lending and reservation fields.
class LendingCommands final : public QObject
{
    Q_OBJECT

public:
    explicit LendingCommands(const CatalogueParts& parts, QObject* parent = nullptr);

    void lend();
    void returnTitle();
    void reserve();
    void cancelReservation();
    // Fills the panel group that pickTarget names with the client picked in the book.
    void pickClientForPanel(qint16 pickTarget);

private:
    CatalogueParts m_parts;
};
