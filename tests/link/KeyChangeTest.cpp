// Changing a gateway's key on the gateway, with the link dropping at every step of the change:
// the phone never ends up without a key the gateway obeys.
#include "GatewayFixture.h"

#include <algorithm>

namespace {

const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const char* const Factory = "907381";
const char* const Fresh = "24681357";

class KeyChangeTest : public GatewayFixture {
protected:
    KeyChangeTest() {
        Notifications::observe(GatewayChanged, [this] {
            if (statuses.empty() || statuses.back() != Gateway::status())
                statuses.push_back(Gateway::status());
        });
    }

    // The gateway on the factory key, remembered, connected and past its first reads.
    SimPeripheral& connected() {
        SimPeripheral& gateway = world.gateways().empty() ? this->gateway(A) : *world.gateways()[0];
        remember(gateway);
        connectFor(5);
        EXPECT_TRUE(Gateway::connected());
        return gateway;
    }

    bool said(const std::string& status) {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    }

    std::vector<std::string> statuses;

    std::string phoneKey() { return Fleet::key(Fleet::gateway(A)); }
};

} // namespace

TEST_F(KeyChangeTest, ALinkDroppingAtAnyStepLeavesThePhoneWithTheKeyTheGatewayObeys) {
    // The write reaches the gateway after one latency (0.05 s) and its answer comes back after
    // another; the link drops before the write, before the gateway reads it, before its answer
    // arrives, or after everything.
    struct Case {
        const char* step;
        double dropAfter; // seconds after the change; negative: before it
        const char* gatewayKey;
        bool kept;              // the gateway kept its old key, and the phone said so
        bool confirmedOnReturn; // only the next login's answer told that the gateway took it
    };
    const Case cases[] = {
        {"before the write", -1, Factory, true, false},
        {"before the gateway read it", 0.02, Factory, true, false},
        {"before its answer arrived", 0.07, Fresh, false, true},
        {"after its answer", 0.5, Fresh, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SimPeripheral& gateway = connected();
        if (c.dropAfter < 0) world.dropLink(gateway);
        Gateway::setKeyOnGateway(Fresh);
        // Whatever follows the change already carries the new key.
        EXPECT_EQ(phoneKey(), Fresh);
        if (c.dropAfter >= 0) {
            queue.advance(c.dropAfter);
            world.dropLink(gateway);
        }
        queue.advance(3);
        ASSERT_FALSE(Gateway::connected());
        EXPECT_EQ(gateway.firmware().key(), c.gatewayKey);

        statuses.clear();
        connectFor(10);
        EXPECT_TRUE(Gateway::connected());
        EXPECT_EQ(said("The gateway kept its old key: the new one did not reach it."), c.kept);
        EXPECT_EQ(said("The gateway now has the new key."), c.confirmedOnReturn);
        EXPECT_EQ(phoneKey(), c.gatewayKey);
        EXPECT_FALSE(Gateway::keyChange());
        EXPECT_EQ(authFailures, 0);

        Gateway::disconnect();
        queue.advance(3);
        world.losePower(gateway);
        gateway.firmware().setPowered(true);
        Fleet::setKey(A, std::string(Factory));
    }
}

TEST_F(KeyChangeTest, AConfirmedChangeKeepsNoOldKeyAndTheNextCommandsCarryTheNewOne) {
    SimPeripheral& gateway = connected();
    gateway.clearWrites();
    Gateway::setKeyOnGateway(Fresh);
    ASSERT_TRUE(Gateway::keyChange());
    statuses.clear();
    queue.advance(0.05);
    // Nothing claims the change before the gateway's answer.
    EXPECT_FALSE(said("The gateway now has the new key."));
    queue.advance(3);
    EXPECT_FALSE(Gateway::keyChange());
    EXPECT_EQ(statuses.front(), "The gateway now has the new key.");
    ASSERT_FALSE(gateway.writes().empty());
    EXPECT_EQ(gateway.writes()[0].payload, std::string(Factory) + ":set_key " + Fresh);
    // The confirmation is read like a login: the relay state is asked again, under the new key.
    EXPECT_EQ(gateway.writes()[1].payload, std::string(Fresh) + ":relay_status");
    EXPECT_EQ(gateway.firmware().key(), Fresh);
}

TEST_F(KeyChangeTest, TwoChangesLostInARowFallBackToTheKeyTheGatewayStillHas) {
    SimPeripheral& gateway = connected();
    world.dropLink(gateway);
    Gateway::setKeyOnGateway("11112222");
    Gateway::setKeyOnGateway(Fresh);
    queue.advance(3);
    EXPECT_EQ(gateway.firmware().key(), Factory);

    connectFor(20);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(phoneKey(), Factory);
    EXPECT_EQ(authFailures, 0);
}

TEST_F(KeyChangeTest, WhenNoKeptKeyWorksEitherTheUserIsAskedOnce) {
    SimPeripheral& gateway = connected();
    world.dropLink(gateway);
    Gateway::setKeyOnGateway(Fresh);
    queue.advance(3);
    // Someone else changed the gateway's key meanwhile.
    gateway.firmware().setKey("5555555");

    connectFor(20);
    EXPECT_FALSE(Gateway::connected());
    EXPECT_EQ(Gateway::status(), "The gateway refused the key.");
    EXPECT_EQ(authFailures, 1);
    EXPECT_FALSE(Gateway::keyChange());
}

TEST_F(KeyChangeTest, AKeyTypedOnThePhoneAfterALostChangeIsNotOverruled) {
    SimPeripheral& gateway = connected();
    world.dropLink(gateway);
    Gateway::setKeyOnGateway(Fresh);
    queue.advance(3);
    gateway.firmware().setKey("5555555");
    Fleet::setKey(A, std::string("5555555")); // "Change on this phone only"

    connectFor(10);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(phoneKey(), "5555555");
    EXPECT_EQ(authFailures, 0);
}

TEST_F(KeyChangeTest, AForgottenGatewayGetsNothingMoreLeastOfAllAnotherGatewaysKey) {
    SimPeripheral& gateway = connected();
    Fleet::add(std::string("0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02"), std::string("13572468"));
    Gateway::queue("relay_status");
    Gateway::queue("list_registered");
    const std::size_t written = gateway.writes().size();

    // Removed while its link is still up: the connection's key would fall back to another
    // gateway's.
    Fleet::remove(std::string(A));
    Gateway::send("ota_on");
    queue.advance(2);
    EXPECT_EQ(gateway.writes().size(), written);
    for (const SimWrite& write : gateway.writes())
        EXPECT_EQ(write.payload.find("13572468"), std::string::npos) << write.payload;
}
