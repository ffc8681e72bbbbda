// The photo store against its peers: a 4032 × 3024 camera JPEG stored at 2000 pixels on its
// longer side at quality 88 (file to stored file), beside ImageMagick's convert and libvips's
// vipsthumbnail doing the same on one thread, each allowed the same shortcut of decoding the JPEG
// at reduced size; the peak memory of one store; and a rebuilt photo strip of 50 photos once their
// small photos are kept. The peers run as child processes: their figures are wall time.
//
// The side-by-side comparison runs with `--compare`, or when no benchmark is chosen.
#include "CameraPhoto.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"
#include "adapters/qt/QtImages.h"
#include "ui/Application.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"
#include "screens/HostScreen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A camera-like photo: a gradient with shapes and sensor noise, as a phone saves it (quality 92),
// so that it compresses like a real one (a few megabytes).
QString CameraJpeg() {
    static QString path;
    if (!path.isEmpty()) return path;
    path = Folder().filePath("camera.jpg");
    BenchWriteCameraJpeg(path);
    return path;
}

// Stores the camera photo, and makes its small photo when asked; removes what it stored.
void StoreOnce(QtImages& images, bool small = true) {
    const auto name = PhotosSave(images.file(CameraJpeg().toStdString()));
    if (!name || (small && !PhotosSmall(*name))) std::abort();
    PhotosDelete(*name);
}

// The peers' commands, storing the camera photo as the store does: at most 2000 pixels on the
// longer side, quality 88, one thread, the JPEG decoded at the reduced size the result needs.
std::string ImageMagickCommand() {
    return "convert -limit thread 1 -define jpeg:size=2000x1500 '" + CameraJpeg().toStdString() +
           "' -resize 2000x2000 -quality 88 '" + Folder().filePath("magick.jpg").toStdString() +
           "'";
}

std::string VipsCommand() {
    return "vipsthumbnail --vips-concurrency=1 -s 2000x2000 -o '" +
           Folder().filePath("vips.jpg").toStdString() + "[Q=88]' '" + CameraJpeg().toStdString() +
           "'";
}

bool HasProgram(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Runs the command once per iteration; its time is wall time (the CPU column counts only this
// process, not the child).
void RunChild(benchmark::State& state, const char* program, const std::string& command) {
    if (!HasProgram(program)) {
        state.SkipWithError((std::string(program) + " is not installed").c_str());
        return;
    }
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("the command failed");
    state.SetLabel("child process: wall time");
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

// The store alone, without the small photo the peers do not make.
void BM_StoreCameraPhotoOnly(benchmark::State& state) {
    QtImages images(Folder().path());
    Images::Install(&images);
    for (auto _ : state)
        StoreOnce(images, false);
    Images::Install(nullptr);
    PhotosReset();
}

void BM_ImageMagickConvert(benchmark::State& state) {
    RunChild(state, "convert", ImageMagickCommand());
}

void BM_Vipsthumbnail(benchmark::State& state) {
    RunChild(state, "vipsthumbnail", VipsCommand());
}

class BenchDelegate final : public UiApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
};

// Frees what a rebuild let go, as the event loop does once back.
void Free() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        Free();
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

    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    auto delegate = std::make_unique<BenchDelegate>();
    UiSetAppDelegate(delegate.get());
    delegate->setWindow(std::make_unique<UiWindow>());
    auto* screen = new HostScreen(address);
    auto* tabs = new UiTabs;
    tabs->setScreens({new UiNavigation(screen)});
    delegate->window()->setRootScreen(tabs);
    delegate->window()->makeKeyAndVisible();
    Settle(); // the first build decodes and keeps the small photos

    // The page made anew, then laid out (and the old one freed) as the event loop does
    for (auto _ : state) {
        screen->refresh();
        Settle();
    }
    state.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());

    // Nothing a rebuild made may outlive the screen
    UiSetAppDelegate(nullptr);
    delegate.reset();
    Settle();
    if (const qsizetype left = QApplication::allWidgets().size() - widgetsBefore; left != 0)
        state.SkipWithError((std::to_string(left) + " widgets left over").c_str());
    Images::Install(nullptr);
    PhotosReset();
    Fleet::reset();
}

// Our time and each peer's, the median of a few runs taken in turn, and their ratios; then the
// peak memory of one store in a fresh process, against the decoded full photo.
void Compare() {
    QtImages images(Folder().path());
    Images::Install(&images);
    struct Peer {
        const char* name;
        const char* program;
        std::string command;
        std::vector<double> runs;
    };
    std::vector<Peer> peers = {{"ImageMagick", "convert", ImageMagickCommand(), {}},
                               {"vipsthumbnail", "vipsthumbnail", VipsCommand(), {}}};
    std::erase_if(peers, [](const Peer& peer) { return !HasProgram(peer.program); });
    std::vector<double> ours;
    std::vector<double> small;
    for (int i = 0; i < 5; ++i) {
        ours.push_back(Milliseconds([&] { StoreOnce(images, false); }));
        small.push_back(Milliseconds([&] { StoreOnce(images); }) - ours.back());
        for (Peer& peer : peers) {
            peer.runs.push_back(Milliseconds([&] {
                if (std::system(peer.command.c_str()) != 0)
                    std::fprintf(stderr, "%s failed\n", peer.name);
            }));
        }
    }
    const double our = Median(ours);
    std::printf("store %dx%d camera JPEG at 2000 px, quality 88, one thread (wall time): ours "
                "%.1f ms (its small photo about %.1f ms more)",
                CameraWidth, CameraHeight, our, Median(small));
    for (const Peer& peer : peers) {
        const double their = Median(peer.runs);
        std::printf(", %s %.1f ms (ratio %.2f)", peer.name, their, our / their);
    }
    std::printf("\n");

    // The peak memory in a fresh process, where nothing larger ran before
    std::fflush(stdout);
    QProcess::execute(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--peak-memory"), CameraJpeg(), Folder().path()});
    Images::Install(nullptr);
    PhotosReset();
}

// True when the command line asks for the comparison, or chooses no benchmark and lists none.
bool WantsComparison(int argc, char** argv) {
    bool chosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--compare") return true;
        if (argument.starts_with("--benchmark_filter") ||
            argument.starts_with("--benchmark_list_tests"))
            chosen = true;
    }
    return !chosen;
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
BENCHMARK(BM_StoreCameraPhotoOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Vipsthumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostStrip)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--peak-memory")
        return PeakMemory(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const bool compare = WantsComparison(argc, argv);
    // Our own flag, taken out before the library reads the rest
    argc = static_cast<int>(
        std::remove_if(argv + 1, argv + argc,
                       [](const char* argument) { return std::string(argument) == "--compare"; }) -
        argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (compare) Compare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
