#pragma once
// The ink for a background: dark on a light colour, white on a dark one, so that text and
// symbols on a coloured ground stay readable.

#include <QColor>

// White for none; otherwise the dark ink (0.07 gray) when the colour's relative luminance is
// above 0.3, and white when it is 0.3 or less.
QColor KitInkOn(const QColor& colour);
