#pragma once
// The real Bluetooth adapter (QtCentral on QtBluetooth) against the BlueZ stand-in on the private
// system bus that Main.cpp starts: each test serves a world of its own in a fresh stand-in, and
// the phone has an empty fleet on in-memory stores and runs on the real Qt main queue. Waits are
// bounded and end on real events, never on the passing of time alone.

#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "adapters/bluetooth/QtCentral.h"
#include "platform/Notifications.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "adapters/qt/QtMainQueue.h"
#include "schedule/Clock.h"

#include <QDBusInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// One payload a gateway received: when (on the stand-in's clock), the command without its key
// prefix, and the write type ("command" without response, "request" with).
struct BluezWrite {
    double at;
    std::string payload;
    std::string command;
    std::string type;
};

class BluezFixture : public testing::Test {
protected:
    BluezFixture();
    ~BluezFixture() override;

    // Starts a stand-in that serves the world the JSON text describes; false when it cannot.
    bool serve(const std::string& world);
    // Ends the stand-in and waits until its name has left the bus.
    void stop();
    // The three gateways most tests use: "garage" (-70 dBm, a registered vehicle, two charging
    // windows, the time), "courtyard" (-50 dBm, a key of its own) and "street" (-83 dBm).
    static std::string ThreeGateways();

    // ---- The stand-in's controls ----
    std::string address(const std::string& name);
    void setFault(const std::string& name, const std::string& fault, bool on = true);
    void control(const char* method, const QVariant& argument);
    std::vector<BluezWrite> writes(const std::string& name);
    // The time of the first write of that command, or -1.
    static double writtenAt(const std::vector<BluezWrite>& writes, const std::string& command);

    // ---- The phone ----
    // Searches until the three gateways are listed, then stops the search.
    static bool findAll();
    // Remembers the gateway (by its device address) and makes it current.
    void remember(const std::string& name);
    // Runs the event loop until the condition holds or `seconds` have passed; true when it holds.
    template <typename Condition>
    static bool waitFor(Condition condition, double seconds = 30) {
        return waitUntil(std::function<bool()>(condition), seconds);
    }
    static bool waitUntil(const std::function<bool()>& condition, double seconds);

    QtMainQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    QTemporaryDir folder;
    std::unique_ptr<QProcess> standIn;
    std::unique_ptr<QDBusInterface> controls;
};

// Starts the private system bus for the whole run; false when it cannot.
bool BluezStartBus();
void BluezStopBus();
