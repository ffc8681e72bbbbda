#pragma once
// The main queue on the Qt event loop of the GUI thread: delays are precise single-shot timers,
// background work goes to the global thread pool and its completion comes back through the
// event loop. Install one after the application object exists and before anything is queued.

#include "platform/Queue.h"

#include <QElapsedTimer>
#include <QObject>

class QtMainQueue final : public Queue {
public:
    // Installs itself as the main queue for its lifetime.
    QtMainQueue();
    ~QtMainQueue() override;
    QtMainQueue(const QtMainQueue&) = delete;
    QtMainQueue& operator=(const QtMainQueue&) = delete;

    // The delay is rounded up to whole milliseconds, so a block never runs early.
    void after(double seconds, Block block) override;
    void async(Block block) override;
    void background(Block work, Block then) override;
    double now() const override;

private:
    QObject _context; // lives on the GUI thread; blocks run there and die with the queue
    QElapsedTimer _clock;
};
