#pragma once
// The objects a Bluetooth daemon exports on the system bus, held as plain property maps: it
// answers the standard Properties and ObjectManager calls for every object below "/", sends
// their change signals, and hands every other call to `onCall`. Runs on the Qt event loop.

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMap>
#include <QVariantMap>
#include <functional>

// Interface name -> its properties, and object path -> its interfaces, as the bus carries them.
using BluezInterfaces = QMap<QString, QVariantMap>;
using BluezObjects = QMap<QDBusObjectPath, BluezInterfaces>;

class BluezTree final : public QDBusVirtualObject {
public:
    explicit BluezTree(QDBusConnection bus);

    // Exports the object (announced with InterfacesAdded) or withdraws it (InterfacesRemoved).
    void add(const QString& path, const BluezInterfaces& interfaces);
    void remove(const QString& path);
    // Withdraws every object below the path (not the path itself), deepest first.
    void removeBelow(const QString& path);
    bool has(const QString& path) const { return _objects.contains(QDBusObjectPath(path)); }

    QVariant get(const QString& path, const QString& interface, const QString& name) const;
    // Changes properties of an exported object and announces them in one PropertiesChanged.
    void set(const QString& path, const QString& interface, const QVariantMap& changes);
    // Drops a property that no longer holds a value, announcing it as invalidated.
    void invalidate(const QString& path, const QString& interface, const QString& name);

    // Every other call, to any path; true when it was answered (or will be).
    std::function<bool(const QDBusMessage& call)> onCall;
    // A client sets a writable property; true when it was taken.
    std::function<bool(const QString& path, const QString& interface, const QString& name,
                       const QVariant& value)>
        onSet;

    QDBusConnection& bus() { return _bus; }

    // ---- QDBusVirtualObject ----
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    bool properties(const QDBusMessage& message);

    QDBusConnection _bus;
    BluezObjects _objects;
};
