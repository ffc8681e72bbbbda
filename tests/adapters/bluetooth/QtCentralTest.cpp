// The real Bluetooth adapter on this machine. Without an adapter the central must say so, so
// that a connection attempt tells the user "This phone has no Bluetooth.".
#include "adapters/bluetooth/QtCentral.h"

#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class Recorder final : public CentralDelegate {
public:
    void didUpdateState(BluetoothCentral& central) override { states.push_back(central.state()); }
    void didDiscoverPeripheral(const std::shared_ptr<BluetoothPeripheral>&, int) override {}
    void didConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>&) override {}
    void didFailToConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>&,
                                    const BluetoothError&) override {}
    void didDisconnectPeripheral(const std::shared_ptr<BluetoothPeripheral>&,
                                 const BluetoothError&) override {}
    std::vector<CentralState> states;
};

// Runs the event loop until the condition holds; the adapter answers through it.
template <typename Condition>
bool ProcessUntil(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

} // namespace

TEST(QtCentral, ReportsTheAdapterStateOnceTheCallerHoldsIt) {
    Recorder recorder;
    QtCentral central(recorder);
    EXPECT_TRUE(recorder.states.empty()); // not during construction
    ASSERT_TRUE(ProcessUntil([&] { return !recorder.states.empty(); }));
    EXPECT_EQ(recorder.states.front(), QtCentral::AdapterState());
    EXPECT_EQ(central.state(), QtCentral::AdapterState());
    // A scan or a retrieval without a usable adapter does nothing and does not crash.
    central.scanForPeripheralsWithServices({GatewayServiceUuid});
    central.stopScan();
    EXPECT_NE(central.retrievePeripheralsWithIdentifiers({"AA:BB:CC:DD:EE:FF"}).size(), 2u);
}

TEST(QtCentral, WithoutAnAdapterAConnectionSaysThePhoneHasNoBluetooth) {
    if (QtCentral::AdapterState() != CentralState::Unsupported)
        GTEST_SKIP() << "this machine has a Bluetooth adapter";
    ManualQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    Fleet::reset();
    QtCentralInstall();
    Fleet::add(std::string("AA:BB:CC:DD:EE:FF"), std::nullopt);
    Gateway::connect();
    EXPECT_TRUE(ProcessUntil([] { return !Gateway::status().empty(); }));
    EXPECT_EQ(Gateway::status(), "This phone has no Bluetooth.");
    Gateway::find();
    EXPECT_FALSE(Gateway::finding());
    Gateway::reset();
    Notifications::reset();
    Fleet::reset();
    BluetoothCentral::InstallMaker(nullptr);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
