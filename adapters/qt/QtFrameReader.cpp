#include "adapters/qt/QtFrameReader.h"

#include <QImage>
#include <cstring>

namespace {

// Where the luminance of one pixel sits in the first plane.
enum class Luma {
    Plane8,       // one byte a pixel
    Plane16High,  // two bytes a pixel, little-endian, the high byte is enough
    Plane16Low10, // two bytes a pixel, little-endian, 10 bits in the low ones
    EvenBytes,    // packed 4:2:2, Y U Y V
    OddBytes,     // packed 4:2:2, U Y V Y
    ColourFirst,  // four bytes a pixel, the colours in the first three (R G B or B G R)
    ColourLast,   // four bytes a pixel, the colours in the last three
    Jpeg,         // a compressed picture
    Converted,    // anything else: let Qt make it grey
};

Luma LumaOf(QVideoFrameFormat::PixelFormat format) {
    switch (format) {
    case QVideoFrameFormat::Format_Y8:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
        return Luma::Plane8;
    case QVideoFrameFormat::Format_Y16:
    case QVideoFrameFormat::Format_P010:
    case QVideoFrameFormat::Format_P016:
        return Luma::Plane16High;
    case QVideoFrameFormat::Format_YUV420P10:
        return Luma::Plane16Low10;
    case QVideoFrameFormat::Format_YUYV:
        return Luma::EvenBytes;
    case QVideoFrameFormat::Format_UYVY:
        return Luma::OddBytes;
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return Luma::ColourFirst;
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
        return Luma::ColourLast;
    case QVideoFrameFormat::Format_Jpeg:
        return Luma::Jpeg;
    default:
        return Luma::Converted;
    }
}

QrLuminance Blank(int width, int height) {
    QrLuminance picture;
    picture.width = width;
    picture.height = height;
    picture.stride = width;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    return picture;
}

QrLuminance Grey(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) return {};
    QrLuminance picture = Blank(grey.width(), grey.height());
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                    grey.constScanLine(y), static_cast<std::size_t>(picture.width));
    return picture;
}

int BytesPerPixel(Luma luma) {
    switch (luma) {
    case Luma::Plane8:
        return 1;
    case Luma::ColourFirst:
    case Luma::ColourLast:
        return 4;
    default:
        return 2;
    }
}

} // namespace

// The common formats are read here, by hand: Qt's own conversion may want a graphics context,
// which a worker thread does not have.
QrLuminance QtFrameLuminance(const QVideoFrame& frame) {
    const Luma luma = LumaOf(frame.pixelFormat());
    const int width = frame.width();
    const int height = frame.height();
    if (!frame.isValid() || width <= 0 || height <= 0) return {};
    if (luma == Luma::Converted) return Grey(frame.toImage());

    QVideoFrame mapped = frame; // shares the buffer; mapping needs a non-const frame
    if (!mapped.map(QVideoFrame::ReadOnly)) return {};
    const uchar* bits = mapped.bits(0);
    if (luma == Luma::Jpeg) {
        const QImage image = bits ? QImage::fromData(bits, mapped.mappedBytes(0), "JPG") : QImage();
        mapped.unmap();
        return Grey(image);
    }
    const int stride = mapped.bytesPerLine(0);
    const int bytesPerPixel = BytesPerPixel(luma);
    if (!bits || stride < width * bytesPerPixel ||
        mapped.mappedBytes(0) <
            static_cast<long long>(stride) * (height - 1) + width * bytesPerPixel) {
        mapped.unmap();
        return {};
    }

    QrLuminance picture = Blank(width, height);
    for (int y = 0; y < height; ++y) {
        const uchar* in = bits + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        switch (luma) {
        case Luma::Plane8:
            std::memcpy(out, in, static_cast<std::size_t>(width));
            break;
        case Luma::Plane16High:
            for (int x = 0; x < width; ++x)
                out[x] = in[2 * x + 1];
            break;
        case Luma::Plane16Low10:
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<std::uint8_t>((in[2 * x] | (in[2 * x + 1] & 0x03) << 8) >> 2);
            break;
        case Luma::EvenBytes:
            for (int x = 0; x < width; ++x)
                out[x] = in[2 * x];
            break;
        case Luma::OddBytes:
            for (int x = 0; x < width; ++x)
                out[x] = in[2 * x + 1];
            break;
        case Luma::ColourFirst:
        case Luma::ColourLast:
            // Green weighs twice red and blue, so their order does not matter
            for (int x = 0; x < width; ++x) {
                const uchar* colour = in + 4 * x + (luma == Luma::ColourLast ? 1 : 0);
                out[x] = static_cast<std::uint8_t>((colour[0] + 2 * colour[1] + colour[2]) / 4);
            }
            break;
        case Luma::Jpeg:
        case Luma::Converted:
            break;
        }
    }
    mapped.unmap();
    return picture;
}

QtFrameReader::QtFrameReader(Found found, Decode decode)
    : _found(std::move(found)), _decode(std::move(decode)) {
    _pool.setMaxThreadCount(1);
}

QtFrameReader::~QtFrameReader() {
    _pool.waitForDone();
}

bool QtFrameReader::offer(const QVideoFrame& frame) {
    if (_busy.exchange(true)) return false;
    _pool.start([this, frame] {
        const std::vector<std::string> texts = _decode(QtFrameLuminance(frame));
        _busy = false;
        // Queued to the main thread; dropped by Qt if the reader is gone by then
        if (!texts.empty())
            QMetaObject::invokeMethod(
                &_main, [this, texts] { _found(texts); }, Qt::QueuedConnection);
    });
    return true;
}
