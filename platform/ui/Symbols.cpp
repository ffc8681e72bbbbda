/*
 * Renders embedded SVG icons in a single colour and caches the pixmaps for as long as the process
 * runs. The cache has no lock, so calls belong on the GUI thread, as pixmaps do.
 */
#include "platform/ui/Symbols.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace {

QString PathOf(const std::string& name) {
    return QStringLiteral(":/symbols/") + QString::fromStdString(name) + QStringLiteral(".svg");
}

} // namespace

bool UiHasSymbol(const std::string& name) {
    return !name.empty() && QFile::exists(PathOf(name));
}

int UiSymbolSide(double points) {
    // 17 points give 20.4, rounded to 20; the result is at least 1.
    return std::max(1, static_cast<int>(std::lround(points * 1.2)));
}

QPixmap UiSymbolPixmap(const std::string& name, double points, const QColor& colour,
                       qreal pixelRatio) {
    static QHash<QString, QPixmap> cache;
    const int side = UiSymbolSide(points);
    // Holds all that changes the pixels, alpha included. It uses the rounded side, so 16.8 and 17
    // points share one entry.
    const QString key = QString::fromStdString(name) + QLatin1Char('/') + QString::number(side) +
                        QLatin1Char('/') + colour.name(QColor::HexArgb) + QLatin1Char('/') +
                        QString::number(pixelRatio);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;

    QSvgRenderer renderer(PathOf(name));
    // A failure is not cached, so the same name is tried again on the next call.
    if (!renderer.isValid()) return {};
    // Rounded up so that no part is lost: side 21 at ratio 1.5 gives 32 pixels.
    const int pixels = static_cast<int>(std::ceil(side * pixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Draw the shape, then keep its coverage and take the colour.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Makes 40 pixels at ratio 2 draw as 20 points.
    pixmap.setDevicePixelRatio(pixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}
