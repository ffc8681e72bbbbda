#include "adapters/standin/BluezStandIn.h"

#include "link/Gateway.h"
#include "platform/Queue.h"
#include "texts/After.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QRegularExpression>
#include <functional>

namespace {

const QString AdapterInterface = QStringLiteral("org.bluez.Adapter1");
const QString DeviceInterface = QStringLiteral("org.bluez.Device1");
const QString ServiceInterface = QStringLiteral("org.bluez.GattService1");
const QString CharacteristicInterface = QStringLiteral("org.bluez.GattCharacteristic1");
const QString DescriptorInterface = QStringLiteral("org.bluez.GattDescriptor1");
const QString ConfigurationUuid = QStringLiteral("00002902-0000-1000-8000-00805f9b34fb");

// The GATT objects of a connected gateway, below its device path.
const QString UartPath = QStringLiteral("/service0010");
const QString WritePath = UartPath + QStringLiteral("/char0011");
const QString NotifyPath = UartPath + QStringLiteral("/char0013");
const QString ConfigurationPath = NotifyPath + QStringLiteral("/desc0015");

// The daemon gives UUIDs in lower case.
QString Uuid(const char* uuid) {
    return QString::fromLatin1(uuid).toLower();
}

} // namespace

BluezStandIn::BluezStandIn(SimWorld& world, QDBusConnection bus)
    : _world(world), _tree(std::move(bus)) {
    _tree.onCall = [this](const QDBusMessage& message) { return call(message); };
    _tree.onSet = [this](const QString& path, const QString& interface, const QString& name,
                         const QVariant& value) {
        return setProperty(path, interface, name, value);
    };
    for (const auto& gateway : _world.gateways()) {
        gateway->firmware().setNotify([this, gateway = gateway.get()](const std::string& answer) {
            notify(*gateway, answer);
        });
    }
    // A phone without Bluetooth has no adapter at all; the other states need the radio's power.
    if (_world.centralState() == CentralState::Unsupported) return;
    _adapter = true;
    _powered = _world.centralState() != CentralState::PoweredOff;
    _tree.add(AdapterPath, {{AdapterInterface,
                             {{"Address", "00:1A:7D:DA:71:13"},
                              {"AddressType", "public"},
                              {"Name", "kerbsentinel-standin"},
                              {"Alias", "kerbsentinel-standin"},
                              {"Class", 0u},
                              {"Powered", _powered},
                              {"Discoverable", false},
                              {"Pairable", false},
                              {"Discovering", false},
                              {"UUIDs", QStringList()},
                              {"Modalias", "usb:v1D6Bp0246d0542"}}}});
}

QString BluezStandIn::AddressOf(const std::string& identifier) {
    // The first twelve hex digits of the identifier, or a hash of it, as a random static address
    // (its two top bits set).
    QString hex = QString::fromStdString(identifier).remove(QRegularExpression("[^0-9A-Fa-f]"));
    if (hex.size() < 12) {
        std::uint64_t hash = 1469598103934665603ull;
        for (const char c : identifier)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hex = QString::number(hash, 16).rightJustified(16, '0');
    }
    QStringList bytes;
    for (int i = 0; i < 6; ++i) {
        int value = hex.mid(2 * i, 2).toInt(nullptr, 16);
        if (i == 0) value |= 0xC0;
        bytes << QString::asprintf("%02X", value);
    }
    return bytes.join(':');
}

// ---- Calls ----

bool BluezStandIn::call(const QDBusMessage& message) {
    const QString path = message.path();
    if (path == ControlPath && message.interface() == ControlInterface) return controlCall(message);
    if (!_adapter || !_tree.has(path)) return false;
    if (path == AdapterPath && message.interface() == AdapterInterface) return adapterCall(message);
    for (auto& [devicePath, device] : _devices) {
        if (path == devicePath && message.interface() == DeviceInterface)
            return deviceCall(device, message);
        if (path.startsWith(devicePath + '/') && message.interface() == CharacteristicInterface)
            return characteristicCall(device, path.mid(devicePath.size()), message);
    }
    return false;
}

