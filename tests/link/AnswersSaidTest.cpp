// What the connection says of the gateway's answers: in the app's words under a translation (the
// raw line kept for what acts on it), the nearby count as the vehicles are listed, and a switch of
// the charging port against the schedule looked at again after the gateway's next minute.
#include "GatewayFixture.h"
#include "link/TrafficLog.h"
#include "texts/Text.h"

#include <algorithm>
#include <map>

namespace {

// Both vehicles are near the gateway wherever a test sets any; the cases differ in which of them
// are registered. Commands, lists and answers use the name.
const SimVehicle Cargo{"Cargo 7", "D1:01"};
const SimVehicle Trekking{"Trekking 28", "D1:02"};
// Tuesday 07:00 to 09:00 holds the fixture's Tuesday 08:00; Tuesday 10:00 to 11:00 does not.
const std::string Now = "20700-20900";
// The first digit is the day and the next four are hour and minute: 21000 is day 2 at 10:00.
const std::string Later = "21000-21100";

using Strings = std::vector<std::string>;

class AnswersSaidTest : public GatewayFixture {
protected:
    // Connects to a new gateway of its own for each case.
    SimPeripheral& connected(SimGatewaySetup setup) {
        // The counter supplies the last digit, which completes the final group to twelve
        // characters. That holds for 0 to 9, so for ten gateways in one test.
        const std::string address =
            "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A0" + std::to_string(gateways++);
        SimPeripheral& gateway = this->gateway(address, std::move(setup));
        remember(gateway);
        // setup has been moved from by now, so the windows are read back from the firmware. App
        // and gateway then hold the same schedule before they connect.
        Fleet::setSchedule(address, gateway.firmware().windows());
        connectFor(10);
        // An ASSERT would not compile here, as it returns without a value; a failed connection is
        // reported and the test goes on.
        EXPECT_TRUE(Gateway::connected());
        return gateway;
    }
    static long count(const SimPeripheral& gateway, const std::string& command) {
        // Counts exact matches among the commands sent so far, so callers compare with an earlier
        // count.
        const Strings sent = commands(gateway);
        return std::count(sent.begin(), sent.end(), command);
    }
    // GoogleTest builds a new fixture for each test, so the numbering starts again at 0.
    int gateways = 0;
};

} // namespace

