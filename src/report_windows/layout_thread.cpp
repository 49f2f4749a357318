/*
 * Lays out the pieces of a report on a QThread of its own. The owner and that thread share one
 * State through a shared_ptr: the owner queues piece indices with ask() or askFirst(), and the
 * thread lays them out with a ChunkLayout, staying at most Ahead pieces ahead of those taken. The
 * owner takes finished pieces with next() or takeReady() and hands their documents back with
 * giveBack(), so they are destroyed on the layout's thread. The destructor stops the thread, then
 * either waits for it or passes it to FinishingThreads, which waits for it when the application
 * ends. DeviceMeasures copies a device's metrics so that layout can run while the device is
 * painted on.
 */
#include "report_windows/layout_thread.h"

#include "report_windows/chunked_report.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <mutex>
#include <vector>

namespace {

// Pieces laid out and not taken yet, at most.
constexpr size_t Ahead = 4;

// Answers each metric through the device's public accessor; an id the switch does not know gives
// 0.
int readMetric(const QPaintDevice& device, QPaintDevice::PaintDeviceMetric id)
{
    switch (id) {
    case QPaintDevice::PdmWidth:
        return device.width();
    case QPaintDevice::PdmHeight:
        return device.height();
    case QPaintDevice::PdmWidthMM:
        return device.widthMM();
    case QPaintDevice::PdmHeightMM:
        return device.heightMM();
    case QPaintDevice::PdmNumColors:
        return device.colorCount();
    case QPaintDevice::PdmDepth:
        return device.depth();
    case QPaintDevice::PdmDpiX:
        return device.logicalDpiX();
    case QPaintDevice::PdmDpiY:
        return device.logicalDpiY();
    case QPaintDevice::PdmPhysicalDpiX:
        return device.physicalDpiX();
    case QPaintDevice::PdmPhysicalDpiY:
        return device.physicalDpiY();
    case QPaintDevice::PdmDevicePixelRatio:
        return device.devicePixelRatio();
    case QPaintDevice::PdmDevicePixelRatioScaled:
        // The fractional ratio is scaled by Qt's factor and truncated to an int, as the scaled
        // metric is defined.
        return static_cast<int>(device.devicePixelRatioF() *
                                QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

} // namespace

DeviceMeasures::DeviceMeasures(const QPaintDevice& device)
{
    // Reads every metric from PdmWidth through PdmDevicePixelRatioScaled once, on the constructing
    // thread; this relies on those ids being contiguous, as the array's size does.
    for (int id = PdmWidth; id <= PdmDevicePixelRatioScaled; ++id)
        m_values[id] = readMetric(device, static_cast<PaintDeviceMetric>(id));
}

int DeviceMeasures::metric(PaintDeviceMetric id) const
{
    // Ids outside the stored range answer 0 instead of reading past the array.
    return id >= PdmWidth && id <= PdmDevicePixelRatioScaled ? m_values[id] : 0;
}

// The mutex guards asked, layingOut, ready, givenBack and stop; wake signals in both directions,
// telling the worker there is work and telling next() a piece is ready.
struct LayoutThread::State
{
    std::shared_ptr<const ChunkedReport> report;
    qreal width;
    std::unique_ptr<DeviceMeasures> device;
    std::function<void()> readyCallback;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<int> asked;
    // Covers the time when an index has left asked but its document is not yet in ready, so busy()
    // stays true.
    bool layingOut = false;
    std::deque<LaidOut> ready;
    std::deque<std::unique_ptr<ReportTextDocument>> givenBack;
    bool stop = false;
};

namespace {

// Layout threads whose owner went away while they finished a piece. The program waits for
// them before the application ends, so that none lays out with the fonts gone.
class FinishingThreads final
{
public:
    static FinishingThreads& instance()
    {
        static FinishingThreads threads;
        return threads;
    }

    void add(std::unique_ptr<QThread> thread)
    {
        const std::lock_guard lock(m_mutex);
        // Finished threads are dropped on each add, so the list does not grow.
        std::erase_if(m_threads,
                      [](const std::unique_ptr<QThread>& done) { return done->isFinished(); });
        m_threads.push_back(std::move(thread));
        // The post routine is registered once and runs as QCoreApplication is destroyed.
        if (!m_routineAdded) {
            qAddPostRoutine([] { instance().waitForAll(); });
            m_routineAdded = true;
        }
    }

    void waitForAll()
    {
        std::vector<std::unique_ptr<QThread>> threads;
        {
            const std::lock_guard lock(m_mutex);
            // Swapped out under the lock and waited on outside it, so add() on another thread is
            // not blocked during the wait.
            threads.swap(m_threads);
        }
        for (const std::unique_ptr<QThread>& thread : threads)
            thread->wait();
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<QThread>> m_threads;
    bool m_routineAdded = false;
};

} // namespace

LayoutThread::LayoutThread(const ChunkedReport& report, qreal width, const QPaintDevice* device,
                           std::function<void()> ready)
    // Borrowed: a share that owns nothing.
    : LayoutThread(std::shared_ptr<const ChunkedReport>(std::shared_ptr<void>(), &report), width,
                   device, std::move(ready))
{
    // A borrowed report may be destroyed right after this object, so the thread must end first.
    m_waitAtEnd = true;
}

LayoutThread::LayoutThread(std::shared_ptr<const ChunkedReport> report, qreal width,
                           const QPaintDevice* device, std::function<void()> ready)
    : m_state(std::make_shared<State>()), m_waitAtEnd(false)
{
    m_state->report = std::move(report);
    m_state->width = width;
    if (device)
        m_state->device = std::make_unique<DeviceMeasures>(*device);
    m_state->readyCallback = std::move(ready);
    // The lambda holds its own share of State, so State outlives this object while the thread
    // finishes.
    m_thread.reset(QThread::create([state = m_state] { run(*state); }));
    m_thread->start();
}

LayoutThread::~LayoutThread()
{
    stop();
    // A thread that has already finished costs nothing to wait for.
    if (m_waitAtEnd || m_thread->isFinished())
        m_thread->wait();
    else
        FinishingThreads::instance().add(std::move(m_thread));
}

void LayoutThread::stop()
{
    const std::lock_guard lock(m_state->mutex);
    m_state->stop = true;
    m_state->wake.notify_all();
}

void LayoutThread::waitForStopped()
{
    FinishingThreads::instance().waitForAll();
}

qreal LayoutThread::width() const
{
    return m_state->width;
}

void LayoutThread::ask(int index)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->asked.push_back(index);
    m_state->wake.notify_all();
}

void LayoutThread::askFirst(int index)
{
    const std::lock_guard lock(m_state->mutex);
    std::deque<int>& asked = m_state->asked;
    // An index already queued is moved to the front rather than queued twice, so it is laid out
    // only once.
    const auto waiting = std::find(asked.begin(), asked.end(), index);
    if (waiting != asked.end())
        asked.erase(waiting);
    asked.push_front(index);
    m_state->wake.notify_all();
}

bool LayoutThread::busy() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->layingOut || !m_state->asked.empty() || !m_state->ready.empty();
}

LayoutThread::LaidOut LayoutThread::next()
{
    std::unique_lock lock(m_state->mutex);
    m_state->wake.wait(lock, [this] { return !m_state->ready.empty(); });
    LaidOut piece = std::move(m_state->ready.front());
    m_state->ready.pop_front();
    m_state->wake.notify_all();
    return piece;
}

std::deque<LayoutThread::LaidOut> LayoutThread::takeReady()
{
    std::deque<LaidOut> taken;
    const std::lock_guard lock(m_state->mutex);
    taken.swap(m_state->ready);
    // Taking pieces frees room under the Ahead limit, so the worker may go on.
    m_state->wake.notify_all();
    return taken;
}

void LayoutThread::giveBack(std::unique_ptr<ReportTextDocument> document)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->givenBack.push_back(std::move(document));
    m_state->wake.notify_all();
}

void LayoutThread::run(State& state)
{
    layOutAsked(state);
    // The thread object may be kept a while after its end: the report goes now, and with the
    // last share of it the many small blocks of its text go back to the system. Whichever
    // of the owner and this lets go last finds it gone.
    const bool shared = state.report.use_count() > 0;
    const std::weak_ptr<const ChunkedReport> report = state.report;
    state.report.reset();
#if defined(__GLIBC__)
    if (shared && report.expired())
        malloc_trim(0);
#endif
}

void LayoutThread::layOutAsked(State& state)
{
    // Made on the layout's thread, so its cache of column widths lives there and needs no lock.
    ChunkLayout layout(*state.report, state.width, state.device.get());
    std::unique_lock lock(state.mutex);
    for (;;) {
        // Wakes for stop, for documents given back, or for a request when there is room. For
        // example, with 4 pieces ready and more asked for, it sleeps until the owner takes one.
        state.wake.wait(lock, [&state] {
            return state.stop || !state.givenBack.empty() ||
                   (!state.asked.empty() && state.ready.size() < Ahead);
        });
        // Documents given back, and on stop those never taken, are moved here so they are
        // destroyed on this thread.
        std::deque<std::unique_ptr<ReportTextDocument>> destroy;
        destroy.swap(state.givenBack);
        if (state.stop) {
            for (LaidOut& piece : state.ready)
                destroy.push_back(std::move(piece.document));
            state.ready.clear();
            lock.unlock();
            return;
        }
        int index = -1;
        if (!state.asked.empty() && state.ready.size() < Ahead) {
            index = state.asked.front();
            state.asked.pop_front();
            state.layingOut = true;
        }
        lock.unlock();
        // Destruction happens outside the lock, so the owner is not held up meanwhile.
        destroy.clear();
        std::unique_ptr<ReportTextDocument> document;
        // The index stays -1 when the thread woke only to destroy documents given back.
        if (index >= 0)
            document = layout.layOut(index);
        lock.lock();
        if (document) {
            state.layingOut = false;
            state.ready.push_back({index, std::move(document)});
            state.wake.notify_all();
            // Under the lock, so that the owner, once it has stopped this, hears no more.
            if (state.readyCallback && !state.stop)
                state.readyCallback();
        }
    }
}
