/*
 * Drives a connection through a chain of platform callbacks, each starting the call that leads to
 * the next: connect, find the UART service, find its two characteristics, turn on notifications,
 * pause, then send the key. Answers then flow to Gateway::answer. Adapter changes and sightings
 * feed the same Gateway statics, where Peripheral says which link counts and Attempt tells delayed
 * work whether its connection attempt is still the running one.
 */
#include "link/GatewayLink.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "link/Gateway.h"
#include "texts/After.h"
#include "texts/Text.h"

#include <utility>

namespace {

constexpr double LoginPauseSeconds = 0.6;

} // namespace

// Compares the object, not the address, so a late callback from an earlier peripheral object does
// not count. With no Peripheral held, nothing matches.
bool GatewayLink::isCurrent(const BluetoothPeripheral& peripheral) {
    return Gateway::Peripheral.get() == &peripheral;
}

// Only asks for the disconnect. Peripheral stays set here, and didDisconnectPeripheral then passes
// the close on to Gateway::closed.
void GatewayLink::refuse() {
    Gateway::setStatus(KitText("This is not a Kerbsentinel gateway."));
    if (Gateway::Central && Gateway::Peripheral)
        Gateway::Central->cancelPeripheralConnection(Gateway::Peripheral);
}

void GatewayLink::didUpdateState(BluetoothCentral& central) {
    std::string text;
    switch (central.state()) {
    case CentralState::PoweredOn:
        // Emptied before it runs, so the action runs once and may itself store a new one without
        // losing it.
        if (auto action = std::exchange(Gateway::WhenOn, nullptr)) action();
        Gateway::bluetoothOn();
        return;
    case CentralState::Unknown:
        return;
    // WhenOn is kept here, unlike in the states below, so a waiting action still runs at the next
    // PoweredOn.
    case CentralState::Resetting:
        Gateway::Seen.clear();
        Gateway::holdSearch();
        if (Gateway::Peripheral) Gateway::closed(Gateway::Peripheral, Gateway::Attempt);
        return;
    case CentralState::Unauthorized:
        text = KitText("Bluetooth is not allowed for this app. Allow it in Settings, under "
                       "Kerbsentinel.");
        break;
    case CentralState::Unsupported:
        text = KitText("This phone has no Bluetooth.");
        break;
    case CentralState::PoweredOff:
        text = KitText("Bluetooth is off. Turn it on and try again.");
        break;
    }
    // The waiting action is dropped, so turning Bluetooth on later does not start it. A search
    // with a Sought address is only held, and bluetoothOn resumes it.
    Gateway::WhenOn = nullptr;
    Gateway::Finding = false;
    Gateway::holdSearch();
    if (Gateway::Peripheral) {
        Gateway::closed(Gateway::Peripheral, Gateway::Attempt);
    } else if (Gateway::Connecting) {
        // An attempt without a peripheral yet has nothing to hand to closed, so it is ended here.
        // The new number makes delayed work holding the old one return.
        ++Gateway::Attempt;
        Gateway::Connecting = false;
        Gateway::Address.reset();
    }
    // Said last, so that it replaces the "Disconnected" of the close.
    Gateway::say(text);
}

void GatewayLink::didDiscoverPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                        int rssi) {
    if (!(Gateway::Finding || Gateway::Seeking) || !peripheral) return;
    const std::string address = peripheral->identifier();
    if (address.empty()) return;
    Gateway::Seen[address] = peripheral;
    // A gateway shared with this phone counts as found once its address is seen.
    const bool placed = Fleet::seen(address);
    // Tested before Finding, because sighted clears Sought and may go on to connect. This sighting
    // is not reported as found, even while the user is searching too.
    if (Gateway::Sought && FleetSameIgnoringCase(*Gateway::Sought, address)) {
        Gateway::sighted();
        if (placed) Gateway::changed();
        return;
    }
    if (!Gateway::Finding) {
        if (placed) Gateway::changed();
        return;
    }
    Gateway::reportFound(address, rssi);
    Gateway::changedWithinFrame();
}

void GatewayLink::didConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) {
    if (!peripheral) return;
    // A connection completed for a peripheral that is no longer the chosen one is cancelled, or it
    // would stay open unused.
    if (peripheral != Gateway::Peripheral) {
        if (Gateway::Central) Gateway::Central->cancelPeripheralConnection(peripheral);
        return;
    }
    peripheral->setDelegate(this);
    peripheral->discoverServices({GatewayUartUuid});
}

void GatewayLink::didFailToConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                             const BluetoothError& error) {
    if (!peripheral || peripheral != Gateway::Peripheral) return;
    // A passing fault of the adapter: once, at once, within the same attempt and its time-out.
    if (error && *error == BluetoothBusy && !std::exchange(Gateway::Retried, true) &&
        Gateway::Central) {
        // Retried is set only after the error proved to be busy, so other faults do not use up the
        // single retry. A second busy error falls through to the failure below.
        Gateway::Central->connectPeripheral(peripheral);
        return;
    }
    Gateway::setStatus(KitText("Could not connect to the gateway."));
    Gateway::closed(peripheral, Gateway::Attempt);
}

void GatewayLink::didDisconnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                          const BluetoothError&) {
    Gateway::closed(peripheral, Gateway::Attempt);
}

void GatewayLink::didDiscoverServices(BluetoothPeripheral& peripheral, const BluetoothError&) {
    if (!isCurrent(peripheral)) return;
    for (const auto& service : peripheral.services()) {
        if (service && FleetSameIgnoringCase(service->uuid(), GatewayUartUuid)) {
            peripheral.discoverCharacteristics({GatewayWriteUuid, GatewayNotifyUuid}, *service);
            return;
        }
    }
    refuse();
}

void GatewayLink::didDiscoverCharacteristicsForService(BluetoothPeripheral& peripheral,
                                                       BluetoothService& service,
                                                       const BluetoothError&) {
    if (!isCurrent(peripheral)) return;
    std::shared_ptr<BluetoothCharacteristic> write;
    std::shared_ptr<BluetoothCharacteristic> notify;
    for (const auto& characteristic : service.characteristics()) {
        if (!characteristic) continue;
        if (FleetSameIgnoringCase(characteristic->uuid(), GatewayWriteUuid)) write = characteristic;
        if (FleetSameIgnoringCase(characteristic->uuid(), GatewayNotifyUuid))
            notify = characteristic;
    }
    // Assigned even when empty, so no pipe from an earlier link remains.
    Gateway::CommandPipe = write;
    if (write && notify) {
        peripheral.setNotifyValue(true, *notify);
    } else {
        refuse();
    }
}

void GatewayLink::didUpdateNotificationStateForCharacteristic(BluetoothPeripheral& peripheral,
                                                              BluetoothCharacteristic&,
                                                              const BluetoothError&) {
    if (!isCurrent(peripheral)) return;
    // The weak pointer keeps the pause from holding the peripheral alive. The key is read when the
    // pause ends, so one changed meanwhile is the one sent.
    KitAfter(
        [attempt = Gateway::Attempt, weak = std::weak_ptr(Gateway::Peripheral)] {
            const auto current = weak.lock();
            if (Gateway::Attempt != attempt || !current || Gateway::Peripheral != current) return;
            Gateway::send("set_key " + Gateway::key());
        },
        LoginPauseSeconds);
}

void GatewayLink::didUpdateValueForCharacteristic(BluetoothPeripheral& peripheral,
                                                  BluetoothCharacteristic& characteristic,
                                                  const BluetoothError&) {
    if (!isCurrent(peripheral)) return;
    if (const auto value = characteristic.value()) Gateway::answer(*value);
}
