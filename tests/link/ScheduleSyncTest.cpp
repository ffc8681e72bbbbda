#include "GatewayFixture.h"
#include "schedule/WindowTexts.h"

using Strings = std::vector<std::string>;

namespace {

const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const std::string Monday = "12200-20600";
const std::string Tuesday = "20800-21600";
const std::string Wednesday = "30800-31600";
const std::string Thursday = "40800-41600";
const std::string Friday = "50800-51600";

// The commands that followed the first "list_schedules", in order.
Strings AfterFirstList(const Strings& commands) {
    const auto list = std::find(commands.begin(), commands.end(), "list_schedules");
    return list == commands.end() ? Strings{} : Strings(list + 1, commands.end());
}

} // namespace

class ScheduleSyncTest : public GatewayFixture {
protected:
    // Connects to a gateway that holds `onGateway`, while the phone knows `onPhone`.
    // The connection looks for a gateway whose link it lost again by itself, and finds it.
    bool reconnectsByItself() {
        for (int i = 0; i < 1200 && !Gateway::connected(); ++i)
            queue.advance(0.1);
        return Gateway::connected();
    }

    SimPeripheral& connectWith(const Strings& onGateway, const Strings& onPhone,
                               bool turnsOffWithoutWindows = false) {
        SimPeripheral& gateway = this->gateway(
            A, {.windows = onGateway, .turnsOffWithoutWindows = turnsOffWithoutWindows});
        remember(gateway);
        Fleet::setSchedule(A, onPhone);
        connectFor(10);
        return gateway;
    }
};

TEST_F(ScheduleSyncTest, AGatewayThatLostPowerGetsItsScheduleBackThenTheClock) {
    SimPeripheral& gateway = connectWith({Monday, Wednesday}, {Monday, Wednesday});
    ASSERT_TRUE(Gateway::clockSet());
    world.losePower(gateway);
    queue.advance(1);
    ASSERT_FALSE(Gateway::connected());
    gateway.clearWrites();

    std::vector<std::string> statuses;
    Notifications::observe(GatewayChanged, [&] { statuses.push_back(Gateway::status()); });
    connectFor(15);
    EXPECT_NE(std::find(statuses.begin(), statuses.end(),
                        "The gateway had lost its schedule: sending it again…"),
              statuses.end());
    const Strings expected{"create_schedule " + Monday, "create_schedule " + Wednesday,
                           "sync_time 20800", "list_schedules", "relay_status"};
    const Strings after = AfterFirstList(commands(gateway));
    ASSERT_GE(after.size(), expected.size());
    EXPECT_EQ(Strings(after.begin(), after.begin() + 5), expected);
    // 0.45 s apart, one after the other.
    const double first = writtenAt(gateway, "create_schedule " + Monday);
    EXPECT_NEAR(writtenAt(gateway, "create_schedule " + Wednesday) - first, 0.45, 1e-9);
    EXPECT_NEAR(writtenAt(gateway, "sync_time 20800") - first, 0.9, 1e-9);
    EXPECT_EQ(gateway.firmware().windows(), (Strings{Monday, Wednesday}));
    EXPECT_EQ(phoneSchedule(gateway), (Strings{Monday, Wednesday}));
    EXPECT_EQ(gateway.firmware().clock(), 1440 + 8 * 60);
    EXPECT_TRUE(Gateway::clockSet());
    EXPECT_EQ(Gateway::schedules(), (Strings{Monday, Wednesday}));
}

TEST_F(ScheduleSyncTest, AGatewayThatKeptItsScheduleIsBelievedAndGetsTheClock) {
    SimPeripheral& gateway = connectWith({Wednesday}, {Monday});
    EXPECT_EQ(AfterFirstList(commands(gateway)), (Strings{"sync_time 20800", "relay_status"}));
    EXPECT_EQ(phoneSchedule(gateway), Strings{Wednesday});
    EXPECT_FALSE(Gateway::schedulesCut());
    EXPECT_EQ(Gateway::status(), "The charging port is on.");
}

TEST_F(ScheduleSyncTest, WithoutAnyWindowTheClockIsNeverSent) {
    // Older firmware would turn the port off every minute once it knew the time.
    SimPeripheral& gateway = connectWith({}, {}, true);
    queue.advance(300);
    for (const std::string& command : commands(gateway))
        EXPECT_FALSE(command.starts_with("sync_time"));
    EXPECT_EQ(Gateway::status(), "The gateway has no charging schedule.");
    EXPECT_FALSE(gateway.firmware().clock());
    EXPECT_TRUE(gateway.firmware().relay());
}

