// The images seam on Qt's image I/O with real files: camera-sized JPEGs stored at the bounded
// size, photos turned upright by their EXIF mark, transparency made opaque, and files that are
// not whole pictures refused without touching what is stored.
#include "adapters/qt/QtImages.h"

#include "fleet/Photos.h"
#include "adapters/qt/QtJpegCheck.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class QtImagesTest : public testing::Test {
protected:
    QtImagesTest() : images(dir.path()) {
        QtImages::SetJpegCheck(QtJpegCovered);
        Images::Install(&images);
        PhotosReset();
    }
    ~QtImagesTest() override {
        Images::Install(nullptr);
        QtImages::SetJpegCheck(nullptr);
        PhotosReset();
    }

    // A picture of the size: its left half red, its right half blue.
    static QImage Halves(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        return image;
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Jpeg(const QImage& image) {
        const auto bytes = QtImages(QString()).jpeg(QtImage(image), 90);
        return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
    }

    // The JPEG with an EXIF segment right after its start marker holding only the orientation.
    static QByteArray WithOrientation(QByteArray jpeg, int orientation) {
        QByteArray exif("\xFF\xE1", 2);
        const char body[] = "Exif\0\0MM\0\x2A\0\0\0\x08"       // TIFF header, big-endian
                            "\0\x01"                           // one entry
                            "\x01\x12\0\x03\0\0\0\x01\0\0\0\0" // orientation, a short
                            "\0\0\0\0";                        // no next directory
        QByteArray segment(body, sizeof body - 1);
        segment[6 + 8 + 2 + 8 + 1] = static_cast<char>(orientation); // the short's low byte
        const int length = segment.size() + 2;
        exif.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xff));
        exif.append(segment);
        return jpeg.insert(2, exif);
    }

    // The file's stored photo, read back.
    QImage storedPhoto(const std::string& name) {
        return QImage(QString::fromStdString(Folder() + "/" + name));
    }

    QTemporaryDir dir;
    QtImages images;
};

TEST_F(QtImagesTest, StoresACameraJpegAtTheBoundedSizeAndItsSmallPhoto) {
    const QString path = write("camera.jpg", Jpeg(Halves(4032, 3024)));
    const ImageRef picture = images.file(path.toStdString());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (ImageSize{4032, 3024}));

    const auto name = PhotosSave(picture);
    ASSERT_TRUE(name);
    EXPECT_EQ(Folder(), dir.path().toStdString() + "/photos");
    QImageReader reader(QString::fromStdString(Folder() + "/" + *name));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(2000, 1500));

    const ImageRef small = PhotosSmall(*name);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), (ImageSize{480, 360}));
    const QImage pixels = QtImages::Pixels(small);
    EXPECT_EQ(pixels.size(), QSize(480, 360));
    EXPECT_GT(QColor(pixels.pixel(10, 180)).red(), 200);
    EXPECT_GT(QColor(pixels.pixel(470, 180)).blue(), 200);
    // No file is left behind but the photo
    EXPECT_EQ(QDir(QString::fromStdString(Folder())).entryList(QDir::Files).size(), 1);
}

TEST_F(QtImagesTest, TurnsAPhotoUprightByItsExifMark) {
    // Stored on its side: the camera's top row is the file's left column
    const QString path = write("turned.jpg", WithOrientation(Jpeg(Halves(400, 300)), 6));
    const ImageRef picture = images.file(path.toStdString());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (ImageSize{300, 400}));
    const auto name = PhotosSave(picture);
    ASSERT_TRUE(name);
    const QImage stored = storedPhoto(*name);
    ASSERT_EQ(stored.size(), QSize(300, 400));
    EXPECT_GT(QColor(stored.pixel(150, 20)).red(), 200);
    EXPECT_GT(QColor(stored.pixel(150, 380)).blue(), 200);

    // A small photo of a turned file is upright too
    const QString big = write("turned-big.jpg", WithOrientation(Jpeg(Halves(1600, 1200)), 6));
    const ImageRef small = images.draw(*images.file(big.toStdString()), {360, 480});
    ASSERT_TRUE(small);
    const QImage pixels = QtImages::Pixels(small);
    EXPECT_GT(QColor(pixels.pixel(180, 20)).red(), 200);
    EXPECT_GT(QColor(pixels.pixel(180, 460)).blue(), 200);
}

