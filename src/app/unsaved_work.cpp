#include "app/unsaved_work.h"

#include "app/end_signals.h"
#include "store/recovery_copy.h"
#include "ui/dialogs/client_book_window.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QSessionManager>

namespace StartUp {
namespace {

// The client book is open only while a pick runs, as a window of its own.
QList<ClientBookWindow*> openClientBooks()
{
    QList<ClientBookWindow*> books;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* book = qobject_cast<ClientBookWindow*>(window))
            books.append(book);
    }
    return books;
}

} // namespace

void keepUnsavedWorkOnEnd(MainWindow& window, EndSignals& endSignals)
{
    QObject::connect(&endSignals, &EndSignals::endRequested, &window, [&window] {
        window.endFromOutside();
        for (ClientBookWindow* book : openClientBooks())
            book->endFromOutside();
        // Every event loop ends, a question or dialog that is open too; nothing asks.
        QCoreApplication::exit(0);
    });
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager&) {
            window.writeRecoveryCopy();
            for (ClientBookWindow* book : openClientBooks())
                book->recovery().writeNow();
        },
        Qt::DirectConnection);
#endif
}

} // namespace StartUp
