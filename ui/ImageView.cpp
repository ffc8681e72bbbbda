#include "ui/ImageView.h"

#include <QPainter>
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

void UiImageView::setTint(const QColor& tint) {
    _tint = tint;
    update();
}

void UiImageView::setImage(const QImage& image) {
    _image = image;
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
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!_drawn.isNull() && _drawn.size() == pixels && _drawn.devicePixelRatio() == ratio)
        return _drawn;
    QImage scaled;
    if (_drawing) {
        // Drawn square to cover the view
        scaled = UiDrawingImage(*_drawing, std::max({pixels.width(), pixels.height(), 1}));
    } else {
        // The picture's pixels count as points, as a view centring it shows them.
        QSizeF fitted = QSizeF(_image.size()) * ratio;
        if (_mode == Mode::AspectFit) fitted.scale(pixels, Qt::KeepAspectRatio);
        if (_mode == Mode::AspectFill) fitted.scale(pixels, Qt::KeepAspectRatioByExpanding);
        const QSize scaledSize = fitted.toSize().expandedTo(QSize(1, 1));
        scaled = scaledSize == _image.size()
                     ? _image
                     : _image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Centred in the view, clear around it: cut out rather than painted (see UiRoundCorners).
    _drawn = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 .copy(QRect(QPoint((scaled.width() - pixels.width()) / 2,
                                    (scaled.height() - pixels.height()) / 2),
                             pixels));
    _drawn.setDevicePixelRatio(ratio);
    if (_radius > 0) UiRoundCorners(_drawn, _radius * ratio);
    return _drawn;
}

void UiRoundCorners(QImage& image, double radius) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    radius = std::min({radius, width / 2.0, height / 2.0});
    const auto fade = [](QRgb& pixel, double share) {
        const auto part = [share](int channel) { return static_cast<int>(channel * share + 0.5); };
        pixel =
            qRgba(part(qRed(pixel)), part(qGreen(pixel)), part(qBlue(pixel)), part(qAlpha(pixel)));
    };
    for (int y = 0; y < height; ++y) {
        // Rows and columns count from the nearer edge: the four corners alike.
        const double dy = radius - (std::min(y, height - 1 - y) + 0.5);
        if (dy <= 0) continue;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x + 0.5 < radius; ++x) {
            const double dx = radius - (x + 0.5);
            // The share of the pixel inside the arc, from its centre's distance to the arc (a
            // plain square root: a corner's few thousand pixels never near hypot's overflow).
            const double inside = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
            if (inside >= 1) continue;
            fade(row[x], inside);
            if (width - 1 - x != x) fade(row[width - 1 - x], inside);
        }
    }
}

bool UiImageView::sameKind(const QWidget& fresh) const {
    const auto& other = static_cast<const UiImageView&>(fresh);
    return _symbol.name == other._symbol.name && _symbol.points == other._symbol.points &&
           _mode == other._mode;
}

void UiImageView::takeOver(QWidget& fresh) {
    const auto& other = static_cast<const UiImageView&>(fresh);
    if (_tint != other._tint) setTint(other._tint);
    if (_image.cacheKey() != other._image.cacheKey()) setImage(other._image);
    if (_radius != other._radius) setCornerRadius(other._radius);
}
