// Build tool: records what each SVG draws as a drawing the app draws again at run time
// (Drawing.h), so that the app needs no SVG reader. The SVG is drawn once, by Qt's SVG renderer
// onto its own view box, on a device that keeps every path it is asked to fill with the
// transform, brush and opacity in force, and every stroke as the outline it fills.
//   ks_record_drawings OUT_FOLDER NAME=FILE.svg...   writes OUT_FOLDER/NAME.drawing
#include "ui/Drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// Keeps the paths it is asked to draw; anything else an SVG could draw (pictures, text, a clip,
// another way of compositing) it refuses, so a drawing is never recorded short of what it shows.
class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    UiDrawing drawing;
    QString refused;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const auto dirty = state.state();
        if (dirty & DirtyTransform) _shape.transform = state.transform();
        if (dirty & DirtyBrush) _shape.brush = state.brush();
        if (dirty & DirtyPen) _pen = state.pen();
        if (dirty & DirtyOpacity) _shape.opacity = state.opacity();
        if ((dirty & DirtyBrushOrigin) && !state.brushOrigin().isNull())
            refuse(QStringLiteral("a brush origin"));
        if ((dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) && state.isClipEnabled())
            refuse(QStringLiteral("a clip"));
        if ((dirty & DirtyCompositionMode) &&
            state.compositionMode() != QPainter::CompositionMode_SourceOver)
            refuse(QStringLiteral("a composition mode"));
    }

    void drawPath(const QPainterPath& path) override {
        UiDrawingShape fill = _shape;
        fill.path = path;
        if (fill.brush.style() != Qt::NoBrush) drawing.shapes.push_back(fill);
        if (_pen.style() == Qt::NoPen) return;
        if (_pen.isCosmetic()) return refuse(QStringLiteral("a cosmetic pen"));
        // The stroke as the outline it fills, made here: stroking at run time would bring the
        // trigonometry of round joins and caps into every start. Qt's painter strokes a wide pen
        // in the path's own units just so, so the pixels are the same at every size.
        QPainterPathStroker stroker(_pen);
        UiDrawingShape stroke = fill;
        stroke.path = stroker.createStroke(path);
        stroke.brush = _pen.brush();
        drawing.shapes.push_back(stroke);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode) path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        if (mode != PolylineMode) return drawPath(path);
        const QBrush brush = _shape.brush;
        _shape.brush = Qt::NoBrush;
        drawPath(path);
        _shape.brush = brush;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {
        refuse(QStringLiteral("a picture"));
    }
    void drawTextItem(const QPointF&, const QTextItem&) override { refuse(QStringLiteral("text")); }

private:
    void refuse(const QString& what) {
        if (refused.isEmpty()) refused = what;
    }

    UiDrawingShape _shape; // the path's state: transform, brush, opacity
    QPen _pen;
};

class RecordingDevice final : public QPaintDevice {
public:
    RecordingEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 265;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        }
        return 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ks_record_drawings OUT_FOLDER NAME=FILE.svg...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.left(equals);
        const QString svg = argument.mid(equals + 1);
        QSvgRenderer renderer(svg);
        if (equals <= 0 || !renderer.isValid()) {
            std::fprintf(stderr, "ks_record_drawings: cannot read %s\n", qPrintable(svg));
            return 1;
        }
        // Onto its own view box, so the shapes are in the SVG's units; the app scales them by
        // the side it draws at over the drawing's side, as the renderer would.
        const QRectF box = renderer.viewBoxF();
        if (box.width() != box.height() || box.width() <= 0 || !box.topLeft().isNull()) {
            std::fprintf(stderr, "ks_record_drawings: %s has no square view box at 0, 0\n",
                         qPrintable(svg));
            return 1;
        }
        RecordingDevice device;
        {
            QPainter painter(&device);
            renderer.render(&painter, box);
        }
        device.engine.drawing.side = box.width();
        if (!device.engine.refused.isEmpty() || device.engine.drawing.shapes.empty()) {
            std::fprintf(stderr, "ks_record_drawings: %s draws %s\n", qPrintable(svg),
                         device.engine.refused.isEmpty() ? "nothing"
                                                         : qPrintable(device.engine.refused));
            return 1;
        }
        if (!UiWriteDrawing(out.filePath(name + QStringLiteral(".drawing")),
                            device.engine.drawing)) {
            std::fprintf(stderr, "ks_record_drawings: cannot write the drawing of %s\n",
                         qPrintable(name));
            return 1;
        }
    }
    return 0;
}
