// Whatever a camera reads from a QR code: checked as a share code and, when accepted, taken into
// a fresh fleet store, twice (the second time updates the record the first one made).
#include "fleet/Fleet.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "protocol/Protocol.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeKeyValueStore store;
    static FakeSecureStore keys;
    store.values.clear();
    keys.texts.clear();
    Fleet::reset();

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<nlohmann::json> payload = Fleet::shared(text);
    if (!payload) return 0;
    for (int round = 0; round < 2; ++round) {
        const std::optional<std::string> address = Fleet::take(*payload);
        if (address != (*payload)["a"].get<std::string>()) std::abort();
        const nlohmann::json* record = Fleet::gateway(address);
        if (record == nullptr || Fleet::gateways().size() != 1) std::abort();
        if (Fleet::key(record) != (*payload)["k"].get<std::string>()) std::abort();

        // Nothing taken from the code can smuggle a second command into a gateway write
        if (!ProtocolSafeCommand(Fleet::host(record))) std::abort();
        for (const auto& [vehicle, ignored] : Fleet::vehicles(record)) {
            if (vehicle.empty() || !ProtocolSafeCommand(vehicle)) std::abort();
        }

        // The record shares again as a code that reads back to the same gateway
        if (const std::optional<std::string> code = Fleet::share(record)) {
            const std::optional<nlohmann::json> again = Fleet::shared(*code);
            if (!again || (*again)["a"] != (*payload)["a"]) std::abort();
        }
    }
    return 0;
}
