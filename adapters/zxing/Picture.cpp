/*
 * Brings a picture or picture file into the packed luminance that QrRead takes; a file that cannot
 * be read gives nullopt, while a readable picture without codes gives an empty list.
 */
#include "adapters/zxing/Picture.h"

#include "adapters/zxing/Reader.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstring>

std::vector<std::string> QrReadPicture(const QImage& picture) {
    if (picture.isNull()) return {};

    // Flattened onto white, then to luminance
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // At a ratio of 2, a picture 400 pixels wide would otherwise be drawn 200 wide.
        QImage pixels = picture; // drawn pixel for pixel, whatever its device pixel ratio
        pixels.setDevicePixelRatio(1);
        QPainter painter(&flat);
        painter.drawImage(0, 0, pixels);
    }
    const QImage grey = flat.convertToFormat(QImage::Format_Grayscale8);

    QrLuminance luminance;
    luminance.width = grey.width();
    luminance.height = grey.height();
    luminance.stride = grey.width();
    luminance.pixels.resize(static_cast<std::size_t>(grey.width()) * grey.height());
    // QImage pads its rows to four bytes (a width of 5 takes 8), so rows are copied singly to make
    // the stride equal the width.
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(luminance.pixels.data() + static_cast<std::size_t>(y) * grey.width(),
                    grey.constScanLine(y), static_cast<std::size_t>(grey.width()));
    return QrRead(luminance);
}

std::optional<std::vector<std::string>> QrReadPictureFile(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true); // as the photo was taken
    const QSize size = reader.size();
    // 4800 x 3600 is read as 2400 x 1800; smaller pictures, or those of unknown size, are not
    // scaled.
    if (size.isValid() && std::max(size.width(), size.height()) > QrLongestRead)
        reader.setScaledSize(size.scaled(QrLongestRead, QrLongestRead, Qt::KeepAspectRatio));
    const QImage picture = reader.read();
    if (picture.isNull()) return std::nullopt;
    return QrReadPicture(picture);
}
