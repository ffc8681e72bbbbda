#pragma once
// A drawing recorded at build time from an SVG (RecordDrawings.cpp): the paths Qt's SVG renderer
// filled, in order, each with the transform, brush and opacity it was filled with (a stroke is
// recorded as the outline it fills), on a square of `side` in the SVG's own units. Drawn again at
// any size it looks exactly as the SVG does, and the app needs no SVG reader. The system symbols
// and the logo are drawings.

#include <QBrush>
#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

class QPainter;

struct UiDrawingShape {
    QTransform transform;
    QPainterPath path;
    QBrush brush;
    double opacity = 1;
};

struct UiDrawing {
    double side = 0;
    std::vector<UiDrawingShape> shapes;
};

// False when it cannot be written, or holds what the app does not draw again (a fill other than
// a colour or a linear or radial gradient, a perspective).
bool UiWriteDrawing(const QString& file, const UiDrawing& drawing);
// The drawing in the data; nothing for data that is not a whole drawing of this version.
std::optional<UiDrawing> UiReadDrawing(QByteArrayView data);
// The drawing in a resource file (":/…"); nothing when there is none or it cannot be read.
std::optional<UiDrawing> UiReadDrawingFile(const QString& path);

// Draws it onto the square from the painter's origin, `pixels` on a side, as the SVG's renderer
// draws onto that square, on the calling thread alone (Qt's painter would start threads of its own
// for a large fill, which then linger).
void UiDraw(QPainter& painter, const UiDrawing& drawing, double pixels);
// Fills the rectangle with the colour in the painter's composition mode, as fillRect does, on the
// calling thread alone.
void UiFillRectInBands(QPainter& painter, const QRect& rect, const QColor& colour);
// The drawing on a clear square image, `pixels` on a side (premultiplied).
QImage UiDrawingImage(const UiDrawing& drawing, int pixels);
// An icon of the drawing at any size, drawn when a size is asked for (a window's icon: the
// platform asks for the sizes it shows, and none is kept).
QIcon UiDrawingIcon(const UiDrawing& drawing);
