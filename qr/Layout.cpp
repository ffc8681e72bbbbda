#include "qr/Layout.h"

#include <algorithm>
#include <cmath>

QrPlacement QrLayout(double width, double height, double scale, int side) {
    if (side < 1) return {};
    // Sizes that are not numbers count as none; absurd ones are capped so pixels stay ints
    const auto sane = [](double points) { return points >= 0 ? std::min(points, 1e5) : 0.0; };
    width = sane(width);
    height = sane(height);
    scale = scale >= 1 ? std::min(scale, 100.0) : 1;

    // Module size: the view's shorter side in pixels over the side and its two quiet zones
    const double fit = std::floor(std::min(width, height) * scale / (side + 8.0));
    const int module = fit >= 1 ? static_cast<int>(fit) : 1;

    // Centred, rounded down to a whole pixel
    const auto origin = [&](double extent) {
        return static_cast<int>(std::floor((extent * scale - double(module) * side) / 2));
    };
    return {module, origin(width), origin(height)};
}
