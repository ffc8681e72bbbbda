// Connecting to gateways through BlueZ with the real adapter: the whole road of a connection
// with its real pauses, the write types, links that end, Bluetooth turned off, a gateway known
// from an earlier run, and the gateways that never connect or are not gateways at all.
#include "BluezFixture.h"
#include "texts/Text.h"

using Strings = std::vector<std::string>;

namespace {

Strings Commands(const std::vector<BluezWrite>& writes, std::size_t from = 0) {
    Strings commands;
    for (std::size_t i = from; i < writes.size(); ++i)
        commands.push_back(writes[i].command);
    return commands;
}

// Spacing of queued commands: never shorter than asked, and late by less than a busy machine
// makes it (the stand-in's clock measures arrival, so bus delays shift each end a little).
void ExpectSpacing(double seconds, double expected) {
    EXPECT_GT(seconds, expected - 0.1);
    EXPECT_LT(seconds, expected + 1.0);
}

} // namespace

using BluezConnection = BluezFixture;

TEST_F(BluezConnection, TheWholeRoadFromTheTapToTheScheduleAndTheClock) {
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("garage");
    const std::string gateway = address("garage");
    Fleet::setSchedule(gateway, {"12200-20600", "30800-31600"});
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::clockSet(); }));

    // Connected, services and characteristics found, notifications on; the login 0.6 s later.
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(Gateway::peripheral()->identifier(), gateway);
    std::vector<BluezWrite> sent = writes("garage");
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent[0].payload, "907381:set_key 907381");
    const Strings commands = Commands(sent);
    EXPECT_EQ(Strings(commands.begin(), commands.begin() + 5),
              (Strings{"set_key 907381", "relay_status", "list_registered", "list_schedules",
                       "sync_time 20800"}));
    const double accepted = writtenAt(sent, "relay_status");
    ExpectSpacing(writtenAt(sent, "list_registered") - accepted, 0.9);
    ExpectSpacing(writtenAt(sent, "list_schedules") - accepted, 1.8);
    for (const BluezWrite& write : sent)
        EXPECT_EQ(write.type, "command") << write.command;
    // Every answer came back as a notification and was read.
    EXPECT_EQ(Gateway::relay(), true);
    EXPECT_EQ(Gateway::registered(),
              (std::vector<GatewayDevice>{{"Cargo 7", "D1:00:00:00:00:01"}}));
    ASSERT_TRUE(Gateway::schedules());
    EXPECT_EQ(*Gateway::schedules(), (Strings{"12200-20600", "30800-31600"}));

    // Queued commands leave 0.45 s apart, one after the other (among the road's own reads).
    Gateway::queue("lock");
    Gateway::queue("unlock");
    Gateway::queue("light_on");
    ASSERT_TRUE(waitFor([&] { return writtenAt(writes("garage"), "light_on") > 0; }));
    sent = writes("garage");
    std::vector<BluezWrite> queued;
    for (const BluezWrite& write : sent) {
        if (write.command == "lock" || write.command == "unlock" || write.command == "light_on")
            queued.push_back(write);
    }
    ASSERT_EQ(Commands(queued), (Strings{"lock", "unlock", "light_on"}));
    ExpectSpacing(queued[1].at - queued[0].at, 0.45);
    ExpectSpacing(queued[2].at - queued[1].at, 0.45);
}

TEST_F(BluezConnection, WritesGoWithoutResponseUnlessTheGatewayTakesOnlyRequests) {
    struct Case {
        bool withResponseOnly;
        const char* type;
    };
    const Case cases[] = {{false, "command"}, {true, "request"}};
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("street");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setFault("street", "withResponseOnly", c.withResponseOnly);
        const std::size_t before = writes("street").size();
        Gateway::connect();
        ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
        const std::vector<BluezWrite> sent = writes("street");
        ASSERT_GT(sent.size(), before);
        for (std::size_t i = before; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].type, c.type);
        Gateway::disconnect();
        ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
    }
}

TEST_F(BluezConnection, ALinkDroppedByTheGatewayAndAGatewayThatLostPowerAreConnectedAgain) {
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("garage");
    const std::string gateway = address("garage");
    Fleet::setSchedule(gateway, {"12200-20600", "30800-31600"});
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::clockSet(); }));

    // Out of range: the link drops; the connection closes and can be made again.
    control("DropLink", QString::fromStdString(gateway));
    ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
    EXPECT_EQ(Gateway::status(), "Disconnected");
    EXPECT_FALSE(Gateway::connected());
    EXPECT_FALSE(Gateway::relay());
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::clockSet(); }));

    // The gateway loses power: once back, it gets its schedule again, then the clock.
    control("LosePower", QString::fromStdString(gateway));
    ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
    const std::size_t before = writes("garage").size();
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::clockSet(); }));
    const std::vector<BluezWrite> all = writes("garage");
    const std::vector<BluezWrite> sent(all.begin() + std::ptrdiff_t(before), all.end());
    const Strings commands = Commands(sent);
    const auto list = std::find(commands.begin(), commands.end(), "list_schedules");
    ASSERT_NE(list, commands.end());
    ASSERT_GE(commands.end() - list, 4);
    EXPECT_EQ(
        Strings(list + 1, list + 4),
        (Strings{"create_schedule 12200-20600", "create_schedule 30800-31600", "sync_time 20800"}));
    ExpectSpacing(
        writtenAt(sent, "sync_time 20800") - writtenAt(sent, "create_schedule 30800-31600"), 0.45);
}