TEST_F(AnswersSaidTest, TheGatewaysAnswersInTheAppsWordsTheRawLineKept) {
    // The lookup receives the pattern with its %@ still in it, not the finished sentence; the name
    // is filled in afterwards. A text missing from the map comes back unchanged.
    KitSetTextLookup([](const std::string& source) {
        static const std::map<std::string, std::string> german = {
            {"Linked to %@", "Verbunden mit %@"},
            {"Locked", "Verriegelt"},
            {"ERROR: %@ is not registered", "%@ ist nicht registriert"},
            {"WiFi on: OTA update ready", "WLAN an: bereit für neue Firmware"},
        };
        const auto found = german.find(source);
        return found == german.end() ? source : found->second;
    });
    // Only Cargo 7 is registered, so that the parking command for Trekking 28 draws the error
    // answer.
    const SimPeripheral& gateway =
        connected({.nearby = {Cargo, Trekking}, .registered = {Cargo.name}});
    struct Case {
        std::function<void()> act;
        const char* answer;
        const char* said;
    };
    const Case cases[] = {
        {[] { Gateway::connectScooter("Cargo 7"); }, "Linked to Cargo 7", "Verbunden mit Cargo 7"},
        {[] { Gateway::lock(true); }, "Locked", "Verriegelt"},
        {[] { Gateway::toggleParking("Trekking 28"); }, "ERROR: Trekking 28 is not registered",
         "Trekking 28 ist nicht registriert"},
        {[] { Gateway::send("ota_on"); }, "WiFi on: OTA update ready",
         "WLAN an: bereit für neue Firmware"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Emptied before each act, so a raw line found in the log comes from this case.
        TrafficLog::clear();
        c.act();
        queue.advance(1);
        EXPECT_EQ(Gateway::status(), c.said);
        EXPECT_EQ(Gateway::statusAnswer(), c.answer);
        EXPECT_NE(TrafficLog::text(gateway.identifier()).find(c.answer), std::string::npos);
    }
    // A line of the app's own replaces the answer behind it.
    Gateway::setRelay(true);
    queue.advance(1);
    // This sentence is not in the map, so it stays English even under the translation.
    EXPECT_EQ(Gateway::status(), "The charging port is on.");
    EXPECT_EQ(Gateway::statusAnswer(), "");
    // The lookup is not part of the fixture and would otherwise carry over into later tests of the
    // same run.
    KitSetTextLookup(nullptr);
}

TEST_F(AnswersSaidTest, TheNearbyCountLeavesOutTheRegistered) {
    struct Case {
        Strings registered;
        const char* said;
    };
    // Two vehicles are nearby, and the registered ones are subtracted: 2 - 0 and 2 - 1 give a
    // count, while 2 - 2 gives a sentence of its own instead of a zero.
    const Case cases[] = {
        {{}, "2 found near the gateway"},
        {{Cargo.name}, "1 found near the gateway"},
        {{Cargo.name, Trekking.name}, "The gateway found only vehicles registered with it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        connected({.nearby = {Cargo, Trekking}, .registered = c.registered});
        Gateway::scanScooters();
        queue.advance(6);
        // Only the spoken count leaves vehicles out; the list itself keeps both.
        EXPECT_EQ(Gateway::scooters(), (Strings{Cargo.name, Trekking.name}));
        EXPECT_EQ(Gateway::status(), c.said);
        // Ends this link and gives it time to close before the next case connects to another
        // gateway.
        Gateway::disconnect();
        queue.advance(3);
    }
}

TEST_F(AnswersSaidTest, ASwitchAgainstTheScheduleIsAskedAboutAfterTheGatewaysNextMinute) {
    struct Case {
        const char* name;
        Strings windows;
        bool on;
        bool disconnect;
        // Whether the app is expected to send one more relay_status after the switch.
        bool asked;
        const char* said;
    };
    const Case cases[] = {
        {"off inside a window",
         {Now},
         false,
         false,
         true,
         "The schedule turned charging on again at 08:00"},
        {"on outside the windows",
         {Later},
         true,
         false,
         true,
         "The schedule turned charging off again at 08:00"},
        {"along the schedule", {Now}, true, false, false, "The charging port is on."},
        {"without a schedule", {}, false, false, false, "The charging port is off."},
        {"the link ends first", {Now}, false, true, false, "Disconnected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimPeripheral& gateway = connected({.windows = c.windows});
        // A case with windows needs the gateway's clock set, since the windows are times of day;
        // the case without windows passes regardless.
        ASSERT_TRUE(Gateway::clockSet() || c.windows.empty());
        queue.advance(5); // the first reads are through
        // Taken after the first reads, so that only requests following the switch count.
        const long before = count(gateway, "relay_status");
        Gateway::setRelay(c.on);
        queue.advance(1);
        EXPECT_EQ(Gateway::relay(), c.on); // the switch holds for now
        if (c.disconnect) Gateway::disconnect();
        queue.advance(55);
        EXPECT_EQ(count(gateway, "relay_status"), before); // not before the minute has passed
        // The switch was 1 + 55 = 56 s ago at the check above and is 66 s ago after this, so the
        // question has to fall between the two.
        queue.advance(10);
        EXPECT_EQ(count(gateway, "relay_status"), before + (c.asked ? 1 : 0));
        EXPECT_EQ(Gateway::status(), c.said);
        if (c.asked) {
            // The schedule has won: the port is the opposite of what the switch asked for.
            EXPECT_EQ(Gateway::relay(), !c.on);
        }
        // Two more minutes pass without another question, which shows that the look is not
        // repeated every minute.
        queue.advance(120); // once per switch
        EXPECT_EQ(count(gateway, "relay_status"), before + (c.asked ? 1 : 0));
        Gateway::disconnect();
        queue.advance(3);
    }
}
