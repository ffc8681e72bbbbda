// The Gateways screen offscreen, with remembered gateways and gateways found nearby: one reload
// (what every GatewayChanged costs while the screen is visible), its first show, and one search
// that sees a depot's worth of gateways. Also one refresh of a page screen of many blocks. The
// views a rebuild lets go are freed inside the measured loop, as the event loop frees them in the
// app, and none may be left over once the screen is gone.
#include "fleet/Fleet.h"
#include "kit/PageScreen.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "link/Gateway.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"
#include "ui/Application.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"
#include "screens/GatewaysScreen.h"
#include "screens/HomeScreen.h"
#include "sim/World.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

class BenchDelegate final : public UiApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
};

// The first tab, before the Gateways tab is chosen.
class BlankScreen final : public UiScreen {};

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

// A depot: `records` remembered gateways and `found` others, every one of them seen by one search
// (before any screen shows, so that setting up does not rebuild a screen per report).
struct Depot {
    Depot(int records, int found) {
        for (int i = 0; i < records + found; ++i)
            world.addGateway({.identifier = Identifier(i), .rssi = -40 - i % 50});
        world.install();
        // The records as adding each would make them, in one go
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < records; ++i) {
            list.push_back({{"address", Identifier(i)},
                            {"name", "Gateway " + std::to_string(i + 1)},
                            {"host", ""},
                            {"vehicles", nlohmann::json::array()},
                            {"kinds", nlohmann::json::object()}});
        }
        Fleet::setData({{"gateways", std::move(list)}});
        if (records > 0) Fleet::setCurrent(Identifier(0));
        Gateway::find();
        queue.advance(0.1);
        for (const auto& gateway : world.gateways())
            world.central()->delegate().didDiscoverPeripheral(gateway, gateway->baseRssi());
        queue.advance(0.1);
    }
    ~Depot() {
        Gateway::reset();
        Fleet::reset();
        BluetoothCentral::InstallMaker(nullptr);
    }
    Depot(const Depot&) = delete;
    Depot& operator=(const Depot&) = delete;

    ManualQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    SimWorld world;
};

// A window whose tabs hold `screens`, each in a navigation stack with large titles.
std::unique_ptr<BenchDelegate> Window(const std::vector<UiScreen*>& screens) {
    auto delegate = std::make_unique<BenchDelegate>();
    UiSetAppDelegate(delegate.get());
    delegate->setWindow(std::make_unique<UiWindow>());
    std::vector<UiScreen*> stacks;
    for (UiScreen* screen : screens) {
        auto* stack = new UiNavigation(screen);
        stack->setPrefersLargeTitles(true);
        stacks.push_back(stack);
    }
    auto* tabs = new UiTabs;
    tabs->setScreens(stacks);
    delegate->window()->setRootScreen(tabs);
    delegate->window()->makeKeyAndVisible();
    Settle();
    return delegate;
}

// `records` remembered gateways and `found` others seen nearby, the screen on show. With
// range(2) 0, the rebuild alone (the views it let go freed); with 1, laid out and painted too.
void BM_GatewaysReload(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const int found = static_cast<int>(state.range(1));
    const Depot depot(records, found);
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    auto* screen = new GatewaysScreen;
    auto delegate = Window({screen});

    // As on every GatewayChanged: the status line and every section anew, then laid out.
    for (auto _ : state) {
        screen->changed();
        Free();
        if (state.range(2)) {
            Settle();
        } else {
            state.PauseTiming();
            Settle();
            state.ResumeTiming();
        }
    }
    state.counters["rows"] = records + 1 + found + 1;
    state.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());

    UiSetAppDelegate(nullptr);
    delegate.reset();
    ExpectNoWidgetsLeft(state, widgetsBefore);
}

