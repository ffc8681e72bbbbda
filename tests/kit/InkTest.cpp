// The ink on a coloured ground.
#include "kit/Ink.h"

#include "ui/Colours.h"

#include <gtest/gtest.h>

namespace {

TEST(Ink, DarkOnLightWhiteOnDarkAndOnNone) {
    const QColor dark = QColor::fromRgbF(0.07f, 0.07f, 0.07f);
    const QColor white(255, 255, 255);
    struct Case {
        const char* name;
        QColor ground;
        QColor ink;
    };
    // Both greys have raw channel values well above 0.3 (152 / 255 is 0.596, 148 / 255 is 0.580),
    // so the pair also fails if the limit is applied to those instead of the linear luminance.
    const Case cases[] = {
        {"bright yellow", QColor(255, 230, 0), dark},
        {"system yellow", UiSystemYellow(), dark},
        {"white", QColor(255, 255, 255), dark},
        {"system blue", UiSystemBlue(), white},
        {"dark grey", QColor(64, 64, 64), white},
        {"none", QColor(), white},
        // Luminance 0.314 and 0.296, either side of 0.3.
        {"grey just above", QColor(152, 152, 152), dark},
        {"grey just below", QColor(148, 148, 148), white},
        {"beyond the range", QColor::fromRgbF(1.5f, 1.5f, 1.5f), dark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as 8-bit RGBA, because QColor's own == also compares how the colour is stored.
        EXPECT_EQ(KitInkOn(c.ground).rgba(), c.ink.rgba());
    }
}

} // namespace
