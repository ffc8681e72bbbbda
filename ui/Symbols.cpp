#include "ui/Symbols.h"

#include "ui/Drawing.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {

QString PathOf(const std::string& name) {
    return QStringLiteral(":/symbols/") + QString::fromStdString(name) + QStringLiteral(".svg");
}

} // namespace

bool UiHasSymbol(const std::string& name) {
    return !name.empty() && QResource(PathOf(name)).isValid();
}

int UiSymbolSide(double points) {
    return std::max(1, static_cast<int>(std::lround(points * 1.2)));
}

QPixmap UiSymbolPixmap(const std::string& name, double points, const QColor& colour,
                       qreal pixelRatio) {
    static QHash<QString, QPixmap> cache;
    const int side = UiSymbolSide(points);
    const QString key = QString::fromStdString(name) + QLatin1Char('/') + QString::number(side) +
                        QLatin1Char('/') + colour.name(QColor::HexArgb) + QLatin1Char('/') +
                        QString::number(pixelRatio);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;

    const std::optional<UiDrawing> drawing = UiReadDrawingFile(PathOf(name));
    if (!drawing) return {};
    const int pixels = static_cast<int>(std::ceil(side * pixelRatio));
    QImage image = UiDrawingImage(*drawing, pixels);
    {
        // Keep the shape's coverage and take the colour.
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    // A copy, not the image painted on: that one keeps its painter's engine, with the
    // rasterizer's buffers, for as long as the cached pixmap lives
    QPixmap pixmap = QPixmap::fromImage(image.copy());
    pixmap.setDevicePixelRatio(pixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}
