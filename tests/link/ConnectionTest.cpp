/*
 * Drives the phone's gateway connection through search, login, refusal, switching, link loss and
 * incoming answers, and checks the status text, the exposed state and the writes that reach a
 * simulated gateway. A typical test adds a gateway to the world, makes it current with remember,
 * starts an action on Gateway and then advances the virtual queue; timed work runs only during
 * that advance, so times can be compared to 1e-9 s. Gateway and Fleet are reached through static
 * calls, so their state outlives a test object and the fixture resets both. Some tests skip the
 * link and hand reports to the central's delegate, or bytes to Gateway::answer, which take effect
 * at once.
 */
#include "GatewayFixture.h"
#include "texts/Text.h"

#include <cstdio>

using Strings = std::vector<std::string>;

namespace {

// Both identifiers contain upper-case letters, so a lower-cased copy is a different string that
// must still count as the same gateway.
const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const char* const B = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";

} // namespace

using ConnectionTest = GatewayFixture;

TEST_F(ConnectionTest, OneConnectionFromTheTapToTheFirstReads) {
    // The gateway has no address for the registered name here; the fixture's default nearby list
    // supplies D1:00:00:00:00:01, which the check on registered() expects.
    SimPeripheral& gateway = this->gateway(A, {.registered = {"Cargo 7"}});
    remember(gateway);
    // Ten seconds covers the login and all the reads that follow it; the last one checked leaves
    // less than three seconds after the start.
    connectFor(10);

    ASSERT_TRUE(Gateway::connected());
    EXPECT_EQ(*Gateway::address(), A);
    const auto& writes = gateway.writes();
    // The checks below index the writes and copy the first four commands, so the test must stop
    // here if there are fewer.
    ASSERT_GE(writes.size(), 4u);
    // The login carries the key twice: as the prefix and as the argument.
    EXPECT_EQ(writes[0].payload, "907381:set_key 907381");
    // Bluetooth on, connected, service, characteristics, notifications on; 0.6 s later the login.
    EXPECT_NEAR(writes[0].at, 5 * world.latency() + 0.6, 1e-9);
    // relay_status is the first command after the login is accepted, so its write time stands for
    // the acceptance. It comes one latency for the login to arrive and one for the answer to
    // return: with 0.05 s each, 0.1 s after the login.
    const double accepted = writtenAt(gateway, "relay_status");
    EXPECT_NEAR(accepted - writes[0].at, 2 * world.latency(), 1e-9);
    EXPECT_NEAR(writtenAt(gateway, "list_registered") - accepted, 0.9, 1e-9);
    EXPECT_NEAR(writtenAt(gateway, "list_schedules") - accepted, 1.8, 1e-9);
    const Strings sent = commands(gateway);
    // Only the first four commands are compared, so further traffic within the ten seconds does
    // not matter.
    EXPECT_EQ(Strings(sent.begin(), sent.begin() + 4),
              (Strings{"set_key 907381", "relay_status", "list_registered", "list_schedules"}));

    EXPECT_EQ(Gateway::relay(), true);
    EXPECT_TRUE(Gateway::listed());
    EXPECT_EQ(Gateway::registered(),
              (std::vector<GatewayDevice>{{"Cargo 7", "D1:00:00:00:00:01"}}));
    // The list read over the link is also kept in the fleet under this gateway, apart from the
    // connection's own copy.
    EXPECT_EQ(Fleet::vehicles(Fleet::gateway(A)).size(), 1u);
    EXPECT_EQ(Gateway::status(), "The gateway has no charging schedule.");
}

TEST_F(ConnectionTest, StatusLineFollowsTheConnection) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    Fleet::rename(A, "Garage");
    std::vector<std::string> statuses;
    // One status can be posted several times in a row; keeping only changes makes the list a
    // sequence of distinct texts.
    Notifications::observe(GatewayChanged, [&] {
        if (statuses.empty() || statuses.back() != Gateway::status())
            statuses.push_back(Gateway::status());
    });
    // The end time matters. With a latency of 0.05 s the login goes out at 0.85 s, is accepted at
    // 0.95 s, and list_registered follows at 1.85 s. At 1.5 s the relay answer is therefore the
    // last one shown, before the schedule text replaces it.
    connectFor(1.5);
    EXPECT_EQ(statuses.front(), "Looking for Garage…");
    EXPECT_EQ(statuses.back(), "The charging port is on.");
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Connected to the gateway"),
              statuses.end());
}

