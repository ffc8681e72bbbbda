#pragma once
// A stand-in for the Linux Bluetooth daemon on a private system bus, with the simulated world
// behind it: one adapter, and every gateway as an LE device that advertises the gateway service
// and, once connected, offers the UART service with its write and notify characteristics and
// the notify characteristic's configuration descriptor. Writes go to the gateway's firmware and
// its answers come back as changes of the notify characteristic's value, as the daemon's own
// GATT client reports notifications. The world's latency and each gateway's faults apply.
//
// Tests steer it through a small interface of its own (ControlInterface at ControlPath): the
// adapter's power, a gateway's faults (going out of range among them), a dropped link, a gateway
// losing power, the writes a gateway received and what its firmware holds. Runs on the Qt event
// loop; the world's timers run on the main queue there.

#include "sim/World.h"
#include "adapters/standin/BluezTree.h"

#include <QDBusMessage>
#include <map>
#include <memory>
#include <optional>
#include <set>

class BluezStandIn {
public:
    static constexpr const char* AdapterPath = "/org/bluez/hci0";
    static constexpr const char* ControlPath = "/org/kerbsentinel/standin";
    static constexpr const char* ControlInterface = "org.kerbsentinel.StandIn1";
    // The daemon's version, as it answers `--version`.
    static constexpr const char* Version = "5.66";
    // Seconds between two advertisements of a gateway.
    static constexpr double AdvertisingSeconds = 1;

    // Exports the adapter (none when the world has Bluetooth "unsupported") on the bus.
    BluezStandIn(SimWorld& world, QDBusConnection bus);
    BluezTree& tree() { return _tree; }

    // The random static device address a gateway has on this stand-in's radio.
    static QString AddressOf(const std::string& identifier);

private:
    // One gateway as the daemon knows it, from the first time a discovery saw it.
    struct Device {
        SimPeripheral* gateway = nullptr;
        QString path;
        QString address;
        enum class Link { None, Connecting, Connected } link = Link::None;
        bool notifying = false;
        std::optional<QDBusMessage> pendingConnect;
        std::uint64_t generation = 0; // moves on with every link; older steps are void
        struct Write {
            double at;
            QByteArray payload;
            QString type;
        };
        std::vector<Write> writes;
    };

    bool call(const QDBusMessage& message);
    bool adapterCall(const QDBusMessage& message);
    bool deviceCall(Device& device, const QDBusMessage& message);
    bool characteristicCall(Device& device, const QString& which, const QDBusMessage& message);
    bool controlCall(const QDBusMessage& message);
    bool setProperty(const QString& path, const QString& interface, const QString& name,
                     const QVariant& value);

    void setPowered(bool powered);
    void startDiscovery();
    void stopDiscovery();
    void hear(const std::shared_ptr<SimPeripheral>& gateway, std::uint64_t discovery, double after);
    void advertise(SimPeripheral& gateway);
    void connect(Device& device, const QDBusMessage& message);
    // The attempt reaches the gateway: connected after the world's latency, services after that.
    void reach(Device& device);
    // Out of range the link drops, the gateway is not heard and an attempt waits for it; back in
    // range a waiting attempt connects.
    void setOutOfRange(SimPeripheral& gateway, bool out);
    void resolve(Device& device);
    // The link is gone, for whatever reason: the GATT objects go and the properties follow.
    void unlink(Device& device);
    void write(Device& device, const QDBusMessage& message);
    void notify(SimPeripheral& gateway, const std::string& answer);
    // Runs the block after the world's latency (plus `extra`) while the device's link lasts.
    void onLink(Device& device, std::function<void(Device&)> block, double extra = 0);

    Device* deviceWithAddress(const QString& address);
    void reply(const QDBusMessage& message, const QList<QVariant>& arguments = {});
    void fail(const QDBusMessage& message, const QString& name, const QString& text);

    SimWorld& _world;
    BluezTree _tree;
    bool _adapter = false;
    bool _powered = true;
    bool _discovering = false;
    std::uint64_t _discovery = 0;       // the number of the running discovery
    QStringList _filter;                // the UUIDs the discovery filter asks for; empty for any
    std::map<QString, Device> _devices; // by object path
    std::set<QString> _unresolved;      // gateways (by address) that never resolve their services
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