bool BluezStandIn::adapterCall(const QDBusMessage& message) {
    const QString member = message.member();
    if (member == "SetDiscoveryFilter") {
        const QVariantMap filter = qdbus_cast<QVariantMap>(message.arguments().value(0));
        _filter = filter.value("UUIDs").toStringList();
        reply(message);
    } else if (member == "StartDiscovery") {
        if (!_powered) {
            fail(message, "org.bluez.Error.NotReady", "Resource Not Ready");
            return true;
        }
        startDiscovery();
        reply(message);
    } else if (member == "StopDiscovery") {
        if (!_discovering) {
            fail(message, "org.bluez.Error.Failed", "No discovery started");
            return true;
        }
        stopDiscovery();
        reply(message);
    } else {
        return false;
    }
    return true;
}

bool BluezStandIn::deviceCall(Device& device, const QDBusMessage& message) {
    if (message.member() == "Connect") {
        connect(device, message);
        return true;
    }
    if (message.member() == "Disconnect") {
        // A pending connection is abandoned at once; a link takes a moment to come down.
        if (device.link != Device::Link::Connected) {
            reply(message);
            unlink(device);
            return true;
        }
        const std::uint64_t generation = device.generation;
        KitAfter(
            [this, alive = std::weak_ptr(_alive), path = device.path, generation, message] {
                if (alive.expired()) return;
                // The daemon answers first and announces the changed properties after.
                reply(message);
                Device& device = _devices.at(path);
                if (device.generation == generation) unlink(device);
            },
            _world.latency());
        return true;
    }
    return false;
}

bool BluezStandIn::characteristicCall(Device& device, const QString& which,
                                      const QDBusMessage& message) {
    if (device.link != Device::Link::Connected) {
        fail(message, "org.bluez.Error.Failed", "Not connected");
        return true;
    }
    if (which == WritePath && message.member() == "WriteValue") {
        write(device, message);
        return true;
    }
    if (which == NotifyPath &&
        (message.member() == "StartNotify" || message.member() == "StopNotify")) {
        const bool on = message.member() == "StartNotify";
        // The daemon answers once the gateway has taken the configuration descriptor's write.
        onLink(device, [this, on, message](Device& device) {
            device.notifying = on;
            _tree.set(device.path + NotifyPath, CharacteristicInterface, {{"Notifying", on}});
            reply(message);
        });
        return true;
    }
    return false;
}

bool BluezStandIn::setProperty(const QString& path, const QString& interface, const QString& name,
                               const QVariant& value) {
    if (path != AdapterPath || interface != AdapterInterface || name != "Powered") return false;
    setPowered(value.toBool());
    return true;
}

// ---- The adapter ----

void BluezStandIn::setPowered(bool powered) {
    if (!_adapter || powered == _powered) return;
    _powered = powered;
    if (!powered) {
        if (_discovering) stopDiscovery();
        for (auto& [path, device] : _devices)
            unlink(device);
    }
    _tree.set(AdapterPath, AdapterInterface, {{"Powered", powered}});
}

void BluezStandIn::startDiscovery() {
    _discovering = true;
    const std::uint64_t discovery = ++_discovery;
    _tree.set(AdapterPath, AdapterInterface, {{"Discovering", true}});
    double delay = 0.2;
    for (const auto& gateway : _world.gateways()) {
        hear(gateway, discovery, _world.latency() + delay);
        delay += 0.4;
    }
}

void BluezStandIn::hear(const std::shared_ptr<SimPeripheral>& gateway, std::uint64_t discovery,
                        double after) {
    // A gateway advertises about once a second; every time it is heard its signal is new.
    KitAfter(
        [this, alive = std::weak_ptr(_alive), discovery, weak = std::weak_ptr(gateway)] {
            const auto peripheral = weak.lock();
            if (alive.expired() || !peripheral || !_discovering || _discovery != discovery) return;
            advertise(*peripheral);
            hear(peripheral, discovery, AdvertisingSeconds);
        },
        after);
}

void BluezStandIn::stopDiscovery() {
    _discovering = false;
    _tree.set(AdapterPath, AdapterInterface, {{"Discovering", false}});
    // A signal strength holds only while the device is being heard.
    for (const auto& [path, device] : _devices)
        _tree.invalidate(path, DeviceInterface, "RSSI");
}

