#include "platform/ui/Symbols.h"

#include "platform/ui/SymbolShapes.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {

QString PathOf(const std::string& name) {
    return QStringLiteral(":/symbols/") + QString::fromStdString(name) + QStringLiteral(".shapes");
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
    const QString key = QString::fromStdString(name) + QLatin1Char('/') + QString::number(side) +
                        QLatin1Char('/') + colour.name(QColor::HexArgb) + QLatin1Char('/') +
                        QString::number(pixelRatio);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;

    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::optional<UiSymbolDrawing> drawing = UiReadSymbolShapes(file.readAll());
    if (!drawing) return {};
    const int pixels = static_cast<int>(std::ceil(side * pixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Draw the shape, then keep its coverage and take the colour.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaled as the icon's own renderer scales its view box onto the square
        painter.scale(pixels / drawing->side, pixels / drawing->side);
        painter.setPen(Qt::NoPen);
        for (const UiSymbolShape& shape : drawing->shapes) {
            painter.setBrush(shape.colour);
            painter.drawPath(shape.path);
        }
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(pixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}
