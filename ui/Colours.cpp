#include "ui/Colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace {

UiAppearance Current = UiAppearance::Light;

// Every colour of the system in one table: its light and its dark value. Every colour that
// draws text (the labels, blue, red and gray) reads at 4.5:1 or better on every ground of the
// table in its appearance, so they are a little deeper (light) or brighter (dark) than a phone's;
// green, orange and yellow are fills, and text in them goes through UiReadable. Alert cards are
// opaque: nothing behind an alert or an action sheet shows through its buttons.
struct Pair {
    QColor light;
    QColor dark;
};

enum Name {
    SystemBackground,
    GroupedBackground,
    SecondaryGroupedBackground,
    BarBackground,
    AlertBackground,
    FieldBackground,
    Label,
    SecondaryLabel,
    TertiaryLabel,
    Separator,
    TertiaryFill,
    Highlight,
    Blue,
    Green,
    Orange,
    Red,
    Gray,
    Yellow,
    Count
};

const Pair Table[Count] = {
    {QColor(255, 255, 255), QColor(0, 0, 0)},               // SystemBackground
    {QColor(242, 242, 247), QColor(0, 0, 0)},               // GroupedBackground
    {QColor(255, 255, 255), QColor(28, 28, 30)},            // SecondaryGroupedBackground
    {QColor(249, 249, 249), QColor(22, 22, 24)},            // BarBackground
    {QColor(242, 242, 242), QColor(44, 44, 46)},            // AlertBackground
    {QColor(255, 255, 255), QColor(28, 28, 30)},            // FieldBackground
    {QColor(0, 0, 0), QColor(255, 255, 255)},               // Label
    {QColor(60, 60, 67, 205), QColor(235, 235, 245, 170)},  // SecondaryLabel
    {QColor(60, 60, 67, 190), QColor(235, 235, 245, 138)},  // TertiaryLabel
    {QColor(60, 60, 67, 74), QColor(84, 84, 88, 153)},      // Separator
    {QColor(118, 118, 128, 31), QColor(118, 118, 128, 61)}, // TertiaryFill
    {QColor(209, 209, 214), QColor(58, 58, 60)},            // Highlight
    {QColor(0, 100, 215), QColor(64, 156, 255)},            // Blue
    {QColor(52, 199, 89), QColor(48, 209, 88)},             // Green
    {QColor(255, 149, 0), QColor(255, 159, 10)},            // Orange
    {QColor(215, 0, 21), QColor(255, 105, 97)},             // Red
    {QColor(104, 104, 109), QColor(152, 152, 158)},         // Gray
    {QColor(255, 204, 0), QColor(255, 214, 10)},            // Yellow
};

QColor Of(Name name) {
    return Current == UiAppearance::Dark ? Table[name].dark : Table[name].light;
}

} // namespace

UiAppearance UiCurrentAppearance() {
    return Current;
}

void UiSetAppearance(UiAppearance appearance) {
    Current = appearance;
}

UiAppearance UiSystemAppearance() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (const auto* hints = QGuiApplication::styleHints()) {
        if (hints->colorScheme() == Qt::ColorScheme::Dark) return UiAppearance::Dark;
        if (hints->colorScheme() == Qt::ColorScheme::Light) return UiAppearance::Light;
    }
#endif
    // Without a scheme from the platform: the desktop's window colour says it.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.4 ? UiAppearance::Dark : UiAppearance::Light;
}

QColor UiSystemBackground() {
    return Of(SystemBackground);
}
QColor UiGroupedBackground() {
    return Of(GroupedBackground);
}
QColor UiSecondaryGroupedBackground() {
    return Of(SecondaryGroupedBackground);
}
QColor UiBarBackground() {
    return Of(BarBackground);
}
QColor UiAlertBackground() {
    return Of(AlertBackground);
}
QColor UiFieldBackground() {
    return Of(FieldBackground);
}

QColor UiLabelColour() {
    return Of(Label);
}
QColor UiSecondaryLabel() {
    return Of(SecondaryLabel);
}
QColor UiTertiaryLabel() {
    return Of(TertiaryLabel);
}

QColor UiSeparator() {
    return Of(Separator);
}
QColor UiTertiaryFill() {
    return Of(TertiaryFill);
}
QColor UiHighlight() {
    return Of(Highlight);
}

QColor UiSystemBlue() {
    return Of(Blue);
}
QColor UiSystemGreen() {
    return Of(Green);
}
QColor UiSystemOrange() {
    return Of(Orange);
}
QColor UiSystemRed() {
    return Of(Red);
}
QColor UiSystemGray() {
    return Of(Gray);
}
QColor UiSystemYellow() {
    return Of(Yellow);
}

QColor UiWithAlpha(QColor colour, double alpha) {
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
    const QColor under = UiOver(ground, QColor(0, 0, 0));
    const double a = Luminance(UiOver(text, under));
    const double b = Luminance(under);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor UiReadable(const QColor& ink, const QColor& ground, double ratio) {
    const QColor under = UiOver(ground, QColor(0, 0, 0));
    // Towards black on a light ground, towards white on a dark one, in small steps.
    const QColor pole = Luminance(under) > 0.18 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    QColor shown = UiOver(ink, under);
    for (int step = 1; step <= 20 && UiContrast(shown, under) < ratio; ++step)
        shown = UiOver(UiWithAlpha(pole, step * 0.05), UiOver(ink, under));
    return shown;
}

QColor UiReadableEverywhere(const QColor& ink) {
    QColor shown = UiOver(ink, UiSecondaryGroupedBackground());
    // Each ground moves the ink only as far as it needs; the grounds of one appearance are all
    // light or all dark, so a later one never undoes an earlier one.
    for (const Name ground : {SystemBackground, GroupedBackground, SecondaryGroupedBackground,
                              BarBackground, AlertBackground, FieldBackground})
        shown = UiReadable(shown, Of(ground));
    return shown;
}
