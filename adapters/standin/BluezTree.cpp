/*
 * Keeps every exported object in one map, from path to interface to property values, and serves
 * that map over D-Bus. add, remove, set and invalidate edit the map before they send the matching
 * signal, so a client that reads back on a signal finds the new state. Incoming calls enter at
 * handleMessage, which answers property reads and GetManagedObjects from the map and leaves
 * behaviour to onCall and onSet.
 */
#include "adapters/standin/BluezTree.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <algorithm>

namespace {

const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString ManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");

} // namespace

BluezTree::BluezTree(QDBusConnection bus) : _bus(std::move(bus)) {
    // QtDBus can marshal these nested maps only once they are registered, so this comes before the
    // first InterfacesAdded or GetManagedObjects reply.
    qDBusRegisterMetaType<BluezInterfaces>();
    qDBusRegisterMetaType<BluezObjects>();
}

// Adding a path that is already held replaces all its interfaces and announces it again.
void BluezTree::add(const QString& path, const BluezInterfaces& interfaces) {
    _objects[QDBusObjectPath(path)] = interfaces;
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/"), ManagerInterface, "InterfacesAdded");
    signal << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(interfaces);
    _bus.send(signal);
}

void BluezTree::remove(const QString& path) {
    const auto it = _objects.find(QDBusObjectPath(path));
    if (it == _objects.end()) return;
    // The names are copied out first because erasing invalidates the iterator and the signal still
    // needs them.
    const QStringList interfaces = it->keys();
    _objects.erase(it);
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/"), ManagerInterface, "InterfacesRemoved");
    signal << QVariant::fromValue(QDBusObjectPath(path)) << interfaces;
    _bus.send(signal);
}

void BluezTree::removeBelow(const QString& path) {
    QStringList below;
    for (const QDBusObjectPath& object : _objects.keys()) {
        // The added slash keeps siblings out: below "/a/dev_1" lies "/a/dev_1/service", but not
        // "/a/dev_10".
        if (object.path().startsWith(path + '/')) below << object.path();
    }
    // Descriptors before their characteristic before their service, as the daemon does.
    std::sort(below.begin(), below.end(), std::greater<>());
    for (const QString& object : below)
        remove(object);
}

QVariant BluezTree::get(const QString& path, const QString& interface, const QString& name) const {
    return _objects.value(QDBusObjectPath(path)).value(interface).value(name);
}

// Values are not compared with the old ones, so setting an equal value still sends a signal; an
// unknown object or interface sends nothing.
void BluezTree::set(const QString& path, const QString& interface, const QVariantMap& changes) {
    const auto it = _objects.find(QDBusObjectPath(path));
    if (it == _objects.end() || !it->contains(interface)) return;
    QVariantMap& properties = (*it)[interface];
    for (auto change = changes.begin(); change != changes.end(); ++change)
        properties[change.key()] = change.value();
    QDBusMessage signal =
        QDBusMessage::createSignal(path, PropertiesInterface, "PropertiesChanged");
    signal << interface << changes << QStringList();
    _bus.send(signal);
}

void BluezTree::invalidate(const QString& path, const QString& interface, const QString& name) {
    const auto it = _objects.find(QDBusObjectPath(path));
    if (it == _objects.end() || !(*it)[interface].remove(name)) return;
    QDBusMessage signal =
        QDBusMessage::createSignal(path, PropertiesInterface, "PropertiesChanged");
    // An invalidated property travels by name in the third argument, without a value.
    signal << interface << QVariantMap() << QStringList{name};
    _bus.send(signal);
}

QString BluezTree::introspect(const QString&) const {
    return {};
}

bool BluezTree::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (message.interface() == PropertiesInterface) return properties(message);
    if (message.interface() == ManagerInterface && message.member() == "GetManagedObjects" &&
        message.path() == "/") {
        _bus.send(message.createReply(QVariant::fromValue(_objects)));
        return true;
    }
    // True from onCall can mean that the reply comes later, so nothing is sent here; on false the
    // error reply keeps the caller from waiting for its timeout.
    if (!onCall || !onCall(message)) {
        _bus.send(message.createErrorReply(QDBusError::UnknownMethod, "No such method " +
                                                                          message.member() +
                                                                          " at " + message.path()));
    }
    return true;
}

bool BluezTree::properties(const QDBusMessage& message) {
    // The arguments are interface, name and value; reading them with value() turns a missing one
    // into an empty variant, so a short call ends in an error reply.
    const QList<QVariant> arguments = message.arguments();
    const auto object = _objects.find(QDBusObjectPath(message.path()));
    const QString interface = arguments.value(0).toString();
    if (object == _objects.end() || !object->contains(interface)) {
        _bus.send(message.createErrorReply(QDBusError::UnknownInterface,
                                           "No " + interface + " at " + message.path()));
        return true;
    }
    const QVariantMap& values = (*object)[interface];
    if (message.member() == "GetAll") {
        _bus.send(message.createReply(values));
        return true;
    }
    const QString name = arguments.value(1).toString();
    if (message.member() == "Get" && values.contains(name)) {
        // Get must answer with the D-Bus variant type; unwrapped, a bool would go out as a plain
        // bool.
        _bus.send(message.createReply(QVariant::fromValue(QDBusVariant(values[name]))));
        return true;
    }
    // The new value is not stored here: it shows in later reads only if onSet's handler calls
    // set(). A refused Set falls through to the error below, as does Get of an unknown name.
    if (message.member() == "Set" && onSet &&
        onSet(message.path(), interface, name,
              qvariant_cast<QDBusVariant>(arguments.value(2)).variant())) {
        _bus.send(message.createReply());
        return true;
    }
    _bus.send(message.createErrorReply(QDBusError::InvalidArgs, "No property " + name));
    return true;
}
