#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (what a logout or shutdown sends) and SIGHUP (the terminal is gone) turned into a
// Qt signal on the GUI thread: the handler only writes the signal's number into a socket
// pair, which the event loop reads. One at a time in a process.
class EndSignals final : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override; // puts the default handlers back

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void endRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};
