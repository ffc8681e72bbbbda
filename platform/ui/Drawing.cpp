/*
 * Stores vector drawings in a small binary format, reads them back and paints them at any size.
 * Writer and reader must agree on the order: magic, version, side, shape count, then the fields of
 * each shape. The image and the icon both paint through UiDraw(), which scales from the drawing's
 * own side to the pixels asked for.
 */
#include "platform/ui/Drawing.h"

#include <QDataStream>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

constexpr quint32 Magic = 0x4b534457; // "KSDW"
constexpr quint32 Version = 1;
// Pinned, so that transforms, paths and brushes keep one encoding whichever Qt 6 release writes or
// reads them.
constexpr auto StreamVersion = QDataStream::Qt_6_0;

// Scalable, as an SVG icon is: it lists no sizes, so a platform asks for the ones it uses.
class DrawingIconEngine final : public QIconEngine {
public:
    explicit DrawingIconEngine(UiDrawing drawing) : _drawing(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // The largest centred square: a 40 by 20 rect gives side 20, moved 10 to the right.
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
        // A new QImage holds uninitialised pixels, so it has to be cleared before painting.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        // The painter must let go of the image before it is moved into the pixmap.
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
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream stream(&out);
    stream.setVersion(StreamVersion);
    stream << Magic << Version << drawing.side << static_cast<quint32>(drawing.shapes.size());
    for (const UiDrawingShape& shape : drawing.shapes)
        stream << shape.transform << shape.path << shape.brush << shape.opacity;
    // The flush brings out write errors that buffering would otherwise hide until the file closes.
    return stream.status() == QDataStream::Ok && out.flush();
}

std::optional<UiDrawing> UiReadDrawing(const QByteArray& data) {
    QDataStream stream(data);
    stream.setVersion(StreamVersion);
    quint32 magic = 0, version = 0, count = 0;
    UiDrawing drawing;
    stream >> magic >> version >> drawing.side >> count;
    // Written as !(side > 0) so that NaN fails too. The count is checked before the resize, so a
    // damaged one cannot ask for a huge allocation.
    if (stream.status() != QDataStream::Ok || magic != Magic || version != Version ||
        !(drawing.side > 0) || count > 1000)
        return std::nullopt;
    drawing.shapes.resize(count);
    for (UiDrawingShape& shape : drawing.shapes)
        stream >> shape.transform >> shape.path >> shape.brush >> shape.opacity;
    // Data that ends early sets the stream's status, and bytes left over after the last shape are
    // refused as well.
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) return std::nullopt;
    return drawing;
}

std::optional<UiDrawing> UiReadDrawingFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return UiReadDrawing(file.readAll());
}

void UiDraw(QPainter& painter, const UiDrawing& drawing, double pixels) {
    painter.save();
    // Scaled as the SVG's renderer scales its view box onto the square
    painter.scale(pixels / drawing.side, pixels / drawing.side);
    const QTransform square = painter.transform();
    const double opacity = painter.opacity();
    painter.setPen(Qt::NoPen);
    for (const UiDrawingShape& shape : drawing.shapes) {
        // The shape's own transform applies first, then the shared scale. Each shape starts again
        // from the saved base, so transforms do not pile up.
        painter.setTransform(shape.transform * square);
        painter.setBrush(shape.brush);
        // setOpacity() replaces the value, so the caller's is multiplied in: 0.5 on the painter
        // and 0.5 on the shape give 0.25.
        painter.setOpacity(opacity * shape.opacity);
        painter.drawPath(shape.path);
    }
    painter.restore();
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
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawingIconEngine(drawing));
}
