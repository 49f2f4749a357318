#include "app/unsaved_work.h"

#include "app/end_signals.h"
#include "ui/main/main_window.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace StartUp {

void keepUnsavedWorkOnEnd(MainWindow& window, EndSignals& endSignals)
{
    QObject::connect(&endSignals, &EndSignals::endRequested, &window, [&window] {
        window.endFromOutside();
        // Every event loop ends, a question or dialog that is open too; nothing asks.
        QCoreApplication::exit(0);
    });
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager&) { window.writeRecoveryCopy(); }, Qt::DirectConnection);
#endif
}

} // namespace StartUp
