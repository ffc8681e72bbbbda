/*
 * Shows either a tinted symbol or an image, centred in the widget. A symbol is fetched at each
 * paint, while an image is scaled and clipped once into _drawn and reused until the size, the
 * pixel ratio, the image or the radius changes.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>
#include <QPainterPath>

UiImageView::UiImageView(const UiSymbolImage& symbol, const QColor& tint, QWidget* parent)
    : QWidget(parent), _symbol(symbol), _tint(tint) {
    // Clicks pass through to the widget underneath, such as a button that holds the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

UiImageView::UiImageView(const QImage& image, Mode mode, QWidget* parent)
    : QWidget(parent), _image(image), _mode(mode) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UiImageView::setTint(const QColor& tint) {
    _tint = tint;
    update();
}

void UiImageView::setImage(const QImage& image) {
    _image = image;
    // drawn() compares only size and pixel ratio, so without this a new image would leave the old
    // one on screen.
    _drawn = QImage();
    updateGeometry();
    update();
}

void UiImageView::setCornerRadius(double radius) {
    _radius = radius;
    _drawn = QImage();
    update();
}

QSize UiImageView::sizeHint() const {
    if (!_symbol.name.empty()) {
        const int side = UiSymbolSide(_symbol.points);
        return {side, side};
    }
    return _image.isNull() ? QSize(0, 0) : _image.size();
}

void UiImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (!_symbol.name.empty()) {
        const QPixmap pixmap =
            UiSymbolPixmap(_symbol.name, _symbol.points, _tint, devicePixelRatioF());
        if (pixmap.isNull()) return;
        const QSizeF size = pixmap.deviceIndependentSize();
        painter.drawPixmap(
            QPointF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2),
            pixmap);
        return;
    }
    if (_image.isNull() || box.isEmpty()) return;
    painter.drawImage(QPointF(0, 0), drawn());
}

// Returns the cached rendering, remade when the widget's pixel size differs: 200 by 100 at ratio 2
// needs 400 by 200 pixels. The reference holds until the cache is next replaced.
const QImage& UiImageView::drawn() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!_drawn.isNull() && _drawn.size() == pixels && _drawn.devicePixelRatio() == ratio)
        return _drawn;
    _drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that the drawing below works in logical units.
    _drawn.setDevicePixelRatio(ratio);
    _drawn.fill(Qt::transparent);
    QPainter painter(&_drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, _radius, _radius);
        painter.setClipPath(clip);
    }
    QSizeF size = _image.size();
    // A 400 by 200 image in a 100 by 100 box becomes 100 by 50 at y 25 when fitted, or 200 by 100
    // at x -50 when filling, with the overhang cut off. In any other mode it keeps its own size.
    if (_mode == Mode::AspectFit) size.scale(box.size(), Qt::KeepAspectRatio);
    if (_mode == Mode::AspectFill) size.scale(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.drawImage(target, _image);
    return _drawn;
}
