#include "kit/Ink.h"

#include <algorithm>
#include <cmath>

namespace {

// A component made linear, as the relative luminance wants it.
double Linear(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QColor KitInkOn(const QColor& colour) {
    const QColor white(255, 255, 255);
    if (!colour.isValid()) return white;
    float red = 0, green = 0, blue = 0;
    // Extended colours keep components outside 0…1; Linear clamps them.
    const QColor rgb = colour.toExtendedRgb();
    rgb.getRgbF(&red, &green, &blue);
    const double luminance = 0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue);
    if (luminance > 0.3) return QColor::fromRgbF(0.07f, 0.07f, 0.07f, 1.0f);
    return white;
}
