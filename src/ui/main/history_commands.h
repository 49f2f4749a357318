#pragma once

#include "history/history_event.h"
#include "history/history_recorder.h"
#include "ui/main/catalogue_parts.h"

#include <QObject>

struct HistoryFilter;

// The lending history beside the catalogue: recorded at every save, shown in the history
// window (all of it, or the selected title's) and counted in the statistics window.
class HistoryCommands final : public QObject
{
    Q_OBJECT

public:
    explicit HistoryCommands(const CatalogueParts& parts, QObject* parent = nullptr);

    // The titles as the catalogue file now holds them.
    void catalogueRead();
    // What saving the titles now would record; asked before the save.
    QList<HistoryEvent> pendingEvents() const;
    // After the catalogue was saved: appends the events, and says so when that failed (the
    // catalogue stays saved, and the events are recorded at the next save).
    void catalogueSaved(const QList<HistoryEvent>& events);

    void showHistory();
    void showTitleHistory();
    void showStatistics();

signals:
    void titleChosen(int row);

private:
    void show(const HistoryFilter& filter);

    CatalogueParts m_parts;
    HistoryRecorder m_recorder;
};
