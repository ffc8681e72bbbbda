// Two phones on one simulated world: a gateway shared by a code from one is used on the other.
// Where the platform names a gateway by its device address, the code carries an address the
// other phone sees too, so the gateway is found without placing.
#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"
#include "schedule/Clock.h"
#include "sim/World.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Garage = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
constexpr const char* Courtyard = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";
constexpr const char* Street = "A2D4F6B8-1E3C-4A5B-9D7F-8C6E4A2B0D03";

// One phone: its own settings and keyring. Using it makes it the process's phone.
struct Phone {
    FakeKeyValueStore defaults;
    FakeSecureStore keys;

    void use() {
        Gateway::reset();
        KeyValueStore::Install(&defaults);
        SecureStore::Install(&keys);
        Fleet::reset();
    }
};

class SharedGatewayTest : public testing::Test {
protected:
    SharedGatewayTest() {
        ScheduleSetClock([] { return ScheduleLocalTime{3, 8, 0}; });
        world.addGateway({.identifier = Garage, .rssi = -50, .nearby = {{"Cargo 7", "D1:01"}}});
        world.addGateway({.identifier = Courtyard,
                          .rssi = -65,
                          .key = "246810",
                          .nearby = {{"m0robot X2 0932", "E4:12"}}});
        world.addGateway({.identifier = Street, .rssi = -80, .nearby = {{"Tandem", "D1:04"}}});
        world.install();
    }

    ~SharedGatewayTest() override {
        Gateway::reset();
        Notifications::reset();
        Fleet::reset();
        BluetoothCentral::InstallMaker(nullptr);
        ScheduleSetClock(nullptr);
    }

    // The first phone knows the gateway by its key, names it and its vehicle, and shows its code.
    std::string codeFromTheFirstPhone(const char* address, const std::string& key) {
        first.use();
        Fleet::add(std::string(address), key);
        Fleet::setCurrent(address);
        Fleet::rename(address, std::string("Courtyard"));
        Fleet::setHost(address, std::string("m0robot X2 0932"));
        Fleet::setDetail(address, std::string("Colour"), std::string("Anthracite"));
        Gateway::connect();
        queue.advance(5);
        EXPECT_TRUE(Gateway::connected());
        return Fleet::share(Fleet::gateway(std::string(address))).value_or("");
    }

    // The second phone is connected to its own gateway in the garage and takes the code.
    void secondPhoneTakes(const std::string& code) {
        second.use();
        Fleet::add(std::string(Garage), std::nullopt);
        Fleet::setCurrent(Garage);
        Gateway::connect();
        queue.advance(5);
        ASSERT_TRUE(Gateway::connected());
        const auto payload = Fleet::shared(code);
        ASSERT_TRUE(payload);
        ASSERT_TRUE(Fleet::take(*payload));
    }

    static const nlohmann::json* Record(const char* address) {
        return Fleet::gateway(std::string(address));
    }

    ManualQueue queue;
    SimWorld world;
    Phone first;
    Phone second;
};

TEST_F(SharedGatewayTest, ASharedGatewayFoundNearbyIsConnectedWithoutPlacing) {
    const std::string code = codeFromTheFirstPhone(Courtyard, "246810");
    secondPhoneTakes(code);
    ASSERT_TRUE(Fleet::unplaced(Record(Courtyard)));

    // A search sees its address: it counts as found, and is not offered as a new gateway.
    Gateway::find();
    queue.advance(7);
    EXPECT_FALSE(Fleet::unplaced(Record(Courtyard)));
    EXPECT_TRUE(Fleet::unplacedGateways().empty());
    EXPECT_TRUE(Gateway::seenNearby(Courtyard));

    Gateway::switchTo(Courtyard);
    queue.advance(5);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_TRUE(Gateway::at(Courtyard));
    EXPECT_EQ(Fleet::name(Record(Courtyard)), "Courtyard");
    EXPECT_EQ(Fleet::host(Record(Courtyard)), "m0robot X2 0932");
    EXPECT_EQ(Str(Record(Courtyard), "mac"), Courtyard);
}

TEST_F(SharedGatewayTest, ChoosingItBeforeAnySearchKeepsTheWorkingLinkUntilItIsSeen) {
    const std::string code = codeFromTheFirstPhone(Courtyard, "246810");
    secondPhoneTakes(code);

    Gateway::switchTo(Courtyard);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_TRUE(Gateway::at(Garage));
    EXPECT_EQ(Gateway::status(), "Looking for Courtyard…");
    queue.advance(6);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_TRUE(Gateway::at(Courtyard));
    EXPECT_FALSE(Fleet::unplaced(Record(Courtyard)));
}

TEST_F(SharedGatewayTest, OneNeverSeenStaysToBePlacedAndTheWorkingLinkStays) {
    const std::string code = codeFromTheFirstPhone(Street, "907381");
    world.setOutOfRange(*world.gateway(Street), true);
    secondPhoneTakes(code);

    Gateway::switchTo(Street);
    queue.advance(12);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_TRUE(Gateway::at(Garage));
    EXPECT_TRUE(Fleet::unplaced(Record(Street)));
    EXPECT_EQ(Gateway::status(), "Courtyard was shared with this phone and has not been found "
                                 "near it yet. Find it under Gateways.");

    // Connect on Home while idle: looked for the same way, and connected once in range.
    Gateway::disconnect();
    queue.advance(3);
    world.setOutOfRange(*world.gateway(Street), false);
    Gateway::connect();
    queue.advance(6);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_TRUE(Gateway::at(Street));
}

TEST_F(SharedGatewayTest, ABadCodeChangesNothingAndKeepsTheLink) {
    const std::string code = codeFromTheFirstPhone(Courtyard, "246810");
    secondPhoneTakes(code);
    const nlohmann::json before = Fleet::data();
    const std::string bad[] = {
        R"(KS1:{"a":"0B7E44D2-9C1A","n":"Courtyard","k":"246810"})",
        R"(KS1:{"a":"0B:7E:44:D2:9C","n":"Courtyard","k":"246810"})",
        R"(KS1:{"a":"6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A0Z","n":"Garage","k":"111111"})",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Fleet::shared(text));
    }
    queue.advance(2);
    EXPECT_EQ(Fleet::data(), before);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_TRUE(Gateway::at(Garage));
}

} // namespace
