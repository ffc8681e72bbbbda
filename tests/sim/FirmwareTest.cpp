/*
 * Drives the simulated gateway firmware with written commands and checks its answers and state,
 * then does the same for the simulated world that holds such gateways. Time stands on a manual
 * queue, so minute ticks, scans and registrations fall due when a test advances it. The fixture
 * puts the starting key before each command and collects the answers in order. The world tests
 * build gateways from JSON text or directly. Those that install the world clear the Bluetooth
 * maker again at the end.
 */
#include "sim/Firmware.h"

#include "fakes/ManualQueue.h"
#include "sim/World.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

namespace {

class FirmwareTest : public testing::Test {
protected:
    FirmwareTest() {
        firmware.setNotify([this](const std::string& answer) { answers.push_back(answer); });
    }
    // Always uses the key the firmware was made with, even after a set_key. Tests that change the
    // key rely on this to show the old one being refused, and call receive() themselves for the
    // new one.
    void write(const std::string& command) { firmware.receive("907381:" + command); }

    // Declared before the firmware, so the queue exists when the firmware is made and outlives it
    // when the members are destroyed in reverse order.
    ManualQueue queue;
    SimFirmware firmware{"907381", {{"Cargo 7", "D1:01"}, {"m0robot S1", "E4:02"}}};
    Strings answers;
};

} // namespace

// Five writes give five answers. A write without any key is refused just like one with a wrong
// key, and the new key counts from the very next write.
TEST_F(FirmwareTest, ChecksTheKeyOfEveryWriteAndAdoptsANewOne) {
    firmware.receive("123456:relay_status");
    firmware.receive("relay_status");
    write("set_key 5550123");
    write("relay_status"); // the old key no longer works
    firmware.receive("5550123:relay_status");
    EXPECT_EQ(answers,
              (Strings{"ERROR: Invalid API key", "ERROR: Invalid API key",
                       "API key updated successfully", "ERROR: Invalid API key", "RELAY: ON"}));
}

TEST_F(FirmwareTest, SwitchesTheRelayOnceAMinuteByItsWindowsAndClock) {
    write("create_schedule 10800-11600"); // Monday 08:00 to 16:00
    write("sync_time 10758");             // Monday 07:58
    // A fresh gateway has its relay on, as the first test shows, so it is switched off here to
    // make the window's effect visible.
    write("disable_charging");
    queue.advance(60);
    EXPECT_FALSE(firmware.relay()); // 07:59
    queue.advance(60);
    EXPECT_TRUE(firmware.relay()); // 08:00
    // The clock counts minutes from Monday 00:00, so Monday 08:00 is 8 * 60 = 480.
    EXPECT_EQ(firmware.clock(), 480);
    answers.clear();
    write("list_schedules");
    EXPECT_EQ(answers, Strings{"SCHED:\n10800-11600"});
}

// Four windows are created and the answer holds the first three in the order they were made. Only
// the answer is checked here, not whether the fourth is kept.
TEST_F(FirmwareTest, TellsAtMostThreeWindows) {
    for (const char* window : {"10800-11600", "20800-21600", "30800-31600", "40800-41600"})
        write(std::string("create_schedule ") + window);
    answers.clear();
    write("list_schedules");
    EXPECT_EQ(answers, Strings{"SCHED:\n10800-11600\n20800-21600\n30800-31600"});
}

// Switching the port on lasts only until the next minute tick, which turns it off again. This
// needs a known time: without one, two ticks pass and the relay stays on.
TEST_F(FirmwareTest, OlderFirmwareTurnsThePortOffEveryMinuteWhenItKnowsTheTimeButNoWindow) {
    firmware.setTurnsOffWithoutWindows(true);
    queue.advance(120);
    EXPECT_TRUE(firmware.relay()); // no time known: left alone
    write("sync_time 10800");
    queue.advance(60);
    EXPECT_FALSE(firmware.relay());
    write("enable_charging");
    queue.advance(60);
    EXPECT_FALSE(firmware.relay());
}

TEST_F(FirmwareTest, RegistersAboutFiveSecondsLaterAndLinksOneVehicleAtATime) {
    // Three requests wait at the same time. Nobody is not among the vehicles around the gateway,
    // so it never reaches the list, while the other two appear after the delay.
    write("register Cargo 7");
    write("register m0robot S1");
    write("register Nobody");
    write("list_registered");
    EXPECT_EQ(answers.back(), "No registered devices");
    queue.advance(SimFirmware::RegisterSeconds);
    write("list_registered");
    EXPECT_EQ(answers.back(), "L:\nCargo 7|D1:01\nm0robot S1|E4:02");
    // The second connect replaces the first link without a disconnect in between.
    write("connect Cargo 7");
    write("connect m0robot S1");
    EXPECT_EQ(firmware.linked(), "m0robot S1");
    write("lock");
    EXPECT_TRUE(firmware.locked());
    // Unregistering the linked vehicle also ends its link, which is why the unlock after it is
    // refused.
    write("unregister m0robot S1");
    EXPECT_FALSE(firmware.linked());
    write("unlock");
    EXPECT_EQ(answers.back(), "ERROR: no vehicle linked");
}