void BluezStandIn::advertise(SimPeripheral& gateway) {
    // A gateway without power is silent, one out of range is not heard.
    if (!gateway.firmware().powered() || gateway.faults().outOfRange) return;
    const QString service = Uuid(GatewayServiceUuid);
    const bool wanted =
        _filter.isEmpty() || std::any_of(_filter.begin(), _filter.end(), [&](const QString& uuid) {
            return uuid.compare(service, Qt::CaseInsensitive) == 0;
        });
    if (!wanted) return;
    const qint16 rssi = static_cast<qint16>(_world.drift(gateway.baseRssi()));
    const QString address = AddressOf(gateway.identifier());
    const QString path = QString(AdapterPath) + "/dev_" + QString(address).replace(':', '_');
    if (_tree.has(path)) {
        _tree.set(path, DeviceInterface, {{"RSSI", QVariant::fromValue(rssi)}});
        return;
    }
    Device& device = _devices[path];
    device.gateway = &gateway;
    device.path = path;
    device.address = address;
    _tree.add(path, {{DeviceInterface,
                      {{"Address", address},
                       {"AddressType", "random"},
                       {"Name", "Kerbsentinel"},
                       {"Alias", "Kerbsentinel"},
                       {"Adapter", QVariant::fromValue(QDBusObjectPath(AdapterPath))},
                       {"Paired", false},
                       {"Trusted", false},
                       {"Blocked", false},
                       {"LegacyPairing", false},
                       {"Connected", false},
                       {"ServicesResolved", false},
                       {"UUIDs", QStringList{service}},
                       {"RSSI", QVariant::fromValue(rssi)}}}});
}

// ---- A device's link ----

void BluezStandIn::connect(Device& device, const QDBusMessage& message) {
    if (!_powered) {
        fail(message, "org.bluez.Error.NotReady", "Resource Not Ready");
        return;
    }
    if (device.link == Device::Link::Connected) {
        reply(message);
        return;
    }
    if (device.link == Device::Link::Connecting) {
        fail(message, "org.bluez.Error.InProgress", "In Progress");
        return;
    }
    SimFaults& faults = device.gateway->faults();
    if (faults.busyConnects > 0) {
        // The daemon refuses the call itself at once, as while another attempt is under way.
        --faults.busyConnects;
        fail(message, "org.bluez.Error.InProgress", "In Progress");
        return;
    }
    device.link = Device::Link::Connecting;
    ++device.generation;
    device.pendingConnect = message;
    if (faults.refuseConnect) {
        onLink(device, [this](Device& device) {
            const auto call = std::exchange(device.pendingConnect, std::nullopt);
            device.link = Device::Link::None;
            if (call) fail(*call, "org.bluez.Error.Failed", "le-connection-abort-by-remote");
        });
        return;
    }
    // Out of reach or without power, the daemon keeps trying until the attempt is abandoned.
    if (faults.unreachable || faults.outOfRange || !device.gateway->firmware().powered()) return;
    reach(device);
}

void BluezStandIn::reach(Device& device) {
    onLink(device, [this](Device& device) {
        device.link = Device::Link::Connected;
        _tree.set(device.path, DeviceInterface, {{"Connected", true}});
        if (const auto call = std::exchange(device.pendingConnect, std::nullopt)) reply(*call);
        onLink(device, [this](Device& device) { resolve(device); });
    });
}

void BluezStandIn::setOutOfRange(SimPeripheral& gateway, bool out) {
    gateway.faults().outOfRange = out;
    Device* device = deviceWithAddress(AddressOf(gateway.identifier()));
    if (!device) return;
    // A link drops as a remote one does; an attempt under way keeps waiting, as the daemon's does.
    if (out && device->link == Device::Link::Connected) unlink(*device);
    if (!out && device->link == Device::Link::Connecting && device->pendingConnect &&
        !gateway.faults().unreachable && !gateway.faults().refuseConnect &&
        gateway.firmware().powered())
        reach(*device);
}

