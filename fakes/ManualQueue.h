#pragma once
// A main queue on a virtual clock, for tests: nothing runs until the test advances the clock,
// and then every block that falls due runs in time order (scheduling order for equal times),
// including blocks scheduled while advancing. Time is kept in whole nanoseconds, so delays such
// as 0.45 s add up exactly.

#include "platform/Queue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class ManualQueue final : public Queue {
public:
    // Installs itself as the main queue for its lifetime, replacing whatever was installed.
    ManualQueue();
    ~ManualQueue() override;
    ManualQueue(const ManualQueue&) = delete;
    ManualQueue& operator=(const ManualQueue&) = delete;

    void after(double seconds, Block block) override;
    void async(Block block) override;
    // The work runs at once on the caller's thread; `then` is queued like async.
    void background(Block work, Block then) override;

    // Moves the clock forward by `seconds`, running every block due by then.
    void advance(double seconds);
    // Runs what is due now without moving the clock.
    void drain() { advance(0); }

    double now() const override { return static_cast<double>(_now) / 1e9; }
    std::size_t pending() const { return _blocks.size(); }

    // Told each time the clock moves while advancing: just before it moves (false), and once it
    // has, before the blocks due then run (true). The UI test harness moves Qt's animations with
    // it. None stops telling.
    void setClockWatcher(std::function<void(bool moved)> watcher) { _watcher = std::move(watcher); }

private:
    // Moves the clock to `to`, telling the watcher when it moves.
    void moveTo(std::int64_t to);

    std::int64_t _now = 0;       // nanoseconds since the queue was made
    std::uint64_t _sequence = 0; // orders blocks due at the same time
    std::map<std::pair<std::int64_t, std::uint64_t>, Block> _blocks;
    std::function<void(bool)> _watcher;
};
