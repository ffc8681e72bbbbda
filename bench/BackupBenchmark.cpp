// Backing up and restoring a fleet of 1,000 to 20,000 gateways (10 vehicles, 10 windows and 5
// details each) with 50 photos of 600 kB, on in-memory stores and libsodium. The key derivation at
// the library's moderate limits is measured on its own (slow on purpose, and the same for any
// fleet); backing up and restoring are measured without it, at the smallest limits.

#include "adapters/sodium/SodiumCrypto.h"
#include "backup/Backup.h"
#include "fakes/FakeImages.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int Photos = 50;
constexpr std::size_t PhotoBytes = 600 * 1000;
constexpr const char* Passphrase = "a passphrase for the bench";

std::string Address(long n) {
    char text[48];
    std::snprintf(text, sizeof text, "1B4E28BA-2FA1-11D2-883F-%012lX", n);
    return text;
}

// The phone: stores in memory, the fleet, and 50 photos (of noise, as JPEG bytes do not shrink,
// after the header the fake images read) shared by the first 50 gateways.
struct Phone {
    const long Gateways;
    FakeKeyValueStore store;
    FakeSecureStore keys;
    FakeImages images;
    SodiumCrypto crypto;

    explicit Phone(long gateways) : Gateways(gateways) {
        Crypto::Install(&crypto);
        Fleet::reset();
        PhotosReset();
        // The document is built whole: one save per change would measure the fleet store
        std::mt19937 noise(7);
        nlohmann::json list = nlohmann::json::array();
        for (long g = 0; g < Gateways; ++g) {
            const std::string address = Address(g);
            nlohmann::json vehicles = nlohmann::json::array();
            for (int v = 0; v < 10; ++v)
                vehicles.push_back({{"name", "City bike #" + std::to_string(v)},
                                    {"address", "C0:FF:EE:00:00:0" + std::to_string(v)}});
            nlohmann::json windows = nlohmann::json::array();
            for (int w = 0; w < 10; ++w) {
                char window[12];
                std::snprintf(window, sizeof window, "%d%02d00-%d%02d30", w % 7 + 1, w, w % 7 + 1,
                              w);
                windows.push_back(window);
            }
            nlohmann::json details = nlohmann::json::array();
            for (int d = 0; d < 5; ++d)
                details.push_back({"Label " + std::to_string(d), "Value " + std::to_string(d)});
            nlohmann::json photos = nlohmann::json::array();
            if (g < Photos) {
                const std::string header = FakeImages::FileOf(1600, 1200) + " ";
                std::string bytes = header;
                bytes.resize(PhotoBytes);
                for (std::size_t i = header.size(); i < bytes.size(); ++i)
                    bytes[i] = char(noise());
                photos.push_back(*PhotosKeep(bytes));
            }
            list.push_back({{"address", address},
                            {"name", "Gateway " + std::to_string(g + 1)},
                            {"host", "City bike #0"},
                            {"vehicles", vehicles},
                            {"kinds", nlohmann::json::object()},
                            {"schedule", windows},
                            {"details", details},
                            {"photos", photos}});
            keys.texts[address] = std::to_string(1000000 + g);
        }
        Fleet::setData({{"gateways", list}, {"current", Address(0)}});
        Fleet::save();
    }
    ~Phone() {
        Fleet::reset();
        PhotosReset();
        Crypto::Install(nullptr);
    }
};

void BM_KeyDerivationModerate(benchmark::State& state) {
    SodiumCrypto crypto;
    const std::string salt = crypto.random(Crypto::SaltBytes);
    for (auto _ : state) {
        std::optional<std::string> key = crypto.derive(Passphrase, salt, crypto.moderate());
        if (!key) state.SkipWithError("no key: not enough memory");
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_KeyDerivationModerate)->Unit(benchmark::kMillisecond)->Iterations(3);

// Make the contents, seal them and write the file.
void BM_BackupWithoutDerivation(benchmark::State& state) {
    Phone phone(1000);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<std::string> file =
            BackupSeal(BackupMake(), Passphrase, phone.crypto.smallest());
        if (!file || !phone.images.write("/backups/fleet.kbackup", *file)) std::abort();
        bytes = file->size();
    }
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_BackupWithoutDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);

// Read the file, open it and restore it whole into a fresh phone.
void BM_RestoreWithoutDerivation(benchmark::State& state) {
    Phone phone(state.range(0));
    const std::string file = *BackupSeal(BackupMake(), Passphrase, phone.crypto.smallest());
    for (auto _ : state) {
        state.PauseTiming();
        phone.store.values.clear();
        phone.keys.texts.clear();
        phone.images.files.clear();
        Fleet::reset();
        phone.images.files["/backups/fleet.kbackup"] = file;
        state.ResumeTiming();

        const BackupOpened opened =
            BackupOpen(*phone.images.read("/backups/fleet.kbackup"), Passphrase);
        if (!opened.contents || BackupRestore(*opened.contents, {}) != BackupProblem::None)
            std::abort();
    }
    if (Fleet::gateways().size() != std::size_t(phone.Gateways) ||
        phone.images.files.size() != std::size_t(Photos) + 1)
        state.SkipWithError("the fleet did not come back whole");
}
BENCHMARK(BM_RestoreWithoutDerivation)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000);

} // namespace

BENCHMARK_MAIN();
