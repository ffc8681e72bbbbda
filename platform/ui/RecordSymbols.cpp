// Build tool: records what each symbol's icon draws as the shapes the app fills at run time, so
// that the app needs no SVG reader. An icon is drawn once, by Qt's SVG renderer, onto a device
// that keeps every filled or stroked path in the icon's own units with its colour; those are
// written out as the symbol's shapes (Symbols.h reads them).
//   ks_record_symbols OUT_FOLDER NAME=ICON.svg...
#include "platform/ui/SymbolShapes.h"

#include <QDir>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// Keeps the paths it is asked to draw; anything else an icon could draw (pictures, text, a
// gradient) it refuses, so a symbol is never recorded short of what it shows.
class ShapeEngine final : public QPaintEngine {
public:
    ShapeEngine() : QPaintEngine(AllFeatures) {}
    UiSymbolShapes shapes;
    QString refused;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const auto dirty = state.state();
        if (dirty & DirtyTransform) _transform = state.transform();
        if (dirty & DirtyBrush) _brush = state.brush();
        if (dirty & DirtyPen) _pen = state.pen();
        if (dirty & DirtyOpacity) _opacity = state.opacity();
        if (dirty & (DirtyClipPath | DirtyClipRegion)) refuse(QStringLiteral("a clip"));
    }

    void drawPath(const QPainterPath& path) override {
        if (_brush.style() == Qt::SolidPattern)
            keep(path, _brush.color());
        else if (_brush.style() != Qt::NoBrush)
            refuse(QStringLiteral("a brush other than a colour"));
        if (_pen.style() != Qt::NoPen) {
            if (_pen.isCosmetic() || _pen.brush().style() != Qt::SolidPattern)
                return refuse(QStringLiteral("a pen other than a plain one"));
            QPainterPathStroker stroker(_pen);
            keep(stroker.createStroke(path), _pen.color());
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode) path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        if (mode == PolylineMode) {
            const QBrush brush = _brush;
            _brush = Qt::NoBrush;
            drawPath(path);
            _brush = brush;
        } else {
            drawPath(path);
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {
        refuse(QStringLiteral("a picture"));
    }
    void drawTextItem(const QPointF&, const QTextItem&) override { refuse(QStringLiteral("text")); }

private:
    void keep(const QPainterPath& path, QColor colour) {
        colour.setAlphaF(colour.alphaF() * static_cast<float>(_opacity));
        shapes.push_back({_transform.map(path), colour});
    }
    void refuse(const QString& what) {
        if (refused.isEmpty()) refused = what;
    }

    QTransform _transform;
    QBrush _brush;
    QPen _pen;
    qreal _opacity = 1;
};

class ShapeDevice final : public QPaintDevice {
public:
    ShapeEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<ShapeEngine*>(&engine); }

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
        std::fprintf(stderr, "usage: ks_record_symbols OUT_FOLDER NAME=ICON.svg...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.left(equals);
        const QString icon = argument.mid(equals + 1);
        QSvgRenderer renderer(icon);
        if (equals <= 0 || !renderer.isValid()) {
            std::fprintf(stderr, "ks_record_symbols: cannot read %s\n", qPrintable(icon));
            return 1;
        }
        // Drawn into its own view box, so the shapes are in the icon's units; the app scales
        // them by the side it draws at over UiSymbolShapesSide, as the renderer would.
        const QRectF box = renderer.viewBoxF();
        if (box.width() != box.height() || box.width() <= 0) {
            std::fprintf(stderr, "ks_record_symbols: %s is not square\n", qPrintable(icon));
            return 1;
        }
        ShapeDevice device;
        {
            QPainter painter(&device);
            renderer.render(&painter, QRectF(0, 0, box.width(), box.height()));
        }
        if (!device.engine.refused.isEmpty() || device.engine.shapes.empty()) {
            std::fprintf(stderr, "ks_record_symbols: %s draws %s\n", qPrintable(icon),
                         device.engine.refused.isEmpty() ? "nothing"
                                                         : qPrintable(device.engine.refused));
            return 1;
        }
        if (!UiWriteSymbolShapes(out.filePath(name + QStringLiteral(".shapes")), box.width(),
                                 device.engine.shapes)) {
            std::fprintf(stderr, "ks_record_symbols: cannot write the shapes of %s\n",
                         qPrintable(name));
            return 1;
        }
    }
    return 0;
}
