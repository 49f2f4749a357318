#pragma once

#include <QTreeView>

class RecordTableModel;

// lvMedia: the catalogue in report view, one line a title, sorted by header clicks. A click
// or the release of a key shows the selected title; the right button opens the title menu
// without moving the selection, so that the menu's commands act on the title the detail
// panel shows.
class TitleView final : public QTreeView
{
    Q_OBJECT

public:
    TitleView(RecordTableModel* model, QWidget* parent);

    // What an empty catalogue shows where its rows would be: how to begin.
    void setEmptyHint(const QString& hint);
    QString emptyHint() const { return m_emptyHint; }
    // Widens the columns whose cells hold dates to the date text given, the widest form
    // the program writes, so no date is cut short.
    void fitDateColumns(const QList<int>& columns, const QString& widestDate);

signals:
    void showSelectedTitle();
    void contextMenuWanted(const QPoint& globalPosition);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emptyHint;
};
