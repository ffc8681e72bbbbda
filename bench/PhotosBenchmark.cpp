// The photo store against ImageMagick: a 4032 × 3024 camera JPEG stored at 2000 pixels on its
// longer side with its small photo made (file to stored file), beside
// `convert in.jpg -resize 2000x2000 -quality 88 out.jpg` timed in the same run; the peak memory
// of one store; and a rebuilt photo strip of 50 photos once their small photos are kept.
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "platform/fake/FakeKeyValueStore.h"
#include "platform/fake/FakeSecureStore.h"
#include "platform/fake/ManualQueue.h"
#include "platform/qt/QtImages.h"
#include "platform/ui/Application.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Tabs.h"
#include "screens/HostScreen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int CameraWidth = 4032;
constexpr int CameraHeight = 3024;

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A camera-like photo: a gradient with shapes and sensor noise, as a phone saves it (quality 92),
// so that it compresses like a real one (a few megabytes).
QString CameraJpeg() {
    static QString path;
    if (!path.isEmpty()) return path;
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
    painter.end();
    for (int y = 0; y < CameraHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < CameraWidth; ++x) {
            const int noise = int(random.bounded(16)) - 8;
            const QRgb p = line[x];
            line[x] =
                qRgb(std::clamp(qRed(p) + noise, 0, 255), std::clamp(qGreen(p) + noise, 0, 255),
                     std::clamp(qBlue(p) + noise, 0, 255));
        }
    }
    path = Folder().filePath("camera.jpg");
    image.save(path, "jpeg", 92);
    return path;
}

// Stores the camera photo and makes its small photo; removes what it stored.
void StoreOnce(QtImages& images) {
    const auto name = PhotosSave(images.file(CameraJpeg().toStdString()));
    if (!name || !PhotosSmall(*name)) std::abort();
    PhotosDelete(*name);
}

double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Kilobytes of the process's peak and current resident memory.
long Status(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return -1;
}

void BM_StoreCameraPhoto(benchmark::State& state) {
    QtImages images(Folder().path());
    Images::Install(&images);
    for (auto _ : state)
        StoreOnce(images);
    Images::Install(nullptr);
    PhotosReset();
}

void BM_ImageMagickConvert(benchmark::State& state) {
    const std::string command = "convert '" + CameraJpeg().toStdString() +
                                "' -resize 2000x2000 -quality 88 '" +
                                Folder().filePath("magick.jpg").toStdString() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("ImageMagick's convert failed");
}

class BenchDelegate final : public UiApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
};

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The Host screen of a gateway with no photos or 50, rebuilt and laid out as on every
// GatewayChanged, once the small photos are kept.
void BM_HostStrip(benchmark::State& state) {
    ManualQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    QTemporaryDir folder;
    QtImages images(folder.path());
    Images::Install(&images);
    const std::string address = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
    Fleet::add(address, std::nullopt);
    QImage photo(2000, 1500, QImage::Format_RGB32);
    for (int i = 0; i < state.range(0); ++i) {
        photo.fill(QColor::fromHsv(i * 7, 200, 200));
        Fleet::addPhoto(address, *PhotosSave(std::make_shared<QtImage>(photo)));
    }

    BenchDelegate delegate;
    UiSetAppDelegate(&delegate);
    delegate.setWindow(std::make_unique<UiWindow>());
    auto* screen = new HostScreen(address);
    auto* tabs = new UiTabs;
    tabs->setScreens({new UiNavigation(screen)});
    delegate.window()->setRootScreen(tabs);
    delegate.window()->makeKeyAndVisible();
    Settle(); // the first build decodes and keeps the small photos

    // The page made anew, then laid out (and the old one freed) as the event loop does
    for (auto _ : state) {
        screen->refresh();
        Settle();
    }

    UiSetAppDelegate(nullptr);
    Images::Install(nullptr);
    PhotosReset();
    Fleet::reset();
}

// Our time and ImageMagick's, each the median of a few runs, and their ratio; then the peak
// memory of one store in a fresh process, against the decoded full photo.
void Compare() {
    QtImages images(Folder().path());
    Images::Install(&images);
    const std::string command = "convert '" + CameraJpeg().toStdString() +
                                "' -resize 2000x2000 -quality 88 '" +
                                Folder().filePath("magick.jpg").toStdString() + "'";
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int i = 0; i < 5; ++i) {
        ours.push_back(Milliseconds([&] { StoreOnce(images); }));
        theirs.push_back(Milliseconds([&] {
            if (std::system(command.c_str()) != 0) std::fprintf(stderr, "convert failed\n");
        }));
    }
    const double our = Median(ours);
    const double their = Median(theirs);
    std::printf("store %dx%d camera JPEG + small photo: ours %.1f ms, ImageMagick %.1f ms, "
                "ratio %.2f (goal: at most 0.50)\n",
                CameraWidth, CameraHeight, our, their, our / their);

    // The peak memory in a fresh process, where nothing larger ran before
    std::fflush(stdout);
    QProcess::execute(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--peak-memory"), CameraJpeg(), Folder().path()});
    Images::Install(nullptr);
    PhotosReset();
}

// What one store adds to the process's peak memory, Qt's image plugins already loaded.
int PeakMemory(const QString& camera, const QString& folder) {
    QtImages images(folder);
    Images::Install(&images);
    QImageReader(camera).size();
    const long before = Status("VmRSS:");
    const auto name = PhotosSave(images.file(camera.toStdString()));
    if (!name || !PhotosSmall(*name)) return 1;
    PhotosDelete(*name);
    const long peak = std::max(0L, Status("VmHWM:") - before);
    const double decoded = CameraWidth * CameraHeight * 4 / 1024.0;
    std::printf("peak memory of one store: %.1f MB, %.2f times the decoded photo (%.1f MB; goal: "
                "at most 2)\n",
                peak / 1024.0, peak / decoded, decoded / 1024.0);
    Images::Install(nullptr);
    return 0;
}

} // namespace

BENCHMARK(BM_StoreCameraPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostStrip)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--peak-memory")
        return PeakMemory(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    // The comparison with ImageMagick runs with the full set, not for a chosen benchmark
    if (argc == 1) Compare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
