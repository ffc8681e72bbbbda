#include "adapters/qt/QtMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>
#include <cmath>
#include <limits>

QtMainQueue::QtMainQueue() {
    _clock.start();
    Queue::Install(this);
}

QtMainQueue::~QtMainQueue() {
    if (&Queue::Main() == this) Queue::Install(nullptr);
    // A job still running would hand its completion to a context that is gone. After the
    // application object has gone (a queue kept to the end of the process), so has the pool.
    if (QCoreApplication::instance()) QThreadPool::globalInstance()->waitForDone();
}

void QtMainQueue::after(double seconds, Block block) {
    if (!(seconds > 0)) {
        async(std::move(block));
        return;
    }
    // QTimer takes an int of milliseconds; a longer delay than that runs at the longest.
    const double ms = std::ceil(seconds * 1000);
    const int delay = ms >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                            : static_cast<int>(ms);
    QTimer::singleShot(delay, Qt::PreciseTimer, &_context, std::move(block));
}

void QtMainQueue::async(Block block) {
    QMetaObject::invokeMethod(&_context, std::move(block), Qt::QueuedConnection);
}

void QtMainQueue::background(Block work, Block then) {
    QObject* context = &_context;
    QThreadPool::globalInstance()->start(
        [context, work = std::move(work), then = std::move(then)]() mutable {
            work();
            // Queued to the context's thread; the queue outlives the job (see the destructor).
            QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
        });
}

double QtMainQueue::now() const {
    return static_cast<double>(_clock.nsecsElapsed()) / 1e9;
}
