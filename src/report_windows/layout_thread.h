#pragma once

#include <QPaintDevice>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <memory>

class ChunkedReport;
class QThread;
class ReportTextDocument;

// A paint device's measures, read once: what the text layout asks of its device, for a
// layout on another thread while the device itself is painted on.
class DeviceMeasures final : public QPaintDevice
{
public:
    explicit DeviceMeasures(const QPaintDevice& device);

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric id) const override;

private:
    int m_values[PdmDevicePixelRatioScaled + 1] = {};
};

// Lays the pieces of a report out on a thread of its own, in the order they are asked for,
// at most a few ahead of those taken, so that the thread that paints them never lays out.
// A laid-out piece belongs to the layout's thread (its layout's timers do): it is painted
// and read elsewhere but given back to be destroyed there.
class LayoutThread final
{
public:
    struct LaidOut
    {
        int index = -1;
        std::unique_ptr<ReportTextDocument> document;
    };

    // width is in the device's pixels; no device: the screen. ready, when given, is called on
    // the layout's thread each time a piece is laid out, never once stop() has returned.
    // With a report it only borrows, which must outlive this, the layout is waited for when
    // this ends; with one it shares, it is not: the piece being laid out then is finished
    // alone, and the program waits for it only before its end (the text engine's fonts go
    // with the application).
    LayoutThread(const ChunkedReport& report, qreal width, const QPaintDevice* device = nullptr,
                 std::function<void()> ready = {});
    LayoutThread(std::shared_ptr<const ChunkedReport> report, qreal width,
                 const QPaintDevice* device = nullptr, std::function<void()> ready = {});
    // Stops, and destroys every piece not taken and those given back on the layout's thread.
    ~LayoutThread();
    LayoutThread(const LayoutThread&) = delete;
    LayoutThread& operator=(const LayoutThread&) = delete;

    // Lays nothing more out: the piece being laid out is finished, then the thread ends
    // without being waited for.
    void stop();
    // Waits for the layouts that were stopped and left to finish alone.
    static void waitForStopped();

    qreal width() const;

    // Lays the piece out after those asked for before it.
    void ask(int index);
    // Lays the piece out before the others still waiting.
    void askFirst(int index);
    // True while a piece asked for has not been taken yet.
    bool busy() const;
    // The next piece laid out, waiting for it; only while busy().
    LaidOut next();
    // The pieces laid out so far, without waiting.
    std::deque<LaidOut> takeReady();
    // A piece taken and no longer used.
    void giveBack(std::unique_ptr<ReportTextDocument> document);

private:
    struct State;

    static void run(State& state);
    static void layOutAsked(State& state);

    // What the layout's thread reads and fills: shared with it, as it may outlive this.
    std::shared_ptr<State> m_state;
    std::unique_ptr<QThread> m_thread;
    bool m_waitAtEnd;
};
