#pragma once
// A phone with an empty fleet on in-memory stores, a virtual clock, and a simulated world whose
// gateways each test sets up itself; the connection talks to them through the Bluetooth seam.

#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"
#include "schedule/Clock.h"
#include "sim/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class GatewayFixture : public testing::Test {
protected:
    GatewayFixture() {
        Fleet::reset();
        world.install();
        // Tuesday 08:00 on the phone, whatever the real time.
        ScheduleSetClock([] { return ScheduleLocalTime{3, 8, 0}; });
        Notifications::observe(GatewayChanged, [this] { ++changes; });
        Notifications::observe(GatewayAuthFailed, [this] { ++authFailures; });
    }

    ~GatewayFixture() override {
        Gateway::reset();
        Notifications::reset();
        Fleet::reset();
        BluetoothCentral::InstallMaker(nullptr);
        ScheduleSetClock(nullptr);
    }

    // A gateway with the factory key and nothing else unless the setup says so.
    SimPeripheral& gateway(const std::string& identifier, SimGatewaySetup setup = {}) {
        setup.identifier = identifier;
        if (setup.nearby.empty()) setup.nearby = {{"Cargo 7", "D1:00:00:00:00:01"}};
        return world.addGateway(setup);
    }

    // Remembers the gateway on the phone and makes it current.
    void remember(const SimPeripheral& gateway, std::optional<std::string> key = std::nullopt) {
        Fleet::add(gateway.identifier(), key);
        Fleet::setCurrent(gateway.identifier());
    }

    // Connects to the current gateway and lets the virtual clock run.
    void connectFor(double seconds) {
        Gateway::connect();
        queue.advance(seconds);
    }

    // The commands written to the gateway, without their key prefix.
    static std::vector<std::string> commands(const SimPeripheral& gateway) {
        std::vector<std::string> list;
        for (const SimWrite& write : gateway.writes())
            list.push_back(write.payload.substr(write.payload.find(':') + 1));
        return list;
    }

    // The time of the first write of that command, or -1.
    static double writtenAt(const SimPeripheral& gateway, const std::string& command) {
        for (const SimWrite& write : gateway.writes()) {
            if (write.payload.substr(write.payload.find(':') + 1) == command) return write.at;
        }
        return -1;
    }

    std::vector<std::string> phoneSchedule(const SimPeripheral& gateway) {
        return Fleet::schedule(Fleet::gateway(gateway.identifier()));
    }

    ManualQueue queue;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;
    SimWorld world;
    int changes = 0;
    int authFailures = 0;
};
