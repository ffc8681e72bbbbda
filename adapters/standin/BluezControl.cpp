// The stand-in's own interface, for tests (gateways named by their device address):
//   Gateways() -> (as addresses, as names)        every gateway of the world
//   SetAdapterPowered(b)                           the radio off or on
//   SetMinuteSeconds(d)                            how long the gateways' firmware minute lasts
//   SetFault(s address, s fault, b on)             refuse, unreachable, unresolved (connects but
//                                                  never resolves its services), silent, lackUart,
//                                                  lackWrite, lackNotify, withResponseOnly,
//                                                  outOfRange (the link drops and it is not heard
//                                                  until it comes back; an attempt waits for it),
//                                                  busy (the next connect call is refused at once,
//                                                  as while another attempt is under way)
//   Gateway(s address) -> a{sv}                    what its firmware holds now: linked (s, empty
//                                                  for none), locked, light, relay (b), parking
//                                                  (as), powered (b), clock (i, the minute of
//                                                  the week, -1 when it does not know the time)
//   DropLink(s address), LosePower(s address)      the link ends; the gateway also forgets
//   Writes(s address) -> (ad at, as payloads, as types)   every write it took, in order
#include "adapters/standin/BluezStandIn.h"

#include <QDBusMessage>

namespace {

// A fault by the name the control interface uses; none for a fault of the stand-in's own.
bool* FaultNamed(SimFaults& faults, const QString& name) {
    if (name == "refuse") return &faults.refuseConnect;
    if (name == "unreachable") return &faults.unreachable;
    if (name == "silent") return &faults.silent;
    if (name == "lackUart") return &faults.lackUart;
    if (name == "lackWrite") return &faults.lackWrite;
    if (name == "lackNotify") return &faults.lackNotify;
    if (name == "withResponseOnly") return &faults.withResponseOnly;
    return nullptr;
}

} // namespace

bool BluezStandIn::controlCall(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    const QString member = message.member();
    if (member == "Gateways") {
        QStringList addresses, names;
        for (const auto& gateway : _world.gateways()) {
            addresses << AddressOf(gateway->identifier());
            names << QString::fromStdString(gateway->name());
        }
        reply(message, {addresses, names});
        return true;
    }
    if (member == "SetAdapterPowered") {
        setPowered(arguments.value(0).toBool());
        reply(message);
        return true;
    }
    if (member == "SetMinuteSeconds") {
        const double seconds = arguments.value(0).toDouble();
        if (!(seconds >= 0.1)) {
            fail(message, "org.freedesktop.DBus.Error.InvalidArgs", "A minute of 0.1 s at least");
            return true;
        }
        _world.setMinuteSeconds(seconds);
        reply(message);
        return true;
    }
    // The rest name a gateway by its address.
    SimPeripheral* gateway = nullptr;
    for (const auto& candidate : _world.gateways()) {
        if (AddressOf(candidate->identifier()) == arguments.value(0).toString())
            gateway = candidate.get();
    }
    if (!gateway) {
        fail(message, "org.freedesktop.DBus.Error.InvalidArgs", "No gateway with that address");
        return true;
    }
    Device* device = deviceWithAddress(arguments.value(0).toString());
    if (member == "SetFault") {
        const QString name = arguments.value(1).toString();
        const bool on = arguments.value(2).toBool();
        if (bool* fault = FaultNamed(gateway->faults(), name)) {
            *fault = on;
        } else if (name == "busy") {
            gateway->faults().busyConnects = on ? 1 : 0;
        } else if (name == "outOfRange") {
            setOutOfRange(*gateway, on);
        } else if (name == "unresolved") {
            if (on) {
                _unresolved.insert(arguments.value(0).toString());
            } else {
                _unresolved.erase(arguments.value(0).toString());
            }
        } else {
            fail(message, "org.freedesktop.DBus.Error.InvalidArgs", "No fault " + name);
            return true;
        }
    } else if (member == "DropLink" || member == "LosePower") {
        if (device) unlink(*device);
        if (member == "LosePower") gateway->firmware().losePower();
    } else if (member == "Gateway") {
        const SimFirmware& firmware = gateway->firmware();
        QStringList parking;
        for (const SimVehicle& vehicle : firmware.registered()) {
            if (firmware.parking(vehicle.name)) parking << QString::fromStdString(vehicle.name);
        }
        reply(message,
              {QVariantMap{{"linked", QString::fromStdString(firmware.linked().value_or(""))},
                           {"locked", firmware.locked()},
                           {"light", firmware.light()},
                           {"relay", firmware.relay()},
                           {"parking", parking},
                           {"powered", firmware.powered()},
                           {"clock", firmware.clock().value_or(-1)}}});
        return true;
    } else if (member == "Writes") {
        QList<double> times;
        QStringList payloads, types;
        for (const Device::Write& write : device ? device->writes : std::vector<Device::Write>{}) {
            times << write.at;
            payloads << QString::fromUtf8(write.payload);
            types << write.type;
        }
        reply(message, {QVariant::fromValue(times), payloads, types});
        return true;
    } else {
        return false;
    }
    reply(message);
    return true;
}
