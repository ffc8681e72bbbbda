#include "ui/Drawing.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace {

constexpr quint32 Magic = 0x4b534457; // "KSDW"
constexpr quint32 Version = 2;
// Far beyond any drawing: counts past these are not a drawing's.
constexpr quint32 MostShapes = 1000;
constexpr quint32 MostElements = 1'000'000;
constexpr quint32 MostStops = 256;

// How a shape is filled.
enum Paint : quint8 { Solid = 1, Linear = 2, Radial = 3 };

// Numbers little-endian, doubles as their bits: a drawing reads back exactly as it was written, on
// any machine. Read straight from the program's resources, with none of Qt's streams (they would
// bring in their code and a copy of each drawing at every start).
class DrawingWriter {
public:
    QByteArray out;

    void u8(quint8 value) { out.append(static_cast<char>(value)); }
    void u16(quint16 value) { little(value); }
    void u32(quint32 value) { little(value); }
    void f64(double value) { little(std::bit_cast<quint64>(value)); }
    void point(QPointF p) {
        f64(p.x());
        f64(p.y());
    }
    void transform(const QTransform& t) {
        for (const double value : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
            f64(value);
    }
    void colour(const QColor& colour) {
        const QRgba64 c = colour.rgba64();
        for (const quint16 part : {c.red(), c.green(), c.blue(), c.alpha()})
            u16(part);
    }
    // False for a fill the app does not draw again (a picture, a pattern, a conical gradient).
    bool brush(const QBrush& brush) {
        const QGradient* gradient = brush.gradient();
        if (brush.style() == Qt::SolidPattern) {
            u8(Solid);
            colour(brush.color());
        } else if (gradient && gradient->type() == QGradient::LinearGradient) {
            const auto* linear = static_cast<const QLinearGradient*>(gradient);
            u8(Linear);
            point(linear->start());
            point(linear->finalStop());
        } else if (gradient && gradient->type() == QGradient::RadialGradient) {
            const auto* radial = static_cast<const QRadialGradient*>(gradient);
            u8(Radial);
            point(radial->center());
            f64(radial->centerRadius());
            point(radial->focalPoint());
            f64(radial->focalRadius());
        } else {
            return false;
        }
        if (gradient) {
            u8(static_cast<quint8>(gradient->spread()));
            u8(static_cast<quint8>(gradient->coordinateMode()));
            u8(static_cast<quint8>(gradient->interpolationMode()));
            u32(static_cast<quint32>(gradient->stops().size()));
            for (const QGradientStop& stop : gradient->stops()) {
                f64(stop.first);
                colour(stop.second);
            }
        }
        transform(brush.transform());
        return true;
    }
    void path(const QPainterPath& path) {
        u8(path.fillRule() == Qt::WindingFill ? 1 : 0);
        u32(static_cast<quint32>(path.elementCount()));
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            u8(static_cast<quint8>(element.type));
            point(element);
        }
    }

private:
    template <typename Number>
    void little(Number value) {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        out.append(bytes, sizeof value);
    }
};

class DrawingReader {
public:
    explicit DrawingReader(QByteArrayView data)
        : _at(data.data()), _end(data.data() + data.size()) {}

    bool whole() const { return _ok && _at == _end; }
    bool ok() const { return _ok; }

