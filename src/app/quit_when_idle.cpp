#include "app/quit_when_idle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The CPU time spent so far, for whoever timed the start: what comes after (the windows
// taken down, the memory given back) is not the start's.
void tellCpuTime()
{
    struct rusage usage = {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return;
    const auto ms = [](const timeval& time) {
        return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
    };
    std::printf("idle after %.3f ms of CPU\n", ms(usage.ru_utime) + ms(usage.ru_stime));
    std::fflush(stdout);
}

void quitNow()
{
    tellCpuTime();
    QCoreApplication::quit();
}

// Quits at the first zero timer after the watched window's exposure: a zero timer runs once
// the events queued before it are handled, the first paint among them.
class QuitAfterExposure final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_quitting) {
            QTimer::singleShot(0, this, [this, watched] {
                const auto* window = qobject_cast<QWindow*>(watched);
                if (m_quitting || !window || !window->isExposed())
                    return;
                m_quitting = true;
                quitNow();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_quitting = false;
};

} // namespace

void quitWhenIdleIfAsked(QWidget& window)
{
    if (qEnvironmentVariableIsEmpty("TAVRINO_QUIT_WHEN_IDLE"))
        return;
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    if (handle->isExposed()) {
        QTimer::singleShot(0, qApp, quitNow);
        return;
    }
    // The exposure is usually an event still to come, sent by the display server.
    handle->installEventFilter(new QuitAfterExposure(handle));
}
