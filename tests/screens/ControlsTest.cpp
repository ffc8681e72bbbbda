// The vehicle controls and the charging port panel on a page, against a simulated gateway on the
// virtual clock.
#include "screens/Controls.h"

#include "Harness.h"
#include "fleet/Fleet.h"
#include "kit/PageScreen.h"
#include "kit/Parts.h"
#include "link/Gateway.h"
#include "schedule/Clock.h"
#include "screens/ScheduleScreen.h"
#include "sim/World.h"
#include "ui/Colours.h"
#include "ui/Segmented.h"
#include "ui/View.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// The same identifier goes to the simulated world, to the fleet record and to switchTo(), so the
// record on the phone and the gateway on the air are one and the same.
const char* const Garage = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
// Cargo 7 is the only vehicle the gateway has registered at the start. Trekking 28 is merely
// nearby, so a page made for it meets the unregistered case.
const SimVehicle Cargo{"Cargo 7", "D1:01"};
const SimVehicle Trekking{"Trekking 28", "D1:02"};

// Compares whole texts, not parts of them: "Lock" is not found in "Locked 23:00", and "Let go of
// it" is not found in "Let go of Trekking 28". The checks for absent texts rest on this.
bool Has(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A page as the Home and Vehicle screens make theirs: the port, then one vehicle's controls.
class ControlsPage final : public PageScreen {
public:
    ControlsPage(std::string vehicle, std::string host)
        : _vehicle(std::move(vehicle)), _host(std::move(host)) {}

    // The port gets the host, the vehicle the gateway is built into, while the controls get the
    // vehicle the page is about. The two may differ, as on a page for Trekking 28 on a gateway
    // built into Cargo 7.
    void fill(UiStack* column) override {
        PartsChargingPort(column, _host, this);
        PartsVehicleControls(column, _vehicle);
    }

private:
    std::string _vehicle;
    std::string _host;
};

// One phone with its simulated gateway, made anew for each test or table row. The constructor
// leaves the page shown but not connected, so a test can look at that state, or set up the
// firmware, before it calls connect().
class Phone {
public:
    explicit Phone(const std::string& vehicle, const std::string& host = Cargo.name,
                   std::vector<std::string> windows = {}) {
        // Pins the schedule's clock before the page is built, so that texts such as "Locked 23:00"
        // and "On now" do not depend on when the tests run.
        ScheduleSetClock([] { return ScheduleLocalTime{2, 23, 0}; }); // Monday 23:00
        world.addGateway({.identifier = Garage,
                          .nearby = {Cargo, Trekking},
                          .registered = {Cargo.name},
                          .windows = std::move(windows)});
        // The simulation is in place before the record and the page are made, so neither can meet
        // anything but the simulated gateway.
        world.install();
        Fleet::add(std::string(Garage), std::nullopt);
        page = new ControlsPage(vehicle, host);
        navigation = ui.show(page);
        ui.settle();
    }
    // The clock is set for the whole process and outlives this object, so it is given back here;
    // otherwise the next test would still read Monday 23:00.
    ~Phone() { ScheduleSetClock(nullptr); }

    // Four virtual seconds cover both the link and the list of registered vehicles, which are
    // checked separately because the controls depend on the list. A failed ASSERT ends this helper
    // only, not the test that called it.
    void connect() {
        Gateway::switchTo(Garage);
        ui.advance(4);
        ASSERT_TRUE(Gateway::connected());
        ASSERT_TRUE(Gateway::listed());
    }

    Texts texts() { return UiHarness::texts(page); }
    // Every text the window shows, toasts included.
    Texts everything() { return UiHarness::texts(&ui.window()); }
    SimFirmware& firmware() { return world.gateway(Garage)->firmware(); }
    // The first segmented control in the page's tree, or nullptr if there is none. Its segment 0
    // is Off and 1 is On; -1 means that neither is selected.
    UiSegmented* port() {
        for (QWidget* child : page->view()->findChildren<QWidget*>()) {
            if (auto* segmented = qobject_cast<UiSegmented*>(child)) return segmented;
        }
        return nullptr;
    }
    // Climbs from the label with the title until an ancestor holds a view named "icon", so the
    // nearest one wins: the row's own. Without a title or an icon the result is an invalid QColor,
    // which equals none of the expected colours.
    QColor icon(const std::string& title) {
        for (QWidget* at = UiHarness::find(page->view(), title); at; at = at->parentWidget()) {
            if (auto* square = qobject_cast<UiView*>(at->findChild<QWidget*>("icon")))
                return square->backgroundColour();
        }
        return {};
    }

    UiHarness ui;
    SimWorld world;
    ControlsPage* page = nullptr;
    UiNavigation* navigation = nullptr;
};

TEST(Controls, BeforeTheRegisteredListTheControlsShow) {
    Phone phone(Trekking.name); // not registered, but the gateway has not said so yet
    const Texts shown = phone.texts();
    EXPECT_TRUE(Has(shown, "The gateway is not connected to it"));
    EXPECT_TRUE(Has(shown, "Connect the gateway to it"));
    EXPECT_TRUE(Has(shown, "Parking mode"));
    EXPECT_FALSE(Has(shown, "Not registered with the gateway"));

    // Not connected: the port's state is not known.
    EXPECT_EQ(phone.port()->selectedIndex(), -1);
    EXPECT_TRUE(Has(shown, "State not known"));
    // Grey stands for an unknown state here and for a port that is off in a later test, so the
    // text has to be checked along with the colour.
    EXPECT_EQ(phone.icon("Charging"), UiSystemGray());
}

TEST(Controls, NotRegisteredShowsOnlyThePrompt) {
    Phone phone(Trekking.name);
    phone.connect();
    const Texts shown = phone.texts();
    EXPECT_TRUE(Has(shown, "Not registered with the gateway"));
    EXPECT_TRUE(Has(shown, "Register again"));
    for (const char* absent : {"Parking mode", "Lock", "Connect the gateway to it", "Let go of it"})
        EXPECT_FALSE(Has(shown, absent)) << absent;
}

TEST(Controls, RegisterAgainAsksForTheListSevenSecondsLaterOnlyWhileConnected) {
    struct Case {
        const char* name;
        bool disconnect;
    };
    for (const Case c : {Case{"stays connected", false}, Case{"disconnects at 3 s", true}}) {
        SCOPED_TRACE(c.name);
        Phone phone(Trekking.name);
        phone.connect();
        // Connecting sends commands of its own, perhaps the very list request this test looks for,
        // so the record starts empty just before the tap.
        phone.firmware().clearCommands();
        ASSERT_TRUE(phone.ui.tap("Register again"));
        EXPECT_TRUE(Has(phone.everything(), "Registering Trekking 28…"));
        phone.ui.advance(0.1); // the write's way over the air
        // Comparing the whole list also shows that the request for the registered list does not go
        // out together with the registration.
        EXPECT_EQ(phone.firmware().commands(), Texts{"register Trekking 28"});
        phone.ui.advance(3);
        // This is 3.1 s after the tap, well before the seven seconds are up.
        if (c.disconnect) Gateway::disconnect();
        // 0.1 + 3 + 4.5 = 7.6 s since the tap, so a request due at seven seconds has had time to
        // reach the gateway.
        phone.ui.advance(4.5);
        const Texts sent = phone.firmware().commands();
        EXPECT_EQ(Has(sent, "list_registered"), !c.disconnect);
        if (!c.disconnect) {
            // The gateway registered it meanwhile: the controls replace the prompt by themselves.
            const Texts shown = phone.texts();
            EXPECT_FALSE(Has(shown, "Not registered with the gateway"));
            EXPECT_TRUE(Has(shown, "Parking mode"));
        }
    }
}

TEST(Controls, LettingGoOfAnotherVehicleThenLinkingThisOne) {
    Phone phone(Cargo.name);
    phone.connect();
    // The gateway now holds a vehicle other than the page's. The page must name that vehicle and
    // offer to let go of it, instead of offering "Let go of it" for its own.
    Gateway::connectScooter(Trekking.name);
    phone.ui.advance(1);

    Texts shown = phone.texts();
    EXPECT_TRUE(Has(shown, "The gateway holds Trekking 28"));
    EXPECT_TRUE(Has(shown, "Let go of Trekking 28"));
    EXPECT_TRUE(Has(shown, "Parking mode"));
    EXPECT_FALSE(Has(shown, "Let go of it"));
    phone.firmware().clearCommands();
    ASSERT_TRUE(phone.ui.tap("Let go of Trekking 28"));
    // The phone's own idea of the vehicle changes with the tap, before the write arrives 0.1 s
    // later.
    EXPECT_EQ(Gateway::vehicle(), std::nullopt);
    phone.ui.advance(0.1);
    // This command drops the vehicle, not the phone's link to the gateway: the next tap still
    // works over the same link.
    EXPECT_EQ(phone.firmware().commands(), Texts{"disconnect"});
    EXPECT_TRUE(Has(phone.texts(), "Connect the gateway to it"));

    ASSERT_TRUE(phone.ui.tap("Connect the gateway to it"));
    EXPECT_TRUE(Has(phone.everything(), "Connecting the gateway to Cargo 7"));
    EXPECT_EQ(Gateway::vehicle(), Cargo.name);
    shown = phone.texts();
    for (const char* text : {"Lock and light", "Lock", "Unlock", "Light on", "Light off",
                             "Parking mode", "Let go of it"})
        EXPECT_TRUE(Has(shown, text)) << text;

    // Every control goes straight to the gateway.
    phone.ui.advance(3);
    // The three seconds let the linking finish, and its commands are then dropped, so that the
    // list below holds the five taps alone.
    phone.firmware().clearCommands();
    for (const char* tile : {"Lock", "Unlock", "Light on", "Light off", "Switch"})
        ASSERT_TRUE(phone.ui.tap(tile)) << tile;
    EXPECT_TRUE(Has(phone.everything(), "Parking mode switched for Cargo 7"));
    phone.ui.advance(0.1);
    // The order must match the taps. Only the parking command carries the vehicle's name; the
    // other four act on the vehicle the gateway holds.
    EXPECT_EQ(phone.firmware().commands(),
              (Texts{"lock", "unlock", "light_on", "light_off", "toggle_parking Cargo 7"}));
    ASSERT_TRUE(phone.ui.tap("Let go of it"));
    EXPECT_EQ(Gateway::vehicle(), std::nullopt);
    EXPECT_FALSE(Has(phone.texts(), "Let go of it"));
}

TEST(Controls, TheTilesShowWhatWasLastSentUntilTheConnectionEnds) {
    Phone phone(Cargo.name);
    phone.connect();
    Gateway::connectScooter(Cargo.name);
    phone.ui.advance(1);
    Texts shown = phone.texts();
    // Linking a vehicle is not a command of the tiles, so nothing is marked as sent yet.
    EXPECT_FALSE(Has(shown, "sent"));

    ASSERT_TRUE(phone.ui.tap("Lock"));
    ASSERT_TRUE(phone.ui.tap("Light off"));
    shown = phone.texts();
    EXPECT_TRUE(Has(shown, "Locked 23:00"));
    EXPECT_TRUE(Has(shown, "Light off 23:00"));
    // One mark for each pair: one for Lock and Unlock, one for the two light tiles.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "sent"), 2);

    // The later command replaces the earlier one of its pair; the other pair keeps its own.
    ASSERT_TRUE(phone.ui.tap("Unlock"));
    shown = phone.texts();
    EXPECT_FALSE(Has(shown, "Locked 23:00"));
    EXPECT_TRUE(Has(shown, "Unlocked 23:00"));
    EXPECT_TRUE(Has(shown, "Light off 23:00"));
    phone.ui.advance(0.1);
    EXPECT_EQ(phone.firmware().commands().back(), "unlock");

    // What was sent counts for one connection only. After reconnecting to the same vehicle the
    // tiles must be back to their plain titles.
    Gateway::disconnect();
    phone.ui.advance(3);
    phone.connect();
    Gateway::connectScooter(Cargo.name);
    phone.ui.advance(1);
    shown = phone.texts();
    EXPECT_TRUE(Has(shown, "Lock"));
    EXPECT_FALSE(Has(shown, "sent"));
    EXPECT_FALSE(Has(shown, "Unlocked 23:00"));
}

TEST(Controls, TheChargingPortSwitchesAtOnceAndShowsWhatTheGatewaySays) {
    Phone phone(Cargo.name);
    // Set before connecting, so the page can learn that the port is on only from the gateway.
    phone.firmware().setRelay(true);
    phone.connect();
    EXPECT_EQ(phone.port()->selectedIndex(), 1);
    EXPECT_EQ(phone.icon("Charging"), UiSystemGreen());
    EXPECT_TRUE(Has(phone.texts(), "On"));

    phone.firmware().clearCommands();
    ASSERT_TRUE(phone.ui.tap("Off"));
    EXPECT_EQ(phone.port()->selectedIndex(), 0); // at once, before any answer
    // The control already shows Off while the last state heard from the gateway is still on. The
    // two agree again once the answer has come, within the second that follows.
    EXPECT_EQ(Gateway::relay(), true);
    phone.ui.advance(0.1);
    EXPECT_EQ(phone.firmware().commands(), Texts{"disable_charging"});
    phone.ui.advance(1);
    EXPECT_EQ(Gateway::relay(), false);
    EXPECT_EQ(phone.port()->selectedIndex(), 0);
    EXPECT_TRUE(Has(phone.texts(), "Off"));
    EXPECT_EQ(phone.icon("Charging"), UiSystemGray());
}

TEST(Controls, TheScheduleRowAndTheNote) {
    struct Case {
        const char* host;
        Texts windows;
        const char* value;
        bool tinted;
        const char* note;
    };
    // The tint tells whether there are any windows, not whether one is running: "Off now" and "On
    // now" are both tinted, only "None" is grey. With an empty host the note speaks of the vehicle
    // in general terms.
    const Case cases[] = {
        {"",
         {},
         "None",
         false,
         "The gateway switches the charging port of the e-bike or e-scooter it is built into."},
        {"Cargo 7",
         {"60900-61700"},
         "Off now",
         true,
         "The gateway switches the charging port of Cargo 7, which it is built into."},
        {"Cargo 7",
         {"12200-20600"},
         "On now",
         true,
         "The gateway switches the charging port of Cargo 7, which it is built into."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Phone phone(Cargo.name, c.host, c.windows);
        phone.connect();
        const Texts shown = phone.texts();
        EXPECT_TRUE(Has(shown, c.value));
        EXPECT_TRUE(Has(shown, c.note));
        EXPECT_EQ(phone.icon("Schedule"), c.tinted ? PartsTint() : UiSystemGray());

        ASSERT_TRUE(phone.ui.tap("Schedule"));
        auto* schedule = qobject_cast<ScheduleScreen*>(phone.navigation->topScreen());
        ASSERT_NE(schedule, nullptr);
        // The page knows only its vehicle and host, so the address has to come from the connected
        // gateway.
        EXPECT_EQ(schedule->address(), Garage);
    }
}

TEST(Controls, NoScheduleRowWithoutAGatewayRecord) {
    Phone phone(Cargo.name);
    Fleet::remove(std::string(Garage));
    // The record is removed behind the page's back, so the page is told to fill itself again. The
    // charging panel stays; only the row that needs a record goes.
    phone.page->refresh();
    const Texts shown = phone.texts();
    EXPECT_TRUE(Has(shown, "Charging"));
    EXPECT_FALSE(Has(shown, "Schedule"));
}

} // namespace
