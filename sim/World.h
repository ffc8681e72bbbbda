#pragma once
// The simulated gateways around the phone, the phone's simulated Bluetooth central, and the
// knobs that make them fail. The app's demo and every integration test talk to this world
// through the same Bluetooth seam the real adapter implements.

#include "platform/Bluetooth.h"
#include "sim/Peripheral.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class SimCentral;

// The signal strengths Bluetooth reports, in dBm.
inline constexpr int SimWeakestSignal = -127;
inline constexpr int SimStrongestSignal = 20;
// The signal strength in dBm rounded and held within those (NaN reads as the weakest).
int SimSignal(double dbm);

// One gateway of a world, as a JSON world file or the demo describes it.
struct SimGatewaySetup {
    std::string identifier; // the peripheral identifier, a UUID text
    std::string name;       // a label for people reading the world; gateways advertise no name
    int rssi = -60;
    std::string key; // the key it obeys now; empty for the factory key
    std::vector<SimVehicle> nearby;
    std::vector<std::string> registered; // names of nearby vehicles already registered
    std::vector<std::string> windows;
    std::optional<int> clock; // minute of the week, when it knows the time
    bool turnsOffWithoutWindows = false;
};

class SimWorld {
public:
    SimWorld();
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // ---- Making the world ----
    SimPeripheral& addGateway(const SimGatewaySetup& setup);
    // Three gateways with their hosts and a few e-bikes and e-scooters around them; one of the
    // gateways has just lost power, so it has forgotten its schedule and time.
    static std::unique_ptr<SimWorld> Demo();
    // A world from a JSON file's text; none, with the reason in `error`, when it cannot be read.
    static std::unique_ptr<SimWorld> FromJson(const std::string& text, std::string& error);

    // Installs this world as the phone's Bluetooth: centrals made from now on are simulated. The
    // gateways' clocks start afresh on the main queue installed now.
    void install();

    // ---- Knobs ----
    // The phone's Bluetooth, as the central reports it (powered on by default).
    void setCentralState(CentralState state);
    CentralState centralState() const { return _centralState; }
    // Seconds every callback takes (0.05 by default).
    void setLatency(double seconds) { _latency = seconds; }
    double latency() const { return _latency; }
    // Seconds the gateways' firmware minute lasts (60 by default), for a demo that would rather
    // not wait for the clock: their clocks start afresh at that pace.
    void setMinuteSeconds(double seconds);
    double minuteSeconds() const { return _minuteSeconds; }
    // The link to the gateway drops, as when it goes out of range.
    void dropLink(SimPeripheral& gateway);
    // The gateway goes out of range (the link drops, it is no longer heard, a connection attempt
    // waits) or comes back (a waiting attempt connects, a running scan hears it).
    void setOutOfRange(SimPeripheral& gateway, bool out);
    // The gateway loses power: the link drops and it forgets what a power loss forgets.
    void losePower(SimPeripheral& gateway);
    // Seeds the signal drift.
    void seed(unsigned seed) { _random.seed(seed); }
    // Told of every write the phone attempts on any gateway, linked or not (for invariant checks).
    std::function<void(SimPeripheral& gateway, const std::string& payload)> onWrite;
    // Told of every connection attempt the phone makes (for invariant checks).
    std::function<void(SimPeripheral& gateway)> onConnect;

    // ---- Reading ----
    const std::vector<std::shared_ptr<SimPeripheral>>& gateways() const { return _gateways; }
    SimPeripheral* gateway(const std::string& identifier) const;
    SimCentral* central() const { return _central; }

    // ---- For the central and peripherals ----
    // Runs the block after the latency (plus `extra` seconds).
    void later(std::function<void()> block, double extra = 0);
    // The signal a scan reports: a few dBm from the gateway's own, within what Bluetooth reports.
    int drift(int rssi);
    void attach(SimCentral* central) { _central = central; }
    void detach(SimCentral* central);

private:
    std::vector<std::shared_ptr<SimPeripheral>> _gateways;
    SimCentral* _central = nullptr;
    CentralState _centralState = CentralState::PoweredOn;
    double _latency = 0.05;
    double _minuteSeconds = 60;
    std::mt19937 _random{7};
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class SimCentral final : public BluetoothCentral {
public:
    SimCentral(SimWorld& world, CentralDelegate& delegate);
    ~SimCentral() override;

    // As the platform does, the state changes right before the delegate is told of it.
    CentralState state() const override { return _world ? _state : CentralState::Unsupported; }
    void scanForPeripheralsWithServices(const std::vector<std::string>& uuids) override;
    void stopScan() override;
    std::vector<std::shared_ptr<BluetoothPeripheral>>
    retrievePeripheralsWithIdentifiers(const std::vector<std::string>& identifiers) override;
    void connectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) override;
    void
    cancelPeripheralConnection(const std::shared_ptr<BluetoothPeripheral>& peripheral) override;

    // ---- For the world ----
    CentralDelegate& delegate() { return _delegate; }
    // Tells the delegate, after the world's latency, that Bluetooth is now in that state.
    void reportState(CentralState state);
    void disconnected(const std::shared_ptr<SimPeripheral>& peripheral);
    // The gateway is back in range: a connection attempt waiting for it completes, and a running
    // scan for gateways hears it.
    void backInRange(const std::shared_ptr<SimPeripheral>& peripheral);
    // The world has ended before the central: from now on it is a phone without Bluetooth.
    void worldGone() { _world = nullptr; }
    bool scanning() const { return _scanning; }
    // Every call the link made, for tests that count them ("connect", "cancel", "scan", "stop").
    const std::vector<std::string>& calls() const { return _calls; }

private:
    // The attempt to connect reaches the gateway: connected after the world's latency.
    void reach(const std::shared_ptr<SimPeripheral>& gateway);

    SimWorld* _world;
    CentralDelegate& _delegate;
    CentralState _state = CentralState::Unknown;
    bool _scanning = false;
    bool _scanHearsGateways = false; // the running scan asks for the gateway service
    std::uint64_t _scan = 0; // the number of the running scan; discoveries of older scans are void
    std::vector<std::string> _calls;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
