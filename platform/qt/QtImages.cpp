#include "platform/qt/QtImages.h"

#include "platform/qt/QtPrivateFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <csetjmp>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <cstring>
#include <jpeglib.h>
#include <jerror.h> // after jpeglib.h: the codes of its messages
#include <vector>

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

// libjpeg reports an error by calling back; this one returns to the check instead of ending the
// process, and notes the warnings that mean the coded data ended before the image did.
struct JpegCheck {
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    bool cut = false;
};

void JpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegCheck*>(info->err)->failed, 1);
}

void JpegMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF))
        reinterpret_cast<JpegCheck*>(info->err)->cut = true;
}

// True when the coded data of the JPEG covers the whole image its header announces. A header
// that claims more pixels than the data holds decodes "successfully", the rest filled with grey.
// Decoded at an eighth of its size: the coded data is read in full, the pixels barely made.
bool JpegCovered(const QByteArray& bytes) {
    JpegCheck check;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&check.errors);
    check.errors.error_exit = JpegFailed;
    check.errors.emit_message = JpegMessage;
    if (setjmp(check.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * info.output_components);
    JSAMPROW rows[] = {row.data()};
    while (!check.cut && info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows, 1);
    if (!check.cut) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !check.cut;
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
