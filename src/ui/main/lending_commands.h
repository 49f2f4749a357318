#pragma once

#include "store/media_record.h"
#include "ui/main/catalogue_parts.h"

#include <QObject>
#include <QStringList>
#include <span>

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
    // Every lent and reserved title in one window, or only the overdue ones; the title
    // chosen there is selected.
    void showLoans(bool onlyOverdue = false);

signals:
    void titleChosen(int row);

private:
    QString stepText(qint16 key, int row) const;
    // The texts into the panel's fields; fields without a text are emptied.
    void showInPanel(std::span<const MediaField> fields, const QStringList& texts);

    CatalogueParts m_parts;
};