TEST_F(FirmwareTest, ScansTheVehiclesAroundIt) {
    // A scan answers twice: at once that it has begun, and after the scan time with the names.
    // Nothing is registered here, so the names come from the surroundings alone.
    write("scan_scooters");
    EXPECT_EQ(answers, Strings{"Scanning…"});
    queue.advance(SimFirmware::ScanSeconds);
    EXPECT_EQ(answers.back(), "S:\nCargo 7\nm0robot S1");
}

TEST_F(FirmwareTest, APowerLossForgetsTimeScheduleVehiclesKeyAndLink) {
    write("create_schedule 10800-11600");
    write("sync_time 10800");
    write("register Cargo 7");
    queue.advance(SimFirmware::RegisterSeconds);
    write("connect Cargo 7");
    write("ota_on");
    write("register m0robot S1"); // still pending when the power goes
    write("set_key 5550123");
    firmware.losePower();
    // Runs past the registration delay, so a registration that survived the power loss would show
    // up in the list below.
    queue.advance(10);
    // The key falls back to the one the firmware was made with, not to the one set last.
    EXPECT_EQ(firmware.key(), "907381");
    EXPECT_FALSE(firmware.clock());
    EXPECT_TRUE(firmware.windows().empty());
    EXPECT_TRUE(firmware.registered().empty());
    EXPECT_FALSE(firmware.linked());
    EXPECT_FALSE(firmware.wifi());
}

TEST(SimWorld, ReadsAWorldFileAndRefusesABadOne) {
    ManualQueue queue;
    std::string error;
    auto world = SimWorld::FromJson(R"({"latency": 0.1, "gateways": [
        {"identifier": "11111111-2222-4333-8444-555555555555", "rssi": -55, "key": "246810",
         "vehicles": [{"name": "Cargo 7", "address": "D1:01"}], "registered": ["Cargo 7"],
         "windows": ["10800-11600"], "clock": "30800", "olderFirmware": true}]})",
                                    error);
    ASSERT_TRUE(world) << error;
    ASSERT_EQ(world->gateways().size(), 1u);
    const SimFirmware& firmware = world->gateways()[0]->firmware();
    EXPECT_EQ(firmware.key(), "246810");
    EXPECT_EQ(firmware.registered().size(), 1u);
    // The clock text 30800 is day 3 at 08:00. Two full days have passed since Monday 00:00, so it
    // is 2 * 1440 + 480 = 3360 minutes.
    EXPECT_EQ(firmware.clock(), 2 * 1440 + 8 * 60);

    // Each text breaks one rule, among them a missing identifier, a window that ends when it
    // starts, a line break in a vehicle's name, the same identifier twice and a minute of zero
    // seconds.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"gateways": 3})",
        R"({"gateways": [{"rssi": -50}]})",
        R"({"gateways": [{"identifier": "x", "key": "12"}]})",
        R"({"gateways": [{"identifier": "x", "windows": ["10800-10800"]}]})",
        R"({"gateways": [{"identifier": "x", "vehicles": [{"name": "a\nunlock"}]}]})",
        R"({"gateways": [{"identifier": "x"}, {"identifier": "x"}]})",
        R"({"bluetooth": "maybe", "gateways": []})",
        R"({"minuteSeconds": 0, "gateways": []})",
        R"({"minuteSeconds": "fast", "gateways": []})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The string is reused, so without clearing it a message from the text before could hide a
        // refusal that gives no reason.
        error.clear();
        EXPECT_FALSE(SimWorld::FromJson(text, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimWorld, AFieldOfTheWrongTypeIsRefusedByName) {
    struct Case {
        const char* entry; // the fields of the one gateway after its identifier
        const char* named; // what the message names
    };
    // Gateways and vehicles are counted from 1 in the messages. The last case has the right type
    // but consists of hidden characters only, so no name would be left once they are removed.
    const Case cases[] = {
        {R"("name": 5)", "\"name\""},
        {R"("rssi": "loud")", "\"rssi\""},
        {R"("key": 123456)", "\"key\""},
        {R"("olderFirmware": "yes")", "\"olderFirmware\""},
        {R"("vehicles": [{"name": "Cargo 7", "address": 7}])", "vehicle 1: \"address\""},
        {R"("vehicles": [{"name": 7}])", "vehicle 1: \"name\""},
        {R"("vehicles": {"name": "Cargo 7"})", "\"vehicles\""},
        {R"("name": "\u0000\u202e")", "\"name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string text =
            std::string(R"({"gateways": [{"identifier": "x", )") + c.entry + "}]}";
        std::string error;
        EXPECT_FALSE(SimWorld::FromJson(text, error));
        // Only the place and the field are looked for, so the rest of the message may change
        // freely.
        EXPECT_NE(error.find(std::string("gateway 1: ") + c.named), std::string::npos) << error;
    }
}

TEST(SimWorld, SignalsStayWithinWhatBluetoothReports) {
    ManualQueue queue;
    struct Case {
        const char* rssi;
        int base;
    };
    // Values outside the range end at its nearest limit: 25 becomes 20. 1e300 fits no int, so the
    // limit has to apply before the conversion, and -60.4 loses its fraction.
    const Case cases[] = {{"1e300", 20}, {"-1e300", -127}, {"-60.4", -60}, {"25", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rssi);
        std::string error;
        auto world = SimWorld::FromJson(
            std::string(R"({"gateways": [{"identifier": "x", "rssi": )") + c.rssi + "}]}", error);
        ASSERT_TRUE(world) << error;
        EXPECT_EQ(world->gateways()[0]->baseRssi(), c.base);
        // The drift is tried repeatedly from each base. Those at 20 and -127 matter most, as a
        // single step outwards would leave the range.
        for (int scan = 0; scan < 20; ++scan) {
            const int reported = world->drift(world->gateways()[0]->baseRssi());
            EXPECT_GE(reported, SimWeakestSignal);
            EXPECT_LE(reported, SimStrongestSignal);
        }
    }
}

TEST(SimWorld, NamesFromAWorldFileLoseTheirHiddenCharacters) {
    std::string error;
    auto world = SimWorld::FromJson(
        R"({"gateways": [{"identifier": "x", "name": "gar\u202eage\u0007",
            "vehicles": [{"name": "Cargo\u202e 7", "address": "D1:\u001b01"}],
            "registered": ["Cargo\u202e 7"]}]})",
        error);
    ASSERT_TRUE(world) << error;
    EXPECT_EQ(world->gateways()[0]->name(), "garage");
    const SimFirmware& firmware = world->gateways()[0]->firmware();
    ASSERT_EQ(firmware.registered().size(), 1u);
    EXPECT_EQ(firmware.registered()[0].name, "Cargo 7");
    EXPECT_EQ(firmware.registered()[0].address, "D1:01");
}

