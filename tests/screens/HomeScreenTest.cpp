// The Home tab as a user meets it: the bar, the welcome card, the summary card in every state,
// the host choice, and the way from an empty app to a vehicle under control.
#include "Phone.h"
#include "app/AppDelegate.h"
#include "kit/Dialogs.h"
#include "screens/StatusLine.h"
#include "ui/Colours.h"
#include "ui/Window.h"

using namespace phone;

namespace {

// Returns the spoken labels in the order the bar holds them, from the trailing edge inwards, so
// comparing the lists also checks the placing.
std::vector<std::string> RightItems(HomeScreen* home) {
    std::vector<std::string> labels;
    for (const UiBarItem& item : home->navigationItem().rightItems())
        labels.push_back(item.accessibilityLabel);
    return labels;
}

} // namespace

TEST(HomeScreen, BarItemsByConnectionStateAndGatewayCount) {
    enum State { Idle, Connecting, Connected };
    struct Case {
        const char* name;
        int gateways;
        State state;
        std::vector<std::string> items; // from the trailing edge inwards
        const char* title;
    };
    // The two buttons follow separate rules. "Disconnect from the gateway" appears as soon as an
    // attempt runs, and "Choose gateway" needs a second gateway; with both, disconnecting sits
    // outermost. The title falls back to the app's name when no gateway is known.
    const Case cases[] = {
        {"no gateway", 0, Idle, {}, "Kerbsentinel"},
        {"one, idle", 1, Idle, {}, "Gateway 1"},
        {"one, connecting", 1, Connecting, {"Disconnect from the gateway"}, "Gateway 1"},
        {"one, connected", 1, Connected, {"Disconnect from the gateway"}, "Gateway 1"},
        {"two, idle", 2, Idle, {"Choose gateway"}, "Gateway 1"},
        {"two, connected",
         2,
         Connected,
         {"Disconnect from the gateway", "Choose gateway"},
         "Gateway 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new phone for each case keeps gateways and connections from leaking into the next row.
        Phone phone;
        if (c.gateways >= 1) phone.know(Garage);
        if (c.gateways >= 2) phone.know(Courtyard);
        if (c.state != Idle) {
            Gateway::switchTo(Garage);
            // 0.2 seconds stops the clock in the middle of the attempt, and 3 seconds is enough
            // for it to succeed.
            phone.ui.advance(c.state == Connected ? 3 : 0.2);
        }
        EXPECT_EQ(RightItems(phone.home), c.items);
        EXPECT_EQ(UiHarness::barTitle(phone.stack(0)), c.title);
    }
}

TEST(HomeScreen, TheMenuNamesHostsMarksTheCurrentAndSwitches) {
    Phone phone;
    phone.know(Garage, "Trekking 28");
    phone.know(Courtyard);
    // Nothing is connected, so the chooser is the one item on the bar and front() is the right
    // one. The entries are copied, so they stay as they were when the menu is used below.
    const std::vector<UiMenuEntry> menu = phone.home->navigationItem().rightItems().front().menu;
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].title, "Trekking 28 (Gateway 1)");
    EXPECT_TRUE(menu[0].chosen);
    EXPECT_EQ(menu[1].title, "Gateway 2");
    EXPECT_FALSE(menu[1].chosen);
    EXPECT_EQ(UiHarness::barTitle(phone.stack(0)), "Trekking 28");

    ASSERT_TRUE(phone.ui.tap("Choose gateway"));
    ASSERT_NE(phone.ui.window().menu(), nullptr);
    ASSERT_TRUE(phone.ui.tap("Gateway 2"));
    // The second gateway has no host, so the title changes from a vehicle's name to the gateway's
    // own.
    EXPECT_EQ(Fleet::host(Fleet::current()), "");
    EXPECT_EQ(Fleet::name(Fleet::current()), "Gateway 2");
    EXPECT_EQ(UiHarness::barTitle(phone.stack(0)), "Gateway 2");
    // Choosing from the menu also connects: "Connect" is not tapped in this test.
    phone.ui.advance(3);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(*Gateway::address(), Courtyard);
}

