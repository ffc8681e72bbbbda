// The simulated gateways are as strict as a real stack, so a test on them cannot pass on a link
// that a real phone would refuse: the scan's filter, the UUIDs' letter case, the write types and
// a cancelled connection that is never reported.
#include "tests/link/GatewayFixture.h"

namespace {

const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";

class Finds final : public CentralDelegate {
public:
    void didUpdateState(BluetoothCentral&) override {}
    void didDiscoverPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                               int) override {
        found.push_back(peripheral->identifier());
    }
    void didConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>&) override {}
    void didFailToConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>&,
                                    const BluetoothError&) override {}
    void didDisconnectPeripheral(const std::shared_ptr<BluetoothPeripheral>&,
                                 const BluetoothError&) override {}
    std::vector<std::string> found;
};

} // namespace

using StrictPeripheralTest = GatewayFixture;

TEST_F(StrictPeripheralTest, AScanFindsGatewaysOnlyWhenItAsksForTheirService) {
    gateway(A);
    struct Case {
        std::vector<std::string> services;
        std::size_t found;
    };
    const Case cases[] = {
        {{GatewayServiceUuid}, 1},
        {{"4e8f1e58-0052-4110-a400-8451b2cf4d5d"}, 1}, // the same service in lower case
        {{}, 1},                                       // every advertising peripheral
        {{GatewayUartUuid}, 0},                        // gateways do not advertise the UART
        {{"0000180F-0000-1000-8000-00805F9B34FB"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.services.empty() ? "no filter" : c.services.front());
        Finds finds;
        SimCentral central(world, finds);
        queue.advance(1);
        central.scanForPeripheralsWithServices(c.services);
        queue.advance(2);
        EXPECT_EQ(finds.found.size(), c.found);
        central.stopScan();
    }
}

TEST_F(StrictPeripheralTest, UuidsComeInLowerCaseAndTheLinkStillFindsItsGateway) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    connectFor(5);
    ASSERT_TRUE(Gateway::connected());
    EXPECT_EQ(Gateway::commandPipe()->uuid(), "6e400002-b5a3-f393-e0a9-e50e24dcca9e");
    EXPECT_EQ(gateway.services().front()->uuid(), "6e400001-b5a3-f393-e0a9-e50e24dcca9e");
}

TEST_F(StrictPeripheralTest, TheLinkWritesWithTheTypeTheCharacteristicTakes) {
    struct Case {
        const char* name;
        bool withResponseOnly;
        WriteType used;
    };
    const Case cases[] = {
        {"both types", false, WriteType::WithoutResponse},
        {"with response only", true, WriteType::WithResponse},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPeripheral& gateway =
            this->gateway("00000000-0000-4000-8000-00000000000" + std::to_string(++n));
        gateway.faults().withResponseOnly = c.withResponseOnly;
        remember(gateway);
        connectFor(5);
        ASSERT_TRUE(Gateway::connected());
        ASSERT_GE(gateway.writes().size(), 4u);
        for (const SimWrite& write : gateway.writes())
            EXPECT_EQ(write.type, c.used);

        // A write of the other type never reaches the gateway, as on a real peripheral.
        if (c.withResponseOnly) {
            const std::size_t before = gateway.writes().size();
            const std::string payload = "907381:relay_on";
            gateway.writeValue(BluetoothBytes(payload.begin(), payload.end()),
                               *Gateway::commandPipe(), WriteType::WithoutResponse);
            queue.advance(1);
            EXPECT_EQ(gateway.writes().size(), before);
            EXPECT_EQ(gateway.firmware().commands().back(), "list_schedules");
        }
        Gateway::disconnect();
        queue.advance(3);
    }
}

TEST_F(StrictPeripheralTest, ACancelThatIsNeverReportedIsClosedByTheConnectionItself) {
    struct Case {
        const char* name;
        bool reachable;
        double closesAfter; // seconds after the cancel
    };
    const Case cases[] = {
        {"connected", true, 2.5},
        {"still connecting", false, 0.1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPeripheral& gateway =
            this->gateway("00000000-0000-4000-8000-00000000001" + std::to_string(++n));
        gateway.faults().forgetsCancel = true;
        gateway.faults().unreachable = !c.reachable;
        remember(gateway);
        connectFor(5);
        ASSERT_EQ(Gateway::connected(), c.reachable);
        Gateway::disconnect();
        queue.advance(c.closesAfter - 0.05);
        EXPECT_TRUE(Gateway::peripheral()) << "closed before its time";
        queue.advance(0.1);
        EXPECT_FALSE(Gateway::peripheral());
        EXPECT_FALSE(Gateway::connected());
        EXPECT_FALSE(Gateway::connecting());
        EXPECT_EQ(Gateway::status(), "Disconnected");
    }
}

TEST_F(StrictPeripheralTest, AGatewayOutOfRangeIsNeitherHeardNorReachedUntilItComesBack) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    connectFor(5);
    ASSERT_TRUE(Gateway::connected());

    // Out of range: the link drops and a search does not hear it; back, the search hears it.
    world.setOutOfRange(gateway, true);
    queue.advance(1);
    EXPECT_FALSE(Gateway::connected());
    EXPECT_FALSE(Gateway::peripheral());
    // The user stops the app's own search for it, so that a search of the user's lists it.
    Gateway::cancelLooking();
    Gateway::find();
    queue.advance(2);
    EXPECT_TRUE(Gateway::found().empty());
    world.setOutOfRange(gateway, false);
    queue.advance(0.1);
    ASSERT_EQ(Gateway::found().size(), 1u);
    EXPECT_EQ(Gateway::found().front().first, A);
    Gateway::stopFind();

    // An attempt made while it is away waits for it, and connects once it is back.
    world.setOutOfRange(gateway, true);
    Gateway::connect();
    queue.advance(5);
    EXPECT_TRUE(Gateway::connecting());
    world.setOutOfRange(gateway, false);
    queue.advance(5);
    EXPECT_TRUE(Gateway::connected());
}