TEST(SimWorld, GatewaysMadeBeforeTheQueueKeepTimeOnceInstalled) {
    // As in the app: the world is made while the command line is read, the queue comes later.
    SimWorld world;
    world.addGateway({.identifier = "11111111-2222-4333-8444-555555555555",
                      .windows = {"10800-11600"}, // Monday 08:00 to 16:00
                      .clock = 479});             // Monday 07:59
    ManualQueue queue;
    world.install();
    SimFirmware& firmware = world.gateways()[0]->firmware();
    // Off first, so that only the window opening at 08:00 can turn it on.
    firmware.setRelay(false);
    queue.advance(60);
    EXPECT_EQ(firmware.clock(), 480);
    EXPECT_TRUE(firmware.relay());
    queue.advance(60); // one clock only: one minute a minute
    EXPECT_EQ(firmware.clock(), 481);
    // The installed maker reaches beyond this test, while the world is a local about to be
    // destroyed, so it is cleared before the next test.
    BluetoothCentral::InstallMaker(nullptr);
}

TEST(SimWorld, AShorterMinuteRunsTheGatewaysClocksFasterFromWhenItIsSet) {
    ManualQueue queue;
    std::string error;
    auto world = SimWorld::FromJson(R"({"minuteSeconds": 2, "gateways": [
        {"identifier": "11111111-2222-4333-8444-555555555555", "windows": ["10800-11600"],
         "clock": "10759"}]})",
                                    error); // Monday 07:59, a window from 08:00
    ASSERT_TRUE(world) << error;
    world->install();
    SimFirmware& firmware = world->gateways()[0]->firmware();
    firmware.setRelay(false);
    // With minutes of two seconds, nothing may happen at 1.9. The remaining 0.1 completes the
    // minute and opens the window.
    queue.advance(1.9);
    EXPECT_EQ(firmware.clock(), 479);
    queue.advance(0.1);
    EXPECT_EQ(firmware.clock(), 480);
    EXPECT_TRUE(firmware.relay());
    // Back to a real minute, counted from now: the short one's next tick never comes.
    queue.advance(1);
    // One second of the short minute has already gone, and its tick would come a second from now.
    // It must be dropped: the clock still reads 480 after 59 seconds and moves to 481 at 60.
    world->setMinuteSeconds(60);
    queue.advance(59);
    EXPECT_EQ(firmware.clock(), 480);
    queue.advance(1);
    EXPECT_EQ(firmware.clock(), 481);
    BluetoothCentral::InstallMaker(nullptr);
}
