// The picture chooser as a user meets it while its small pictures are being decoded: the grid at
// once, each square filled as its picture arrives, a file that cannot be read marked, and the
// chooser closed or turned to another folder before its pictures arrive.
#include "screens/PictureChooser.h"

#include "PhotosScreensFixture.h"
#include "ui/ImageView.h"
#include "ui/Navigation.h"
#include "ui/ScrollView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <condition_variable>
#include <mutex>

namespace {

// Qt's images, whose pictures cannot be read until the test opens the gate: the decoders wait in
// file(), so a test sees the chooser before any picture has arrived.
class GatedImages final : public Images {
public:
    explicit GatedImages(Images& real) : _real(real) { Images::Install(this); }
    ~GatedImages() override {
        open();
        Images::Install(&_real);
    }
    GatedImages(const GatedImages&) = delete;
    GatedImages& operator=(const GatedImages&) = delete;

    void open() {
        const std::lock_guard lock(_mutex);
        _open = true;
        _opened.notify_all();
    }

    ImageRef file(const std::string& path) override {
        std::unique_lock lock(_mutex);
        _opened.wait(lock, [this] { return _open; });
        lock.unlock();
        return _real.file(path);
    }
    ImageRef draw(const Image& image, ImageSize size) override { return _real.draw(image, size); }
    std::optional<std::string> jpeg(const Image& image, int quality) override {
        return _real.jpeg(image, quality);
    }
    std::string dataFolder() const override { return _real.dataFolder(); }
    bool makeFolder(const std::string& path) override { return _real.makeFolder(path); }
    bool exists(const std::string& path) override { return _real.exists(path); }
    std::optional<std::string> read(const std::string& path) override { return _real.read(path); }
    bool write(const std::string& path, const std::string& bytes) override {
        return _real.write(path, bytes);
    }
    bool remove(const std::string& path) override { return _real.remove(path); }
    std::vector<std::string> filesIn(const std::string& folder) override {
        return _real.filesIn(folder);
    }

private:
    Images& _real;
    std::mutex _mutex;
    std::condition_variable _opened;
    bool _open = false;
};

// The screen the chooser is presented over.
class Below final : public UiScreen {};

class PictureChooserTest : public PhotosScreensTest {
protected:
    // A photo of one colour in the test's pictures folder, listed after those made before.
    std::string photo(const QString& name, const QColor& colour) {
        QImage image(1200, 800, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = mine.filePath(name);
        EXPECT_TRUE(image.save(path, "jpeg"));
        listed.push_back(path.toStdString());
        return path.toStdString();
    }
    std::string file(const QString& name, const QByteArray& bytes) {
        const QString path = mine.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        listed.push_back(path.toStdString());
        return path.toStdString();
    }

    PictureChooser* open() {
        pictures.pictures = mine.path().toStdString();
        pictures.folders[pictures.pictures] = listed;
        below = new Below;
        ui.show(below);
        auto* chooser = new PictureChooser([](const ImageRef&) {});
        below->present(new UiNavigation(chooser), false);
        ui.advance(0.1);
        return chooser;
    }

    // Runs the event loop until `done` holds, for 10 s at most; false when it never did.
    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 10000) return false;
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
            ui.settle();
        }
        return true;
    }

    // The square of the file and what it shows: a picture, a mark, or nothing yet.
    static UiImageView* shown(PictureChooser* chooser, const std::string& path) {
        QWidget* square = UiHarness::find(
            chooser->view(), QFileInfo(QString::fromStdString(path)).fileName().toStdString());
        return square ? UiHarness::first<UiImageView>(square) : nullptr;
    }
    static QColor centre(const QImage& image) {
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    QTemporaryDir mine;
    std::vector<std::string> listed;
    UiScreen* below = nullptr;
};

TEST_F(PictureChooserTest, TheGridShowsAtOnceAndEachSquareFillsInWhenItsPictureArrives) {
    const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (std::size_t i = 0; i < colours.size(); ++i)
        photo(QStringLiteral("photo-%1.jpg").arg(i), colours[i]);
    GatedImages gated(images);
    PictureChooser* chooser = open();

    // Every square is there, named by its file, and empty
    ASSERT_EQ(chooser->paths(), listed);
    for (const std::string& path : listed) {
        SCOPED_TRACE(path);
        UiImageView* square = shown(chooser, path);
        ASSERT_NE(square, nullptr);
        EXPECT_TRUE(square->image().isNull());
    }
    EXPECT_EQ(chooser->thumbnailsShown(), 0u);

    // Then each gets its own picture, small
    gated.open();
    ASSERT_TRUE(waitFor([&] { return chooser->thumbnailsShown() == listed.size(); }));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].c_str());
        UiImageView* square = shown(chooser, listed[i]);
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->image().size(), QSize(390, 260));
        const QColor got = centre(square->image());
        EXPECT_NEAR(got.red(), colours[i].red(), 24);
        EXPECT_NEAR(got.green(), colours[i].green(), 24);
        EXPECT_NEAR(got.blue(), colours[i].blue(), 24);
    }
}

