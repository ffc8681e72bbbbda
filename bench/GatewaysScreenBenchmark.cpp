// One reload of the Gateways screen, offscreen, with remembered gateways and gateways found
// nearby: what every GatewayChanged costs while the screen is visible.
#include "fleet/Fleet.h"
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

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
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

    BenchDelegate delegate;
    UiSetAppDelegate(&delegate);
    delegate.setWindow(std::make_unique<UiWindow>());
    auto* screen = new GatewaysScreen;
    auto* stack = new UiNavigation(screen);
    stack->setPrefersLargeTitles(true);
    auto* tabs = new UiTabs;
    tabs->setScreens({stack});
    delegate.window()->setRootScreen(tabs);
    delegate.window()->makeKeyAndVisible();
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
        if (state.range(2)) Settle();
    }
    state.counters["rows"] = records + 1 + found + 1;

    UiSetAppDelegate(nullptr);
    Gateway::reset();
    Fleet::reset();
    BluetoothCentral::InstallMaker(nullptr);
}

} // namespace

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