TEST_F(BluezConnection, BluetoothTurnedOffDuringAConnectionClosesItAndSaysSo) {
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("garage");
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));

    control("SetAdapterPowered", false);
    ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
    ASSERT_TRUE(waitFor([] {
        return Gateway::status() == KitText("Bluetooth is off. Turn it on and try again.");
    }));
    EXPECT_FALSE(Gateway::connected());
    EXPECT_FALSE(Gateway::connecting());
    // While it is off a connection says so at once; once on again it connects.
    Gateway::connect();
    EXPECT_FALSE(Gateway::connecting());
    control("SetAdapterPowered", true);
    ASSERT_TRUE(waitFor([] { return Gateway::central()->state() == CentralState::PoweredOn; }));
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
}

TEST_F(BluezConnection, AGatewaySeenInAnEarlierRunIsFoundByItsAddress) {
    ASSERT_TRUE(serve(ThreeGateways()));
    // An earlier run of the app found the gateways; the stack remembers them.
    ASSERT_TRUE(findAll());
    Gateway::reset(); // the app ends; a new run starts with a new central
    QtCentralInstall();
    remember("garage");
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
    EXPECT_EQ(Gateway::peripheral()->identifier(), address("garage"));
}

TEST_F(BluezConnection, AGatewayTheStackHasNeverSeenCannotBeConnected) {
    ASSERT_TRUE(serve(ThreeGateways()));
    remember("garage"); // known to the phone, never seen by this stack
    Gateway::connect();
    ASSERT_TRUE(
        waitFor([] { return Gateway::status() == KitText("Could not connect to the gateway."); }));
    EXPECT_FALSE(Gateway::connecting());
    EXPECT_FALSE(Gateway::peripheral());
}

TEST_F(BluezConnection, AttemptsThatNeverCompleteEndAfterFifteenSeconds) {
    struct Case {
        const char* fault;
    };
    // Never answers the connection; connects but never resolves its services.
    const Case cases[] = {{"unreachable"}, {"unresolved"}};
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("garage");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        setFault("garage", c.fault);
        Gateway::connect();
        ASSERT_TRUE(Gateway::connecting());
        ASSERT_TRUE(waitFor([] { return !Gateway::connecting(); }, 45));
        EXPECT_EQ(Gateway::status(), KitText("The gateway was not found. Is it powered and near?"));
        ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
        EXPECT_EQ(Gateway::status(), KitText("The gateway was not found. Is it powered and near?"));
        setFault("garage", c.fault, false);
    }
    // Once it answers again, it connects.
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
}

TEST_F(BluezConnection, APeripheralThatRefusesOrIsNoGatewayIsLeftWithItsReason) {
    struct Case {
        const char* fault;
        const char* status;
    };
    const Case cases[] = {
        {"refuse", "Could not connect to the gateway."},
        {"lackUart", "This is not a Kerbsentinel gateway."},
        {"lackWrite", "This is not a Kerbsentinel gateway."},
        {"lackNotify", "This is not a Kerbsentinel gateway."},
    };
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("street");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        setFault("street", c.fault);
        Gateway::connect();
        ASSERT_TRUE(waitFor([] { return !Gateway::connecting() && !Gateway::peripheral(); }));
        EXPECT_EQ(Gateway::status(), KitText(c.status));
        EXPECT_FALSE(Gateway::connected());
        setFault("street", c.fault, false);
    }
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
}

// BlueZ refusing the connect call itself at once is the adapter's passing fault: the attempt goes
// on with one more call at once.
TEST_F(BluezConnection, AnAdapterBusyForOneCallIsAskedOnceMore) {
    ASSERT_TRUE(serve(ThreeGateways()));
    ASSERT_TRUE(findAll());
    remember("street");
    setFault("street", "busy");
    Gateway::connect();
    ASSERT_TRUE(waitFor([] { return Gateway::listed(); }));
    Gateway::disconnect();
    ASSERT_TRUE(waitFor([] { return !Gateway::peripheral(); }));
}

TEST_F(BluezConnection, AMachineWithoutAnAdapterOrWithItOffSaysWhy) {
    struct Case {
        const char* bluetooth;
        const char* status;
    };
    const Case cases[] = {
        {"unsupported", "This phone has no Bluetooth."},
        {"off", "Bluetooth is off. Turn it on and try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bluetooth);
        ASSERT_TRUE(serve(std::string(R"({"bluetooth": ")") + c.bluetooth +
                          R"(", "gateways": [{"identifier": "garage"}]})"));
        Gateway::find();
        ASSERT_TRUE(waitFor([&] { return Gateway::status() == KitText(c.status); }));
        EXPECT_FALSE(Gateway::finding());
        Gateway::reset(); // the next run of the app meets the next machine
        QtCentralInstall();
        stop();
    }
}