// The Gateways tab shown for the first time, as when the user taps it: its view made, every
// section built, laid out and painted. The window with the tabs is made outside the timing.
void BM_GatewaysFirstShow(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const int found = static_cast<int>(state.range(1));
    const Depot depot(records, found);
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    for (auto _ : state) {
        state.PauseTiming();
        auto delegate = Window({new BlankScreen, new GatewaysScreen});
        auto* tabs = static_cast<UiTabs*>(delegate->window()->rootScreen());
        state.ResumeTiming();

        tabs->setSelectedIndex(1);
        Settle();

        state.PauseTiming();
        UiSetAppDelegate(nullptr);
        delegate.reset();
        Settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = records + 1 + found + 1;
    ExpectNoWidgetsLeft(state, widgetsBefore);
}

// One search that sees `gateways` gateways, no screen on show: every report taken in.
void BM_FindGateways(benchmark::State& state) {
    const int gateways = static_cast<int>(state.range(0));
    const Depot depot(0, gateways);
    CentralDelegate& link = depot.world.central()->delegate();
    for (auto _ : state) {
        state.PauseTiming(); // the simulated central's own bookkeeping is not the app's
        Gateway::stopFind();
        Gateway::startFind();
        state.ResumeTiming();
        for (const auto& gateway : depot.world.gateways())
            link.didDiscoverPeripheral(gateway, gateway->baseRssi());
        benchmark::DoNotOptimize(Gateway::found().size());
    }
    if (Gateway::found().size() != static_cast<std::size_t>(gateways))
        state.SkipWithError("not every gateway was listed");
}

// A page of `blocks` blocks: headings, notes, cards of rows with chips, prompts. Each refresh
// changes the first heading's text, as each answer of the gateway changes its status line.
class BlocksPage final : public PageScreen {
public:
    explicit BlocksPage(int blocks) : _blocks(blocks) { setTitle("Blocks"); }

    void fill(UiStack* column) override {
        ++_fills;
        for (int i = 0; i < _blocks; ++i) {
            switch (i % 4) {
            case 0:
                column->addArrangedSubview(PartsHeading(i == 0 ? "Answer " + std::to_string(_fills)
                                                               : "Heading " + std::to_string(i)));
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
    int _fills = 0;
};

// One refresh of a page of `blocks` blocks on show, as on every GatewayChanged. With range(1) 0,
// the refresh alone: the page filled, shown and what it let go freed, the layout and the drawing
// it asks for left out of the timing; with 1, laid out and painted too.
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
    const qsizetype shown = QApplication::allWidgets().size();

    for (auto _ : state) {
        screen->refresh();
        Free();
        if (!state.range(1)) state.PauseTiming();
        Settle();
        // Each refresh starts from the page laid out and painted, nothing left of the one before.
        if (QApplication::allWidgets().size() != shown) {
            state.SkipWithError("views left over between refreshes");
            break;
        }
        if (!state.range(1)) state.ResumeTiming();
    }

    UiSetAppDelegate(nullptr);
    delegate.reset();
    ExpectNoWidgetsLeft(state, widgetsBefore);
}

// The Home page connected to a gateway whose host is registered: the summary, the host's controls
// and the charging port. One refresh as on every answer of the gateway, laid out and painted.
void BM_HomeRefresh(benchmark::State& state) {
    ManualQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    SimWorld world;
    const std::string address = Identifier(1);
    world.addGateway({.identifier = address,
                      .rssi = -50,
                      .nearby = {{"Cargo 7", "D1:01"}},
                      .registered = {"Cargo 7"}});
    world.install();
    Fleet::add(address, std::nullopt);
    Fleet::setHost(address, "Cargo 7");
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    auto* screen = new HomeScreen;
    auto delegate = Window({screen});
    Gateway::switchTo(address);
    queue.advance(3);
    Settle();
    if (!Gateway::connected()) state.SkipWithError("not connected");

    for (auto _ : state) {
        screen->refresh();
        Settle();
    }
    state.counters["blocks"] = static_cast<double>(screen->column()->arrangedSubviews().size());

    UiSetAppDelegate(nullptr);
    delegate.reset();
    Gateway::reset();
    Fleet::reset();
    BluetoothCentral::InstallMaker(nullptr);
    ExpectNoWidgetsLeft(state, widgetsBefore);
}

} // namespace

BENCHMARK(BM_HomeRefresh)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PageRefresh)->Args({40, 0})->Args({40, 1})->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GatewaysReload)
    ->Args({50, 100, 0})
    ->Args({50, 100, 1})
    ->Args({25, 50, 1})
    ->Args({100, 200, 1})
    ->Args({1000, 0, 1})
    ->Args({5000, 0, 1})
    ->Args({1000, 1000, 1})
    ->Args({5000, 5000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GatewaysFirstShow)
    ->Args({50, 100})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_FindGateways)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
