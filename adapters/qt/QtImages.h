#pragma once
// The images seam on Qt's image I/O: QImageReader reads files upright (their EXIF orientation
// applied) and, for a smaller size, lets the JPEG decoder scale while decoding; QPainter draws
// into opaque bitmaps; QImageWriter encodes JPEG; QSaveFile writes files atomically. It holds no
// state but its data folder, so it serves every thread at once.

#include "platform/Images.h"

#include <QImage>
#include <QString>

// A picture in memory, as the camera and drawing give it.
class QtImage final : public Image {
public:
    explicit QtImage(QImage image) : _image(std::move(image)) {}
    ImageSize size() const override { return {_image.width(), _image.height()}; }
    const QImage& image() const { return _image; }

private:
    QImage _image;
};

class QtImages final : public Images {
public:
    // Pictures of more than this many bytes decoded are refused, so a file claiming 30000 ×
    // 30000 pixels cannot take the phone's memory.
    static constexpr int AllocationLimitMegabytes = 256;

    // Keeps the app's data folder (see DataFolder).
    explicit QtImages(QString dataFolder);

    // The check that a JPEG's coded data covers its whole image (QtJpegCheck.h), for every
    // instance and thread. Until one is set a JPEG is only checked for running whole from marker
    // to marker.
    using JpegCheck = bool (*)(const QByteArray& bytes);
    static void SetJpegCheck(JpegCheck check);

    // The folder given (a trial profile's), else the platform's application data location.
    static QString DataFolder(const QString& profile);
    // The picture's pixels: a picture in memory as it is, a file decoded upright at its size.
    // A null image when it cannot be decoded or is not Qt's.
    static QImage Pixels(const ImageRef& image);

    ImageRef file(const std::string& path) override;
    ImageRef draw(const Image& image, ImageSize size) override;
    std::optional<std::string> jpeg(const Image& image, int quality) override;
    std::string dataFolder() const override;
    bool makeFolder(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::optional<std::string> read(const std::string& path) override;
    bool write(const std::string& path, const std::string& bytes) override;
    bool remove(const std::string& path) override;
    std::vector<std::string> filesIn(const std::string& folder) override;

private:
    QString _dataFolder;
};
