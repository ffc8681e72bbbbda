#include "fakes/ManualQueue.h"

#include <cmath>

namespace {

std::int64_t Nanoseconds(double seconds) {
    if (!(seconds > 0)) return 0; // negative and NaN delays run as soon as possible
    if (seconds > 1e9) seconds = 1e9;
    return std::llround(seconds * 1e9);
}

} // namespace

ManualQueue::ManualQueue() {
    Queue::Install(this);
}

ManualQueue::~ManualQueue() {
    if (&Queue::Main() == this) Queue::Install(nullptr);
}

void ManualQueue::after(double seconds, Block block) {
    _blocks.emplace(std::pair{_now + Nanoseconds(seconds), _sequence++}, std::move(block));
}

void ManualQueue::async(Block block) {
    after(0, std::move(block));
}

void ManualQueue::background(Block work, Block then) {
    if (work) work();
    async(std::move(then));
}

void ManualQueue::advance(double seconds) {
    const std::int64_t until = _now + Nanoseconds(seconds);
    while (!_blocks.empty() && _blocks.begin()->first.first <= until) {
        auto first = _blocks.begin();
        const std::int64_t due = first->first.first;
        Block block = std::move(first->second);
        _blocks.erase(first);
        moveTo(due);
        if (block) block();
    }
    moveTo(until);
}

void ManualQueue::moveTo(std::int64_t to) {
    if (to == _now) return;
    if (_watcher) _watcher(false);
    _now = to;
    if (_watcher) _watcher(true);
}