TEST_F(ScheduleSyncTest, ACutListKeepsThePhonesWindowsToo) {
    // The gateway holds four and tells three; the phone knows four, two of them others.
    SimPeripheral& gateway =
        connectWith({Monday, Tuesday, Wednesday, Thursday}, {Monday, Tuesday, Thursday, Friday});
    EXPECT_TRUE(Gateway::schedulesCut());
    EXPECT_EQ(Gateway::schedules(), (Strings{Monday, Tuesday, Wednesday}));
    EXPECT_EQ(phoneSchedule(gateway), (Strings{Monday, Tuesday, Wednesday, Thursday, Friday}));
    EXPECT_EQ(Gateway::status(), "The charging port is on.");
}

TEST_F(ScheduleSyncTest, AnEmptyListAfterTheScheduleWasSentIsTheTruth) {
    connectWith({Monday}, {Monday});
    Gateway::addWindows({Wednesday}); // the schedule went to the gateway on this connection
    queue.advance(5);
    ASSERT_TRUE(Gateway::resent());
    Gateway::scheduleListed(ProtocolParse("No schedules configured"));
    EXPECT_TRUE(Fleet::schedule(Fleet::gateway(A)).empty());
    EXPECT_EQ(Gateway::status(), "The gateway has no charging schedule.");
}

TEST_F(ScheduleSyncTest, AddingAndRemovingWindowsWhileConnected) {
    SimPeripheral& gateway = connectWith({Monday}, {Monday});
    gateway.clearWrites();
    Gateway::addWindows({Monday, "garbage", Wednesday});
    EXPECT_EQ(phoneSchedule(gateway), (Strings{Monday, Wednesday}));
    queue.advance(5);
    Strings sent = commands(gateway);
    EXPECT_EQ(Strings(sent.begin(), sent.begin() + 5),
              (Strings{"create_schedule " + Monday, "create_schedule " + Wednesday,
                       "sync_time 20800", "list_schedules", "relay_status"}));
    EXPECT_EQ(gateway.firmware().windows(), (Strings{Monday, Wednesday}));

    gateway.clearWrites();
    Gateway::removeWindow(Monday);
    Gateway::removeWindow(Wednesday);
    queue.advance(5);
    sent = commands(gateway);
    EXPECT_EQ(Strings(sent.begin(), sent.begin() + 3),
              (Strings{"delete_schedule " + Monday, "list_schedules", "relay_status"}));
    for (const std::string& command : commands(gateway))
        EXPECT_FALSE(command.starts_with("sync_time"));
    EXPECT_TRUE(phoneSchedule(gateway).empty());
    EXPECT_TRUE(gateway.firmware().windows().empty());
    EXPECT_EQ(Gateway::status(), "The charging port is on.");
}

TEST_F(ScheduleSyncTest, NothingChangesWhileNotConnected) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    Fleet::setSchedule(A, {Monday});
    Gateway::addWindows({Wednesday});
    Gateway::removeWindow(Monday);
    Gateway::sendSchedule();
    Gateway::setKeyOnGateway("1234567");
    queue.advance(5);
    EXPECT_EQ(phoneSchedule(gateway), Strings{Monday});
    EXPECT_EQ(Fleet::key(Fleet::gateway(A)), "907381");
    EXPECT_TRUE(gateway.writes().empty());
}

TEST_F(ScheduleSyncTest, ANewKeyOnTheGatewayIsSentUnderTheOldOneAndReadsRepeat) {
    SimPeripheral& gateway = connectWith({}, {});
    gateway.clearWrites();
    Gateway::setKeyOnGateway("12345"); // too short: nothing at all
    queue.advance(1);
    EXPECT_TRUE(gateway.writes().empty());

    Gateway::setKeyOnGateway("5550123");
    EXPECT_EQ(Fleet::key(Fleet::gateway(A)), "5550123"); // taken before the gateway answers
    queue.advance(3);
    ASSERT_FALSE(gateway.writes().empty());
    EXPECT_EQ(gateway.writes()[0].payload, "907381:set_key 5550123");
    EXPECT_EQ(gateway.firmware().key(), "5550123");
    EXPECT_EQ(gateway.writes()[1].payload, "5550123:relay_status");
    EXPECT_NEAR(writtenAt(gateway, "list_registered") - gateway.writes()[1].at, 0.9, 1e-9);
    EXPECT_TRUE(Gateway::connected());
}

