// A vehicle's page as a user meets it: its blocks by connection state, its kind and host
// switches, unregistering, and the vehicle whose name cannot go back to the gateway.
#include "screens/VehicleScreen.h"

#include "Phone.h"
#include "texts/Visible.h"
#include "ui/Switch.h"

using namespace phone;

namespace {

// The garage gateway connected, with the host given, and the page of the vehicle open on the
// Vehicles tab.
VehicleScreen* Open(Phone& phone, const std::string& name, const std::string& host = {}) {
    // The order matters: the gateway and its host are known before the tab appears, and the page
    // is made only once the link is up. Every test that starts here therefore begins with the
    // connected layout, and one that wants another state changes the link afterwards. An empty
    // host means that no vehicle carries the gateway.
    phone.know(Garage, host);
    phone.show(1);
    phone.connect(Garage);
    auto* page = new VehicleScreen(name);
    phone.stack(1)->push(page, false);
    phone.ui.settle();
    return page;
}

// All three connection states below expect this sentence, so it must not depend on the link.
const char* const Note = "The vehicle a gateway is built into is the one whose charging port it "
                         "switches, and the one the first screen is about.";

} // namespace

// Each case opens the page connected and then moves the link into its state, so the page has to
// change in place while it is open. The order list names texts from top to bottom, and the hidden
// list names what must be gone in that state.
TEST(VehicleScreen, ThePageByConnectionState) {
    enum State { Connected, NotConnected, Connecting };
    struct Case {
        const char* name;
        State state;
        Texts order;
        Texts hidden;
    };
    const Case cases[] = {
        {"connected",
         Connected,
         {"Cargo 7", "Reached through Gateway 1", "The gateway is not connected to it", "Parking",
          "About it", "Kind", "e-bike", "e-scooter", "The gateway is built into it", Note,
          "Unregister"},
         {"Connect to the gateway"}},
        {"not connected",
         NotConnected,
         {"Cargo 7", "Reached through Gateway 1", "Connect to the gateway", "About it", "Kind",
          "The gateway is built into it", Note},
         {"Parking", "Unregister"}},
        {"connecting",
         Connecting,
         {"Cargo 7", "Reached through Gateway 1", "About it", Note},
         {"Connect to the gateway", "Parking", "Unregister"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone;
        VehicleScreen* page = Open(phone, "Cargo 7");
        // Connecting also goes through a disconnect, because the page was opened on a live link.
        // Three seconds let that settle, and the 0.2 seconds after the new connect stop the clock
        // while the attempt is still under way.
        if (c.state != Connected) Gateway::disconnect();
        phone.ui.advance(3);
        if (c.state == Connecting) {
            Gateway::connect();
            phone.ui.advance(0.2);
        }
        // Read once, so the texts that must be there and those that must not are judged on the
        // same state of the page.
        const Texts texts = UiHarness::texts(page);
        EXPECT_TRUE(InOrder(texts, c.order));
        for (const std::string& text : c.hidden)
            EXPECT_FALSE(Has(texts, text)) << text;
        EXPECT_EQ(phone.stack(1)->topScreen(), page); // it stays on the stack
    }
}

// The page starts with another vehicle, Trekking 28, as host. The first tap takes the role over
// for Cargo 7, and the second leaves no host at all: the role does not fall back to Trekking 28.
TEST(VehicleScreen, TheHostSwitchMovesTheHostAndHomeFollows) {
    Phone phone;
    VehicleScreen* page = Open(phone, "Cargo 7", "Trekking 28");
    EXPECT_TRUE(Has(UiHarness::texts(page), "Reached through Gateway 1"));

    ASSERT_TRUE(phone.ui.tap("The gateway is built into it"));
    EXPECT_EQ(Fleet::host(Fleet::current()), "Cargo 7");
    EXPECT_TRUE(Has(UiHarness::texts(page), "Carries Gateway 1"));
    // The switch itself is checked beside the stored host, so a page that saves the change but
    // shows the old position fails.
    EXPECT_TRUE(UiHarness::first<UiSwitch>(page->view())->isOn());

    ASSERT_TRUE(phone.ui.tap("The gateway is built into it"));
    EXPECT_EQ(Fleet::host(Fleet::current()), "");
    EXPECT_TRUE(Has(UiHarness::texts(page), "Reached through Gateway 1"));
    // The first tab has to react to the host cleared on another tab, and asks for one again.
    phone.show(0);
    EXPECT_TRUE(Has(UiHarness::texts(phone.home), "Which one carries this gateway?"));
}

// The symbol is absent at first, so each scooter found later comes from the tap on the kind.
TEST(VehicleScreen, TheKindChangesTheSymbolsHereAndOnTheList) {
    Phone phone;
    VehicleScreen* page = Open(phone, "Cargo 7");
    EXPECT_FALSE(Has(Symbols(page->view()), "scooter"));
    ASSERT_TRUE(phone.ui.tap("e-scooter"));
    EXPECT_EQ(Fleet::kind(Fleet::current(), "Cargo 7"), FleetScooter);
    const Texts symbols = Symbols(page->view());
    // An exact count, because a page that redraws only one of the two places would still contain
    // the symbol.
    EXPECT_EQ(std::count(symbols.begin(), symbols.end(), "scooter"), 2); // hero and kind row
    ASSERT_TRUE(phone.ui.tap("e-bike"));
    EXPECT_EQ(Fleet::kind(Fleet::current(), "Cargo 7"), FleetBike);
    // The kind is left on scooter before going back, since the list is then searched for that
    // symbol.
    ASSERT_TRUE(phone.ui.tap("e-scooter"));
    phone.stack(1)->pop(false);
    phone.ui.settle();
    EXPECT_TRUE(Has(Symbols(phone.vehicles->view()), "scooter"));
}

TEST(VehicleScreen, UnregisterCancelledSendsNothingConfirmedSendsAndGoesBack) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        Phone phone;
        VehicleScreen* page = Open(phone, "Cargo 7");
        // Marked after the page is open, so that the commands sent while connecting do not count
        // in the exact comparisons below.
        phone.mark(Garage);
        ASSERT_TRUE(phone.ui.tap("Unregister"));
        EXPECT_EQ(phone.ui.alertTexts(),
                  (Texts{"Unregister Cargo 7?",
                         "The gateway forgets this vehicle. It can be registered again from a "
                         "scan.",
                         "Cancel", "Unregister"}));
        ASSERT_TRUE(phone.ui.answer(confirm ? "Unregister" : "Cancel"));
        phone.ui.advance(1);
        if (confirm) {
            // The whole list is compared: the unregister command goes first, followed by a single
            // request for the new list, and nothing else is sent in that second.
            EXPECT_EQ(phone.commands(Garage),
                      (std::vector<std::string>{"unregister Cargo 7", "list_registered"}));
            EXPECT_EQ(phone.stack(1)->topScreen(), phone.vehicles);
            EXPECT_FALSE(Fleet::registered(Fleet::current(), "Cargo 7"));
        } else {
            // Cancelling must leave no trace: no command, and the page still on top.
            EXPECT_TRUE(phone.commands(Garage).empty());
            EXPECT_EQ(phone.stack(1)->topScreen(), page);
        }
    }
}

