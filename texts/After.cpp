/*
 * Runs a block later on the platform's main queue.
 */
#include "texts/After.h"

#include "platform/Queue.h"

void KitAfter(std::function<void()> block, double seconds) {
    Queue::Main().after(seconds, std::move(block));
}
