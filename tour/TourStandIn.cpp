// The tour's questions answered by the BlueZ stand-in's control interface (Linux, where the
// real Bluetooth code talks to BlueZ over D-Bus).
#include "tour/TourWorld.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariantMap>
#include <map>

namespace {

// Each question is one call to the stand-in's control interface; the stand-in is another process,
// so the answer is what the gateway holds, not what the phone believes.
class StandInWorld final : public TourWorld {
public:
    explicit StandInWorld(std::unique_ptr<QDBusInterface> control) : _control(std::move(control)) {}

    // Reads the gateways' addresses once; false when the stand-in does not answer.
    bool load(std::string& error) {
        const QDBusMessage reply = _control->call(QStringLiteral("Gateways"));
        if (reply.type() != QDBusMessage::ReplyMessage) {
            error = reply.errorMessage().toStdString();
            return false;
        }
        const QStringList addresses = reply.arguments().value(0).toStringList();
        const QStringList names = reply.arguments().value(1).toStringList();
        for (qsizetype i = 0; i < addresses.size() && i < names.size(); ++i)
            _addresses[names[i].toStdString()] = addresses[i].toStdString();
        return true;
    }

    std::string address(const std::string& name) override {
        const auto it = _addresses.find(name);
        return it == _addresses.end() ? std::string() : it->second;
    }

    std::optional<TourFirmware> firmware(const std::string& address) override {
        const QDBusReply<QVariantMap> reply =
            _control->call(QStringLiteral("Gateway"), QString::fromStdString(address));
        if (!reply.isValid()) return std::nullopt;
        const QVariantMap& state = reply.value();
        TourFirmware firmware;
        const std::string linked = state.value(QStringLiteral("linked")).toString().toStdString();
        if (!linked.empty()) firmware.linked = linked;
        firmware.locked = state.value(QStringLiteral("locked")).toBool();
        firmware.light = state.value(QStringLiteral("light")).toBool();
        firmware.relay = state.value(QStringLiteral("relay")).toBool();
        for (const QString& name : state.value(QStringLiteral("parking")).toStringList())
            firmware.parking.push_back(name.toStdString());
        const int clock = state.value(QStringLiteral("clock"), -1).toInt();
        if (clock >= 0) firmware.clock = clock;
        return firmware;
    }

    void setOutOfRange(const std::string& address, bool out) override {
        _control->call(QStringLiteral("SetFault"), QString::fromStdString(address),
                       QStringLiteral("outOfRange"), out);
    }

    void setMinuteSeconds(double seconds) override {
        _control->call(QStringLiteral("SetMinuteSeconds"), seconds);
    }

private:
    std::unique_ptr<QDBusInterface> _control;
    std::map<std::string, std::string> _addresses; // by the gateway's name in the world
};

} // namespace

std::unique_ptr<TourWorld> TourWorld::StandIn(std::string& error) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        error = "no system bus";
        return nullptr;
    }
    auto control = std::make_unique<QDBusInterface>(
        QStringLiteral("org.bluez"), QStringLiteral("/org/kerbsentinel/standin"),
        QStringLiteral("org.kerbsentinel.StandIn1"), bus);
    auto world = std::make_unique<StandInWorld>(std::move(control));
    if (!world->load(error)) return nullptr;
    return world;
}