TEST(HomeScreen, EveryRowOfTheStateTable) {
    struct Case {
        const char* name;
        std::function<void(Phone&)> setUp;
        Texts shown;
        Texts hidden;
    };
    // Each row names texts that must be there and texts that must not, so a card left over from
    // another state fails as well. "Connect" and "Cancel", for example, exclude each other in the
    // rows where one of them is shown.
    const Case cases[] = {
        {"no gateway",
         [](Phone&) {},
         {"Add your gateway", "Find gateways nearby"},
         {"Connect", "Charging port"}},
        {"not connected",
         [](Phone& p) { p.know(Garage); },
         {"Gateway 1", "Not yet said which vehicle it is built into", "Connect"},
         {"Cancel", "Charging port", "Which one carries this gateway?"}},
        {"connecting",
         [](Phone& p) {
             p.know(Garage);
             Gateway::switchTo(Garage);
             // Short enough that the attempt is still running when the texts are read.
             p.ui.advance(0.2);
         },
         {"Cancel", "Looking for Gateway 1…"},
         {"Connect", "Charging port"}},
        {"connected, with a host",
         [](Phone& p) {
             p.know(Garage, "Cargo 7");
             p.connect(Garage);
         },
         {"Cargo 7", "E-bike with Gateway 1 built in", "Parking", "Charging port"},
         {"Connect", "Cancel", "Which one carries this gateway?"}},
        {"connected, no host, vehicles registered",
         [](Phone& p) {
             // No host is given here, so the card has to ask, and it offers the vehicles the
             // gateway itself has registered, "Cargo 7" among them.
             p.know(Garage);
             p.connect(Garage);
         },
         {"Which one carries this gateway?", "Cargo 7", "This one", "Charging port"},
         {"Connect", "Parking", "No vehicle is registered yet"}},
        {"connected, no host, none registered",
         [](Phone& p) {
             // The gateway's list is emptied before the connection is made, so the app finds no
             // vehicle from the start.
             p.world.gateway(Garage)->firmware().setRegistered({});
             p.know(Garage);
             p.connect(Garage);
         },
         {"Which one carries this gateway?", "No vehicle is registered yet", "Go to Vehicles",
          "Charging port"},
         {"This one", "Parking"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone;
        c.setUp(phone);
        const Texts texts = UiHarness::texts(phone.home);
        for (const std::string& text : c.shown)
            EXPECT_TRUE(Has(texts, text)) << text;
        for (const std::string& text : c.hidden)
            EXPECT_FALSE(Has(texts, text)) << text;
    }
}

TEST(HomeScreen, CancelAndThePowerButtonBothStopTheAttempt) {
    for (const char* control : {"Cancel", "Disconnect from the gateway"}) {
        SCOPED_TRACE(control);
        Phone phone;
        phone.know(Garage);
        Gateway::switchTo(Garage);
        phone.ui.advance(0.2);
        // The attempt must really be under way, or the checks after the tap would prove nothing.
        ASSERT_TRUE(Gateway::connecting());
        ASSERT_TRUE(phone.ui.tap(control));
        // Three seconds is what a connection takes in the other tests, so an attempt that was not
        // stopped would show up as connected.
        phone.ui.advance(3);
        EXPECT_FALSE(Gateway::connecting());
        EXPECT_FALSE(Gateway::connected());
        EXPECT_TRUE(Has(UiHarness::texts(phone.home), "Connect"));
        EXPECT_TRUE(RightItems(phone.home).empty());
    }
}

TEST(HomeScreen, ConnectedToAnotherGatewayOffersConnectAndNoControls) {
    Phone phone;
    phone.know(Garage, "Cargo 7");
    phone.know(Courtyard);
    phone.connect(Courtyard);
    // The current gateway is changed directly, which leaves the phone linked to one gateway while
    // Home shows the other. The change is then announced and settled so that the card is drawn
    // again.
    Fleet::setCurrent(Garage);
    Gateway::changed();
    phone.ui.settle();
    const Texts texts = UiHarness::texts(phone.home);
    EXPECT_TRUE(Has(texts, "Connect"));
    EXPECT_FALSE(Has(texts, "Parking"));
    EXPECT_FALSE(Has(texts, "Charging port"));
    // Disconnecting stays on offer because the phone does have a link, though not to the gateway
    // on the card.
    EXPECT_EQ(RightItems(phone.home),
              (std::vector<std::string>{"Disconnect from the gateway", "Choose gateway"}));

    ASSERT_TRUE(phone.ui.tap("Connect"));
    phone.ui.advance(3);
    // One tap moves the link from the second gateway to the first, with no separate disconnect.
    EXPECT_EQ(*Gateway::address(), Garage);
    EXPECT_TRUE(Has(UiHarness::texts(phone.home), "Charging port"));
}

TEST(HomeScreen, ChoosingTheHostShowsItAtOnceWithItsControls) {
    Phone phone;
    phone.know(Garage);
    phone.connect(Garage);
    ASSERT_TRUE(phone.ui.tap("Cargo 7"));
    // The clock is not advanced between the tap and these checks, so the choice has to show
    // without waiting for an answer from the gateway.
    EXPECT_EQ(Fleet::host(Fleet::current()), "Cargo 7");
    EXPECT_EQ(UiHarness::barTitle(phone.stack(0)), "Cargo 7");
    const Texts texts = UiHarness::texts(phone.home);
    // The order is checked too: the vehicle, what it is, the state of its link, and then its
    // controls.
    EXPECT_TRUE(InOrder(texts, {"Cargo 7", "E-bike with Gateway 1 built in",
                                "The gateway is not connected to it", "Parking", "Charging port",
                                "The gateway switches the charging port of Cargo 7, which it is "
                                "built into."}));
    EXPECT_FALSE(Has(texts, "Which one carries this gateway?"));
}

TEST(HomeScreen, AScooterHostShowsTheScooterAndItsKindCapitalised) {
    Phone phone;
    // The phone does not connect in this test, so the kind and the symbol must already be right
    // for a gateway that is merely known.
    phone.know(Garage, "ninebot G30");
    const Texts texts = UiHarness::texts(phone.home);
    EXPECT_TRUE(Has(texts, "E-scooter with Gateway 1 built in"));
    EXPECT_TRUE(Has(Symbols(phone.home->view()), "scooter"));
}

TEST(HomeScreen, TheWelcomeLeadsToTheSearchAndComesBackWhenTheLastGatewayGoes) {
    Phone phone;
    ASSERT_TRUE(phone.ui.tap("Find gateways nearby"));
    // The tabs are counted from 0: Home, Vehicles, Gateways. The tap both switches to the last one
    // and starts the search there, which the check below confirms.
    EXPECT_EQ(phone.tabs->selectedIndex(), 2);
    phone.ui.advance(0.2);
    EXPECT_TRUE(Gateway::finding());

    phone.show(0);
    phone.know(Garage, "Cargo 7");
    EXPECT_EQ(UiHarness::barTitle(phone.stack(0)), "Cargo 7");
    // Removing the record directly does not go through a screen, so the change is announced and
    // settled before the welcome card is expected back.
    Fleet::remove(std::string(Garage));
    Gateway::changed();
    phone.ui.settle();
    EXPECT_TRUE(Has(UiHarness::texts(phone.home), "Add your gateway"));
    EXPECT_EQ(UiHarness::barTitle(phone.stack(0)), "Kerbsentinel");
}

TEST(HomeScreen, GoToVehiclesSwitchesTheTab) {
    Phone phone;
    // The button belongs to one state: connected, no host chosen and no vehicle registered. The
    // list is therefore emptied before connecting.
    phone.world.gateway(Garage)->firmware().setRegistered({});
    phone.know(Garage);
    phone.connect(Garage);
    ASSERT_TRUE(phone.ui.tap("Go to Vehicles"));
    EXPECT_EQ(phone.tabs->selectedIndex(), 1);
}

// A new user, from the empty app to the host vehicle under control, on the app's own tabs.
TEST(App, FromAnEmptyAppToControllingTheHostVehicle) {
    UiHarness ui;
    SimWorld world;
    // Two vehicles are near the gateway but no registration is set up, so the test has to go
    // through the scan itself.
    world.addGateway({.identifier = Garage,
                      .rssi = -50,
                      .nearby = {{"Cargo 7", "D1:01"}, {"Trekking 28", "D1:02"}}});
    world.install();
    std::vector<UiScreen*> roots;
    // The screens come from the app's own list of tabs, so the indexes checked below follow the
    // order the app really uses.
    for (const AppTab& tab : AppTabs())
        roots.push_back(tab.screen);
    UiTabs* tabs = ui.showTabs(roots);
    // The results are read from the simulated device, so a button that changed only what the app
    // shows would fail.
    const SimFirmware& gateway = world.gateway(Garage)->firmware();
    // Reads from the root view, so the same helper works on whichever tab is in front.
    auto shown = [&] { return UiHarness::texts(ui.window().rootScreen()->view()); };

    // Welcome, then the search on the Gateways tab, and the nearest gateway added.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    ASSERT_TRUE(ui.tap("Find gateways nearby"));
    EXPECT_EQ(tabs->selectedIndex(), 2);
    ui.advance(7);
    ASSERT_TRUE(ui.tap("Kerbsentinel …F5A01"));
    ui.advance(3);
    ASSERT_TRUE(Gateway::connected());

    // Home asks which vehicle carries the gateway; none is registered yet.
    tabs->setSelectedIndex(0);
    ui.settle();
    EXPECT_TRUE(Has(shown(), "No vehicle is registered yet"));
    ASSERT_TRUE(ui.tap("Go to Vehicles"));

    // The gateway scans, registers the host, and the list follows by itself.
    ASSERT_TRUE(ui.tap("Scan for vehicles near the gateway"));
    // Six seconds for the scan to list the vehicles, and 7.5 further down for the registration to
    // finish after its progress text was seen.
    ui.advance(6);
    ASSERT_TRUE(ui.tap("Trekking 28"));
    EXPECT_TRUE(Has(shown(), "Registering Trekking 28…"));
    ui.advance(7.5);
    EXPECT_TRUE(Fleet::registered(Fleet::current(), "Trekking 28"));

    // Home: this one carries the gateway; link, lock, light and charge it.
    tabs->setSelectedIndex(0);
    ui.settle();
    ASSERT_TRUE(ui.tap("Trekking 28"));
    ASSERT_TRUE(ui.tap("Connect the gateway to it"));
    ui.advance(1);
    EXPECT_EQ(gateway.linked(), "Trekking 28");
    ASSERT_TRUE(ui.tap("Unlock"));
    ui.advance(1);
    EXPECT_FALSE(gateway.locked());
    ASSERT_TRUE(ui.tap("Light on"));
    ui.advance(1);
    EXPECT_TRUE(gateway.light());
    ASSERT_TRUE(ui.tap("Off"));
    ui.advance(1);
    EXPECT_FALSE(gateway.relay());
    // Checked on both sides: the relay of the device is off, and the app has learned that it is.
    EXPECT_EQ(Gateway::relay(), false);
}

TEST(HomeScreen, ALostLinkSaysTheAppLooksAgainThenSinceWhenItIsNotFound) {
    Phone phone;
    phone.know(Garage);
    phone.connect(Garage);
    ASSERT_TRUE(Gateway::connected());
    // Counts the texts that begin with the given words. rfind with position 0 matches at the very
    // start only, which suits lines that end in a changing time.
    auto starting = [](const Texts& texts, const std::string& start) {
        return std::count_if(texts.begin(), texts.end(), [&start](const std::string& text) {
            return text.rfind(start, 0) == 0;
        });
    };

    // Out of range at 08:00:03: looking again, the next search five seconds on, and Cancel.
    phone.world.setOutOfRange(*phone.world.gateway(Garage), true);
    phone.ui.advance(0.5);
    Texts texts = UiHarness::texts(phone.home);
    EXPECT_TRUE(Has(texts, "Connection lost — looking again"));
    // The link went at 08:00:03 and some latency; the pause before the first search is 5 s.
    EXPECT_TRUE(Has(texts, "Next search at 08:00:09")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(Has(texts, "Cancel"));
    EXPECT_FALSE(Has(texts, "Connect"));
    // Orange marks a link the app is still trying to restore; the same status turns grey at the
    // end, once the user has stopped it.
    EXPECT_EQ(PartsStatusColour(), UiSystemOrange());

    // While a window runs it says so; between windows the next one is named again.
    phone.ui.advance(5);
    EXPECT_TRUE(Has(UiHarness::texts(phone.home), "Searching now…"));
    phone.ui.advance(10);
    // The exact second depends on how long the window ran, so the line is matched by its start,
    // and exactly one such line may be shown.
    EXPECT_EQ(starting(UiHarness::texts(phone.home), "Next search at 08:00:"), 1);

    // Half an hour on the looking gives up: since when, and Connect.
    phone.ui.advance(31 * 60);
    texts = UiHarness::texts(phone.home);
    // The time is the one at which the link was lost, 08:00, and not the later one at which the
    // app gave up.
    EXPECT_TRUE(Has(texts, "Not found since 08:00"));
    EXPECT_TRUE(Has(texts, "Connect"));
    EXPECT_FALSE(Has(texts, "Connection lost — looking again"));
    EXPECT_FALSE(Has(texts, "Cancel"));

    // The user's own disconnect and a Cancel of the looking say neither.
    for (const char* control : {"Cancel", "Disconnect from the gateway"}) {
        SCOPED_TRACE(control);
        // Back in range first, or the connection below could not be made: the gateway is still out
        // of range from the steps above, and again after the "Cancel" round.
        phone.world.setOutOfRange(*phone.world.gateway(Garage), false);
        phone.connect(Garage);
        ASSERT_TRUE(Gateway::connected());
        // The control is compared as a string, since comparing two char pointers would compare
        // addresses. "Cancel" needs a lost link to be on screen, while the other control is tapped
        // on a working one.
        if (std::string(control) == "Cancel") {
            phone.world.setOutOfRange(*phone.world.gateway(Garage), true);
            phone.ui.advance(0.5);
        }
        ASSERT_TRUE(phone.ui.tap(control));
        phone.ui.advance(3);
        texts = UiHarness::texts(phone.home);
        EXPECT_TRUE(Has(texts, "Connect"));
        // Matching by the start catches these lines whatever follows, so no time has to be known
        // to prove them gone.
        EXPECT_EQ(starting(texts, "Connection lost"), 0);
        EXPECT_EQ(starting(texts, "Not found since"), 0);
        EXPECT_EQ(PartsStatusColour(), UiSystemGray());
    }
}
