/*
 * Loads an SVG file as a UiDrawing and renders it into a square: on a given painter, into an
 * image, or through an icon engine that renders afresh at each size asked for. All three end in
 * UiDraw, which draws from the painter's origin, so callers place the drawing by translating
 * first.
 */
#include "ui/Drawing.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>

namespace {

// Scalable, as an SVG icon is: it lists no sizes, so a platform asks for the ones it uses.
class DrawingIconEngine final : public QIconEngine {
public:
    explicit DrawingIconEngine(UiDrawing drawing) : _drawing(std::move(drawing)) {}

    // Mode and state are ignored, so a disabled icon looks like a normal one.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        if (side <= 0) return;
        // The painter may be the caller's, so the translation and render hint must not outlast
        // this call.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Centres the square: in a rectangle of 60 by 40 the side is 40 and the drawing moves 10
        // to the right.
        painter->translate(rect.x() + (rect.width() - side) / 2.0,
                           rect.y() + (rect.height() - side) / 2.0);
        UiDraw(*painter, _drawing, side);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        // Painting must end before the image is moved away.
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }
    QIconEngine* clone() const override { return new DrawingIconEngine(_drawing); }
    QString key() const override { return QStringLiteral("UiDrawing"); }

private:
    UiDrawing _drawing;
};

} // namespace

std::optional<UiDrawing> UiReadDrawingFile(const QString& path) {
    // A missing file is no drawing, not a warning from the renderer
    if (!QFile::exists(path)) return std::nullopt;
    auto svg = std::make_shared<QSvgRenderer>(path);
    if (!svg->isValid()) return std::nullopt;
    // Only the default width is read; a width of zero becomes 1.
    const double side = svg->defaultSize().width();
    return UiDrawing{std::move(svg), side > 0 ? side : 1};
}

void UiDraw(QPainter& painter, const UiDrawing& drawing, double pixels) {
    drawing.svg->render(&painter, QRectF(0, 0, pixels, pixels));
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
    // QIcon takes ownership of the engine.
    return QIcon(new DrawingIconEngine(drawing));
}