TEST_F(ConnectionTest, ConnectDoesNothingWhileConnectingOrConnectedAndSaysWhyItCannot) {
    // The fleet is empty, so this attempt can only leave its explanation in the status line.
    Gateway::connect();
    queue.advance(1);
    EXPECT_EQ(Gateway::status(), "No gateway is known yet. Find one under Gateways.");

    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    Gateway::connect();
    queue.advance(world.latency()); // Bluetooth reports that it is on
    ASSERT_TRUE(Gateway::connecting());
    // The attempt number tells a new attempt from an ignored call: it must stay the same when
    // connect is called again halfway through.
    const std::int64_t attempt = Gateway::attempt();
    Gateway::connect();
    EXPECT_EQ(Gateway::attempt(), attempt);
    queue.advance(5);
    ASSERT_TRUE(Gateway::connected());
    // Once connected, the record of calls to the central shows whether a further connect touches
    // Bluetooth at all, even after a second has passed.
    const auto calls = world.central()->calls();
    Gateway::connect();
    queue.advance(1);
    EXPECT_EQ(world.central()->calls(), calls);
}

TEST_F(ConnectionTest, AGatewayUnknownToThePlatformCannotBeConnected) {
    // The identifier goes into the fleet but not into the simulated world, so the platform has no
    // peripheral to offer for it. The attempt must end without leaving an address behind.
    Fleet::add(std::string("7A7A7A7A-0000-4000-8000-000000000001"), std::nullopt);
    connectFor(1);
    EXPECT_FALSE(Gateway::connecting());
    EXPECT_FALSE(Gateway::address());
    EXPECT_EQ(Gateway::status(),
              "This phone no longer knows that gateway. Find it again under Gateways.");
}

TEST_F(ConnectionTest, SearchListsEachGatewayOnceStrongestFirstAndEndsAfterSixSeconds) {
    gateway(A, {.rssi = -70});
    gateway(B, {.rssi = -50});
    world.seed(1);
    Gateway::find();
    queue.advance(world.latency()); // Bluetooth reports that it is on
    EXPECT_TRUE(Gateway::finding());
    const std::int64_t round = Gateway::findRound();
    Gateway::find(); // nothing while a search runs
    EXPECT_EQ(Gateway::findRound(), round);
    queue.advance(2);
    ASSERT_EQ(Gateway::found().size(), 2u);
    EXPECT_EQ(Gateway::found()[0].first, B);
    // Seen again with a stronger signal, or in another letter case: moves up, listed once.
    CentralDelegate& link = world.central()->delegate();
    // The world keeps gateways in the order they were added, so index 0 is A. Its new -40 beats
    // the signal of B, which moves A from second place to first.
    link.didDiscoverPeripheral(world.gateways()[0], -40);
    ASSERT_EQ(Gateway::found().size(), 2u);
    EXPECT_EQ(Gateway::found()[0], (GatewayFound{A, "-40"}));
    // This adds a third peripheral, at index 2, whose identifier is B's in lower case. Its report
    // replaces B's entry, identifier and signal both: the latest value counts, even when -90 is
    // weaker than what was listed.
    SimPeripheral& lower = this->gateway("0b7e44d2-9c1a-4f3b-b2e8-5d6c7a8b9c02");
    link.didDiscoverPeripheral(world.gateways()[2], -90);
    ASSERT_EQ(Gateway::found().size(), 2u);
    EXPECT_EQ(Gateway::found()[1], (GatewayFound{lower.identifier(), "-90"}));

    queue.advance(4); // six seconds after the start
    EXPECT_FALSE(Gateway::finding());
    EXPECT_EQ(Gateway::found().size(), 2u);
    EXPECT_EQ(Gateway::status(), ""); // something was found: the status line is left alone
    // Taken after the search has ended, so any rise in the count would come from the late report
    // alone.
    const int before = changes;
    link.didDiscoverPeripheral(world.gateways()[1], -30); // no search runs: nothing changes
    EXPECT_EQ(changes, before);
    EXPECT_EQ(Gateway::found().size(), 2u);
}

