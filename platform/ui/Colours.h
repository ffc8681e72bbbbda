#pragma once
// The system colours of the phone in its light appearance, under the names the screens use.

#include <QColor>

// ---- Backgrounds ----
QColor UiSystemBackground();           // a plain screen: white
QColor UiGroupedBackground();          // behind grouped tables and pages
QColor UiSecondaryGroupedBackground(); // cards and table rows on a grouped background

// ---- Text ----
QColor UiLabelColour();
QColor UiSecondaryLabel();
QColor UiTertiaryLabel();

// ---- Lines and fills ----
QColor UiSeparator();
QColor UiTertiaryFill(); // the ground of gray buttons, tiles and segmented controls
QColor UiHighlight();    // a table row while a finger is on it

// ---- Named colours ----
QColor UiSystemBlue();
QColor UiSystemGreen();
QColor UiSystemOrange();
QColor UiSystemRed();
QColor UiSystemGray();
QColor UiSystemYellow();

// The colour at the given alpha (0…1), as colorWithAlphaComponent: does.
QColor UiWithAlpha(QColor colour, double alpha);
// A gray of the white level (0…1) at the alpha, as colorWithWhite:alpha: does.
QColor UiWhite(double level, double alpha);

// The colour as drawn over the ground (alpha blended), opaque.
QColor UiOver(const QColor& colour, const QColor& ground);
// The contrast ratio (1…21) of a text colour drawn over a ground, as the accessibility
// guidelines measure it; a translucent text counts as blended with the ground.
double UiContrast(const QColor& text, const QColor& ground);
