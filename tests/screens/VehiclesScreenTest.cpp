// The Vehicles tab as a user meets it: the message without a connection, the registered list
// with the host first, the scan, registering and the list that follows by itself.
#include "Phone.h"
#include "screens/VehicleScreen.h"
#include "ui/Spinner.h"

using namespace phone;

namespace {

Texts Shown(Phone& phone) {
    return UiHarness::texts(phone.vehicles);
}

// Returns long like the expected number in the cases below, so that EXPECT_EQ compares equal
// types.
long Count(const std::vector<std::string>& commands, const std::string& command) {
    return std::count(commands.begin(), commands.end(), command);
}

} // namespace

// The tab is already showing when each case sets up its state, so the message has to follow the
// change by itself.
TEST(VehiclesScreen, TheMessageWithoutAConnection) {
    struct Case {
        const char* name;
        std::function<void(Phone&)> setUp;
        Texts texts; // the message, top to bottom
        bool spinner;
        const char* picture;
    };
    const Case cases[] = {
        {"no gateway known",
         [](Phone&) {},
         {"No gateway yet", "Vehicles are reached through a gateway. Add one first.",
          "Find gateways nearby"},
         false,
         "no-gateway"},
        {"a gateway, not connected",
         [](Phone& p) { p.know(Garage); },
         {"Not connected",
          "Gateway 1 finds the e-bikes and e-scooters near it and remembers the ones you "
          "register. Connect to it first.",
          "Connect"},
         false,
         "not-connected"},
        {"connecting",
         [](Phone& p) {
             // Only 0.2 seconds pass after the switch, which catches the screen in the middle of
             // the attempt, before the link is up.
             p.know(Garage);
             Gateway::switchTo(Garage);
             p.ui.advance(0.2);
         },
         {"Connecting to the gateway", "Looking for Gateway 1…"},
         true,
         "connecting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone;
        phone.show(1);
        c.setUp(phone);
        // The message replaces the list completely: no sections and no view above them, just the
        // table's background.
        EXPECT_EQ(phone.vehicles->sections(), 0);
        EXPECT_EQ(phone.vehicles->topView(), nullptr);
        QWidget* message = phone.vehicles->table()->backgroundView();
        ASSERT_NE(message, nullptr);
        // Compared as a whole and not by order alone, so a leftover text or button from another
        // state fails the case.
        EXPECT_EQ(UiHarness::texts(message), c.texts);
        EXPECT_EQ(Holds<UiSpinner>(message), c.spinner);
        phone.picture(std::string("vehicles-") + c.picture);
    }
}

TEST(VehiclesScreen, TheMessagesButtonsLeadOn) {
    {
        Phone phone;
        phone.show(1);
        ASSERT_TRUE(phone.ui.tap("Find gateways nearby"));
        // The button has to do two things: change to the third tab and start the search there
        // without another tap.
        EXPECT_EQ(phone.tabs->selectedIndex(), 2);
        phone.ui.advance(0.2);
        EXPECT_TRUE(Gateway::finding());
    }
    {
        Phone phone;
        phone.know(Garage);
        phone.show(1);
        ASSERT_TRUE(phone.ui.tap("Connect"));
        phone.ui.advance(3);
        EXPECT_TRUE(Gateway::connected());
        // The reverse of the state with a message: once connected, the background is gone and the
        // view above the list is back.
        EXPECT_EQ(phone.vehicles->table()->backgroundView(), nullptr);
        EXPECT_NE(phone.vehicles->topView(), nullptr);
        EXPECT_TRUE(Has(Shown(phone), "Registered with Gateway 1"));
    }
}

// Covers the short time in which the link is up but the gateway has not yet told its list. The
// screen must not claim anything about registered vehicles then.
TEST(VehiclesScreen, BeforeTheGatewaysListOnlyTheRefreshAndScanRows) {
    Phone phone;
    phone.know(Garage);
    phone.show(1);
    Gateway::switchTo(Garage);
    // Small steps stop the clock close to the moment the link comes up. One long advance would let
    // the list arrive too, which the assertion on listed() rules out.
    while (!Gateway::connected())
        phone.ui.advance(0.05);
    ASSERT_FALSE(Gateway::listed());
    EXPECT_EQ(phone.vehicles->sections(), 2);
    EXPECT_EQ(phone.vehicles->rows(0), 1);
    EXPECT_EQ(phone.vehicles->rows(1), 1);
    EXPECT_TRUE(InOrder(Shown(phone), {"Refresh List", "Scan for vehicles near the gateway"}));
}

TEST(VehiclesScreen, TheHostComesFirstEvenWhenReportedLast) {
    Phone phone;
    SimFirmware& gateway = phone.world.gateway(Garage)->firmware();
    // The gateway reports Cargo 7, Bare, Trekking 28, and the screen is expected to show Trekking
    // 28, Cargo 7, Bare: the host moves to the front and the others keep their order. Bare has an
    // empty address, so no address is expected after its name.
    gateway.setRegistered({{"Cargo 7", "D1:01"}, {"Bare", ""}, {"Trekking 28", "D1:02"}});
    phone.know(Garage, "Trekking 28");
    phone.show(1);
    phone.connect(Garage);
    // Makes sure the host really was reported last. Otherwise the order below would prove nothing.
    ASSERT_EQ(Gateway::registered().back().first, "Trekking 28");
    EXPECT_TRUE(
        InOrder(Shown(phone), {"Registered with Gateway 1", "Trekking 28", "Carries the gateway",
                               "Cargo 7", "D1:01", "Bare", "Nearby", "Refresh List"}));
}

TEST(VehiclesScreen, ScanningListsTheNearOnesLessTheRegistered) {
    Phone phone;
    phone.know(Garage);
    phone.show(1);
    phone.connect(Garage);
    phone.mark(Garage);
    ASSERT_TRUE(phone.ui.tap("Scan for vehicles near the gateway"));
    EXPECT_EQ(phone.commands(Garage), (std::vector<std::string>{"scan_scooters"}));
    // The command goes out at once, but nothing counts as near until the gateway answers.
    EXPECT_EQ(VehiclesScreen::near(), (std::vector<std::string>{}));
    phone.ui.advance(6);
    // The scan finds three vehicles. Cargo 7 is already registered, so two are left to offer.
    EXPECT_EQ(Gateway::scooters().size(), 3u);
    EXPECT_EQ(VehiclesScreen::near(), (std::vector<std::string>{"Trekking 28", "ninebot G30"}));
    const Texts shown = Shown(phone);
    EXPECT_TRUE(InOrder(shown, {"Near the gateway", "Scan for vehicles near the gateway",
                                "Trekking 28", "Register", "ninebot G30", "Register"}));
    // Once and not twice: Cargo 7 stands in the registered list and is not repeated among those
    // near.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Cargo 7"), 1);
    // The guessed kind: a scooter by its name.
    EXPECT_TRUE(Has(Symbols(phone.vehicles->view()), "scooter"));
}

// The delayed request belongs to the link on which the registration was sent. It must die with
// that link, even when a new one is up by the time it falls due.
TEST(VehiclesScreen, RegisteringAsksForTheListSevenSecondsLaterOnlyOnTheSameLink) {
    enum Then { StayConnected, Disconnect, Reconnect };
    struct Case {
        const char* name;
        Then then;
        long lists; // list requests after the register command
    };
    // On a steady link the request falls due at 7 seconds. With the link dropped at 1 second and
    // asked for again at 4, the new link sends one request of its own, so a count of 2 would mean
    // that the old one had survived.
    const Case cases[] = {
        {"still connected", StayConnected, 1},
        {"disconnected within 7 s", Disconnect, 0},
        {"connected again within 7 s", Reconnect, 1}, // the new link's own request only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone;
        phone.know(Garage);
        phone.show(1);
        phone.connect(Garage);
        ASSERT_TRUE(phone.ui.tap("Scan for vehicles near the gateway"));
        phone.ui.advance(6);
        phone.mark(Garage);
        ASSERT_TRUE(phone.ui.tap("Trekking 28"));
        // Looked for from the root screen down, not just in the list, since the notice concerns
        // the whole window.
        EXPECT_TRUE(Has(UiHarness::texts(phone.ui.window().rootScreen()->view()),
                        "Registering Trekking 28…"));
        phone.ui.advance(1);
        if (c.then != StayConnected) Gateway::disconnect();
        phone.ui.advance(3);
        if (c.then == Reconnect) Gateway::connect();
        // Brings the total to 1 + 3 + 4 = 8 seconds after the tap, just past the seven.
        phone.ui.advance(4);
        const auto commands = phone.commands(Garage);
        // Must be an assertion that ends the test, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), "register Trekking 28");
        EXPECT_EQ(Count(commands, "list_registered"), c.lists);
        if (c.then == StayConnected) {
            // The vehicle has moved by itself from those near, below, to the registered ones above
            // the refresh row.
            EXPECT_TRUE(InOrder(Shown(phone), {"Trekking 28", "Refresh List", "Near the gateway"}));
            EXPECT_FALSE(Has(VehiclesScreen::near(), "Trekking 28"));
        }
    }
}

// A refresh sends exactly one request, and a tap on a registered row opens the page of that
// vehicle.
TEST(VehiclesScreen, RefreshAndOpeningAVehicle) {
    Phone phone;
    phone.know(Garage);
    phone.show(1);
    phone.connect(Garage);
    phone.mark(Garage);
    ASSERT_TRUE(phone.ui.tap("Refresh List"));
    EXPECT_EQ(phone.commands(Garage), (std::vector<std::string>{"list_registered"}));
    ASSERT_TRUE(phone.ui.tap("Cargo 7"));
    // The cast gives null when another kind of screen is on top, and the assertion then stops the
    // test before the name is read.
    auto* page = qobject_cast<VehicleScreen*>(phone.stack(1)->topScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name(), "Cargo 7");
}

TEST(VehiclesScreen, TheLinkedVehicleWearsAChip) {
    Phone phone;
    phone.know(Garage);
    phone.show(1);
    phone.connect(Garage);
    // Linked through the gateway and not by a tap, so the list has to notice the change without
    // being touched.
    Gateway::connectScooter("Cargo 7");
    phone.ui.advance(1);
    EXPECT_TRUE(InOrder(Shown(phone), {"Cargo 7", "D1:01", "Linked", "Refresh List"}));
}
