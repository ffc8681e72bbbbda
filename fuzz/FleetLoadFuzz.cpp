// Any bytes found in the key-value store under "fleet": loaded as the fleet document, read
// through every reading operation, changed once and saved as the library writes it.
#include "fleet/Fleet.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeKeyValueStore store;
    static FakeSecureStore keys;
    store.values.clear();
    keys.texts.clear();
    Fleet::reset();

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    store.values["fleet"] = bytes;

    // Read everything the screens read
    for (const nlohmann::json* record : Fleet::gateways()) {
        Fleet::name(record);
        Fleet::key(record);
        Fleet::unplaced(record);
        for (const auto& [vehicle, ignored] : Fleet::vehicles(record)) {
            Fleet::kind(record, vehicle);
            Fleet::isHost(record, vehicle);
            Fleet::registered(record, vehicle);
        }
        Fleet::schedule(record);
        for (const auto& [label, ignored] : Fleet::details(record))
            Fleet::detail(record, label);
        Fleet::photos(record);
        Fleet::share(record);
    }
    Fleet::current();
    Fleet::unplacedGateways();

    // Change it: the saved document is an object without keys, and unreadable bytes are kept
    Fleet::add("AA:BB:CC:DD:EE:FF", "123456");
    // Saved as the library itself writes the document, so that older versions read it
    Fleet::save();
    if (store.values.at("fleet") !=
        Fleet::data().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        std::abort();
    const nlohmann::json saved = nlohmann::json::parse(store.values.at("fleet"));
    if (!saved.is_object()) std::abort();
    for (const nlohmann::json& record : saved["gateways"]) {
        if (!record.is_object() || record.contains("key")) std::abort();
    }
    const nlohmann::json stored = nlohmann::json::parse(bytes, nullptr, false);
    if (!stored.is_object() && !bytes.empty() && store.values["fleet.unreadable"] != bytes)
        std::abort();
    Fleet::remove("AA:BB:CC:DD:EE:FF");
    return 0;
}
