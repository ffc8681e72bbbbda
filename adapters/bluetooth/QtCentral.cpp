/*
 * Turns QtBluetooth's adapter and discovery signals into central states and discovery reports, and
 * passes connection calls to the peripherals it keeps. Adapter changes, some discovery errors and
 * the deferred first report meet in setState, which drops repeats and stops a scan when power or
 * permission is gone. Scan results go through discovered, which filters them. Scanning and
 * retrieval share one peripheral map, so an identifier keeps giving the same object while the
 * central lives. A scan asked for before the state is powered on does nothing, so callers wait for
 * didUpdateState.
 */
#include "adapters/bluetooth/QtCentral.h"

#include "adapters/bluetooth/QtPeripheral.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QTimer>

namespace {

// Apple gives each remote device a UUID and hides its address; BlueZ gives the address.
std::string IdentifierOf(const QBluetoothDeviceInfo& info) {
    // Both forms come out in upper case, which the lookup in retrievePeripheralsWithIdentifiers
    // relies on. With neither a UUID nor an address the result is empty, and discovered drops the
    // device.
    if (!info.deviceUuid().isNull()) return QtUuidText(info.deviceUuid()).toStdString();
    if (!info.address().isNull()) return info.address().toString().toUpper().toStdString();
    return {};
}

} // namespace

CentralState QtCentral::AdapterState() {
    if (QBluetoothLocalDevice::allDevices().isEmpty()) return CentralState::Unsupported;
    QBluetoothLocalDevice adapter;
    if (!adapter.isValid()) return CentralState::Unsupported;
    // Every host mode other than powered off counts as on, whether or not the adapter is
    // discoverable.
    return adapter.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? CentralState::PoweredOff
                                                                       : CentralState::PoweredOn;
}

QtCentral::QtCentral(CentralDelegate& delegate) : _delegate(delegate) {
    const CentralState initial = AdapterState();
    // Without an adapter neither object is made, and the null agent is what turns later scan calls
    // into no-ops.
    if (initial != CentralState::Unsupported) {
        _adapter = std::make_unique<QBluetoothLocalDevice>();
        connect(_adapter.get(), &QBluetoothLocalDevice::hostModeStateChanged, this,
                [this](QBluetoothLocalDevice::HostMode mode) {
                    setState(mode == QBluetoothLocalDevice::HostPoweredOff
                                 ? CentralState::PoweredOff
                                 : CentralState::PoweredOn);
                });
        _agent = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
        _agent->setLowEnergyDiscoveryTimeout(0); // scan until told to stop
        connect(_agent.get(), &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                &QtCentral::discovered);
        // An update gives a device another chance when its first sighting lacked a signal strength
        // or the wanted service.
        connect(_agent.get(), &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                [this](const QBluetoothDeviceInfo& info) { discovered(info); });
        connect(_agent.get(), &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                [this](QBluetoothDeviceDiscoveryAgent::Error error) {
                    // Errors with a matching central state become that state; the others leave it
                    // as it is.
                    switch (error) {
                    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
                        setState(CentralState::PoweredOff);
                        break;
                    case QBluetoothDeviceDiscoveryAgent::MissingPermissionsError:
                        setState(CentralState::Unauthorized);
                        break;
                    case QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError:
                    case QBluetoothDeviceDiscoveryAgent::UnsupportedDiscoveryMethod:
                        setState(CentralState::Unsupported);
                        break;
                    default:
                        break;
                    }
                });
    }
    // The state is reported once the caller holds the central, as the platform does.
    QTimer::singleShot(0, this, [this, initial] { setState(initial); });
}

QtCentral::~QtCentral() = default;

void QtCentral::setState(CentralState state) {
    if (state == _state) return;
    // Stored before the delegate is called, so a delegate that starts a scan from didUpdateState
    // passes the powered-on check.
    _state = state;
    if (state != CentralState::PoweredOn && _agent && _agent->isActive()) _agent->stop();
    _delegate.didUpdateState(*this);
}

void QtCentral::scanForPeripheralsWithServices(const std::vector<std::string>& uuids) {
    if (!_agent || _state != CentralState::PoweredOn) return;
    _services.clear();
    // Services are compared as text, so they are brought to the upper case that QtUuidText gives.
    // An empty list lets every device through.
    for (const std::string& uuid : uuids)
        _services.insert(QString::fromStdString(uuid).toUpper());
    // Devices found by an earlier scan may be reported again; their peripheral objects stay in the
    // map.
    _reported.clear();
    if (_agent->isActive()) _agent->stop();
    _agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtCentral::stopScan() {
    if (_agent && _agent->isActive()) _agent->stop();
}

void QtCentral::discovered(const QBluetoothDeviceInfo& info) {
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
    // BlueZ lists the devices it remembers as soon as a scan starts, without a signal strength;
    // only a device heard by this scan is near.
    if (info.rssi() == 0) return;
    // The platform does not filter by advertised service here: do it, and report each once.
    bool advertises = _services.isEmpty();
    for (const QBluetoothUuid& uuid : info.serviceUuids())
        advertises = advertises || _services.contains(QtUuidText(uuid));
    // Leaves before the device is marked as reported. If a first sighting lists no services and
    // the second lists a wanted one, the second is reported and a third stops at the check below.
    if (!advertises) return;
    const std::string identifier = IdentifierOf(info);
    if (identifier.empty() || _reported.contains(QString::fromStdString(identifier))) return;
    _reported.insert(QString::fromStdString(identifier));
    _delegate.didDiscoverPeripheral(peripheralFor(info), info.rssi());
}

std::shared_ptr<QtPeripheral> QtCentral::peripheralFor(const QBluetoothDeviceInfo& info) {
    const std::string identifier = IdentifierOf(info);
    // A new identifier gets an empty slot here, filled just below. A known one keeps its object,
    // and with it its delegate and connection; the fresh info serves its next connection attempt.
    auto& peripheral = _peripherals[identifier];
    if (!peripheral) {
        peripheral = std::make_shared<QtPeripheral>(*this, info, identifier);
    } else {
        peripheral->setInfo(info);
    }
    return peripheral;
}

std::vector<std::shared_ptr<BluetoothPeripheral>>
QtCentral::retrievePeripheralsWithIdentifiers(const std::vector<std::string>& identifiers) {
    std::vector<std::shared_ptr<BluetoothPeripheral>> known;
    for (const std::string& identifier : identifiers) {
        const std::string upper = QString::fromStdString(identifier).toUpper().toStdString();
        if (const auto it = _peripherals.find(upper); it != _peripherals.end()) {
            known.push_back(it->second);
            continue;
        }
        // BlueZ can connect to a device address it has not seen in this run.
        const QBluetoothAddress address(QString::fromStdString(identifier));
        // Text that is not an address is skipped, so the result can be shorter than the request
        // and must be matched by identifier, not by position.
        if (address.isNull()) continue;
        QBluetoothDeviceInfo info(address, QString(), 0);
        info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
        known.push_back(peripheralFor(info));
    }
    return known;
}

void QtCentral::connectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) {
    // A null pointer or a peripheral of another kind fails the cast and is ignored.
    if (auto device = std::dynamic_pointer_cast<QtPeripheral>(peripheral))
        device->connectToDevice();
}

void QtCentral::cancelPeripheralConnection(const std::shared_ptr<BluetoothPeripheral>& peripheral) {
    if (auto device = std::dynamic_pointer_cast<QtPeripheral>(peripheral)) device->cancel();
}