TEST_F(ConnectionTest, ReportsOfOneFrameChangeTheListAtOnceAndPostOnceAFrameLater) {
    for (int i = 0; i < 40; ++i) {
        char identifier[40];
        // Eight hex digits and the fixed tail make 36 characters, which fit the buffer with the
        // closing NUL and differ for each i.
        std::snprintf(identifier, sizeof identifier, "%08X-0000-4000-8000-000000000000", i);
        // The signals run from -40 to -46 and repeat every seven gateways, so the sorted list must
        // start with -40 and end with -46.
        gateway(identifier, {.rssi = -40 - i % 7});
    }
    Gateway::find();
    queue.advance(world.latency()); // Bluetooth reports that it is on
    const int before = changes;
    CentralDelegate& link = world.central()->delegate();
    // The queue does not advance during these 40 reports, so they all fall into one frame: the
    // list is complete at once while the post is still pending.
    for (const auto& peripheral : world.gateways())
        link.didDiscoverPeripheral(peripheral, peripheral->baseRssi());
    ASSERT_EQ(Gateway::found().size(), 40u);
    EXPECT_EQ(Gateway::found().front().second, "-40");
    EXPECT_EQ(Gateway::found().back().second, "-46");
    EXPECT_EQ(changes, before);
    queue.advance(1.0 / 60);
    EXPECT_EQ(changes, before + 1);

    // A report, then the search stopped within the frame: the stop's own post is the only one
    link.didDiscoverPeripheral(world.gateways()[0], -30);
    EXPECT_EQ(Gateway::found().front().second, "-30");
    Gateway::stopFind();
    EXPECT_EQ(changes, before + 2);
    // The frame post left pending by the last report would fall due in this second; the count
    // stays put because the stop has already told of the change.
    queue.advance(1);
    EXPECT_EQ(changes, before + 2);
}

TEST_F(ConnectionTest, ASearchThatFindsNothingSaysSoAndAStoppedSearchStaysSilent) {
    Gateway::find();
    queue.advance(world.latency() + 6);
    EXPECT_FALSE(Gateway::finding());
    EXPECT_EQ(Gateway::status(), "No gateway was seen near the phone. Is it powered?");

    // An empty status makes any text written by the stopped search visible.
    Gateway::setStatus("");
    Gateway::find();
    queue.advance(3);
    Gateway::stopFind();
    Gateway::find(); // a new search: the old one's end must not stop it
    // Seven seconds after the first start and four after the second: the old search's end at six
    // seconds has passed, and the new one runs until nine.
    queue.advance(4);
    EXPECT_TRUE(Gateway::finding());
    EXPECT_EQ(Gateway::status(), "");
    queue.advance(2);
    EXPECT_FALSE(Gateway::finding());
    EXPECT_EQ(Gateway::status(), "No gateway was seen near the phone. Is it powered?");
}

TEST_F(ConnectionTest, ARefusedKeyEndsIdleAndAsksOnce) {
    // The phone stores no key of its own for this gateway and logs in with 907381, so a gateway
    // set to 246810 refuses it.
    SimPeripheral& gateway = this->gateway(A, {.key = "246810"});
    remember(gateway);
    connectFor(20);
    // Twenty seconds leave time for a repeated attempt to show up as a second failure.
    EXPECT_EQ(authFailures, 1);
    EXPECT_EQ(Gateway::status(), "The gateway refused the key.");
    EXPECT_FALSE(Gateway::connected());
    EXPECT_FALSE(Gateway::connecting());
    EXPECT_FALSE(Gateway::address());
    EXPECT_FALSE(Gateway::peripheral());

    // The user gives the right key and connects again.
    Gateway::setKey("246810");
    connectFor(5);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(Fleet::key(Fleet::gateway(A)), "246810");
}

