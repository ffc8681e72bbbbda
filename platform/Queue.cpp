#include "platform/Queue.h"

namespace {

// The queue of a process that installed none yet: nothing it is given ever runs.
class IdleQueue final : public Queue {
public:
    void after(double, Block) override {}
    void async(Block) override {}
    void background(Block, Block) override {}
    double now() const override { return 0; }
};

Queue* InstalledQueue = nullptr;

} // namespace

Queue& Queue::Main() {
    static IdleQueue idle;
    return InstalledQueue ? *InstalledQueue : idle;
}

void Queue::Install(Queue* queue) {
    InstalledQueue = queue;
}
