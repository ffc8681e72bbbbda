#pragma once
// A drawing: an SVG of the program's resources (the logo, the system symbols), read by Qt SVG and
// drawn afresh at whatever size it is shown, so that it is sharp at every pixel ratio. Main thread
// only, as every painter on a widget.

#include <QIcon>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

struct UiDrawing {
    // Shared, read once: a copy of the drawing draws from the same parsed SVG.
    std::shared_ptr<QSvgRenderer> svg;
    // The side in points of the square it is drawn onto at its natural size (the SVG's width).
    double side = 0;
};

// The drawing in the SVG file (":/…" for a resource); nothing when there is none or it is no SVG.
std::optional<UiDrawing> UiReadDrawingFile(const QString& path);
// Draws it onto the square from the painter's origin, `pixels` on a side.
void UiDraw(QPainter& painter, const UiDrawing& drawing, double pixels);
// The drawing on a clear square image, `pixels` on a side (premultiplied).
QImage UiDrawingImage(const UiDrawing& drawing, int pixels);
// An icon of the drawing at any size, drawn when a size is asked for (a window's icon: the
// platform asks for the sizes it shows, and none is kept).
QIcon UiDrawingIcon(const UiDrawing& drawing);