// The squares beyond the first screen are made after the first frame: every picture still gets its
// square in its place, and the grid is as tall as all of them from the start.
TEST_F(PictureChooserTest, AFolderLongerThanTheScreenHasEverySquareInItsPlace) {
    QImage small(90, 60, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    for (int i = 0; i < 100; ++i) {
        const QString path =
            mine.filePath(QStringLiteral("photo-%1.jpg").arg(i, 3, 10, QChar('0')));
        ASSERT_TRUE(small.save(path, "jpeg"));
        listed.push_back(path.toStdString());
    }
    pictures.pictures = mine.path().toStdString();
    pictures.folders[pictures.pictures] = listed;
    below = new Below;
    ui.show(below);
    std::string chosen;
    auto* chooser =
        new PictureChooser([&chosen](const std::string& path) { chosen = path; }, "Choose a file");
    below->present(new UiNavigation(chooser), false);
    auto* scroll = UiHarness::first<UiScrollView>(chooser->view());
    ASSERT_NE(scroll, nullptr);
    ui.advance(0.1);

    const int rows = (100 + 2) / 3;
    QWidget* first = UiHarness::find(chooser->view(), "photo-000.jpg");
    ASSERT_NE(first, nullptr);
    EXPECT_GE(scroll->document()->height(), rows * first->height());
    int lastTop = -1;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].c_str());
        QWidget* square = UiHarness::find(
            chooser->view(), QFileInfo(QString::fromStdString(listed[i])).fileName().toStdString());
        ASSERT_NE(square, nullptr);
        const int top = square->mapTo(scroll->document(), QPoint(0, 0)).y();
        EXPECT_GE(top, lastTop);
        if (i % 3 == 0) {
            EXPECT_GT(top, lastTop);
        }
        lastTop = top;
    }
    chooser->choose(99);
    EXPECT_EQ(chosen, listed[99]);
}

TEST_F(PictureChooserTest, AFileThatCannotBeReadIsMarkedAndKeepsItsName) {
    photo(QStringLiteral("good.jpg"), Qt::magenta);
    file(QStringLiteral("text.jpg"), "not a picture");
    QByteArray cut;
    {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        const QString path = mine.filePath(QStringLiteral("whole.jpg"));
        ASSERT_TRUE(image.save(path, "jpeg"));
        QFile whole(path);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        cut = whole.readAll();
        cut.truncate(cut.size() / 2);
        whole.remove();
    }
    file(QStringLiteral("cut.jpg"), cut);
    file(QStringLiteral("empty.png"), {});
    PictureChooser* chooser = open();
    ASSERT_TRUE(waitFor([&] { return chooser->thumbnailsShown() == listed.size(); }));

    const UiImageView* good = shown(chooser, listed[0]);
    ASSERT_NE(good, nullptr);
    EXPECT_FALSE(good->image().isNull());
    for (std::size_t i = 1; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].c_str());
        const UiImageView* mark = shown(chooser, listed[i]);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->image().isNull());
        EXPECT_EQ(mark->symbol().name, "exclamationmark.triangle");
    }
}

TEST_F(PictureChooserTest, ClosingBeforeThePicturesArriveIsSafe) {
    for (int i = 0; i < 12; ++i)
        photo(QStringLiteral("photo-%1.jpg").arg(i), Qt::green);
    GatedImages gated(images);
    QPointer<PictureChooser> chooser = open();
    EXPECT_EQ(chooser->thumbnailsShown(), 0u);
    // Decoding starts; the chooser goes before the pictures are handed over (a chooser being
    // freed waits for the decodes under way, so the gate opens first)
    gated.open();
    ASSERT_TRUE(ui.tap("Cancel"));
    ui.advance(1);
    EXPECT_TRUE(waitFor([&] { return chooser.isNull(); }));
    EXPECT_EQ(below->presentedScreen(), nullptr);
}

TEST_F(PictureChooserTest, AnotherFolderShowsOnlyItsOwnPictures) {
    photo(QStringLiteral("red.jpg"), Qt::red);
    photo(QStringLiteral("red-too.jpg"), Qt::red);
    GatedImages gated(images);
    PictureChooser* chooser = open();

    // Turned to another folder while the first one's pictures are still on their way
    QTemporaryDir other;
    QImage blue(800, 600, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString path = other.filePath(QStringLiteral("blue.jpg"));
    ASSERT_TRUE(blue.save(path, "jpeg"));
    pictures.folders[other.path().toStdString()] = {path.toStdString()};
    chooser->open(other.path().toStdString());
    ui.advance(0.1);
    gated.open();

    ASSERT_TRUE(waitFor([&] { return chooser->thumbnailsShown() == 1; }));
    ui.settle();
    EXPECT_EQ(chooser->paths(), std::vector<std::string>{path.toStdString()});
    const UiImageView* square = shown(chooser, path.toStdString());
    ASSERT_NE(square, nullptr);
    EXPECT_GT(centre(square->image()).blue(), 200);
    EXPECT_EQ(chooser->thumbnailsShown(), 1u);
}

} // namespace
