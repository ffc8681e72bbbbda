#pragma once
// The phone's text styles at the default text size, in points (one point is one logical pixel),
// grown by the text scale in force: the user's larger desktop font makes every text larger.

#include <QFont>
#include <thread>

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

// The text scale in force (1 until set): every font above is made this much larger. Views take
// their fonts as they are made.
double UiTextScale();
void UiSetTextScale(double scale);
// The scale the desktop's font asks for: its size over the usual 11 points, never below 1 (the
// phone's sizes are the smallest it shows) nor above 2 (beyond it the layouts cannot hold their
// lines). A font given in pixels, not points, asks for 1.
double UiDesktopTextScale();
double UiTextScaleFor(double desktopPoints);

// Reads the system's font configuration (fontconfig's) on a thread of its own, started before the
// window system is reached: connecting to a display waits on the display server, and the reading
// is most of what the first text costs. Join it before the first text is measured, so that it is
// read once. Where the system has no fontconfig the thread is not started (not joinable).
std::thread UiReadFontConfiguration();
