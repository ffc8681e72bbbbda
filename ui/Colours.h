#pragma once
// The system colours of the phone under the names the screens use, each with a light and a dark
// value; the appearance in force picks one. Views take their colours as they are made, so the
// appearance is chosen before the window is built.

#include <QColor>

enum class UiAppearance { Light, Dark };

// The appearance in force (light until set).
UiAppearance UiCurrentAppearance();
void UiSetAppearance(UiAppearance appearance);
// The desktop's colour scheme: the platform's where Qt reports one, else the lightness of the
// desktop's window colour.
UiAppearance UiSystemAppearance();

// ---- Backgrounds ----
QColor UiSystemBackground();           // a plain screen: white
QColor UiGroupedBackground();          // behind grouped tables and pages
QColor UiSecondaryGroupedBackground(); // cards and table rows on a grouped background
QColor UiBarBackground();              // the tab bar and open menus
QColor UiAlertBackground();            // alert cards and action sheets
QColor UiFieldBackground();            // text fields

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
// The ink, darkened on a light ground or lightened on a dark one just enough to read at the
// ratio (4.5:1 for small text); opaque.
QColor UiReadable(const QColor& ink, const QColor& ground, double ratio = 4.5);
// The ink made to read at 4.5:1 on every ground of the appearance in force (pages, grouped
// pages, cards, bars, alerts, fields); opaque. A tint that also draws text passes through it.
QColor UiReadableEverywhere(const QColor& ink);
