/*
 * Plays the Bluetooth side of a gateway on top of its SimFirmware. Discovery, subscription and
 * writes queue their effect through the world's later() and test the link twice, when asked and
 * when the effect is due, so a disconnection in between swallows it. Order matters: services come
 * before their characteristics, characteristics before a subscription, and answers are dropped
 * until a subscription stands. SimFaults leave out parts or answers along the way.
 */
#include "sim/Peripheral.h"

#include "fleet/Reads.h"
#include "link/Gateway.h"
#include "platform/Queue.h"
#include "sim/World.h"

#include <algorithm>
#include <cctype>

namespace {

// An empty filter wants every UUID; otherwise one match is enough.
bool Wanted(const std::vector<std::string>& uuids, const std::string& uuid) {
    return uuids.empty() || std::any_of(uuids.begin(), uuids.end(), [&](const std::string& w) {
               return FleetSameIgnoringCase(w, uuid);
           });
}

// Some stacks give UUIDs in lower case; the link must compare them ignoring case.
std::string Lower(std::string uuid) {
    // std::tolower is undefined for most negative values, which a plain char may hold, hence the
    // cast to unsigned char first.
    for (char& c : uuid)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return uuid;
}

// Tests the one bit that belongs to the write type, so a characteristic offering only
// PropertyWrite refuses a write without response.
bool Takes(unsigned properties, WriteType type) {
    return properties &
           (type == WriteType::WithResponse ? PropertyWrite : PropertyWriteWithoutResponse);
}

} // namespace

SimPeripheral::SimPeripheral(SimWorld& world, std::string identifier, std::string name, int rssi,
                             std::unique_ptr<SimFirmware> firmware)
    : _world(world), _identifier(std::move(identifier)), _name(std::move(name)), _rssi(rssi),
      _firmware(std::move(firmware)) {
    // The firmware is owned here, so the bare this serves as long as the callback does. deliver()
    // uses weak_from_this(), so answers arrive only if a shared_ptr holds the peripheral.
    _firmware->setNotify([this](const std::string& answer) { deliver(answer); });
}

void SimPeripheral::dropServices() {
    _services.clear();
    // Answers still on their way find no subscription and are dropped; a new connection has to
    // subscribe again.
    _notifying.reset();
}

void SimPeripheral::discoverServices(const std::vector<std::string>& uuids) {
    if (!linked()) return;
    _world.later([weak = weak_from_this(), uuids] {
        const auto self = weak.lock();
        if (!self || !self->linked()) return;
        // A real stack makes new service objects on every connection.
        self->_services.clear();
        // The faults are read when the result is due, not when discovery is asked for, so a test
        // can still change them in between.
        if (!self->_faults.lackUart && Wanted(uuids, GatewayUartUuid)) {
            auto uart = std::make_shared<SimService>(Lower(GatewayUartUuid));
            if (!self->_faults.lackWrite) {
                uart->_offered.push_back(std::make_shared<SimCharacteristic>(
                    Lower(GatewayWriteUuid), self->_faults.withResponseOnly
                                                 ? PropertyWrite
                                                 : PropertyWrite | PropertyWriteWithoutResponse));
            }
            if (!self->_faults.lackNotify) {
                uart->_offered.push_back(
                    std::make_shared<SimCharacteristic>(Lower(GatewayNotifyUuid), PropertyNotify));
            }
            self->_services.push_back(uart);
        }
        // Reported even when nothing was found, so the delegate meets an empty list instead of
        // waiting for a callback.
        if (self->_delegate) self->_delegate->didDiscoverServices(*self, std::nullopt);
    });
}

void SimPeripheral::discoverCharacteristics(const std::vector<std::string>& uuids,
                                            BluetoothService& service) {
    if (!linked()) return;
    // target is only compared, not dereferenced: the service may have been replaced by the time
    // this runs, and then nothing matches and no callback comes.
    _world.later([weak = weak_from_this(), uuids, target = &service] {
        const auto self = weak.lock();
        if (!self || !self->linked()) return;
        for (const auto& candidate : self->_services) {
            if (candidate.get() != target) continue;
            auto& uart = static_cast<SimService&>(*candidate);
            // Starting empty keeps a repeated discovery from listing a characteristic twice.
            uart._discovered.clear();
            for (const auto& characteristic : uart._offered) {
                if (Wanted(uuids, characteristic->uuid()))
                    uart._discovered.push_back(characteristic);
            }
            if (self->_delegate)
                self->_delegate->didDiscoverCharacteristicsForService(*self, uart, std::nullopt);
            return;
        }
    });
}

void SimPeripheral::setNotifyValue(bool enabled, BluetoothCharacteristic& characteristic) {
    if (!linked()) return;
    _world.later([weak = weak_from_this(), enabled, target = &characteristic] {
        const auto self = weak.lock();
        if (!self || !self->linked()) return;
        for (const auto& service : self->_services) {
            // characteristics() gives only what was discovered, so one that is merely offered
            // cannot be subscribed to.
            for (const auto& candidate : service->characteristics()) {
                if (candidate.get() != target) continue;
                // The downcast holds because discoverServices() fills its services with
                // SimCharacteristic objects. A single pointer means one subscription at a time.
                self->_notifying =
                    enabled ? std::static_pointer_cast<SimCharacteristic>(candidate) : nullptr;
                if (self->_delegate) {
                    self->_delegate->didUpdateNotificationStateForCharacteristic(*self, *candidate,
                                                                                 std::nullopt);
                }
                return;
            }
        }
    });
}

void SimPeripheral::writeValue(const BluetoothBytes& value, BluetoothCharacteristic& characteristic,
                               WriteType type) {
    const std::string payload(value.begin(), value.end());
    // Called before the checks, so the observer sees refused writes too, while _writes holds only
    // the accepted ones.
    if (_world.onWrite) _world.onWrite(*this, payload);
    if (!linked() || !FleetSameIgnoringCase(characteristic.uuid(), GatewayWriteUuid) ||
        !Takes(characteristic.properties(), type))
        return;
    _writes.push_back({Queue::Main().now(), payload, type});
    _world.later([weak = weak_from_this(), payload] {
        const auto self = weak.lock();
        if (self && self->linked()) self->_firmware->receive(payload);
    });
}

void SimPeripheral::deliver(const std::string& answer) {
    // Silence and the extra delay are settled when the firmware speaks, the link and the
    // subscription when the answer arrives.
    if (_faults.silent) return;
    _world.later(
        [weak = weak_from_this(), answer] {
            const auto self = weak.lock();
            if (!self || !self->linked() || !self->_notifying) return;
            // Stored before the delegate is told, because the callback passes the characteristic
            // and no separate bytes.
            self->_notifying->setValue(BluetoothBytes(answer.begin(), answer.end()));
            if (self->_delegate) {
                self->_delegate->didUpdateValueForCharacteristic(*self, *self->_notifying,
                                                                 std::nullopt);
            }
        },
        _faults.answerDelay);
}