    quint8 u8() { return little<quint8>(); }
    quint16 u16() { return little<quint16>(); }
    quint32 u32() { return little<quint32>(); }
    double f64() {
        const double value = std::bit_cast<double>(little<quint64>());
        // Nothing to draw with a number that is none
        if (!std::isfinite(value)) _ok = false;
        return value;
    }
    QPointF point() {
        const double x = f64();
        return {x, f64()};
    }
    QTransform transform() {
        double m[6];
        for (double& value : m)
            value = f64();
        return {m[0], m[1], m[2], m[3], m[4], m[5]};
    }
    QColor colour() {
        quint16 parts[4];
        for (quint16& part : parts)
            part = u16();
        return QColor::fromRgba64(parts[0], parts[1], parts[2], parts[3]);
    }
    QBrush brush() {
        const quint8 paint = u8();
        QBrush brush;
        if (paint == Solid) {
            brush = QBrush(colour());
        } else if (paint == Linear || paint == Radial) {
            QGradient gradient;
            if (paint == Linear) {
                const QPointF start = point();
                gradient = QLinearGradient(start, point());
            } else {
                const QPointF centre = point();
                const double radius = f64();
                const QPointF focus = point();
                gradient = QRadialGradient(centre, radius, focus, f64());
            }
            const quint8 spread = u8();
            const quint8 mode = u8();
            const quint8 interpolation = u8();
            // Cast only once known to be one of each kind's values
            if (!_ok || spread > QGradient::RepeatSpread || mode > QGradient::ObjectMode ||
                interpolation > QGradient::ComponentInterpolation) {
                _ok = false;
                return {};
            }
            gradient.setSpread(static_cast<QGradient::Spread>(spread));
            gradient.setCoordinateMode(static_cast<QGradient::CoordinateMode>(mode));
            gradient.setInterpolationMode(static_cast<QGradient::InterpolationMode>(interpolation));
            const quint32 count = u32();
            if (count > MostStops) _ok = false;
            QGradientStops stops;
            for (quint32 i = 0; _ok && i < count; ++i) {
                const double at = f64();
                stops.append({at, colour()});
            }
            gradient.setStops(stops);
            brush = QBrush(gradient);
        } else {
            _ok = false;
        }
        brush.setTransform(transform());
        return brush;
    }
    QPainterPath path() {
        QPainterPath path;
        const quint8 rule = u8();
        if (rule > 1) _ok = false;
        path.setFillRule(rule ? Qt::WindingFill : Qt::OddEvenFill);
        const quint32 count = u32();
        if (count > MostElements) _ok = false;
        for (quint32 i = 0; _ok && i < count; ++i) {
            const quint8 type = u8();
            const QPointF to = point();
            if (type == QPainterPath::MoveToElement) {
                path.moveTo(to);
            } else if (type == QPainterPath::LineToElement) {
                path.lineTo(to);
            } else if (type == QPainterPath::CurveToElement && i + 2 < count) {
                // A curve is its first control point and two data elements: the second control
                // point and where it ends.
                QPointF rest[2];
                for (QPointF& p : rest) {
                    if (u8() != QPainterPath::CurveToDataElement) _ok = false;
                    p = point();
                }
                path.cubicTo(to, rest[0], rest[1]);
                i += 2;
            } else {
                _ok = false;
            }
        }
        return path;
    }

private:
    // The number at the reader, or 0 when the data ends before it
    template <typename Number>
    Number little() {
        if (!take(sizeof(Number))) return 0;
        return qFromLittleEndian<Number>(_at - sizeof(Number));
    }
    bool take(qsizetype size) {
        if (!_ok || _end - _at < size) {
            _ok = false;
            return false;
        }
        _at += size;
        return true;
    }

    const char* _at;
    const char* _end;
    bool _ok = true;
};

// Scalable, as an SVG icon is: it lists no sizes, so a platform asks for the ones it uses.
class DrawingIconEngine final : public QIconEngine {
public:
    explicit DrawingIconEngine(UiDrawing drawing) : _drawing(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        if (side <= 0) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0,
                           rect.y() + (rect.height() - side) / 2.0);
        UiDraw(*painter, _drawing, side);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }
    QIconEngine* clone() const override { return new DrawingIconEngine(_drawing); }
    QString key() const override { return QStringLiteral("UiDrawing"); }

private:
    UiDrawing _drawing;
};

} // namespace

