// The fleet store on QSettings on disk: loading the document at start-up, and one change with
// its save, for fleets of 50, 200 and 800 gateways with 10 details, 20 windows and 10 vehicles
// each. The change-and-save also reports its median ("median_ms"). Then adding one gateway to a
// depot's fleet of 1,000 or 5,000 gateways as adding makes them, its durable save included.

#include "fleet/Fleet.h"
#include "fakes/FakeSecureStore.h"
#include "adapters/qt/QtKeyValueStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pads n to 12 upper-case hex digits, so distinct non-negative numbers up to FFFFFFFFFFFF give
// distinct addresses of 36 characters, which fit the buffer with the closing null. Address(400)
// ends in 000000000190.
std::string Address(long n) {
    char text[48];
    std::snprintf(text, sizeof text, "1B4E28BA-2FA1-11D2-883F-%012lX", n);
    return text;
}

// A fleet of the given size, every list of every gateway filled.
nlohmann::json Fleet(long gateways) {
    // This function hides the store's name where a plain call is written, but a name before :: is
    // looked up among types and namespaces alone, so Fleet::reset() below still reaches the store.
    nlohmann::json list = nlohmann::json::array();
    for (long g = 0; g < gateways; ++g) {
        nlohmann::json vehicles = nlohmann::json::array();
        nlohmann::json kinds = nlohmann::json::object();
        for (int v = 0; v < 10; ++v) {
            const std::string name =
                (v % 2 ? "Ninebot Max G30 #" : "City bike #") + std::to_string(v);
            vehicles.push_back(
                {{"name", name}, {"address", "C0:FF:EE:00:00:0" + std::to_string(v)}});
            // Keyed by the same string as the vehicle's name above, so the two must be built from
            // one variable to keep matching.
            kinds[name] = v % 2 ? "scooter" : "bike";
        }
        nlohmann::json schedule = nlohmann::json::array();
        for (int w = 0; w < 20; ++w) {
            // Exactly full: 11 characters and the closing null. w = 8 gives 20800-20830, w = 19
            // gives 61900-61930; a third digit in w would be cut off.
            char window[12];
            std::snprintf(window, sizeof window, "%d%02d00-%d%02d30", w % 7 + 1, w, w % 7 + 1, w);
            schedule.push_back(window);
        }
        nlohmann::json details = nlohmann::json::array();
        // The inner braces hold two plain strings, so the JSON library makes a two-element array
        // of them, not an object as with the vehicles.
        for (int d = 0; d < 10; ++d)
            details.push_back(
                {"Label " + std::to_string(d), "Value of detail " + std::to_string(d)});
        list.push_back({{"address", Address(g)},
                        {"name", "Gateway " + std::to_string(g + 1)},
                        {"host", "City bike #0"},
                        {"vehicles", vehicles},
                        {"kinds", kinds},
                        {"schedule", schedule},
                        {"details", details},
                        {"photos", {"p1.jpg", "p2.jpg"}}});
    }
    return {{"gateways", list}, {"current", Address(0)}};
}

// A settings file on disk holding a saved fleet of the given size.
struct SavedFleet {
    // The folder member is already made when this body runs, though it is declared last. The store
    // is local, so it is uninstalled before it goes out of scope and the global pointer is not
    // left dangling. Callers open their own store on file().
    explicit SavedFleet(long gateways) {
        QtKeyValueStore store(file());
        KeyValueStore::Install(&store);
        Fleet::reset();
        Fleet::setData(Fleet(gateways));
        Fleet::save();
        KeyValueStore::Install(nullptr);
        Fleet::reset();
    }
    QString file() const { return dir.filePath("fleet.ini"); }

    // Deletes the folder and its files when destroyed, so a SavedFleet has to outlive the stores
    // opened on its file.
    QTemporaryDir dir;
};

void LoadAtStartUp(benchmark::State& state) {
    const SavedFleet saved(state.range(0));
    FakeSecureStore keys;
    int copies = 0;
    for (auto _ : state) {
        // A file this process never read, so that QSettings reads it from disk
        state.PauseTiming();
        const QString copy = saved.dir.filePath(QStringLiteral("copy%1.ini").arg(++copies));
        QFile::copy(saved.file(), copy);
        state.ResumeTiming();

        // Opening the store is part of the measured time, as is its destruction at the end of the
        // iteration.
        QtKeyValueStore store(copy);
        KeyValueStore::Install(&store);
        // Drops the fleet held from the iteration before, so that the gateways asked for next come
        // from this copy.
        Fleet::reset();
        benchmark::DoNotOptimize(Fleet::gateways().size());
        KeyValueStore::Install(nullptr);
    }
    Fleet::reset();
    // Integer division rounds down to whole KiB: 1,500 bytes show as 1.
    state.SetLabel(std::to_string(QFile(saved.file()).size() / 1024) + " KiB on disk");
}

void ChangeAndSave(benchmark::State& state) {
    const SavedFleet saved(state.range(0));
    QtKeyValueStore store(saved.file());
    KeyValueStore::Install(&store);
    FakeSecureStore keys;
    Fleet::reset();
    // A gateway in the middle of the list: for 50 gateways number 25, whose address ends in 19
    // (hex).
    const std::string address = Address(state.range(0) / 2);
    std::vector<double> milliseconds;
    long n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The counter makes the name differ from the one before, so no iteration renames a gateway
        // to the name it already has.
        Fleet::rename(address, "Renamed " + std::to_string(++n));
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // A partial sort is enough to put the median in its place. With 7 times it is the one at index
    // 3; with 6, also index 3, the upper of the middle two. Slow outliers move it less than the
    // mean the library reports.
    std::nth_element(milliseconds.begin(), milliseconds.begin() + milliseconds.size() / 2,
                     milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    KeyValueStore::Install(nullptr);
    Fleet::reset();
}

void AddGateway(benchmark::State& state) {
    QTemporaryDir dir;
    QtKeyValueStore store(dir.filePath("fleet.ini"));
    KeyValueStore::Install(&store);
    FakeSecureStore keys;
    Fleet::reset();
    nlohmann::json list = nlohmann::json::array();
    for (long g = 0; g < state.range(0); ++g) {
        list.push_back({{"address", Address(g)},
                        {"name", "Gateway " + std::to_string(g + 1)},
                        {"host", ""},
                        {"vehicles", nlohmann::json::array()},
                        {"kinds", nlohmann::json::object()}});
    }
    Fleet::setData({{"gateways", std::move(list)}, {"current", Address(0)}});
    Fleet::save();
    // The list uses numbers 0 to range - 1, so this is the first free address: for 1,000 gateways
    // it ends in 3E8.
    const std::string added = Address(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fleet::add(added, std::nullopt));
        state.PauseTiming();
        // Taken out again off the clock, so that the next add meets the same fleet size and an
        // address not yet in it.
        Fleet::remove(added);
        state.ResumeTiming();
    }
    KeyValueStore::Install(nullptr);
    Fleet::reset();
}

} // namespace

BENCHMARK(LoadAtStartUp)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeAndSave)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
// Wall time, because CPU time would leave out the waiting for the disk during the save.
BENCHMARK(AddGateway)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