TEST_F(ScheduleSyncTest, VehicleCommands) {
    SimPeripheral& gateway = connectWith({}, {});
    gateway.clearWrites();
    Gateway::scanScooters();
    queue.advance(6);
    EXPECT_EQ(Gateway::scooters(), Strings{"Cargo 7"});
    EXPECT_EQ(Gateway::status(), "1 found near the gateway");

    Gateway::registerVehicle("Cargo 7");
    queue.advance(6);
    Gateway::listRegistered();
    queue.advance(1);
    EXPECT_EQ(Gateway::status(), "1 registered with the gateway");

    Gateway::connectScooter("Cargo 7");
    EXPECT_EQ(Gateway::vehicle(), "Cargo 7"); // shown as held at once
    Gateway::toggleParking("Cargo 7");
    Gateway::setRelay(false);
    queue.advance(1);
    EXPECT_EQ(gateway.firmware().linked(), "Cargo 7");
    EXPECT_TRUE(gateway.firmware().parking("Cargo 7"));
    EXPECT_EQ(Gateway::relay(), false);

    const int before = changes;
    Gateway::unregister("Cargo 7");
    EXPECT_FALSE(Gateway::vehicle());
    EXPECT_EQ(changes, before); // the next notification of any kind shows it
    Gateway::connectScooter("Cargo 7");
    Gateway::releaseScooter();
    EXPECT_FALSE(Gateway::vehicle());
    const Strings sent = commands(gateway);
    EXPECT_EQ(Strings(sent.end() - 2, sent.end()), (Strings{"connect Cargo 7", "disconnect"}));
}

// Answers come back in the order the lists were asked for. A list asked for before the user's
// latest change must not undo that change on the phone, even when the list asked for after it
// is never answered.
class ListRaceTest : public ScheduleSyncTest {
protected:
    // Runs the clock until the gateway has been asked for its list since the last clear.
    void untilListAsked(SimPeripheral& gateway) {
        for (int i = 0; i < 1000 && writtenAt(gateway, "list_schedules") < 0; ++i)
            queue.advance(0.01);
        ASSERT_GE(writtenAt(gateway, "list_schedules"), 0);
    }
};

TEST_F(ListRaceTest, AnOlderListDoesNotBringBackARemovedWindow) {
    SimPeripheral& gateway = connectWith({Monday}, {Monday});
    gateway.faults().answerDelay = 1;
    gateway.clearWrites();
    Gateway::addWindows({Wednesday});
    untilListAsked(gateway); // that list will still hold Wednesday
    queue.advance(0.1);
    Gateway::removeWindow(Wednesday);
    gateway.faults().silent = true; // the list asked for after the removal is never answered
    queue.advance(3);
    EXPECT_EQ(phoneSchedule(gateway), Strings{Monday});
    queue.advance(30);
    EXPECT_EQ(phoneSchedule(gateway), Strings{Monday});
    EXPECT_EQ(gateway.firmware().windows(), Strings{Monday});
}

TEST_F(ListRaceTest, AnOlderEmptyListDoesNotWipeAnAddedWindow) {
    SimPeripheral& gateway = connectWith({Monday}, {Monday});
    gateway.faults().answerDelay = 1;
    gateway.clearWrites();
    Gateway::removeWindow(Monday); // the schedule has gone to the gateway on this connection
    untilListAsked(gateway);       // that list will be empty
    queue.advance(0.1);
    Gateway::addWindows({Wednesday});
    EXPECT_EQ(phoneSchedule(gateway), Strings{Wednesday});
    queue.advance(1.5); // the empty answer has arrived; the new window's list has not
    EXPECT_EQ(phoneSchedule(gateway), Strings{Wednesday});
    EXPECT_FALSE(Gateway::schedulesCut());
    queue.advance(30);
    EXPECT_EQ(phoneSchedule(gateway), Strings{Wednesday});
    EXPECT_EQ(gateway.firmware().windows(), Strings{Wednesday});
    EXPECT_EQ(Gateway::schedules(), Strings{Wednesday});
}