// The link goes away while the question is open, so the connection has to be checked when the
// answer comes and not only when the button is tapped.
TEST(VehicleScreen, ConfirmingAfterTheLinkDroppedSendsNothingAndStays) {
    Phone phone;
    VehicleScreen* page = Open(phone, "Cargo 7");
    ASSERT_TRUE(phone.ui.tap("Unregister"));
    phone.world.losePower(*phone.world.gateway(Garage));
    // Gives the app time to notice the loss. The assertion after it makes sure the answer really
    // is given without a link.
    phone.ui.advance(1);
    ASSERT_FALSE(Gateway::connected());
    phone.mark(Garage);
    ASSERT_TRUE(phone.ui.answer("Unregister"));
    // The answer to the first alert brings up a second one that says why nothing happened. It is
    // still open when the page behind it is read below.
    EXPECT_EQ(phone.ui.alertTexts(),
              (Texts{"Not connected",
                     "The link to the gateway dropped, so the vehicle was not unregistered. "
                     "Connect again and unregister it then.",
                     "OK"}));
    EXPECT_TRUE(phone.commands(Garage).empty());
    EXPECT_EQ(phone.stack(1)->topScreen(), page);
    const Texts texts = UiHarness::texts(page);
    EXPECT_TRUE(Has(texts, "Connect to the gateway"));
    EXPECT_FALSE(Has(texts, "Unregister"));
}

// The controls are found while connected and pressed after the link is gone, which covers the
// moment between the loss and the page catching up with it.
TEST(VehicleScreen, TapsWhileTheLinkDropsSendNothingAndQueueNothing) {
    Phone phone;
    VehicleScreen* page = Open(phone, "Cargo 7");
    // The page may replace its controls when the link drops. A QPointer turns null when its widget
    // is deleted, where a plain pointer would dangle.
    const QPointer<QWidget> link = UiHarness::find(page->view(), "Connect the gateway to it");
    const QPointer<QWidget> parking = UiHarness::find(page->view(), "Switch");
    ASSERT_TRUE(link && parking);
    phone.mark(Garage);
    // The gateway loses power under the finger: the taps land on the page as it was.
    phone.world.losePower(*phone.world.gateway(Garage));
    phone.ui.advance(0.5);
    ASSERT_FALSE(Gateway::connected());
    // Both controls were there before the loss, so a null here means that the page has already
    // removed one, and there is nothing left to press.
    for (QWidget* control : {link.data(), parking.data()}) {
        if (!control) continue;
        // Pressed directly through the held widget instead of being looked up by text, because the
        // page may no longer offer that text.
        phone.ui.press(control, control->rect().center());
        phone.ui.release(control, control->rect().center());
    }
    phone.ui.advance(3);
    EXPECT_TRUE(phone.commands(Garage).empty());
    // An empty queue matters as much as an empty command list: a command left waiting could go out
    // on the next connection, long after the tap.
    EXPECT_TRUE(Gateway::waiting().empty());
    EXPECT_FALSE(Gateway::vehicle());
    EXPECT_TRUE(Has(UiHarness::texts(page), "Connect to the gateway"));
}

