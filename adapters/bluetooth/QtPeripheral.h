#pragma once
// One remote device seen through QtBluetooth, with the services of its current connection.

#include "platform/Bluetooth.h"

#include <QBluetoothDeviceInfo>
#include <QByteArray>
#include <QElapsedTimer>
#include <QLowEnergyCharacteristic>
#include <QObject>
#include <QString>
#include <memory>

class QBluetoothUuid;
class QLowEnergyController;
class QLowEnergyService;
class QtCentral;

// A UUID as the seam writes it: upper case, without braces.
QString QtUuidText(const QBluetoothUuid& uuid);

class QtCharacteristic final : public BluetoothCharacteristic {
public:
    explicit QtCharacteristic(QLowEnergyCharacteristic characteristic);
    std::string uuid() const override;
    unsigned properties() const override;
    std::optional<BluetoothBytes> value() const override { return _value; }

    const QLowEnergyCharacteristic& qt() const { return _characteristic; }
    void setValue(const QByteArray& value) { _value = BluetoothBytes(value.begin(), value.end()); }

private:
    QLowEnergyCharacteristic _characteristic;
    std::optional<BluetoothBytes> _value;
};

class QtService final : public BluetoothService {
public:
    explicit QtService(std::unique_ptr<QLowEnergyService> service);
    ~QtService() override;
    std::string uuid() const override;
    std::vector<std::shared_ptr<BluetoothCharacteristic>> characteristics() const override;

    QLowEnergyService& qt() { return *_service; }
    // Makes the characteristic objects once the details are known.
    void detailsDiscovered();
    std::shared_ptr<QtCharacteristic> find(const QLowEnergyCharacteristic& characteristic) const;

private:
    std::unique_ptr<QLowEnergyService> _service;
    std::vector<std::shared_ptr<QtCharacteristic>> _characteristics;
};

class QtPeripheral final : public QObject,
                           public BluetoothPeripheral,
                           public std::enable_shared_from_this<QtPeripheral> {
public:
    QtPeripheral(QtCentral& central, const QBluetoothDeviceInfo& info, std::string identifier);
    ~QtPeripheral() override;

    std::string identifier() const override { return _identifier; }
    PeripheralState state() const override;
    void setDelegate(PeripheralDelegate* delegate) override { _delegate = delegate; }
    void discoverServices(const std::vector<std::string>& uuids) override;
    std::vector<std::shared_ptr<BluetoothService>> services() const override;
    void discoverCharacteristics(const std::vector<std::string>& uuids,
                                 BluetoothService& service) override;
    void setNotifyValue(bool enabled, BluetoothCharacteristic& characteristic) override;
    void writeValue(const BluetoothBytes& value, BluetoothCharacteristic& characteristic,
                    WriteType type) override;

    // ---- For the central ----
    void setInfo(const QBluetoothDeviceInfo& info) { _info = info; }
    void connectToDevice();
    void cancel();

private:
    void makeController();
    void connected();
    void disconnected();
    void failed();
    void stateChanged();
    void servicesDiscovered();
    QtService* serviceOf(BluetoothService& service) const;

    QtCentral& _central;
    QBluetoothDeviceInfo _info;
    std::string _identifier;
    std::unique_ptr<QLowEnergyController> _controller;
    PeripheralDelegate* _delegate = nullptr;
    std::vector<std::string> _wantedServices;
    std::vector<std::shared_ptr<QtService>> _services;
    bool _linked = false; // the controller reported connected and no disconnection since
    // An attempt was cancelled before it connected: its end is a disconnection, not a failure.
    bool _cancelled = false;
    // Since the last connect call: a refusal within moments is the adapter's, not the gateway's.
    QElapsedTimer _sinceConnect;
    // Counts connect calls: a failure reported late belongs to the attempt it was made in.
    int _attempts = 0;
};
