#pragma once
// The real Bluetooth LE central on QtBluetooth (BlueZ on Linux, CoreBluetooth on Apple), behind
// the same seam as the simulated gateways. It only translates: the connection's logic lives in
// the core. Every callback arrives on the Qt event loop's thread, which is the main queue.
//
// Pitfalls handled here: devices are filtered by the advertised service ourselves and reported
// once per scan; a connection starts only from the unconnected state; service details are read
// without values; notifications are turned on by writing the client characteristic
// configuration descriptor; service objects are made anew after every reconnect; a missing
// adapter, power off and a refused permission become the central's states; devices the stack
// only remembers (no signal in this scan) are not reported as found; an attempt cancelled before
// it connected ends with a disconnection report, never a failure.

#include "platform/Bluetooth.h"

#include <QObject>
#include <QSet>
#include <map>
#include <memory>

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothDeviceInfo;
class QBluetoothLocalDevice;
class QtPeripheral;

class QtCentral final : public QObject, public BluetoothCentral {
public:
    explicit QtCentral(CentralDelegate& delegate);
    ~QtCentral() override;

    CentralState state() const override { return _state; }
    void scanForPeripheralsWithServices(const std::vector<std::string>& uuids) override;
    void stopScan() override;
    std::vector<std::shared_ptr<BluetoothPeripheral>>
    retrievePeripheralsWithIdentifiers(const std::vector<std::string>& identifiers) override;
    void connectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) override;
    void
    cancelPeripheralConnection(const std::shared_ptr<BluetoothPeripheral>& peripheral) override;

    // ---- For the peripherals ----
    CentralDelegate& delegate() { return _delegate; }

    // The state a machine's adapters give; Unsupported without any adapter.
    static CentralState AdapterState();

private:
    void setState(CentralState state);
    void discovered(const QBluetoothDeviceInfo& info);
    std::shared_ptr<QtPeripheral> peripheralFor(const QBluetoothDeviceInfo& info);

    CentralDelegate& _delegate;
    CentralState _state = CentralState::Unknown;
    std::unique_ptr<QBluetoothLocalDevice> _adapter;
    std::unique_ptr<QBluetoothDeviceDiscoveryAgent> _agent;
    QSet<QString> _services; // the advertised services the running scan looks for
    QSet<QString> _reported; // identifiers reported by the running scan
    std::map<std::string, std::shared_ptr<QtPeripheral>> _peripherals; // by identifier
};

// Installs the real central as the phone's Bluetooth.
void QtCentralInstall();