bool UiWriteDrawing(const QString& file, const UiDrawing& drawing) {
    DrawingWriter writer;
    writer.u32(Magic);
    writer.u32(Version);
    writer.f64(drawing.side);
    writer.u32(static_cast<quint32>(drawing.shapes.size()));
    for (const UiDrawingShape& shape : drawing.shapes) {
        // Only what a painter's plane transform is: no perspective
        if (!shape.transform.isAffine() || !shape.brush.transform().isAffine()) return false;
        writer.transform(shape.transform);
        writer.f64(shape.opacity);
        if (!writer.brush(shape.brush)) return false;
        writer.path(shape.path);
    }
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(writer.out) == writer.out.size() && out.flush();
}

std::optional<UiDrawing> UiReadDrawing(QByteArrayView data) {
    DrawingReader reader(data);
    UiDrawing drawing;
    const quint32 magic = reader.u32();
    const quint32 version = reader.u32();
    drawing.side = reader.f64();
    const quint32 count = reader.u32();
    if (!reader.ok() || magic != Magic || version != Version || !(drawing.side > 0) ||
        count > MostShapes)
        return std::nullopt;
    drawing.shapes.resize(count);
    for (UiDrawingShape& shape : drawing.shapes) {
        shape.transform = reader.transform();
        shape.opacity = reader.f64();
        shape.brush = reader.brush();
        shape.path = reader.path();
        if (!reader.ok()) return std::nullopt;
    }
    if (!reader.whole()) return std::nullopt;
    return drawing;
}

std::optional<UiDrawing> UiReadDrawingFile(const QString& path) {
    // The program's own drawings are read where they lie (stored uncompressed)
    const QResource resource(path);
    if (resource.isValid()) return UiReadDrawing(resource.uncompressedData());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return UiReadDrawing(file.readAll());
}

// Qt's raster painter hands a fill of more than some hundred spans, or of a few thousand pixels, to
// its pool's threads, which then stay for half a minute with a stack and a heap each: shapes and
// rectangles are filled in bands of this many rows, which stay under both, so that a drawing (the
// logo on the first page and the window's icon among them) is drawn on the calling thread alone.
namespace {

constexpr int BandRows = 8;

// Draws once for each band of BandRows rows of the device's pixels that the bounds (in the
// painter's coordinates) cover, clipped to that band: whole rows of the device's pixels whatever
// its pixel ratio, so that the bands together draw exactly the pixels of one fill.
void InBands(QPainter& painter, const QRectF& bounds, const std::function<void()>& draw) {
    const QTransform world = painter.transform();
    painter.setTransform(QTransform());
    const QTransform device = painter.deviceTransform();
    const QTransform fromDevice = device.inverted();
    painter.setTransform(world);
    const QRect covered = (world * device).mapRect(bounds).toAlignedRect();
    for (int top = covered.top(); top <= covered.bottom(); top += BandRows) {
        painter.save();
        painter.setTransform(fromDevice);
        painter.setClipRect(QRect(covered.left(), top, covered.width(), BandRows),
                            Qt::IntersectClip);
        painter.setTransform(world);
        draw();
        painter.restore();
    }
}

} // namespace

void UiDraw(QPainter& painter, const UiDrawing& drawing, double pixels) {
    painter.save();
    // Scaled as the SVG's renderer scales its view box onto the square
    painter.scale(pixels / drawing.side, pixels / drawing.side);
    const QTransform square = painter.transform();
    const double opacity = painter.opacity();
    painter.setPen(Qt::NoPen);
    for (const UiDrawingShape& shape : drawing.shapes) {
        painter.setTransform(shape.transform * square);
        painter.setBrush(shape.brush);
        painter.setOpacity(opacity * shape.opacity);
        InBands(painter, shape.path.controlPointRect(), [&] { painter.drawPath(shape.path); });
    }
    painter.restore();
}

void UiFillRectInBands(QPainter& painter, const QRect& rect, const QColor& colour) {
    InBands(painter, rect, [&] { painter.fillRect(rect, colour); });
}

QImage UiDrawingImage(const UiDrawing& drawing, int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    UiDraw(painter, drawing, pixels);
    return image;
}

QIcon UiDrawingIcon(const UiDrawing& drawing) {
    return QIcon(new DrawingIconEngine(drawing));
}
