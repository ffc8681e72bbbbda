// One reload of the Gateways screen, offscreen, with remembered gateways and gateways found
// nearby: what every GatewayChanged costs while the screen is visible. Also one refresh of a page
// screen of many blocks. The views a rebuild lets go are freed inside the measured loop, as the
// event loop frees them in the app, and none may be left over once the screen is gone.
#include "fleet/Fleet.h"
#include "kit/PageScreen.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "link/Gateway.h"
#include "platform/fake/FakeKeyValueStore.h"
#include "platform/fake/FakeSecureStore.h"
#include "platform/fake/ManualQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Tabs.h"
#include "screens/GatewaysScreen.h"
#include "sim/World.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

class BenchDelegate final : public UiApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
};

std::string Identifier(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08X-0000-4000-8000-%012X", n, n);
    return text;
}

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

// Fails the case when widgets outlive the screen that made them.
void ExpectNoWidgetsLeft(benchmark::State& state, qsizetype before) {
    Settle();
    const qsizetype left = QApplication::allWidgets().size() - before;
    if (left != 0) {
        const std::string message = std::to_string(left) + " widgets left over";
        state.SkipWithError(message.c_str());
    }
}

// `records` remembered gateways and `found` others seen nearby, the screen on show.
void BM_GatewaysReload(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const int found = static_cast<int>(state.range(1));
    ManualQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    SimWorld world;
    for (int i = 0; i < records + found; ++i)
        world.addGateway({.identifier = Identifier(i), .rssi = -40 - i % 50});
    world.install();
    for (int i = 0; i < records; ++i)
        Fleet::add(Identifier(i), std::nullopt);

    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    auto delegate = std::make_unique<BenchDelegate>();
    UiSetAppDelegate(delegate.get());
    delegate->setWindow(std::make_unique<UiWindow>());
    auto* screen = new GatewaysScreen;
    auto* stack = new UiNavigation(screen);
    stack->setPrefersLargeTitles(true);
    auto* tabs = new UiTabs;
    tabs->setScreens({stack});
    delegate->window()->setRootScreen(tabs);
    delegate->window()->makeKeyAndVisible();
    Settle();

    // Every gateway of the world seen by one search.
    Gateway::find();
    queue.advance(0.1);
    for (const auto& gateway : world.gateways())
        world.central()->delegate().didDiscoverPeripheral(gateway, gateway->baseRssi());
    Settle();

    // As on every GatewayChanged: the status line and every section anew, then laid out.
    for (auto _ : state) {
        screen->changed();
        if (state.range(2)) {
            Settle();
        } else {
            Free();
        }
    }
    state.counters["rows"] = records + 1 + found + 1;
    state.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());

    UiSetAppDelegate(nullptr);
    delegate.reset();
    ExpectNoWidgetsLeft(state, widgetsBefore);
    Gateway::reset();
    Fleet::reset();
    BluetoothCentral::InstallMaker(nullptr);
}

// A page of `blocks` blocks: headings, notes, cards of rows with chips, prompts.
class BlocksPage final : public PageScreen {
public:
    explicit BlocksPage(int blocks) : _blocks(blocks) { setTitle("Blocks"); }

    void fill(UiStack* column) override {
        for (int i = 0; i < _blocks; ++i) {
            switch (i % 4) {
            case 0:
                column->addArrangedSubview(PartsHeading("Heading " + std::to_string(i)));
                break;
            case 1:
                column->addArrangedSubview(
                    PartsNote("A note long enough to wrap onto a second line at a phone's width."));
                break;
            case 2:
                column->addArrangedSubview(PartsRows(
                    {Row::row().icon("cpu", QColor(0, 122, 255)).title("Row").arrow().view(nullptr),
                     Row::row()
                         .title("Chip")
                         .trail(PartsChip("Connected", QColor(52, 199, 89)))
                         .view(nullptr)}));
                break;
            default:
                column->addArrangedSubview(PartsPrompt("A prompt", "With a text.", nullptr));
                break;
            }
        }
    }

private:
    int _blocks;
};

// One refresh of a page of `blocks` blocks on show, as on every GatewayChanged.
void BM_PageRefresh(benchmark::State& state) {
    ManualQueue queue;
    FakeKeyValueStore defaults;
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    auto delegate = std::make_unique<BenchDelegate>();
    UiSetAppDelegate(delegate.get());
    delegate->setWindow(std::make_unique<UiWindow>());
    auto* screen = new BlocksPage(static_cast<int>(state.range(0)));
    auto* stack = new UiNavigation(screen);
    stack->setPrefersLargeTitles(true);
    auto* tabs = new UiTabs;
    tabs->setScreens({stack});
    delegate->window()->setRootScreen(tabs);
    delegate->window()->makeKeyAndVisible();
    Settle();

    for (auto _ : state) {
        screen->refresh();
        if (state.range(1)) {
            Settle();
        } else {
            Free();
        }
    }

    UiSetAppDelegate(nullptr);
    delegate.reset();
    ExpectNoWidgetsLeft(state, widgetsBefore);
}

} // namespace

BENCHMARK(BM_PageRefresh)->Args({40, 0})->Args({40, 1})->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GatewaysReload)
    ->Args({50, 100, 0})
    ->Args({50, 100, 1})
    ->Args({25, 50, 1})
    ->Args({100, 200, 1})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
