// The picture chooser opened on a folder of 500 camera photos (4032 × 3024 JPEGs), offscreen, as
// the user taps "Choose from the phone's photos": the time from the tap to its first drawn frame,
// and, while the small pictures arrive, the longest stretch the main thread is too busy to answer
// a millisecond timer (a stretch past 16 ms is a dropped frame at 60 Hz). The photos are made once,
// outside the timing: hard links to one camera photo, so the folder costs the disk one photo
// while every square is decoded from its own file name.
#include "CameraPhoto.h"
#include "adapters/qt/QtImages.h"
#include "adapters/qt/QtMainQueue.h"
#include "adapters/qt/QtPictures.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/Navigation.h"
#include "screens/PictureChooser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

class BenchDelegate final : public UiApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
};

class BlankScreen final : public UiScreen {};

// A camera-like photo (a gradient, shapes and sensor noise at quality 92, so that it decodes like
// a real one), made once.
QString CameraJpeg() {
    static QTemporaryDir folder;
    static QString path;
    if (!path.isEmpty()) return path;
    path = folder.filePath(QStringLiteral("camera.jpg"));
    BenchWriteCameraJpeg(path);
    return path;
}

// A folder of `count` hard links to the camera photo, made once per count.
QString PhotosFolder(int count) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& folder = folders[count];
    if (folder) return folder->path();
    folder = std::make_unique<QTemporaryDir>();
    const std::string camera = CameraJpeg().toStdString();
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        std::filesystem::create_hard_link(camera, folder->filePath(name).toStdString());
    }
    return folder->path();
}

// The user's pictures folder is the folder of photos.
class BenchPictures final : public Pictures {
public:
    explicit BenchPictures(QString folder) : _folder(std::move(folder)) { Pictures::Install(this); }
    ~BenchPictures() override { Pictures::Install(nullptr); }
    BenchPictures(const BenchPictures&) = delete;
    BenchPictures& operator=(const BenchPictures&) = delete;
    std::string folder() const override { return _folder.toStdString(); }
    std::optional<std::vector<std::string>> list(const std::string& folder) override {
        return _listed.list(folder);
    }

private:
    QString _folder;
    QtPictures _listed;
};

// The app's window with a blank screen, and the photos as the user's pictures.
struct Phone {
    explicit Phone(int photos)
        : folder(PhotosFolder(photos)), images(QDir::tempPath()), pictures(folder) {
        Images::Install(&images);
        UiSetAppDelegate(&delegate);
        delegate.setWindow(std::make_unique<UiWindow>());
        delegate.window()->setRootScreen(new BlankScreen);
        delegate.window()->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    ~Phone() {
        UiSetAppDelegate(nullptr);
        Images::Install(nullptr);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    // The tap: the chooser presented over the blank screen.
    PictureChooser* open() {
        auto* chooser = new PictureChooser([](const ImageRef&) {});
        delegate.window()->rootScreen()->present(new UiNavigation(chooser), false);
        return chooser;
    }
    // Waits (processing events) until the chooser shows its grid, then draws the window.
    void firstFrame(PictureChooser* chooser, std::size_t photos) {
        while (chooser->paths().size() < photos)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
        delegate.window()->repaint();
    }
    void close() {
        delegate.window()->rootScreen()->dismiss(false);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString folder;
    QtMainQueue queue;
    QtImages images;
    BenchPictures pictures;
    BenchDelegate delegate;
};

// How many squares show a picture (image views holding one), and how many a mark instead.
std::size_t Shown(PictureChooser* chooser, std::size_t* marked = nullptr) {
    std::size_t shown = 0;
    // Found by their C++ type: the image view has no meta-object of its own
    for (QWidget* widget : chooser->view()->findChildren<QWidget*>()) {
        const auto* view = dynamic_cast<const UiImageView*>(widget);
        if (!view || !view->isVisible()) continue;
        if (!view->image().isNull()) ++shown;
        if (view->symbol().name == "exclamationmark.triangle") {
            ++shown;
            if (marked) ++*marked;
        }
    }
    return shown;
}

} // namespace

// From the tap to the first frame drawn of the chooser with its grid of empty squares.
void BM_ChooserFirstFrame(benchmark::State& state) {
    const auto photos = static_cast<std::size_t>(state.range(0));
    Phone phone(static_cast<int>(photos));
    for (auto _ : state) {
        PictureChooser* chooser = phone.open();
        phone.firstFrame(chooser, photos);

        state.PauseTiming();
        phone.close();
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
}

// Every small picture arriving: the time until all are shown, and the main thread's longest busy
// stretch meanwhile (its first frame apart), with how many passed 16 ms.
void BM_ChooserThumbnails(benchmark::State& state) {
    const auto photos = static_cast<std::size_t>(state.range(0));
    Phone phone(static_cast<int>(photos));
    double longest = 0;
    double over = 0;
    for (auto _ : state) {
        PictureChooser* chooser = phone.open();
        phone.firstFrame(chooser, photos);

        // A tick every millisecond: the longest gap between two, less the millisecond, is the
        // longest the main thread was busy
        QElapsedTimer ticked;
        ticked.start();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double ms = double(ticked.nsecsElapsed()) / 1e6 - 1;
            ticked.restart();
            longest = std::max(longest, ms);
            over += ms > 16 ? 1 : 0;
        });
        tick.start(1);
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (Shown(chooser) >= photos) loop.quit();
        });
        check.start(50);
        loop.exec();
        std::size_t marked = 0;
        Shown(chooser, &marked);
        if (marked > 0) state.SkipWithError("photos that could not be decoded");

        state.PauseTiming();
        phone.close();
        state.ResumeTiming();
    }
    state.counters["longest_busy_ms"] = longest;
    state.counters["busy_over_16ms"] = benchmark::Counter(over, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ChooserFirstFrame)->Arg(38)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChooserThumbnails)
    ->Arg(38)
    ->Arg(500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
