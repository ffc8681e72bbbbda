// Finding gateways through BlueZ: the search with the gateway service, each gateway listed once
// per search however often it advertises, strongest first, and again on the next search.
#include "BluezFixture.h"

namespace {

// Counts the central's discovery reports on their way to the connection.
class Spy final : public CentralDelegate {
public:
    void didUpdateState(BluetoothCentral& central) override { inner->didUpdateState(central); }
    void didDiscoverPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                               int rssi) override {
        ++reports[peripheral->identifier()];
        rssis.push_back(rssi);
        inner->didDiscoverPeripheral(peripheral, rssi);
    }
    void didConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) override {
        inner->didConnectPeripheral(peripheral);
    }
    void didFailToConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                    const BluetoothError& error) override {
        inner->didFailToConnectPeripheral(peripheral, error);
    }
    void didDisconnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                 const BluetoothError& error) override {
        inner->didDisconnectPeripheral(peripheral, error);
    }
    CentralDelegate* inner = nullptr;
    std::map<std::string, int> reports;
    std::vector<int> rssis;
};

} // namespace

using BluezScan = BluezFixture;

TEST_F(BluezScan, EachGatewayOnceStrongestFirstSearchAfterSearch) {
    ASSERT_TRUE(serve(ThreeGateways()));
    Spy spy;
    BluetoothCentral::InstallMaker([&spy](CentralDelegate& delegate) {
        spy.inner = &delegate;
        return std::make_unique<QtCentral>(spy);
    });
    const std::vector<std::string> strongestFirst{address("courtyard"), address("garage"),
                                                  address("street")};
    for (int search = 1; search <= 2; ++search) {
        SCOPED_TRACE("search " + std::to_string(search));
        spy.reports.clear();
        spy.rssis.clear();
        Gateway::find();
        ASSERT_TRUE(waitFor([] { return Gateway::finding(); }));
        ASSERT_TRUE(waitFor([] { return Gateway::found().size() == 3; }));
        // The search ends on its own after six seconds; every gateway advertised several times.
        ASSERT_TRUE(waitFor([] { return !Gateway::finding(); }));
        std::vector<std::string> listed;
        for (const GatewayFound& entry : Gateway::found())
            listed.push_back(entry.first);
        EXPECT_EQ(listed, strongestFirst);
        for (const auto& [identifier, count] : spy.reports)
            EXPECT_EQ(count, 1) << identifier;
        // Heard in this search: a real signal, near the gateway's own.
        for (const int rssi : spy.rssis)
            EXPECT_LT(rssi, -40);
        EXPECT_EQ(Gateway::status(), "");
    }
}