// A change the user makes in the first seconds of a connection, before the gateway's own list
// has come back: the lists asked after it hold only what the change gave the gateway, so a
// gateway that lost its schedule with its power must still get the rest of it back.
TEST_F(ScheduleSyncTest, AChangeBeforeTheFirstListStillGivesBackALostSchedule) {
    struct Case {
        const char* what;
        Strings onGateway;
        Strings onPhone;
        bool add;     // adds Wednesday, else removes it
        double after; // seconds after the key was accepted
        double answerDelay;
        Strings expected;
        bool resent;
    };
    const Case cases[] = {
        {"add before the list is asked", {}, {Monday}, true, 0.5, 0, {Monday, Wednesday}, true},
        {"remove before the list is asked", {}, {Monday, Wednesday}, false, 0.5, 0, {Monday}, true},
        {"add while the list is on its way", {}, {Monday}, true, 2.0, 1, {Monday, Wednesday}, true},
        {"a gateway that kept its schedule is believed",
         {Monday, Friday},
         {Monday},
         true,
         0.5,
         0,
         {Monday, Wednesday, Friday},
         false},
    };
    std::vector<std::string> statuses;
    Notifications::observe(GatewayChanged, [&] { statuses.push_back(Gateway::status()); });
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A gateway of its own for each case.
        const std::string address =
            "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5B0" + std::to_string(++number);
        SimPeripheral& gateway = this->gateway(address, {.windows = c.onGateway});
        gateway.faults().answerDelay = c.answerDelay;
        remember(gateway);
        Fleet::setSchedule(address, c.onPhone);
        statuses.clear();
        Gateway::connect();
        for (int i = 0; i < 2000 && !Gateway::connected(); ++i)
            queue.advance(0.01);
        ASSERT_TRUE(Gateway::connected());
        queue.advance(c.after);
        if (c.add) {
            Gateway::addWindows({Wednesday});
        } else {
            Gateway::removeWindow(Wednesday);
        }
        queue.advance(30);
        EXPECT_EQ(ScheduleSorted(gateway.firmware().windows()), c.expected);
        EXPECT_EQ(phoneSchedule(gateway), c.expected);
        EXPECT_EQ(std::find(statuses.begin(), statuses.end(),
                            "The gateway had lost its schedule: sending it again…") !=
                      statuses.end(),
                  c.resent);
        Gateway::disconnect();
        queue.advance(5);
    }
}