TEST_F(ConnectionTest, FailedAttemptsLeaveTheirTextAfterTheClose) {
    struct Case {
        const char* name;
        SimFaults faults;
        const char* status;
    };
    const Case cases[] = {
        {"silent", {.silent = true}, "The gateway did not answer."},
        {"unreachable",
         {.unreachable = true},
         "The gateway was not found. Is it powered and near?"},
        {"refusing", {.refuseConnect = true}, "Could not connect to the gateway."},
        {"no UART", {.lackUart = true}, "This is not a Kerbsentinel gateway."},
        {"no write", {.lackWrite = true}, "This is not a Kerbsentinel gateway."},
        {"no notify", {.lackNotify = true}, "This is not a Kerbsentinel gateway."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own gateway, as n grows from 1 to 6 and fills the last digit, so no
        // fault carries over to the next case.
        SimPeripheral& gateway =
            this->gateway("00000000-0000-4000-8000-00000000000" + std::to_string(++n));
        gateway.faults() = c.faults;
        remember(gateway);
        // Just short of the attempt's 15-second limit. The silent and unreachable gateways are
        // still being waited for, while the other faults have already ended their attempts; the
        // next five seconds cross the limit.
        connectFor(14.9);
        EXPECT_EQ(Gateway::connecting(), c.faults.silent || c.faults.unreachable);
        queue.advance(5);
        // The failure text must outlast the close that follows it and not be replaced by
        // "Disconnected".
        EXPECT_EQ(Gateway::status(), c.status);
        EXPECT_FALSE(Gateway::connecting());
        EXPECT_FALSE(Gateway::peripheral());
        EXPECT_FALSE(Gateway::address());
    }
    // A later successful connection replaces the text.
    SimPeripheral& good = gateway(B);
    remember(good);
    connectFor(5);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_NE(Gateway::status(), "This is not a Kerbsentinel gateway.");
}

TEST_F(ConnectionTest, ALostLinkClearsTheConnectionButNotTheSearch) {
    SimPeripheral& gateway = this->gateway(A, {.registered = {"Cargo 7"}});
    remember(gateway);
    connectFor(5);
    ASSERT_TRUE(Gateway::listed());
    Gateway::connectScooter("Cargo 7");
    Gateway::find();
    queue.advance(1);
    ASSERT_TRUE(Gateway::finding());
    // The snapshot is compared after the drop. The search is then about 1.5 s old, well inside its
    // six seconds, so it has no reason of its own to end.
    const auto found = Gateway::found();

    world.dropLink(gateway);
    queue.advance(0.5);
    EXPECT_EQ(Gateway::status(), "Disconnected");
    EXPECT_FALSE(Gateway::connected());
    // What was learned over the link goes with it: relay state, vehicle, lists, clock and waiting
    // commands must not be shown for the next connection.
    EXPECT_FALSE(Gateway::relay());
    EXPECT_FALSE(Gateway::vehicle());
    EXPECT_TRUE(Gateway::registered().empty());
    EXPECT_TRUE(Gateway::scooters().empty());
    EXPECT_FALSE(Gateway::listed());
    EXPECT_FALSE(Gateway::clockSet());
    EXPECT_FALSE(Gateway::resent());
    EXPECT_TRUE(Gateway::waiting().empty());
    EXPECT_TRUE(Gateway::finding());
    EXPECT_EQ(Gateway::found(), found);
}

TEST_F(ConnectionTest, SwitchingToTheSameGatewayInAnyCaseOnlyMakesItCurrent) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    connectFor(5);
    const int before = changes;
    std::string lower = A;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    Gateway::switchTo(lower);
    // No post at all is expected, since the gateway is already both current and connected; a
    // case-sensitive comparison would close and reopen the link.
    EXPECT_EQ(changes, before);
    EXPECT_TRUE(Gateway::connected());
}

TEST_F(ConnectionTest, SwitchingToAnotherGatewayWhileConnectedMovesTheConnection) {
    SimPeripheral& a = gateway(A);
    SimPeripheral& b = gateway(B);
    remember(a);
    Fleet::add(std::string(B), std::nullopt);
    Fleet::rename(B, "Courtyard");
    connectFor(5);
    ASSERT_TRUE(Gateway::connected());

    Gateway::switchTo(B);
    // The old link has to close first, so the target waits in next(). One latency later the close
    // has come through and the attempt on B begins, and next() is empty again once B is connected.
    EXPECT_EQ(Gateway::next(), B);
    queue.advance(world.latency());
    EXPECT_EQ(Gateway::status(), "Looking for Courtyard…");
    EXPECT_EQ(*Gateway::address(), B);
    queue.advance(5);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(b.writes().front().payload, "907381:set_key 907381");
    // The old gateway must see its link closed too, not just lose the phone's attention.
    EXPECT_EQ(a.state(), PeripheralState::Disconnected);
    EXPECT_FALSE(Gateway::next());
}

