#pragma once
// The Bluetooth LE central seam, shaped after the platform operations and callbacks the gateway
// link uses and nothing more. The app installs the real adapter (adapters/bluetooth/) or the simulated
// gateways (sim/); both deliver every callback on the main queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using BluetoothBytes = std::vector<std::uint8_t>;
// An error of a callback: none when the operation succeeded.
using BluetoothError = std::optional<std::string>;
// The error an adapter reports for a connection attempt that failed at once for a passing reason
// of its own (it aborted the attempt locally, or another was still in progress): trying again at
// once normally works.
inline constexpr const char* BluetoothBusy = "The Bluetooth adapter was busy.";

enum class CentralState { Unknown, Resetting, Unsupported, Unauthorized, PoweredOff, PoweredOn };
enum class PeripheralState { Disconnected, Connecting, Connected, Disconnecting };
enum class WriteType { WithResponse, WithoutResponse };

// Characteristic property bits.
inline constexpr unsigned PropertyRead = 0x02;
inline constexpr unsigned PropertyWriteWithoutResponse = 0x04;
inline constexpr unsigned PropertyWrite = 0x08;
inline constexpr unsigned PropertyNotify = 0x10;

class BluetoothCharacteristic {
public:
    virtual ~BluetoothCharacteristic() = default;
    virtual std::string uuid() const = 0;
    virtual unsigned properties() const = 0;
    // The last value read or notified; none before the first.
    virtual std::optional<BluetoothBytes> value() const = 0;
};

class BluetoothService {
public:
    virtual ~BluetoothService() = default;
    virtual std::string uuid() const = 0;
    // The characteristics discovered so far.
    virtual std::vector<std::shared_ptr<BluetoothCharacteristic>> characteristics() const = 0;
};

class BluetoothPeripheral;

class PeripheralDelegate {
public:
    virtual ~PeripheralDelegate() = default;
    virtual void didDiscoverServices(BluetoothPeripheral& peripheral,
                                     const BluetoothError& error) = 0;
    virtual void didDiscoverCharacteristicsForService(BluetoothPeripheral& peripheral,
                                                      BluetoothService& service,
                                                      const BluetoothError& error) = 0;
    virtual void
    didUpdateNotificationStateForCharacteristic(BluetoothPeripheral& peripheral,
                                                BluetoothCharacteristic& characteristic,
                                                const BluetoothError& error) = 0;
    virtual void didUpdateValueForCharacteristic(BluetoothPeripheral& peripheral,
                                                 BluetoothCharacteristic& characteristic,
                                                 const BluetoothError& error) = 0;
};

class BluetoothPeripheral {
public:
    virtual ~BluetoothPeripheral() = default;
    // Stable per gateway on this phone: a UUID text, or the device address where the platform
    // gives that instead. Empty when the platform gives none.
    virtual std::string identifier() const = 0;
    virtual PeripheralState state() const = 0;
    // The delegate is not owned; nullptr removes it.
    virtual void setDelegate(PeripheralDelegate* delegate) = 0;
    virtual void discoverServices(const std::vector<std::string>& uuids) = 0;
    // The services discovered so far.
    virtual std::vector<std::shared_ptr<BluetoothService>> services() const = 0;
    virtual void discoverCharacteristics(const std::vector<std::string>& uuids,
                                         BluetoothService& service) = 0;
    virtual void setNotifyValue(bool enabled, BluetoothCharacteristic& characteristic) = 0;
    virtual void writeValue(const BluetoothBytes& value, BluetoothCharacteristic& characteristic,
                            WriteType type) = 0;
};

class BluetoothCentral;

class CentralDelegate {
public:
    virtual ~CentralDelegate() = default;
    virtual void didUpdateState(BluetoothCentral& central) = 0;
    virtual void didDiscoverPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                       int rssi) = 0;
    virtual void didConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) = 0;
    virtual void didFailToConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                            const BluetoothError& error) = 0;
    virtual void didDisconnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                         const BluetoothError& error) = 0;
};

class BluetoothCentral {
public:
    virtual ~BluetoothCentral() = default;
    virtual CentralState state() const = 0;
    // Reports each advertising peripheral with one of the services once per scan.
    virtual void scanForPeripheralsWithServices(const std::vector<std::string>& uuids) = 0;
    virtual void stopScan() = 0;
    // The peripherals with these identifiers that the platform has known before.
    virtual std::vector<std::shared_ptr<BluetoothPeripheral>>
    retrievePeripheralsWithIdentifiers(const std::vector<std::string>& identifiers) = 0;
    virtual void connectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) = 0;
    virtual void
    cancelPeripheralConnection(const std::shared_ptr<BluetoothPeripheral>& peripheral) = 0;

    // Makes a central for the delegate (not owned) with the installed maker; the central reports
    // its state to the delegate soon after, on the main queue.
    using Maker = std::function<std::unique_ptr<BluetoothCentral>(CentralDelegate& delegate)>;
    static std::unique_ptr<BluetoothCentral> Make(CentralDelegate& delegate);
    // The central of a phone without Bluetooth, what Make gives while no maker is installed: it
    // reports Unsupported and does nothing.
    static std::unique_ptr<BluetoothCentral> MakeAbsent(CentralDelegate& delegate);
    // Chosen once at start-up: the real adapter or the simulated gateways.
    static void InstallMaker(Maker maker);
};
