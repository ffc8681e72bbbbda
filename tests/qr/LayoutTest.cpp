/*
 * Checks QrLayout against worked placements: it takes a width and height in points, a scale and a
 * side in modules, and gives the module size and the symbol's corner in pixels. The cases run from
 * ordinary screens to sizes that are tiny, zero or not a number.
 */
#include "qr/Layout.h"

#include <gtest/gtest.h>
#include <limits>

TEST(QrLayout, ModulesAreWholePixelsWithRoomForTheQuietZoneAndTheSymbolIsCentred) {
    struct Case {
        const char* what;
        double width, height, scale;
        int side;
        QrPlacement expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Corners round down, not towards zero: (10 - 25) / 2 = -7.5 gives -8.
    const Case cases[] = {
        // 900 / 33 = 27.3 px; (900 - 675) / 2 = 112.5; (960 - 675) / 2 = 142.5
        {"a phone's share screen", 300, 320, 3, 25, {27, 112, 142}},
        {"one pixel a point", 300, 300, 1, 21, {10, 45, 45}},
        {"a fractional scale", 301, 301, 1.5, 21, {15, 68, 68}},
        {"a scale below 1 counts as 1", 300, 320, 0.5, 25, {9, 37, 47}},
        {"too small: one-pixel modules, cut at the edges", 10, 10, 1, 25, {1, -8, -8}},
        {"no size at all", 0, 0, 2, 21, {1, -11, -11}},
        {"a size that is not a number counts as none", nan, 40, 1, 21, {1, -11, 9}},
        {"no side", 300, 300, 3, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QrPlacement at = QrLayout(c.width, c.height, c.scale, c.side);
        EXPECT_EQ(at.module, c.expected.module);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}
