/*
 * Drives one remote device through a QLowEnergyController and turns its signals into delegate
 * calls. Connection results go to the central's delegate; services, characteristics and
 * notifications go to the peripheral's own. The steps build on each other: connect, discover
 * services, discover a service's characteristics, then subscribe or write, and the end of the link
 * clears the services. Each new attempt gets a fresh controller, while the linked and cancelled
 * flags and the attempt count decide how its end is reported.
 */
#include "adapters/bluetooth/QtPeripheral.h"

#include "adapters/bluetooth/QtCentral.h"

#include <QBluetoothUuid>
#include <QLowEnergyController>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QTimer>

QString QtUuidText(const QBluetoothUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

namespace {

// A refusal of the connect call comes back within moments; a real attempt takes far longer.
constexpr qint64 BusyMilliseconds = 1000;

// An empty list means every service is wanted; otherwise the full UUID text must match, in either
// case.
bool Wanted(const std::vector<std::string>& uuids, const QBluetoothUuid& uuid) {
    if (uuids.empty()) return true;
    const QString text = QtUuidText(uuid);
    for (const std::string& wanted : uuids) {
        if (QString::fromStdString(wanted).compare(text, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

} // namespace

// ---- Characteristic ----

QtCharacteristic::QtCharacteristic(QLowEnergyCharacteristic characteristic)
    : _characteristic(std::move(characteristic)) {}

std::string QtCharacteristic::uuid() const {
    return QtUuidText(_characteristic.uuid()).toStdString();
}

// Only these four properties are carried over. A characteristic that can read and notify gives
// PropertyRead | PropertyNotify, while one that can only indicate gives 0.
unsigned QtCharacteristic::properties() const {
    unsigned bits = 0;
    const auto qt = _characteristic.properties();
    if (qt & QLowEnergyCharacteristic::Read) bits |= PropertyRead;
    if (qt & QLowEnergyCharacteristic::WriteNoResponse) bits |= PropertyWriteWithoutResponse;
    if (qt & QLowEnergyCharacteristic::Write) bits |= PropertyWrite;
    if (qt & QLowEnergyCharacteristic::Notify) bits |= PropertyNotify;
    return bits;
}

// ---- Service ----

QtService::QtService(std::unique_ptr<QLowEnergyService> service) : _service(std::move(service)) {}

QtService::~QtService() = default;

std::string QtService::uuid() const {
    return QtUuidText(_service->serviceUuid()).toStdString();
}

// The copy shares ownership, so its characteristics outlive a later clearing of the list. It is
// empty until detailsDiscovered has run.
std::vector<std::shared_ptr<BluetoothCharacteristic>> QtService::characteristics() const {
    return {_characteristics.begin(), _characteristics.end()};
}

void QtService::detailsDiscovered() {
    _characteristics.clear();
    for (const QLowEnergyCharacteristic& characteristic : _service->characteristics())
        _characteristics.push_back(std::make_shared<QtCharacteristic>(characteristic));
}

// Compares Qt's characteristic, not the wrapper's address, so one that arrives in a Qt signal
// leads back to the wrapper made for it.
std::shared_ptr<QtCharacteristic> QtService::find(const QLowEnergyCharacteristic& wanted) const {
    for (const auto& characteristic : _characteristics) {
        if (characteristic->qt() == wanted) return characteristic;
    }
    return nullptr;
}

// ---- Peripheral ----

QtPeripheral::QtPeripheral(QtCentral& central, const QBluetoothDeviceInfo& info,
                           std::string identifier)
    : _central(central), _info(info), _identifier(std::move(identifier)) {}

QtPeripheral::~QtPeripheral() = default;

PeripheralState QtPeripheral::state() const {
    if (!_controller) return PeripheralState::Disconnected;
    switch (_controller->state()) {
    case QLowEnergyController::ConnectingState:
        return PeripheralState::Connecting;
    // Discovery runs on an open link, so its states count as connected and services can be asked
    // for again after a first discovery.
    case QLowEnergyController::ConnectedState:
    case QLowEnergyController::DiscoveringState:
    case QLowEnergyController::DiscoveredState:
        return PeripheralState::Connected;
    case QLowEnergyController::ClosingState:
        return PeripheralState::Disconnecting;
    default:
        return PeripheralState::Disconnected;
    }
}

void QtPeripheral::makeController() {
    // Uses the device info as it stands now, so info that a scan sets later takes effect with the
    // next controller.
    _controller.reset(QLowEnergyController::createCentral(_info));
    connect(_controller.get(), &QLowEnergyController::connected, this, &QtPeripheral::connected);
    connect(_controller.get(), &QLowEnergyController::disconnected, this,
            &QtPeripheral::disconnected);
    connect(_controller.get(), &QLowEnergyController::discoveryFinished, this,
            &QtPeripheral::servicesDiscovered);
    connect(_controller.get(), &QLowEnergyController::errorOccurred, this,
            [this](QLowEnergyController::Error) { failed(); });
    connect(_controller.get(), &QLowEnergyController::stateChanged, this,
            &QtPeripheral::stateChanged);
}

void QtPeripheral::connectToDevice() {
    // Qt ignores a connect in any other state; report an existing link as the platform does.
    if (_controller && _controller->state() != QLowEnergyController::UnconnectedState) {
        // While still connecting or closing, the call does nothing; a running attempt reports its
        // own end.
        if (state() == PeripheralState::Connected) {
            // Reported from the event loop, not from inside this call. The weak pointer is checked
            // because shared_from_this throws once the last owner is gone.
            QTimer::singleShot(0, this, [self = weak_from_this(), this] {
                if (!self.expired()) _central.delegate().didConnectPeripheral(shared_from_this());
            });
        }
        return;
    }
    // A new controller for every attempt: BlueZ's late answers about the previous link (its
    // disconnection reply, its "Connected" going false) would otherwise end this one.
    if (_controller) {
        // Cut off first, so nothing the old controller still emits reaches this object. It is
        // deleted later because this call may come from a delegate that is itself running inside
        // one of that controller's signals.
        _controller->disconnect(this);
        _controller.release()->deleteLater();
    }
    makeController();
    // The flag, the clock and the count are set before the connect call, since failed reads all
    // three and an error could be emitted during the call.
    _cancelled = false;
    _sinceConnect.start();
    ++_attempts;
    _controller->connectToDevice();
}

void QtPeripheral::cancel() {
    if (!_controller || _controller->state() == QLowEnergyController::UnconnectedState) return;
    // Set before closing, so that signals sent during the close already see it. With the link up
    // it stays false, and the disconnected signal makes the report.
    _cancelled = !_linked;
    _controller->disconnectFromDevice();
}

void QtPeripheral::connected() {
    // From here on failed stays silent, and the end of the link is told by disconnected.
    _linked = true;
    _central.delegate().didConnectPeripheral(shared_from_this());
}

void QtPeripheral::disconnected() {
    // Flag and services are reset before the delegate is told, so a delegate that reconnects at
    // once starts clean. No error is passed, so a lost link and a cancelled one look the same to
    // it.
    _linked = false;
    _services.clear(); // service objects are not reused across connections
    _central.delegate().didDisconnectPeripheral(shared_from_this(), std::nullopt);
}

// Reports an attempt that never connected. An unknown error 40 ms after the connect call is
// reported as BluetoothBusy; the same error after 1000 ms or more, or any other error at 40 ms,
// carries Qt's own text. The text is read right away because a new attempt may replace the
// controller before the deferred report runs.
void QtPeripheral::failed() {
    const QString reason = _controller ? _controller->errorString() : QString();
    // A broken link ends with the disconnected signal, a cancelled attempt with its close.
    if (_linked || _cancelled) return;
    _services.clear();
    // BlueZ refusing the connect call itself (another attempt under way, one aborted locally)
    // reaches Qt as an unknown error at once: a passing fault of the adapter, worth one more
    // try. An attempt that ran its course and failed is the gateway's, and is not retried.
    const bool busy = _controller && _controller->error() == QLowEnergyController::UnknownError &&
                      _sinceConnect.isValid() && _sinceConnect.elapsed() < BusyMilliseconds;
    // Qt reports the error before its controller is unconnected again, and ignores a connect
    // until then: the report waits for the controller to settle, so a retry can start.
    QTimer::singleShot(0, this,
                       [self = weak_from_this(), this, attempt = _attempts,
                        error = busy ? std::string(BluetoothBusy) : reason.toStdString()] {
                           // A new attempt has begun since: this failure is not its own.
                           if (self.expired() || _linked || attempt != _attempts) return;
                           // If attempt 3 fails and attempt 4 starts before this runs, the
                           // captured 3 no longer equals the count and the report is dropped.
                           _central.delegate().didFailToConnectPeripheral(shared_from_this(),
                                                                          error);
                       });
}

void QtPeripheral::stateChanged() {
    // BlueZ ends a cancelled attempt with an error or silently; the platform's promise is a
    // disconnection report, as for a cancelled link.
    if (!_cancelled || _linked || _controller->state() != QLowEnergyController::UnconnectedState)
        return;
    // Cleared before the delegate is called, so a further state change does not report this
    // cancellation again and a new attempt can start from the callback.
    _cancelled = false;
    _services.clear();
    _central.delegate().didDisconnectPeripheral(shared_from_this(), std::nullopt);
}

void QtPeripheral::discoverServices(const std::vector<std::string>& uuids) {
    // Without a link the request is dropped and the delegate hears nothing.
    if (!_controller || state() != PeripheralState::Connected) return;
    // Qt discovers all services, so the filter is kept until servicesDiscovered applies it.
    _wantedServices = uuids;
    _controller->discoverServices();
}

void QtPeripheral::servicesDiscovered() {
    // Each discovery makes new service objects, whose characteristics must be discovered again.
    _services.clear();
    for (const QBluetoothUuid& uuid : _controller->services()) {
        if (!Wanted(_wantedServices, uuid)) continue;
        std::unique_ptr<QLowEnergyService> service(_controller->createServiceObject(uuid));
        if (service) _services.push_back(std::make_shared<QtService>(std::move(service)));
    }
    // Also called when nothing matched; the delegate then finds services() empty.
    if (_delegate) _delegate->didDiscoverServices(*this, std::nullopt);
}

std::vector<std::shared_ptr<BluetoothService>> QtPeripheral::services() const {
    return {_services.begin(), _services.end()};
}

// Matches by object identity, so a service kept from an earlier connection or discovery gives null
// and is not used.
QtService* QtPeripheral::serviceOf(BluetoothService& service) const {
    for (const auto& candidate : _services) {
        if (candidate.get() == &service) return candidate.get();
    }
    return nullptr;
}

// The UUID list is not used: the delegate is offered all characteristics of the service and picks
// from them.
void QtPeripheral::discoverCharacteristics(const std::vector<std::string>&,
                                           BluetoothService& service) {
    QtService* target = serviceOf(service);
    if (!target) return;
    QLowEnergyService& qt = target->qt();
    // The signals are connected before discoverDetails is called, so no state change is missed.
    // Their sender belongs to the target, so the connections end when the target is destroyed.
    connect(&qt, &QLowEnergyService::stateChanged, this,
            [this, target](QLowEnergyService::ServiceState state) {
                // The states on the way there are passed over. The identity check drops a service
                // that a caller still holds after the link has ended.
                if (state != QLowEnergyService::RemoteServiceDiscovered || !serviceOf(*target))
                    return;
                // Must come before the delegate call, which expects characteristics() to be
                // filled.
                target->detailsDiscovered();
                if (_delegate)
                    _delegate->didDiscoverCharacteristicsForService(*this, *target, std::nullopt);
            });
    connect(&qt, &QLowEnergyService::characteristicChanged, this,
            [this, target](const QLowEnergyCharacteristic& changed, const QByteArray& value) {
                const auto characteristic = target->find(changed);
                if (!characteristic) return;
                // Stored first, because the delegate gets only the characteristic and reads the
                // bytes from value().
                characteristic->setValue(value);
                if (_delegate)
                    _delegate->didUpdateValueForCharacteristic(*this, *characteristic,
                                                               std::nullopt);
            });
    connect(&qt, &QLowEnergyService::descriptorWritten, this,
            [this, target](const QLowEnergyDescriptor& descriptor, const QByteArray&) {
                if (descriptor.type() !=
                    QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration)
                    return;
                // The signal names only the descriptor, so its owner is found by searching.
                // Turning notifications on and turning them off lead to the same report.
                for (const auto& characteristic : target->characteristics()) {
                    auto& qtCharacteristic = static_cast<QtCharacteristic&>(*characteristic);
                    if (qtCharacteristic.qt().descriptors().contains(descriptor) && _delegate) {
                        _delegate->didUpdateNotificationStateForCharacteristic(
                            *this, qtCharacteristic, std::nullopt);
                        return;
                    }
                }
            });
    // Values are not needed, and reading them makes some devices drop the link.
    qt.discoverDetails(QLowEnergyService::SkipValueDiscovery);
}

void QtPeripheral::setNotifyValue(bool enabled, BluetoothCharacteristic& characteristic) {
    // The cast holds for characteristics made by QtService; no other kind may be passed in.
    auto& target = static_cast<QtCharacteristic&>(characteristic);
    for (const auto& service : _services) {
        // The service that holds the characteristic must do the write. If no current service holds
        // it, as after a disconnection, the loop ends and nothing is sent or reported.
        if (!service->find(target.qt())) continue;
        const QLowEnergyDescriptor descriptor = target.qt().descriptor(
            QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
        // Without this descriptor there is nothing to write, so the delegate gets the error during
        // this very call.
        if (!descriptor.isValid()) {
            if (_delegate) {
                _delegate->didUpdateNotificationStateForCharacteristic(
                    *this, target, "The characteristic cannot notify.");
            }
            return;
        }
        // Success is reported later, through the descriptorWritten handler set up in
        // discoverCharacteristics.
        service->qt().writeDescriptor(descriptor,
                                      enabled ? QLowEnergyCharacteristic::CCCDEnableNotification
                                              : QLowEnergyCharacteristic::CCCDDisable);
        return;
    }
}

void QtPeripheral::writeValue(const BluetoothBytes& value, BluetoothCharacteristic& characteristic,
                              WriteType type) {
    auto& target = static_cast<QtCharacteristic&>(characteristic);
    for (const auto& service : _services) {
        if (!service->find(target.qt())) continue;
        // QByteArray copies the bytes, so the caller's buffer need not outlive this call. No
        // handler is connected for finished writes, so neither write type reports back to the
        // delegate.
        service->qt().writeCharacteristic(
            target.qt(),
            QByteArray(reinterpret_cast<const char*>(value.data()), qsizetype(value.size())),
            type == WriteType::WithoutResponse ? QLowEnergyService::WriteWithoutResponse
                                               : QLowEnergyService::WriteWithResponse);
        return;
    }
}
