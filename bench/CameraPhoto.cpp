/*
 * Paints a gradient with 400 random ellipses, then shifts every pixel's brightness a little and
 * saves the result as a JPEG. One seeded generator feeds both steps, so the order of its calls
 * decides the picture.
 */
#include "CameraPhoto.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>

bool BenchWriteCameraJpeg(const QString& path) {
    QImage image(CameraWidth, CameraHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, CameraWidth, CameraHeight);
    sky.setColorAt(0, QColor(90, 140, 200));
    sky.setColorAt(1, QColor(60, 70, 40));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(7);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate() | 0xff000000));
        painter.drawEllipse(QPoint(random.bounded(CameraWidth), random.bounded(CameraHeight)),
                            random.bounded(20, 300), random.bounded(20, 300));
    }
    // The painter has to be done with the image before its pixels are changed directly.
    painter.end();
    for (int y = 0; y < CameraHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < CameraWidth; ++x) {
            // From -8 to 7. Without the clamp, a channel of 3 shifted by -8 would wrap round to
            // 251.
            const int noise = int(random.bounded(16)) - 8;
            const QRgb p = line[x];
            line[x] =
                qRgb(std::clamp(qRed(p) + noise, 0, 255), std::clamp(qGreen(p) + noise, 0, 255),
                     std::clamp(qBlue(p) + noise, 0, 255));
        }
    }
    return image.save(path, "jpeg", 92);
}
