#pragma once
// One simulated gateway as the phone's Bluetooth stack sees it: an advertising peripheral with
// the UART service, whose writes go to its firmware and whose answers come back as
// notifications. Every callback arrives on the main queue after the world's latency.
//
// It is as strict as a real stack: service and characteristic UUIDs come in lower case, and a
// write of a type the characteristic does not take never reaches the firmware.

#include "platform/Bluetooth.h"
#include "sim/Firmware.h"

#include <memory>
#include <string>

class SimWorld;

class SimCharacteristic final : public BluetoothCharacteristic {
public:
    SimCharacteristic(std::string uuid, unsigned properties)
        : _uuid(std::move(uuid)), _properties(properties) {}
    std::string uuid() const override { return _uuid; }
    unsigned properties() const override { return _properties; }
    std::optional<BluetoothBytes> value() const override { return _value; }
    void setValue(BluetoothBytes value) { _value = std::move(value); }

private:
    std::string _uuid;
    unsigned _properties;
    std::optional<BluetoothBytes> _value;
};

class SimService final : public BluetoothService {
public:
    explicit SimService(std::string uuid) : _uuid(std::move(uuid)) {}
    std::string uuid() const override { return _uuid; }
    std::vector<std::shared_ptr<BluetoothCharacteristic>> characteristics() const override {
        return _discovered;
    }
    std::vector<std::shared_ptr<BluetoothCharacteristic>> _offered;
    std::vector<std::shared_ptr<BluetoothCharacteristic>> _discovered;

private:
    std::string _uuid;
};

// One payload the phone wrote, when (on the main queue's clock) and how.
struct SimWrite {
    double at;
    std::string payload;
    WriteType type = WriteType::WithoutResponse;
};

// What a simulated gateway gets wrong, for tests.
struct SimFaults {
    bool refuseConnect = false;    // the connection fails at once
    bool unreachable = false;      // a connection attempt never completes
    bool silent = false;           // the firmware's answers never arrive
    bool lackUart = false;         // no UART service
    bool lackWrite = false;        // the UART service without its write characteristic
    bool lackNotify = false;       // the UART service without its notify characteristic
    double answerDelay = 0;        // extra seconds before each answer
    bool withResponseOnly = false; // the write characteristic takes writes with response only
    bool forgetsCancel = false;    // a cancelled connection is never reported
    int busyConnects = 0;          // this many connection attempts fail at once, the adapter busy
    bool outOfRange = false;       // neither heard nor reached; set it through the world
};

class SimPeripheral final : public BluetoothPeripheral,
                            public std::enable_shared_from_this<SimPeripheral> {
public:
    SimPeripheral(SimWorld& world, std::string identifier, std::string name, int rssi,
                  std::unique_ptr<SimFirmware> firmware);

    // ---- The platform's view ----
    std::string identifier() const override { return _identifier; }
    PeripheralState state() const override { return _state; }
    void setDelegate(PeripheralDelegate* delegate) override { _delegate = delegate; }
    void discoverServices(const std::vector<std::string>& uuids) override;
    std::vector<std::shared_ptr<BluetoothService>> services() const override { return _services; }
    void discoverCharacteristics(const std::vector<std::string>& uuids,
                                 BluetoothService& service) override;
    void setNotifyValue(bool enabled, BluetoothCharacteristic& characteristic) override;
    void writeValue(const BluetoothBytes& value, BluetoothCharacteristic& characteristic,
                    WriteType type) override;

    // ---- The simulated world's view ----
    const std::string& name() const { return _name; }
    SimFirmware& firmware() { return *_firmware; }
    const SimFirmware& firmware() const { return *_firmware; }
    SimFaults& faults() { return _faults; }
    int baseRssi() const { return _rssi; }
    void setState(PeripheralState state) { _state = state; }
    // The link is gone: services vanish as a real stack drops them on a disconnection.
    void dropServices();
    SimWorld& world() { return _world; }
    // Every payload written, in order (for tests).
    const std::vector<SimWrite>& writes() const { return _writes; }
    void clearWrites() { _writes.clear(); }

private:
    void deliver(const std::string& answer);
    bool linked() const { return _state == PeripheralState::Connected; }

    SimWorld& _world;
    std::string _identifier;
    std::string _name;
    int _rssi;
    std::unique_ptr<SimFirmware> _firmware;
    SimFaults _faults;
    PeripheralState _state = PeripheralState::Disconnected;
    PeripheralDelegate* _delegate = nullptr;
    std::vector<std::shared_ptr<BluetoothService>> _services;
    std::shared_ptr<SimCharacteristic> _notifying;
    std::vector<SimWrite> _writes;
};
