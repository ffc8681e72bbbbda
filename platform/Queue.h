#pragma once
// The main queue: everything in the app runs on it. The app installs a queue on its event loop,
// tests install a manual queue with a virtual clock (fakes/ManualQueue.h).

#include <functional>

class Queue {
public:
    using Block = std::function<void()>;

    virtual ~Queue() = default;

    // Runs the block once on the main queue, no earlier than `seconds` from now. A negative or
    // NaN delay counts as none. Blocks cannot be cancelled: a block checks itself whether it
    // still applies.
    virtual void after(double seconds, Block block) = 0;

    // Runs the block on the main queue as soon as possible, after what is already due.
    virtual void async(Block block) = 0;

    // Runs `work` away from the main thread, then `then` on the main queue.
    virtual void background(Block work, Block then) = 0;

    // Seconds on the queue's monotonic clock (virtual on a manual queue), for simulated devices
    // that keep time and for measuring spacing.
    virtual double now() const = 0;

    // The installed main queue. Until one is installed, blocks given to it never run.
    static Queue& Main();

    // Installs the main queue; the caller keeps it alive for as long as it is installed.
    // Installing nullptr goes back to the idle default.
    static void Install(Queue* queue);
};
