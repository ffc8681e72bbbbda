#include "adapters/qt/QtImages.h"

#include "adapters/qt/QtPrivateFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <atomic>
#include <cstring>

namespace {

// True when the picture has no more pixels than the allocation limit lets be decoded whole.
bool WithinLimit(QSize size) {
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return bytes <= qint64(QtImages::AllocationLimitMegabytes) * 1024 * 1024;
}

// True when the JPEG runs whole from its start marker to its end marker: every segment within
// the bytes and the coded data of every scan ending at a marker. The decoder would fill a
// truncated photo's missing part with grey and call it a success. Bytes after the end marker (a
// motion photo's video) do not matter.
bool JpegWhole(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    qsizetype i = 2;
    while (true) {
        // The next marker, after any fill bytes
        if (i >= n || p[i] != 0xFF) return false;
        while (i < n && p[i] == 0xFF)
            ++i;
        if (i >= n) return false;
        const unsigned char marker = p[i++];
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (i + 2 > n) return false;
        const qsizetype length = (qsizetype(p[i]) << 8) | p[i + 1];
        if (length < 2 || i + length > n) return false;
        i += length;
        if (marker != 0xDA) continue;
        // A scan's coded data runs to the first marker that is not a stuffed byte or a restart
        while (true) {
            const void* found = std::memchr(p + i, 0xFF, std::size_t(n - i));
            if (!found) return false;
            i = static_cast<const unsigned char*>(found) - p;
            if (i + 1 >= n) return false;
            const unsigned char next = p[i + 1];
            if (next == 0xFF) {
                ++i;
            } else if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                i += 2;
            } else {
                break;
            }
        }
    }
}

std::atomic<QtImages::JpegCheck> CoveredCheck{nullptr};

// True when the JPEG's coded data covers its image, as far as the check set can tell.
bool JpegCovered(const QByteArray& bytes) {
    const QtImages::JpegCheck check = CoveredCheck.load();
    return !check || check(bytes);
}

// A picture file, measured but not decoded.
class QtImageFile final : public Image {
public:
    QtImageFile(QString path, QSize upright, bool turned)
        : _path(std::move(path)), _upright(upright), _turned(turned) {}
    ImageSize size() const override { return {_upright.width(), _upright.height()}; }

    // Decodes it upright at `size` (stretched); the decoder scales a JPEG while decoding, so a
    // smaller size costs less time and memory. Null when it cannot be decoded whole.
    QImage decode(QSize size) const {
        QFile file(_path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QByteArray bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (reader.format() == "jpeg" && (!JpegWhole(bytes) || !JpegCovered(bytes))) return {};
        if (!WithinLimit(reader.size())) return {};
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

void QtImages::SetJpegCheck(JpegCheck check) {
    CoveredCheck.store(check);
}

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
    if (!reader.canRead() || !size.isValid() || size.isEmpty() || !WithinLimit(size))
        return nullptr;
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
    // The data folder and the photos folder in it are the user's alone
    const QString folder = Path(path);
    const QString data = QDir::cleanPath(_dataFolder);
    if (!data.isEmpty() && QDir::cleanPath(folder).startsWith(data + QLatin1Char('/')) &&
        !QtMakePrivateFolder(data))
        return false;
    return QtMakePrivateFolder(folder);
}

bool QtImages::exists(const std::string& path) {
    return QFileInfo::exists(Path(path));
}

std::optional<std::string> QtImages::read(const std::string& path) {
    QFile file(Path(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes.toStdString();
}

bool QtImages::write(const std::string& path, const std::string& bytes) {
    QSaveFile file(Path(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Private before a byte is in it, whatever the umask
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        return false;
    return file.commit();
}

bool QtImages::remove(const std::string& path) {
    return QFile::remove(Path(path));
}

std::vector<std::string> QtImages::filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const QString& name : QDir(Path(folder)).entryList(QDir::Files | QDir::Hidden))
        names.push_back(name.toStdString());
    return names;
}
