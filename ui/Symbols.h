#pragma once
// The phone's system symbols: icons built into the program (ui/symbols.txt maps each symbol name
// to its icon's SVG), drawn through Qt SVG for the size and pixel ratio and tinted to the asked
// colour.

#include <QColor>
#include <QPixmap>
#include <string>

// A system symbol as an image: its name and point size. It takes its colour where it is drawn.
struct UiSymbolImage {
    std::string name;
    double points = 17;
};

// True when the table has the symbol.
bool UiHasSymbol(const std::string& name);

// The side in points of the square a symbol fills at this point size.
int UiSymbolSide(double points);

// The symbol in the colour, UiSymbolSide(points) square, for the pixel ratio; a null pixmap for a
// name the table lacks. Pixmaps are cached.
QPixmap UiSymbolPixmap(const std::string& name, double points, const QColor& colour,
                       qreal pixelRatio);
