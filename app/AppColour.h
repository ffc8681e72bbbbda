#pragma once
// The window's colours come from the app's Info dictionary: a key holds a list of exactly three
// numbers, red, green and blue, each 0 to 255 (numbers or numeric texts).

#include <QColor>
#include <QString>

// The colour of the key with alpha 1 and each component divided by 255, unclamped; none (an
// invalid colour) when the key is missing, is not a list of three, or holds something that is
// neither a number nor a text.
QColor AppColorFromInfo(const QString& key);
