#pragma once
// Every timer of the app is a KitAfter call: the block runs once on the main queue after the
// delay. There is no way to cancel it; a block whose cause may have moved on carries a token
// (an attempt or search number) and compares it when it runs.

#include <functional>

void KitAfter(std::function<void()> block, double seconds);