void BluezStandIn::resolve(Device& device) {
    if (_unresolved.contains(device.address)) return;
    const SimFaults& faults = device.gateway->faults();
    if (!faults.lackUart) {
        const QVariant uart = QVariant::fromValue(QDBusObjectPath(device.path + UartPath));
        _tree.add(device.path + UartPath,
                  {{ServiceInterface,
                    {{"UUID", Uuid(GatewayUartUuid)},
                     {"Primary", true},
                     {"Device", QVariant::fromValue(QDBusObjectPath(device.path))},
                     {"Includes", QVariant::fromValue(QList<QDBusObjectPath>())}}}});
        if (!faults.lackWrite) {
            const QStringList flags = faults.withResponseOnly
                                          ? QStringList{"write"}
                                          : QStringList{"write-without-response", "write"};
            _tree.add(device.path + WritePath, {{CharacteristicInterface,
                                                 {{"UUID", Uuid(GatewayWriteUuid)},
                                                  {"Service", uart},
                                                  {"Value", QByteArray()},
                                                  {"Flags", flags}}}});
        }
        if (!faults.lackNotify) {
            _tree.add(device.path + NotifyPath, {{CharacteristicInterface,
                                                  {{"UUID", Uuid(GatewayNotifyUuid)},
                                                   {"Service", uart},
                                                   {"Value", QByteArray()},
                                                   {"Notifying", false},
                                                   {"Flags", QStringList{"notify"}}}}});
            _tree.add(device.path + ConfigurationPath,
                      {{DescriptorInterface,
                        {{"UUID", ConfigurationUuid},
                         {"Characteristic",
                          QVariant::fromValue(QDBusObjectPath(device.path + NotifyPath))},
                         {"Value", QByteArray()}}}});
        }
    }
    _tree.set(device.path, DeviceInterface, {{"ServicesResolved", true}});
}

void BluezStandIn::unlink(Device& device) {
    ++device.generation;
    const auto was = std::exchange(device.link, Device::Link::None);
    device.notifying = false;
    _tree.removeBelow(device.path);
    if (const auto call = std::exchange(device.pendingConnect, std::nullopt))
        fail(*call, "org.bluez.Error.Failed", "le-connection-abort-by-local");
    if (was != Device::Link::None && _tree.get(device.path, DeviceInterface, "Connected").toBool())
        _tree.set(device.path, DeviceInterface,
                  {{"ServicesResolved", false}, {"Connected", false}});
}

void BluezStandIn::onLink(Device& device, std::function<void(Device&)> block, double extra) {
    KitAfter(
        [this, alive = std::weak_ptr(_alive), path = device.path, generation = device.generation,
         block = std::move(block)] {
            if (alive.expired()) return;
            Device& device = _devices.at(path);
            if (device.generation == generation) block(device);
        },
        _world.latency() + extra);
}

// ---- Talking to the gateway ----

void BluezStandIn::write(Device& device, const QDBusMessage& message) {
    const QByteArray value = message.arguments().value(0).toByteArray();
    const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(1));
    const QString type = options.value("type", "request").toString();
    const QStringList flags =
        _tree.get(device.path + WritePath, CharacteristicInterface, "Flags").toStringList();
    if (!flags.contains(type == "command" ? "write-without-response" : "write")) {
        fail(message, "org.bluez.Error.NotPermitted", "Write not permitted");
        return;
    }
    device.writes.push_back({Queue::Main().now(), value, type});
    onLink(device,
           [value](Device& device) { device.gateway->firmware().receive(value.toStdString()); });
    // A request is answered once the gateway has it; a command as soon as it is sent.
    if (type == "command") {
        reply(message);
    } else {
        KitAfter(
            [this, alive = std::weak_ptr(_alive), message] {
                if (!alive.expired()) reply(message);
            },
            _world.latency());
    }
}

void BluezStandIn::notify(SimPeripheral& gateway, const std::string& answer) {
    if (gateway.faults().silent) return;
    for (auto& [path, device] : _devices) {
        if (device.gateway != &gateway || device.link != Device::Link::Connected) continue;
        onLink(
            device,
            [this, value = QByteArray::fromStdString(answer)](Device& device) {
                if (!device.notifying) return;
                _tree.set(device.path + NotifyPath, CharacteristicInterface, {{"Value", value}});
            },
            gateway.faults().answerDelay);
    }
}

BluezStandIn::Device* BluezStandIn::deviceWithAddress(const QString& address) {
    for (auto& [path, device] : _devices) {
        if (device.address == address) return &device;
    }
    return nullptr;
}

void BluezStandIn::reply(const QDBusMessage& message, const QList<QVariant>& arguments) {
    QDBusMessage answer = message.createReply();
    answer.setArguments(arguments);
    _tree.bus().send(answer);
}

void BluezStandIn::fail(const QDBusMessage& message, const QString& name, const QString& text) {
    _tree.bus().send(message.createErrorReply(name, text));
}
