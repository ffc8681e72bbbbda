// Any bytes a connected gateway may notify: read and acted on by the connection, the fleet
// store taking whatever vehicles and windows they name.
#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"
#include "sim/World.h"

#include <cstdint>
#include <cstdlib>

namespace {

const char* const Address = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";

// One connected gateway for the whole run; each input is one more answer on that link.
struct Phone {
    Phone() {
        world.addGateway({.identifier = Address, .nearby = {{"Cargo 7", "D1:01"}}});
        world.install();
        Fleet::add(std::string(Address), std::nullopt);
        Gateway::connect();
        queue.advance(5);
        if (!Gateway::connected()) std::abort();
    }
    ManualQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    SimWorld world;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Phone phone;
    Gateway::answer(BluetoothBytes(data, data + size));
    phone.queue.advance(1);
    if (!Gateway::connected()) {
        // A refusal closes the link: connect again for the next input.
        Gateway::setKey(ProtocolDefaultKey);
        Gateway::connect();
        phone.queue.advance(5);
    }
    for (const std::string& window : Fleet::schedule(Fleet::gateway(std::string(Address)))) {
        if (window.size() != 11) std::abort();
    }
    return 0;
}
