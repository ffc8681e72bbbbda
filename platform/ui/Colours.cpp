/*
 * Supplies a fixed palette and the arithmetic for laying one colour over another and measuring how
 * well text stands out. Luminance() ignores alpha, so UiContrast() first flattens both colours
 * with UiOver().
 */
#include "platform/ui/Colours.h"

#include <algorithm>
#include <cmath>

QColor UiSystemBackground() {
    return QColor(255, 255, 255);
}
QColor UiGroupedBackground() {
    return QColor(242, 242, 247);
}
QColor UiSecondaryGroupedBackground() {
    return QColor(255, 255, 255);
}

QColor UiLabelColour() {
    return QColor(0, 0, 0);
}
QColor UiSecondaryLabel() {
    // Alpha 153 of 255 is 0.6, so the ground shows through: over white, red comes out as 60 * 0.6
    // + 255 * 0.4 = 138.
    return QColor(60, 60, 67, 153);
}
QColor UiTertiaryLabel() {
    return QColor(60, 60, 67, 76);
}

QColor UiSeparator() {
    return QColor(60, 60, 67, 74);
}
QColor UiTertiaryFill() {
    return QColor(118, 118, 128, 31);
}
QColor UiHighlight() {
    return QColor(209, 209, 214);
}

QColor UiSystemBlue() {
    return QColor(0, 122, 255);
}
QColor UiSystemGreen() {
    return QColor(52, 199, 89);
}
QColor UiSystemOrange() {
    return QColor(255, 149, 0);
}
QColor UiSystemRed() {
    return QColor(255, 59, 48);
}
QColor UiSystemGray() {
    return QColor(142, 142, 147);
}
QColor UiSystemYellow() {
    return QColor(255, 204, 0);
}

QColor UiWithAlpha(QColor colour, double alpha) {
    // Replaces the alpha the colour had, rather than multiplying it.
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QColor UiWhite(double level, double alpha) {
    const auto f = static_cast<float>(level);
    return QColor::fromRgbF(f, f, f, static_cast<float>(alpha));
}

QColor UiOver(const QColor& colour, const QColor& ground) {
    const QColor c = colour.toRgb();
    const QColor g = ground.toRgb();
    const double a = c.alphaF();
    // Only the top colour's alpha counts; the ground is taken as opaque, and so is the result.
    auto mix = [a](double top, double under) { return top * a + under * (1 - a); };
    return QColor::fromRgbF(static_cast<float>(mix(c.redF(), g.redF())),
                            static_cast<float>(mix(c.greenF(), g.greenF())),
                            static_cast<float>(mix(c.blueF(), g.blueF())));
}

namespace {

double Luminance(const QColor& colour) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double UiContrast(const QColor& text, const QColor& ground) {
    // A translucent ground is taken as lying on black, and the text is then laid over that result.
    const QColor under = UiOver(ground, QColor(0, 0, 0));
    const double a = Luminance(UiOver(text, under));
    const double b = Luminance(under);
    // The lighter luminance is divided by the darker, so swapping opaque colours changes nothing:
    // equal ones give 1, black and white give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
