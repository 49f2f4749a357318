#pragma once

#include "ui/main/catalogue_parts.h"

#include <QObject>

// The catalogue's and the client book's exchange with spreadsheets: export as CSV, import
// titles from CSV, as one step that can be taken back.
class CsvCommands final : public QObject
{
    Q_OBJECT

public:
    explicit CsvCommands(const CatalogueParts& parts, QObject* parent = nullptr);

    void exportTitles();
    void exportClientBook();
    void importTitles();

signals:
    // The first title an import added or updated, to be selected and shown.
    void titleChosen(int row);

private:
    CatalogueParts m_parts;
};