TEST_F(QtImagesTest, StoresAPictureInMemoryOpaque) {
    QImage clear(300, 200, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const auto name = PhotosSave(std::make_shared<QtImage>(clear));
    ASSERT_TRUE(name);
    const QImage stored = storedPhoto(*name);
    EXPECT_EQ(stored.size(), QSize(300, 200));
    EXPECT_FALSE(stored.hasAlphaChannel());
}

TEST_F(QtImagesTest, RefusesFilesThatAreNotWholePictures) {
    const QByteArray jpeg = Jpeg(Halves(640, 480));
    // The same JPEG claiming 30000 × 30000 pixels in its frame header
    QByteArray huge = jpeg;
    const int frame = huge.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    for (int at : {frame + 5, frame + 7}) {
        huge[at] = static_cast<char>(30000 >> 8);
        huge[at + 1] = static_cast<char>(30000 & 0xff);
    }
    // A header that claims five times the width and height its data holds
    QByteArray claims = jpeg;
    const int width = (uchar(jpeg[frame + 7]) << 8) | uchar(jpeg[frame + 8]);
    const int height = (uchar(jpeg[frame + 5]) << 8) | uchar(jpeg[frame + 6]);
    claims[frame + 5] = static_cast<char>((height * 5) >> 8);
    claims[frame + 6] = static_cast<char>((height * 5) & 0xff);
    claims[frame + 7] = static_cast<char>((width * 5) >> 8);
    claims[frame + 8] = static_cast<char>((width * 5) & 0xff);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty.jpg", QByteArray()},
        {"claims-more.jpg", claims},
        {"text.jpg", QByteArray("These are words, not a picture.\n")},
        {"truncated.jpg", jpeg.left(jpeg.size() / 2)},
        {"header-only.jpg", jpeg.left(frame + 20)},
        {"huge.jpg", huge},
    };
    PhotosSave(std::make_shared<QtImage>(Halves(10, 10)));
    const QStringList before = QDir(QString::fromStdString(Folder())).entryList(QDir::Files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.bytes).toStdString();
        const ImageRef picture = images.file(path);
        EXPECT_EQ(picture ? PhotosSave(picture) : std::nullopt, std::nullopt);
        // In the photos folder, it loads as nothing
        QFile::copy(QString::fromStdString(path), QString::fromStdString(Folder() + "/" + c.name));
        EXPECT_EQ(PhotosLoad(c.name), nullptr);
        EXPECT_EQ(PhotosSmall(c.name), nullptr);
        PhotosDelete(c.name);
    }
    EXPECT_EQ(QDir(QString::fromStdString(Folder())).entryList(QDir::Files), before);
}

TEST_F(QtImagesTest, KeepsAPhotoWithDataAfterItsEnd) {
    // A motion photo carries its video after the JPEG's end marker
    const QString path = write("motion.jpg", Jpeg(Halves(64, 48)) + QByteArray("\0\0\0\x18"
                                                                               "ftypmp42 video",
                                                                               18));
    const ImageRef picture = images.file(path.toStdString());
    ASSERT_TRUE(picture);
    EXPECT_NE(PhotosSave(picture), std::nullopt);
}

TEST_F(QtImagesTest, PhotosAreTheUsersAloneWhateverTheUmask) {
    const mode_t umask = ::umask(0);
    const auto mode = [](const std::string& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 0777;
    };
    // The data folder as an earlier version left it, open to everyone
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    const auto name = PhotosSave(std::make_shared<QtImage>(Halves(10, 10)));
    ASSERT_TRUE(name);
    EXPECT_EQ(mode(Folder() + "/" + *name), 0600u);
    EXPECT_EQ(mode(Folder()), 0700u);
    EXPECT_EQ(mode(dir.path().toStdString()), 0700u);
    ::umask(umask);
}

TEST_F(QtImagesTest, AFolderThatCannotBeMadeStoresNothing) {
    // The data folder is a file: no photos folder can be made in it
    const QString blocked = write("blocked", "a file");
    QtImages elsewhere(blocked);
    Images::Install(&elsewhere);
    EXPECT_EQ(PhotosSave(std::make_shared<QtImage>(Halves(10, 10))), std::nullopt);
    Images::Install(&images);
}

} // namespace
