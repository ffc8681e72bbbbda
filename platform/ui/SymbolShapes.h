#pragma once
// What a symbol's icon draws, as recorded at build time (RecordSymbols.cpp): the paths it fills in
// order, each with its colour, in the icon's own units on a square of `side`.

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QString>
#include <optional>
#include <vector>

struct UiSymbolShape {
    QPainterPath path;
    QColor colour;
};
using UiSymbolShapes = std::vector<UiSymbolShape>;

struct UiSymbolDrawing {
    double side = 0;
    UiSymbolShapes shapes;
};

bool UiWriteSymbolShapes(const QString& file, double side, const UiSymbolShapes& shapes);
// The drawing in the data; nothing for data that is not a whole drawing of this version.
std::optional<UiSymbolDrawing> UiReadSymbolShapes(const QByteArray& data);