// A gateway answering in Latin-1 turns a typographic apostrophe (0x92) into a C1 control: the
// vehicle stays in view, marked, and every control that would send its name says why it cannot.
TEST(VehicleScreen, ANameWithControlCharactersIsListedAndExplained) {
    Phone phone;
    // The byte 0x92 read as Latin-1 is the character U+0092, which is C2 92 in UTF-8. For display
    // that control character becomes the replacement character U+FFFD, EF BF BD in UTF-8, as the
    // assertion below spells out.
    const std::string raw = "Kid\x92s bike";      // as the gateway sends it
    const std::string name = "Kid\xC2\x92s bike"; // as the app reads it
    const std::string shown = KitVisible(name);
    ASSERT_EQ(shown, "Kid\xEF\xBF\xBDs bike");
    SimFirmware& gateway = phone.world.gateway(Garage)->firmware();
    // Put straight into the simulated gateway before connecting, so the app first meets the name
    // in the gateway's own list and not through a registration.
    gateway.setRegistered({{"Cargo 7", "D1:01"}, {raw, "D1:09"}});
    phone.know(Garage);
    phone.show(1);
    phone.connect(Garage);
    ASSERT_TRUE(Has(UiHarness::texts(phone.vehicles), shown));
    EXPECT_FALSE(Fleet::registered(Fleet::current(), name)); // the store keeps no such name

    // From here on nothing may be sent, neither by opening the page nor by the two controls tapped
    // below.
    phone.mark(Garage);
    ASSERT_TRUE(phone.ui.tap(shown));
    auto* page = qobject_cast<VehicleScreen*>(phone.stack(1)->topScreen());
    ASSERT_NE(page, nullptr);
    const Texts texts = UiHarness::texts(page);
    EXPECT_TRUE(InOrder(texts, {shown, "The app cannot send this name",
                                VehicleScreen::cannotSendText(name), "About it"}));
    // Both of these would have to send the name, so they are left out and the explanation stands
    // in their place.
    EXPECT_FALSE(Has(texts, "Register again"));
    EXPECT_FALSE(Has(texts, "Connect the gateway to it"));
    // The explanation quotes the name in its visible form, not with the raw control character.
    EXPECT_NE(VehicleScreen::cannotSendText(name).find(shown), std::string::npos);
    phone.picture("vehicle-name-that-cannot-be-sent");

    // These two controls stay on the page and answer a tap with the explanation instead of acting.
    for (const char* control : {"Unregister", "The gateway is built into it"}) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(phone.ui.tap(control));
        phone.picture(std::string("vehicle-name-that-cannot-be-sent-") + control);
        EXPECT_EQ(phone.ui.alertTexts(), (Texts{"The app cannot send this name",
                                                VehicleScreen::cannotSendText(name), "OK"}));
        ASSERT_TRUE(phone.ui.answer("OK"));
        phone.ui.settle();
    }
    // The tap on the switch must not stick: no host is stored, and the switch shows off again
    // after the alert.
    EXPECT_EQ(Fleet::host(Fleet::current()), "");
    EXPECT_FALSE(UiHarness::first<UiSwitch>(page->view())->isOn());
    EXPECT_TRUE(phone.commands(Garage).empty());
}

TEST(VehicleScreen, ANearNameWithControlCharactersIsExplainedNotRegistered) {
    // Here the vehicle is only near the gateway and not registered, so its name reaches the app
    // through the scan.
    Phone phone(std::vector<SimVehicle>{{"Caf\x92 bike", "D1:10"}});
    const std::string shown = KitVisible("Caf\xC2\x92 bike");
    phone.know(Garage);
    phone.show(1);
    phone.connect(Garage);
    ASSERT_TRUE(phone.ui.tap("Scan for vehicles near the gateway"));
    phone.ui.advance(6);
    phone.mark(Garage);
    ASSERT_TRUE(phone.ui.tap(shown));
    EXPECT_EQ(phone.ui.alert()->alertTitle(), "The app cannot send this name");
    ASSERT_TRUE(phone.ui.answer("OK"));
    // A registration is followed by a list request seven seconds later, so eight seconds would
    // also bring a delayed request to light.
    phone.ui.advance(8);
    EXPECT_TRUE(phone.commands(Garage).empty()); // no register, no list request
}
