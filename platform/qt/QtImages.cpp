#include "platform/qt/QtImages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// A picture file, measured but not decoded.
class QtImageFile final : public Image {
public:
    QtImageFile(QString path, QSize upright, bool turned)
        : _path(std::move(path)), _upright(upright), _turned(turned) {}
    ImageSize size() const override { return {_upright.width(), _upright.height()}; }

    // Decodes it upright at `size` (stretched); the decoder scales a JPEG while decoding, so a
    // smaller size costs less time and memory. Null when it cannot be decoded whole.
    QImage decode(QSize size) const {
        QImageReader reader(_path);
        reader.setAutoTransform(true);
        reader.setAllocationLimit(QtImages::AllocationLimitMegabytes);
        // The decoder scales before it turns the picture upright
        const QSize stored = _turned ? size.transposed() : size;
        if (stored != reader.size()) reader.setScaledSize(stored);
        QImage image = reader.read();
        if (image.isNull() || image.size() != size) return {};
        return image;
    }

private:
    QString _path;
    QSize _upright;
    bool _turned; // a quarter turn makes it upright: the file's width is the picture's height
};

// The image, opaque (over white where it was transparent) and exactly `size`.
QImage Opaque(const QImage& image, QSize size) {
    if (image.size() == size && !image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage bitmap(size, QImage::Format_RGB32);
    if (bitmap.isNull()) return {};
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    return bitmap;
}

QString Path(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace

QtImages::QtImages(QString dataFolder) : _dataFolder(std::move(dataFolder)) {}

QString QtImages::DataFolder(const QString& profile) {
    if (!profile.isEmpty()) return profile;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QImage QtImages::Pixels(const ImageRef& image) {
    if (const auto* picture = dynamic_cast<const QtImage*>(image.get())) return picture->image();
    if (const auto* file = dynamic_cast<const QtImageFile*>(image.get())) {
        const ImageSize size = file->size();
        return file->decode({size.width, size.height});
    }
    return {};
}

ImageRef QtImages::file(const std::string& path) {
    QImageReader reader(Path(path));
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) return nullptr;
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    return std::make_shared<QtImageFile>(Path(path), turned ? size.transposed() : size, turned);
}

ImageRef QtImages::draw(const Image& image, ImageSize size) {
    const QSize target(size.width, size.height);
    if (target.isEmpty()) return nullptr;
    QImage pixels;
    if (const auto* picture = dynamic_cast<const QtImage*>(&image)) {
        pixels = picture->image();
    } else if (const auto* file = dynamic_cast<const QtImageFile*>(&image)) {
        pixels = file->decode(target);
    }
    if (pixels.isNull()) return nullptr;
    QImage bitmap = Opaque(pixels, target);
    if (bitmap.isNull()) return nullptr;
    return std::make_shared<QtImage>(std::move(bitmap));
}

std::optional<std::string> QtImages::jpeg(const Image& image, int quality) {
    const auto* picture = dynamic_cast<const QtImage*>(&image);
    if (!picture || picture->image().isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(picture->image())) return std::nullopt;
    return bytes.toStdString();
}

std::string QtImages::dataFolder() const {
    return _dataFolder.toStdString();
}

bool QtImages::makeFolder(const std::string& path) {
    return QDir().mkpath(Path(path));
}

bool QtImages::exists(const std::string& path) {
    return QFileInfo::exists(Path(path));
}

bool QtImages::write(const std::string& path, const std::string& bytes) {
    QSaveFile file(Path(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        return false;
    return file.commit();
}

bool QtImages::remove(const std::string& path) {
    return QFile::remove(Path(path));
}
