#include "platform/ui/Colours.h"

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
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QColor UiWhite(double level, double alpha) {
    const auto f = static_cast<float>(level);
    return QColor::fromRgbF(f, f, f, static_cast<float>(alpha));
}
