#pragma once

// Helpers of the client book and lending tests: a program folder in a temporary directory,
// files in the record text format, and a way to act inside a modal window while the code
// under test waits in its exec().

#include "support/gui_steps.h"
#include "support/test_files.h"
#include "widgets/month_calendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace TestSupport {

// One record of the record text format: every field quoted, commas, CR LF, Windows-1250.
inline QByteArray recordBytes(const QStringList& fields)
{
    return TestFiles::windows1250(TestFiles::recordLine(fields));
}

inline QByteArray recordsBytes(const QList<QStringList>& records)
{
    QByteArray bytes;
    for (const QStringList& record : records)
        bytes += recordBytes(record);
    return bytes;
}

// A client of eight fields; the missing ones are empty.
inline QStringList client(const QStringList& fields)
{
    QStringList all = fields;
    while (all.size() < 8)
        all.append(QString());
    return all;
}

using TestFiles::readBytes;
using TestFiles::windows1250;
using TestFiles::writeBytes;

// A program folder with an empty data folder.
class TempProgramFolder
{
public:
    TempProgramFolder() { QDir(m_dir.path()).mkpath(QStringLiteral("data")); }
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

using GuiSteps::cancelModalActions;
using GuiSteps::whenModal;

// Clicks the cell of the shown month's day 15, as the user would, and returns that date;
// an invalid date when the cell cannot be found.
inline QDate clickDay(MonthCalendar* calendar)
{
    QCalendarWidget* widget = calendar->calendar();
    auto* view = widget->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view)
        return QDate();
    QAbstractItemModel* model = view->model();
    // Row 0 holds the names of the days.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toString() != QLatin1String("15"))
                continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
            return QDate(widget->yearShown(), widget->monthShown(), 15);
        }
    }
    return QDate();
}

} // namespace TestSupport
