// A gateway that goes out of range and comes back, through BlueZ with the real adapter: the link
// drops as a remote one does, a search does not hear the gateway, an attempt made meanwhile
// waits for it, and once back it is heard and connected again.
#include "BluezFixture.h"

#include <QDBusArgument>
#include <algorithm>

namespace {

bool Found(const std::string& address) {
    const auto& found = Gateway::found();
    return std::any_of(found.begin(), found.end(),
                       [&address](const GatewayFound& entry) { return entry.first == address; });
}

} // namespace

using BluezRange = BluezFixture;

TEST_F(BluezRange, AGatewayOutOfRangeDropsItsLinkIsNotHeardAndConnectsOnceBack) {
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("garage");
    const std::string garage = address("garage");
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));

    // Out of range: the link drops and the connection closes.
    setFault("garage", "outOfRange");
    ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
    EXPECT_FALSE(Gateway::connected());
    EXPECT_EQ(Gateway::status(), "Disconnected");

    // A whole search (it ends by itself) hears the other two, never the garage's.
    Gateway::find();
    ASSERT_TRUE(waitFor([] { return Gateway::finding(); }));
    ASSERT_TRUE(waitFor([] { return !Gateway::finding(); }));
    EXPECT_TRUE(Found(address("courtyard")));
    EXPECT_TRUE(Found(address("street")));
    EXPECT_FALSE(Found(garage));

    // An attempt made while it is away waits for it, and connects when it comes back.
    Gateway::connect();
    ASSERT_TRUE(Gateway::connecting());
    setFault("garage", "outOfRange", false);
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
    EXPECT_EQ(Gateway::peripheral()->identifier(), garage);

    // Back in range it is heard again.
    Gateway::disconnect();
    ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
    Gateway::find();
    ASSERT_TRUE(waitFor([&garage] { return Found(garage); }));
    Gateway::stopFind();
}

TEST_F(BluezRange, TheStandInSaysWhatTheGatewayHolds) {
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("garage");
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
    const auto holds = [this] {
        const QDBusMessage reply =
            controls->call("Gateway", QString::fromStdString(address("garage")));
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    };
    EXPECT_TRUE(holds().value("locked").toBool());
    EXPECT_EQ(holds().value("linked").toString(), "");
    Gateway::connectScooter("Cargo 7");
    ASSERT_TRUE(waitFor([&holds] { return holds().value("linked").toString() == "Cargo 7"; }));
    Gateway::queue("unlock");
    Gateway::queue("light_on");
    ASSERT_TRUE(waitFor([&holds] { return holds().value("light").toBool(); }));
    EXPECT_FALSE(holds().value("locked").toBool());
    Gateway::toggleParking("Cargo 7");
    ASSERT_TRUE(waitFor(
        [&holds] { return holds().value("parking").toStringList() == QStringList{"Cargo 7"}; }));
    EXPECT_TRUE(holds().value("relay").toBool());
}

TEST_F(BluezRange, AShorterMinuteMovesTheGatewaysClocksSooner) {
    ASSERT_TRUE(serve(ThreeGateways()));
    const auto clock = [this] {
        const QDBusMessage reply =
            controls->call("Gateway", QString::fromStdString(address("garage")));
        return qdbus_cast<QVariantMap>(reply.arguments().value(0)).value("clock").toInt();
    };
    const int before = clock();
    EXPECT_EQ(before, 1440 + 8 * 60); // Tuesday 08:00, as the world file says
    control("SetMinuteSeconds", 0.1);
    // A minute of the firmware's clock passes long before a real one would
    ASSERT_TRUE(waitFor([&] { return clock() > before; }, 10));
    const QDBusMessage refused = controls->call("SetMinuteSeconds", 0.0);
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
}
