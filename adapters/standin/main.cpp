// The BlueZ stand-in: the simulated gateways behind the Linux Bluetooth daemon's D-Bus interface,
// on whatever system bus DBUS_SYSTEM_BUS_ADDRESS names (a private one; it never needs root).
//   ks_bluez [--world=WORLD.json]   serve the demo world, or the world the file describes
//   ks_bluez --version              the daemon version it stands in for
#include "adapters/qt/QtMainQueue.h"
#include "adapters/standin/BluezStandIn.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    std::string worldFile;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // QtBluetooth asks the bus name's owner for its version to choose how it talks to it.
        if (argument == "--version") {
            std::printf("%s\n", BluezStandIn::Version);
            return 0;
        }
        if (argument.starts_with("--world=")) {
            worldFile = argument.substr(8);
            continue;
        }
        std::fprintf(stderr, "usage: ks_bluez [--world=WORLD.json] | --version\n");
        return 2;
    }

    QCoreApplication app(argc, argv);
    QtMainQueue queue;
    std::unique_ptr<SimWorld> world = SimWorld::Demo();
    if (!worldFile.empty()) {
        std::ifstream file(worldFile);
        std::stringstream text;
        text << file.rdbuf();
        std::string error = file ? std::string() : "cannot be opened";
        world = error.empty() ? SimWorld::FromJson(text.str(), error) : nullptr;
        if (!world) {
            std::fprintf(stderr, "ks_bluez: the world file %s: %s\n", worldFile.c_str(),
                         error.c_str());
            return 1;
        }
    }

    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "ks_bluez: no system bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    BluezStandIn standIn(*world, bus);
    if (!bus.registerVirtualObject("/", &standIn.tree(), QDBusConnection::SubPath) ||
        !bus.registerService("org.bluez")) {
        std::fprintf(stderr, "ks_bluez: cannot serve org.bluez: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    return app.exec();
}
