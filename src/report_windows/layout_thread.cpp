#include "report_windows/layout_thread.h"

#include "report_windows/chunked_report.h"

#include <QThread>
#include <algorithm>

namespace {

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
        return static_cast<int>(device.devicePixelRatioF() *
                                QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

} // namespace

DeviceMeasures::DeviceMeasures(const QPaintDevice& device)
{
    for (int id = PdmWidth; id <= PdmDevicePixelRatioScaled; ++id)
        m_values[id] = readMetric(device, static_cast<PaintDeviceMetric>(id));
}

int DeviceMeasures::metric(PaintDeviceMetric id) const
{
    return id >= PdmWidth && id <= PdmDevicePixelRatioScaled ? m_values[id] : 0;
}

LayoutThread::LayoutThread(const ChunkedReport& report, qreal width, const QPaintDevice* device,
                           std::function<void()> ready)
    : m_width(width), m_device(device ? std::make_unique<DeviceMeasures>(*device) : nullptr),
      m_readyCallback(std::move(ready))
{
    m_thread.reset(QThread::create([this, &report] { run(report); }));
    m_thread->start();
}

LayoutThread::~LayoutThread()
{
    stop();
    m_thread->wait();
}

void LayoutThread::stop()
{
    const std::lock_guard lock(m_mutex);
    m_stop = true;
    m_wake.notify_all();
}

bool LayoutThread::isFinished() const
{
    return m_thread->isFinished();
}

void LayoutThread::ask(int index)
{
    const std::lock_guard lock(m_mutex);
    m_asked.push_back(index);
    m_wake.notify_all();
}

void LayoutThread::askFirst(int index)
{
    const std::lock_guard lock(m_mutex);
    const auto waiting = std::find(m_asked.begin(), m_asked.end(), index);
    if (waiting != m_asked.end())
        m_asked.erase(waiting);
    m_asked.push_front(index);
    m_wake.notify_all();
}

bool LayoutThread::busy() const
{
    const std::lock_guard lock(m_mutex);
    return m_layingOut || !m_asked.empty() || !m_ready.empty();
}

LayoutThread::LaidOut LayoutThread::next()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_ready.empty(); });
    LaidOut piece = std::move(m_ready.front());
    m_ready.pop_front();
    m_wake.notify_all();
    return piece;
}

std::deque<LayoutThread::LaidOut> LayoutThread::takeReady()
{
    std::deque<LaidOut> taken;
    const std::lock_guard lock(m_mutex);
    taken.swap(m_ready);
    m_wake.notify_all();
    return taken;
}

void LayoutThread::giveBack(std::unique_ptr<ReportTextDocument> document)
{
    const std::lock_guard lock(m_mutex);
    m_givenBack.push_back(std::move(document));
    m_wake.notify_all();
}

void LayoutThread::run(const ChunkedReport& report)
{
    ChunkLayout layout(report, m_width, m_device.get());
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            return m_stop || !m_givenBack.empty() || (!m_asked.empty() && m_ready.size() < Ahead);
        });
        std::deque<std::unique_ptr<ReportTextDocument>> destroy;
        destroy.swap(m_givenBack);
        if (m_stop) {
            for (LaidOut& piece : m_ready)
                destroy.push_back(std::move(piece.document));
            m_ready.clear();
            lock.unlock();
            return;
        }
        int index = -1;
        if (!m_asked.empty() && m_ready.size() < Ahead) {
            index = m_asked.front();
            m_asked.pop_front();
            m_layingOut = true;
        }
        lock.unlock();
        destroy.clear();
        std::unique_ptr<ReportTextDocument> document;
        if (index >= 0)
            document = layout.layOut(index);
        lock.lock();
        if (document) {
            m_layingOut = false;
            m_ready.push_back({index, std::move(document)});
            m_wake.notify_all();
            if (m_readyCallback) {
                lock.unlock();
                m_readyCallback();
                lock.lock();
            }
        }
    }
}
