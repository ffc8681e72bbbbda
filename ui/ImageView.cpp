/*
 * Paints a symbol, a drawing or a picture, looked for in that order by the size hint and the
 * painting. A symbol's pixmap is asked for at every paint with the current tint. The other two go
 * through drawn(), which composes the view's whole area into _drawn and returns it again until the
 * size or pixel ratio changes or a setter empties it.
 */
#include "ui/ImageView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

UiImageView::UiImageView(const UiSymbolImage& symbol, const QColor& tint, QWidget* parent)
    : QWidget(parent), _symbol(symbol), _tint(tint) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

UiImageView::UiImageView(const QImage& image, Mode mode, QWidget* parent)
    : QWidget(parent), _image(image), _mode(mode) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

UiImageView::UiImageView(const std::optional<UiDrawing>& drawing, QWidget* parent)
    : QWidget(parent), _drawing(drawing), _mode(Mode::AspectFill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// _drawn stays, as only the symbol path uses the tint.
void UiImageView::setTint(const QColor& tint) {
    _tint = tint;
    update();
}

void UiImageView::setImage(const QImage& image) {
    _image = image;
    // drawn() compares only size and pixel ratio, so without this the old picture would go on
    // showing.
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
    if (_drawing) {
        const int side = static_cast<int>(std::lround(_drawing->side));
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
    if ((_image.isNull() && !_drawing) || box.isEmpty()) return;
    painter.drawImage(QPointF(0, 0), drawn());
}

const QImage& UiImageView::drawn() {
    const qreal ratio = devicePixelRatioF();
    // Device pixels, rounded: 101x50 points at ratio 1.5 become 152x75.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!_drawn.isNull() && _drawn.size() == pixels && _drawn.devicePixelRatio() == ratio)
        return _drawn;
    QImage scaled;
    // A view of 300x200 pixels gets a 300 pixel square, and the centring below cuts 50 rows off
    // its top and bottom.
    if (_drawing) {
        // Drawn square to cover the view
        scaled = UiDrawingImage(*_drawing, std::max({pixels.width(), pixels.height(), 1}));
    } else {
        // The picture's pixels count as points, as a view centring it shows them.
        QSizeF fitted = QSizeF(_image.size()) * ratio;
        QImage shown = _image;
        if (_mode == Mode::AspectFit) fitted.scale(pixels, Qt::KeepAspectRatio);
        if (_mode == Mode::AspectFill) {
            // Only the part of the picture that shows is scaled: a long narrow picture would
            // otherwise be scaled whole to thousands of times the view's size first
            QSizeF part(pixels);
            // The largest area of the view's shape that fits in the picture: for a 100x100 view
            // and a 4000x200 picture it is 200x200, cut from x = 1900.
            part.scale(QSizeF(_image.size()), Qt::KeepAspectRatio);
            // Rounding can bring a very thin part down to 0, and an empty cut would make copy()
            // return a null image; the upper bound keeps the cut inside the picture.
            const QSize cut = part.toSize().expandedTo(QSize(1, 1)).boundedTo(_image.size());
            shown = _image.copy(QRect(
                QPoint((_image.width() - cut.width()) / 2, (_image.height() - cut.height()) / 2),
                cut));
            fitted = QSizeF(pixels);
        }
        const QSize scaledSize = fitted.toSize().expandedTo(QSize(1, 1));
        scaled = scaledSize == shown.size()
                     ? shown
                     : shown.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Centred in the view, clear around it and outside its rounded corners
    _drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the picture does not
    // reach.
    _drawn.fill(Qt::transparent);
    {
        QPainter painter(&_drawn);
        // Its pixels as they are, whatever pixel ratio the picture came with
        scaled.setDevicePixelRatio(1);
        painter.drawImage(
            QPoint((pixels.width() - scaled.width()) / 2, (pixels.height() - scaled.height()) / 2),
            scaled);
        if (_radius > 0) {
            const QRectF box(_drawn.rect());
            // Under the path's default odd-even fill, the rectangle and the rounded one inside it
            // cancel out where they overlap, leaving just the four corners. DestinationOut then
            // erases there by the alpha of the black, so its colour never shows.
            QPainterPath corners;
            corners.addRect(box);
            corners.addRoundedRect(box, _radius * ratio, _radius * ratio);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            painter.fillPath(corners, Qt::black);
        }
    }
    // Set after the painting, which works in device pixels; from here the image measures the
    // view's size in points, and the check at the top can match it.
    _drawn.setDevicePixelRatio(ratio);
    return _drawn;
}

// The cast is unchecked, so the caller must pass a UiImageView. Symbol and mode are compared
// because no setter can change them afterwards.
bool UiImageView::sameKind(const QWidget& fresh) const {
    const auto& other = static_cast<const UiImageView&>(fresh);
    return _symbol.name == other._symbol.name && _symbol.points == other._symbol.points &&
           _mode == other._mode;
}

void UiImageView::takeOver(QWidget& fresh) {
    const auto& other = static_cast<const UiImageView&>(fresh);
    if (_tint != other._tint) setTint(other._tint);
    // Copies of one QImage share a cache key, so an unchanged picture keeps its scaled result;
    // equal pixels loaded separately count as a new picture.
    if (_image.cacheKey() != other._image.cacheKey()) setImage(other._image);
    if (_radius != other._radius) setCornerRadius(other._radius);
}