// A window added as the link was lost never reached the gateway: the next connection gives it,
// also when the user changes the schedule again before the gateway's first list.
TEST_F(ScheduleSyncTest, AChangeALostLinkNeverDeliveredGoesOutOnTheNextConnection) {
    struct Case {
        const char* what;
        Strings next; // added on the next connection, half a second after the key was accepted
        Strings expected;
    };
    const Case cases[] = {
        {"nothing else changes", {}, {Monday, Wednesday}},
        {"another window is added first", {Friday}, {Monday, Wednesday, Friday}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string address =
            "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5C0" + std::to_string(++number);
        SimPeripheral& gateway = this->gateway(address, {.windows = {Monday}});
        remember(gateway);
        Fleet::setSchedule(address, {Monday});
        connectFor(10);
        ASSERT_TRUE(Gateway::connected());
        gateway.clearWrites();
        world.dropLink(gateway); // gone at once; the phone hears of it a moment later
        Gateway::addWindows({Wednesday});
        EXPECT_TRUE(gateway.writes().empty());
        queue.advance(1);
        ASSERT_FALSE(Gateway::connected());

        ASSERT_TRUE(reconnectsByItself());
        queue.advance(0.5);
        if (!c.next.empty()) Gateway::addWindows(c.next);
        queue.advance(30);
        EXPECT_EQ(ScheduleSorted(gateway.firmware().windows()), c.expected);
        EXPECT_EQ(phoneSchedule(gateway), c.expected);
        Gateway::disconnect();
        queue.advance(5);
    }
}

// The whole schedule sent again to a gateway that lost it, and a link lost half way through: the
// next connection finds the gateway holding part of it and must not take that part for the truth.
TEST_F(ScheduleSyncTest, AScheduleSentAgainAndCutOffByALostLinkGoesOutOnTheNextConnection) {
    SimPeripheral& gateway = connectWith({Monday, Wednesday}, {Monday, Wednesday});
    world.losePower(gateway);
    queue.advance(1);
    ASSERT_FALSE(Gateway::connected());
    gateway.clearWrites();
    Gateway::connect();
    for (int i = 0; i < 400 && writtenAt(gateway, "create_schedule " + Monday) < 0; ++i)
        queue.advance(0.05);
    ASSERT_GE(writtenAt(gateway, "create_schedule " + Monday), 0);
    queue.advance(0.2); // taken, and the next window not yet written
    world.dropLink(gateway);
    queue.advance(1);
    ASSERT_FALSE(Gateway::connected());
    ASSERT_EQ(gateway.firmware().windows(), Strings{Monday});

    ASSERT_TRUE(reconnectsByItself());
    queue.advance(30);
    EXPECT_EQ(ScheduleSorted(gateway.firmware().windows()), (Strings{Monday, Wednesday}));
    EXPECT_EQ(phoneSchedule(gateway), (Strings{Monday, Wednesday}));
}

// A gateway that lost its power while away, and a window added before its own list was read:
// the next connection finds it holding only that window, and must give it the rest back.
TEST_F(ScheduleSyncTest, AChangeMadeBeforeTheGatewaysListWasReadDoesNotHideALostSchedule) {
    SimPeripheral& gateway = connectWith({Monday}, {Monday});
    Gateway::disconnect();
    queue.advance(5);
    world.losePower(gateway);
    Gateway::connect();
    for (int i = 0; i < 200 && !Gateway::connected(); ++i)
        queue.advance(0.05);
    ASSERT_TRUE(Gateway::connected());
    gateway.faults().silent = true; // takes commands, answers none
    gateway.clearWrites();
    Gateway::addWindows({Wednesday});
    for (int i = 0; i < 100 && writtenAt(gateway, "create_schedule " + Wednesday) < 0; ++i)
        queue.advance(0.05);
    queue.advance(0.2);
    ASSERT_EQ(gateway.firmware().windows(), Strings{Wednesday});
    world.dropLink(gateway);
    gateway.faults().silent = false;
    queue.advance(1);
    ASSERT_FALSE(Gateway::connected());

    ASSERT_TRUE(reconnectsByItself());
    queue.advance(30);
    EXPECT_EQ(ScheduleSorted(gateway.firmware().windows()), (Strings{Monday, Wednesday}));
    EXPECT_EQ(phoneSchedule(gateway), (Strings{Monday, Wednesday}));
}

// A window removed right after a login, before the gateway's own list was read, on a link that
// was already gone: the next connection removes it, whatever else it sends.
TEST_F(ScheduleSyncTest, ARemovalMadeBeforeTheGatewaysListWasReadStillGoesOut) {
    SimPeripheral& gateway = connectWith({Monday, Wednesday}, {Monday, Wednesday});
    Gateway::disconnect();
    queue.advance(5);
    Gateway::connect();
    for (int i = 0; i < 200 && !Gateway::connected(); ++i)
        queue.advance(0.05);
    ASSERT_TRUE(Gateway::connected());
    world.dropLink(gateway); // gone at once; the phone hears of it a moment later
    Gateway::removeWindow(Wednesday);
    queue.advance(1);
    ASSERT_FALSE(Gateway::connected());

    ASSERT_TRUE(reconnectsByItself());
    queue.advance(30);
    EXPECT_EQ(gateway.firmware().windows(), Strings{Monday});
    EXPECT_EQ(phoneSchedule(gateway), Strings{Monday});
}

// The answer to a list asked on a link that was lost arrives while the phone connects again: it
// tells nothing of the new connection, and must not make the gateway's own list, empty after a
// power loss, pass for the truth about the window the user just added.
TEST_F(ListRaceTest, ALateListFromALostLinkDoesNotHideALostSchedule) {
    SimPeripheral& gateway = connectWith({Monday}, {Monday});
    gateway.faults().answerDelay = 1;
    gateway.clearWrites();
    Gateway::addWindows({Wednesday});
    queue.advance(1.5); // the list asked after the window is on its way back
    ASSERT_EQ(gateway.firmware().windows(), (Strings{Monday, Wednesday}));
    world.losePower(gateway);
    queue.advance(0.2);
    ASSERT_FALSE(Gateway::connected());
    Gateway::connect(); // the late answer arrives while this attempt logs in
    queue.advance(30);
    ASSERT_TRUE(Gateway::connected());
    EXPECT_EQ(phoneSchedule(gateway), (Strings{Monday, Wednesday}));
    EXPECT_EQ(ScheduleSorted(gateway.firmware().windows()), (Strings{Monday, Wednesday}));
}