TEST_F(ConnectionTest, SwitchingWhileWaitingForPowerReplacesTheWaitingAction) {
    // With the state unknown, connect cannot start yet and is kept until Bluetooth reports its
    // state.
    world.setCentralState(CentralState::Unknown);
    SimPeripheral& a = gateway(A);
    SimPeripheral& b = gateway(B);
    remember(a);
    Fleet::add(std::string(B), std::nullopt);
    Gateway::connect();
    queue.advance(1);
    ASSERT_TRUE(Gateway::waitingForPower());
    const int before = changes;
    Gateway::switchTo(B);
    EXPECT_GT(changes, before);
    world.setCentralState(CentralState::PoweredOn);
    queue.advance(5);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(*Gateway::address(), B);
    // Only the last wish may run when power comes: a single write to A would mean that the first
    // connect was kept beside the switch.
    EXPECT_TRUE(a.writes().empty());
    EXPECT_FALSE(b.writes().empty());
}

TEST_F(ConnectionTest, BluetoothTroubleDuringASearchAndAConnection) {
    struct Case {
        CentralState state;
        const char* status;
    };
    const Case cases[] = {
        {CentralState::PoweredOff, "Bluetooth is off. Turn it on and try again."},
        {CentralState::Unauthorized,
         "Bluetooth is not allowed for this app. Allow it in Settings, under Kerbsentinel."},
        {CentralState::Unsupported, "This phone has no Bluetooth."},
    };
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Each turn starts by undoing the previous case's trouble, with a second for the report to
        // arrive before connecting.
        world.setCentralState(CentralState::PoweredOn);
        queue.advance(1);
        connectFor(5);
        ASSERT_TRUE(Gateway::connected());
        Gateway::find();
        queue.advance(1);
        world.setCentralState(c.state);
        queue.advance(1);
        // The Bluetooth text replaces the "Disconnected" of the close.
        EXPECT_EQ(Gateway::status(), c.status);
        EXPECT_FALSE(Gateway::finding());
        EXPECT_FALSE(Gateway::connected());
        EXPECT_FALSE(Gateway::peripheral());
        // The search's own end does nothing later; asking again says the same.
        queue.advance(6);
        EXPECT_EQ(Gateway::status(), c.status);
        Gateway::setStatus("");
        // The queue is not advanced after this call, so the text must come at once from the state
        // already known.
        Gateway::connect();
        EXPECT_EQ(Gateway::status(), c.status);
    }
}

TEST_F(ConnectionTest, ResettingBluetoothClosesTheConnection) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    connectFor(5);
    world.setCentralState(CentralState::Resetting);
    queue.advance(1);
    // Unlike off, not allowed or unsupported, a reset has no text of its own, so the ordinary
    // close text stays.
    EXPECT_EQ(Gateway::status(), "Disconnected");
    EXPECT_FALSE(Gateway::connected());
    world.setCentralState(CentralState::PoweredOn);
    queue.advance(1);
    connectFor(5);
    EXPECT_TRUE(Gateway::connected());
}

TEST_F(ConnectionTest, DisconnectingAnAttemptAndItsTimersDoingNothingAfterwards) {
    SimPeripheral& gateway = this->gateway(A);
    gateway.faults().unreachable = true;
    remember(gateway);
    connectFor(1);
    ASSERT_TRUE(Gateway::connecting());
    Gateway::disconnect();
    queue.advance(1);
    EXPECT_EQ(Gateway::status(), "Disconnected");
    EXPECT_FALSE(Gateway::connecting());
    // The attempt's 15-second check is void now.
    Gateway::setStatus("idle");
    queue.advance(20);
    EXPECT_EQ(Gateway::status(), "idle");
}

TEST_F(ConnectionTest, QueuedCommandsLeaveInOrderSpacedAndOnlyWhileConnected) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    Gateway::queue("relay_status");
    connectFor(5);
    // Drops the login and first reads from the record, so that index 0 below is the first queued
    // command.
    gateway.clearWrites();
    Gateway::queue("lock");
    Gateway::queue("unlock");
    Gateway::queue("light_on");
    queue.advance(2);
    ASSERT_EQ(gateway.writes().size(), 3u);
    EXPECT_EQ(commands(gateway), (Strings{"lock", "unlock", "light_on"}));
    EXPECT_NEAR(gateway.writes()[1].at - gateway.writes()[0].at, 0.45, 1e-9);
    EXPECT_NEAR(gateway.writes()[2].at - gateway.writes()[1].at, 0.45, 1e-9);

    Gateway::disconnect();
    queue.advance(3);
    gateway.clearWrites();
    // Both ways of sending are tried without a link, and neither may write then or during the next
    // three seconds.
    Gateway::queue("lock");
    Gateway::send("lock");
    queue.advance(3);
    EXPECT_TRUE(gateway.writes().empty());
}

