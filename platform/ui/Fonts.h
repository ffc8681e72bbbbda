#pragma once
// The phone's text styles at the default text size, in points (one point is one logical pixel).

#include <QFont>

enum class UiTextStyle {
    LargeTitle,  // 34
    Title1,      // 28
    Title2,      // 22
    Title3,      // 20
    Headline,    // 17 semibold
    Body,        // 17
    Callout,     // 16
    Subheadline, // 15
    Footnote,    // 13
    Caption1,    // 12
    Caption2,    // 11
};

// The font of the style.
QFont UiFont(UiTextStyle style);
// The bold system font at the style's size.
QFont UiBoldFont(UiTextStyle style);
// The system font at a size in points and a weight.
QFont UiSystemFont(double points, QFont::Weight weight = QFont::Normal);
