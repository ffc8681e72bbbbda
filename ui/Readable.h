#pragma once
// Content keeps to a width that reads well: in a window wider than that (a desktop's maximised
// window) rows and pages are centred at that width, the ground showing on both sides.

#include <algorithm>

constexpr int UiReadableWidth = 640;

// The room on each side of content held to the readable width in a view of the width.
constexpr int UiReadableSide(int width) {
    return std::max(0, (width - UiReadableWidth) / 2);
}