TEST_F(ConnectionTest, ACommandWithALineBreakIsNeverWritten) {
    SimPeripheral& gateway = this->gateway(A, {.registered = {"Cargo 7"}});
    remember(gateway);
    connectFor(5);
    gateway.clearWrites();
    // Send, queue and connectScooter each get a text with a line feed or a carriage return. The
    // command is dropped whole rather than cut at the break, so not even its first part is
    // written.
    Gateway::send("connect Cargo 7\nunlock");
    Gateway::queue("lock\r");
    Gateway::connectScooter("Cargo 7\runlock");
    queue.advance(2);
    EXPECT_TRUE(gateway.writes().empty());
    // The refused connect must not leave the phone believing that a vehicle was chosen.
    EXPECT_FALSE(Gateway::vehicle());
}

TEST_F(ConnectionTest, AnswersOfAnyBytesAreShownWithoutHarm) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    connectFor(5);
    // 0xFF cannot occur in UTF-8, yet the answer is not lost: the byte shows as the character
    // U+00FF.
    Gateway::answer({0xFF, 'o', 'k'});
    EXPECT_EQ(Gateway::status(), "\u00FFok");
    Gateway::answer({});
    EXPECT_EQ(Gateway::status(), "");
    // Escapes, bells, NUL and a right-to-left override show as marks, the words isolated.
    const std::string raw = std::string("\x1B[2J\x07o") + '\0' +
                            "k \xE2\x80\xAE"
                            "ffo";
    // The bytes are copied by range, which keeps the NUL in the middle. In the text above the NUL
    // is appended as a char because a literal passed to std::string ends at its first NUL, and the
    // literal is split before "ffo" because f would be read as another hex digit of \xAE.
    Gateway::answer(BluetoothBytes(raw.begin(), raw.end()));
    EXPECT_EQ(Gateway::status(), "\u2068\u241B[2J\u2407o\u2400k \uFFFDffo\u2069");
    Gateway::answer(BluetoothBytes(1024, 'x')); // the longest a gateway's line may be
    EXPECT_EQ(Gateway::status().size(), 1024u);
    Gateway::answer(BluetoothBytes(1025, 'y')); // no gateway's: left out
    // An answer one byte over the limit is ignored whole, not shortened, so the 1024 x's of the
    // previous answer remain.
    EXPECT_EQ(Gateway::status(), std::string(1024, 'x'));
    Gateway::answer(BluetoothBytes(100000, 'z'));
    EXPECT_EQ(Gateway::status(), std::string(1024, 'x'));
    EXPECT_TRUE(Gateway::connected());
}

// A gateway that floods the link with the same answer costs a screen nothing: only an answer
// that changes what the phone shows is told, and the fleet is saved only for a changed list.
TEST_F(ConnectionTest, ARepeatedAnswerChangesNothingAndIsToldOnce) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    // Past the first reads, so none of their answers arrives later to change the counts.
    connectFor(10);
    ASSERT_TRUE(Gateway::connected());
    const auto answer = [](const std::string& text) {
        Gateway::answer(BluetoothBytes(text.begin(), text.end()));
    };
    for (const std::string text : {"RELAY: on", "L:Cargo 7|D1:01", "WiFi on: OTA update ready"}) {
        SCOPED_TRACE(text);
        answer(text);
        // Counted after the first delivery, which may itself change something; the thousand
        // repeats after it must add neither a post nor a store write.
        const int told = changes;
        const int saved = defaults.writes;
        for (int i = 0; i < 1000; ++i)
            answer(text);
        EXPECT_EQ(changes, told);
        EXPECT_EQ(defaults.writes, saved);
    }
    // A different answer must still get through after all those repeats.
    answer("RELAY: off");
    EXPECT_EQ(Gateway::relay(), false);
    EXPECT_EQ(Gateway::status(), "The charging port is off.");
}
