// A remembered gateway's page as a user meets it, on simulated gateways and the virtual clock.
#include "screens/GatewayScreen.h"

#include "Harness.h"
#include "fleet/Fleet.h"
#include "screens/GatewaysScreen.h"
#include "screens/HostScreen.h"
#include "screens/ScheduleScreen.h"
#include "screens/ShareScreen.h"
#include "screens/TrafficLogScreen.h"
#include "sim/World.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Added to the fleet first, so it gets the name "Gateway 1", and the other one "Gateway 2". Its
// last five characters are what the Address row shows while no mac is known.
const char* const Near = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const char* const Far = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";

// Whole texts only. The tests depend on it to tell the row "Connect" from "Connect to update the
// firmware" and "Cancel connecting".
bool Has(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The text right after `title` (a row's value).
std::string After(const Texts& texts, const std::string& title) {
    // Takes the first match, so a title that also appears earlier on the page would give the wrong
    // value. "(none)" means that the title is missing or is the last text. A row without a value
    // gives the title of the next row.
    const auto at = std::find(texts.begin(), texts.end(), title);
    return at == texts.end() || at + 1 == texts.end() ? std::string("(none)") : *(at + 1);
}

// Two simulated gateways, both remembered by the phone, with the Gateways screen at the root.
// Tests go from there to a gateway's page with open() and reach the air with connect(); time
// passes only through the harness. Near has two registered vehicles and Far has none, which gives
// the "Built into" row both of its cases.
class GatewayScreenTest : public testing::Test {
protected:
    GatewayScreenTest() {
        world.addGateway({.identifier = Near,
                          .rssi = -50,
                          .nearby = {{"Cargo 7", "D1:01"}, {"m0robot S1 4471", "E4:11"}},
                          .registered = {"Cargo 7", "m0robot S1 4471"}});
        world.addGateway({.identifier = Far, .rssi = -85});
        world.install();
        // No key is given, and the record still ends up with a six-digit one that the simulated
        // gateway accepts, so connect() works without setting a key.
        Fleet::add(std::string(Near), std::nullopt);
        Fleet::add(std::string(Far), std::nullopt);
        navigation = ui.show(gateways);
        ui.settle();
    }
    // The maker is global, so it must not stay for the next test. The destructor's body runs
    // before the members are destroyed, so it is taken out while the world still exists.
    ~GatewayScreenTest() override { BluetoothCentral::InstallMaker(nullptr); }

    // Opens the page of the gateway named so, from the Gateways screen.
    GatewayScreen* open(const std::string& name) {
        // The row is tapped by its name, so the Gateways screen must be on top; from another page,
        // go back to it first. The result is nullptr if something other than a gateway's page
        // opened.
        EXPECT_TRUE(ui.tap(name));
        ui.advance(1);
        return qobject_cast<GatewayScreen*>(navigation->topScreen());
    }
    // Looked up anew on each call, because the top screen changes as tests push and pop. It is
    // nullptr while another kind of screen is on top.
    GatewayScreen* page() { return qobject_cast<GatewayScreen*>(navigation->topScreen()); }
    Texts texts() { return UiHarness::texts(navigation->topScreen()); }
    // Connects to the gateway from its page.
    void connect() {
        // Works only while the row reads "Connect": on a gateway's page, with no attempt or link
        // of its own, and with no refused key. A failed ASSERT leaves this helper but not the
        // calling test.
        ASSERT_TRUE(ui.tap("Connect"));
        ui.advance(4);
        ASSERT_TRUE(Gateway::connected());
    }
    // The commands written to a gateway, oldest first, without what stands before the first colon:
    // "x:ota_on" gives "ota_on". Later colons stay. A payload without a colon is kept whole, since
    // npos + 1 wraps round to 0.
    std::vector<std::string> commands(const char* identifier) {
        std::vector<std::string> list;
        for (const SimWrite& write : world.gateway(identifier)->writes())
            list.push_back(write.payload.substr(write.payload.find(':') + 1));
        return list;
    }

    UiHarness ui;
    SimWorld world;
    GatewaysScreen* gateways = new GatewaysScreen;
    UiNavigation* navigation = nullptr;
};

} // namespace

TEST_F(GatewayScreenTest, TappingARememberedGatewayOpensItsPage) {
    GatewayScreen* screen = open("Gateway 1");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->address(), Near);
    EXPECT_EQ(UiHarness::barTitle(navigation), "Gateway 1");
    EXPECT_FALSE(Gateway::connecting()); // opening the page connects nothing
    const Texts shown = texts();
    for (const char* text : {"Connect", "This gateway", "Name", "Built into", "Address",
                             "Its vehicle and its charging", "Photos and details",
                             "Charging schedule", "Share with a QR code", "Key (6-10 digits)",
                             "Key on this phone", "Change on this phone only", "Firmware"}) {
        EXPECT_TRUE(Has(shown, text)) << text;
    }
}

TEST_F(GatewayScreenTest, TheFirstRowFollowsTheConnection) {
    open("Gateway 1");
    EXPECT_TRUE(Has(texts(), "Connect"));
    ASSERT_TRUE(ui.tap("Connect"));
    // Short enough that the gateway has not been reached yet, so the row is caught in its middle
    // state.
    ui.advance(0.2);
    EXPECT_TRUE(Has(texts(), "Cancel connecting"));
    EXPECT_TRUE(Has(texts(), "Looking for Gateway 1…")); // the status line in the footer
    ui.advance(4);
    EXPECT_TRUE(Has(texts(), "Disconnect"));
    ASSERT_TRUE(ui.tap("Disconnect"));
    ui.advance(3);
    EXPECT_FALSE(Gateway::connected());
    EXPECT_TRUE(Has(texts(), "Connect"));

    // Connecting elsewhere, a tap here switches to this gateway.
    Gateway::switchTo(Far);
    // An attempt is running, but for the other gateway. This page must therefore offer "Connect"
    // and not "Cancel connecting", which would speak of the wrong gateway.
    ui.advance(0.2);
    ASSERT_TRUE(Gateway::connecting());
    EXPECT_TRUE(Has(texts(), "Connect"));
    ASSERT_TRUE(ui.tap("Connect"));
    ui.advance(5);
    EXPECT_TRUE(Gateway::connected());
    // Being connected is not enough to check here, since a link to the other gateway would satisfy
    // that too. The address shows that the tap really switched.
    EXPECT_EQ(*Gateway::address(), Near);

    // A gateway that came by a code and was not found yet is looked for near the phone from
    // here; the working link stays while it is not seen.
    Fleet::take(*Fleet::shared(R"(KS1:{"a":"3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11","n":"Spare",)"
                               R"("k":"246810"})"));
    // open() taps a row of the Gateways screen, so the stack goes back to its root first.
    navigation->popToRoot(false);
    ui.advance(1);
    open("Spare");
    EXPECT_TRUE(page()->unplaced());
    EXPECT_TRUE(Has(texts(), "Not found near this phone yet"));
    ASSERT_TRUE(ui.tap("Not found near this phone yet"));
    EXPECT_TRUE(Has(texts(), "Cancel connecting"));
    // Long enough for the search to end without a result. The row then returns to its first text,
    // and the link to the first gateway is still there.
    ui.advance(11);
    EXPECT_TRUE(page()->unplaced());
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(*Gateway::address(), Near);
    EXPECT_TRUE(Has(texts(), "Not found near this phone yet"));
}

TEST_F(GatewayScreenTest, ValuesOfTheRows) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* title;
        const char* value;
    };
    // Each setUp changes a record that was made just before, so the rows do not build on each
    // other and can be reordered or extended freely.
    const Case cases[] = {
        {"no mac", [] {}, "Address", "…F5A01"},
        {"a mac", [] { Fleet::data()["gateways"][0]["mac"] = "AA:BB:CC:DD:EE:FF"; }, "Address",
         "AA:BB:CC:DD:EE:FF"},
        // No value: the next row's title follows the title.
        {"nothing of the vehicle", [] {}, "Photos and details", "Charging schedule"},
        {"2 photos and 3 details",
         [] {
             // The row shows one sum for both kinds: 2 photos + 3 details = 5.
             Fleet::addPhoto(Near, "p1.jpg");
             Fleet::addPhoto(Near, "p2.jpg");
             for (const char* label : {"Colour", "Frame", "Battery"})
                 Fleet::setDetail(Near, label, "x");
         },
         "Photos and details", "5"},
        {"no windows", [] {}, "Charging schedule", "None"},
        {"two windows",
         [] {
             // The row on this page counts the windows and does not say whether one is running
             // now.
             Fleet::setSchedule(Near, {"12200-12300", "32200-32300"});
         },
         "Charging schedule", "2"},
        {"no host", [] {}, "Built into", "Not said"},
        {"the key, hidden", [] {}, "Key on this phone", "••••••"},
        {"a ten-digit key, hidden", [] { Fleet::setKey(Near, std::string("0123456789")); },
         "Key on this phone", "••••••••••"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored, such as its photos or a ten-digit key. Only the
        // first gateway is added again.
        Fleet::reset();
        Fleet::add(std::string(Near), std::nullopt);
        // Runs before the screen is made, so the page is built from the changed record and needs
        // no reload.
        c.setUp();
        auto* screen = new GatewayScreen(Near);
        ui.show(screen);
        ui.settle();
        // The hidden key has one dot for each digit: six dots for the six-digit key, ten for
        // "0123456789".
        EXPECT_EQ(After(UiHarness::texts(screen), c.title), c.value);
    }
}

TEST_F(GatewayScreenTest, TheKeyShowsForAMomentWhenTapped) {
    open("Gateway 1");
    EXPECT_EQ(After(texts(), "Key on this phone"), "••••••");
    EXPECT_FALSE(Has(texts(), "907381"));
    ASSERT_TRUE(ui.tap("Key on this phone"));
    EXPECT_EQ(After(texts(), "Key on this phone"), "907381");
    // Stops one second before the key would be hidden again.
    ui.advance(GatewayScreen::KeyShownSeconds - 1);
    ASSERT_TRUE(ui.tap("Key on this phone")); // a second tap shows it for the full time again
    // Now KeyShownSeconds + 1 have passed since the first tap but only 2 since the second. The key
    // would be hidden by now if the second tap had not started the time again.
    ui.advance(2);
    EXPECT_EQ(After(texts(), "Key on this phone"), "907381");
    // KeyShownSeconds + 2 after the second tap, so the renewed time has run out as well.
    ui.advance(GatewayScreen::KeyShownSeconds);
    EXPECT_EQ(After(texts(), "Key on this phone"), "••••••");
}

TEST_F(GatewayScreenTest, RowsThatNeedTheConnection) {
    open("Gateway 1");
    Texts shown = texts();
    EXPECT_TRUE(Has(shown, "Connect to change it on the gateway"));
    EXPECT_TRUE(Has(shown, "Connect to update the firmware"));
    // Section and row, both counted from 0: the third row of the key section, then the first row
    // of the firmware section. Adding a row or a section above them shifts these numbers.
    EXPECT_FALSE(page()->canTap(3, 2));
    EXPECT_FALSE(page()->canTap(4, 0));
    // The result is left unchecked on purpose: what matters is that no prompt opens, whether or
    // not the row could be found for a tap.
    ui.tap("Connect to change it on the gateway");
    EXPECT_EQ(ui.alert(), nullptr);

    connect();
    shown = texts();
    EXPECT_TRUE(Has(shown, "Change on the gateway"));
    EXPECT_TRUE(Has(shown, "Firmware update over WiFi"));
    EXPECT_TRUE(page()->canTap(3, 2));
    EXPECT_TRUE(page()->canTap(4, 0));
}

TEST_F(GatewayScreenTest, KeyPrompts) {
    open("Gateway 1");
    connect();
    world.gateway(Near)->clearWrites();
    struct Case {
        const char* row;
        const char* typed;
        bool taken;
    };
    // Both rows meet the same limits: 5 digits are too few, 11 too many, a letter is refused, and
    // 10 are still taken. The last key starts with 0, which would be lost if keys were handled as
    // numbers.
    const Case cases[] = {
        {"Change on the gateway", "12345", false},
        {"Change on the gateway", "12345678901", false},
        {"Change on the gateway", "12345a", false},
        {"Change on the gateway", "9876543210", true},
        {"Change on this phone only", "12345", false},
        {"Change on this phone only", "12345678901", false},
        {"Change on this phone only", "12345a", false},
        {"Change on this phone only", "0123456789", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.typed);
        // Read anew for each case, since an accepted key stays. The cases for this phone only
        // therefore start from "9876543210", the key the fourth case stored.
        const std::string before = Fleet::key(Fleet::gateway(Near));
        const std::size_t written = world.gateway(Near)->writes().size();
        ASSERT_TRUE(ui.tap(c.row));
        const Texts prompt = ui.alertTexts();
        ASSERT_GE(prompt.size(), 3u);
        EXPECT_EQ(prompt[0], c.row);
        EXPECT_EQ(prompt[1], "Key (6-10 digits)");
        EXPECT_EQ(prompt[2], before); // the prompt starts with the key
        // Puts the text into the field as it is, past the filter that applies to single key
        // presses, so the check behind Save gets to see the letter and the eleventh digit.
        ASSERT_TRUE(ui.type(c.typed));
        ASSERT_TRUE(ui.answer("Save"));
        if (c.taken) {
            EXPECT_EQ(ui.alert(), nullptr);
            EXPECT_EQ(Fleet::key(Fleet::gateway(Near)), c.typed);
        } else {
            // The prompt comes back with what was typed and what is wrong with it.
            EXPECT_EQ(ui.alertTexts(),
                      (Texts{c.row, "Key must be 6-10 digits", c.typed, "Cancel", "Save"}));
            // Cancelling after a refused key must leave the old one in place; the text typed
            // before must not have been stored.
            ASSERT_TRUE(ui.answer("Cancel"));
            EXPECT_EQ(Fleet::key(Fleet::gateway(Near)), before);
        }
        const bool onGateway = std::string(c.row) == "Change on the gateway";
        const std::size_t sent = world.gateway(Near)->writes().size() - written;
        // Counted as a difference, because earlier cases have written too. Only an accepted key
        // from the gateway's row is sent, and exactly once.
        EXPECT_EQ(sent, c.taken && onGateway ? 1u : 0u);
        // Lets the key change finish on the gateway before the next case starts.
        ui.advance(3);
    }
    // The two keys differ at the end: the last case changed the phone's record and left the
    // gateway with the key from the fourth case.
    EXPECT_EQ(world.gateway(Near)->firmware().key(), "9876543210");
    EXPECT_EQ(commands(Near).front(), "set_key 9876543210");
    EXPECT_EQ(Fleet::key(Fleet::gateway(Near)), "0123456789"); // the phone-only change
}

TEST_F(GatewayScreenTest, FirmwareUpdateOverWiFi) {
    open("Gateway 1");
    connect();
    const Texts before = texts();
    EXPECT_TRUE(Has(before, "Turns the gateway's WiFi on for 10 minutes, so that it can fetch new "
                            "firmware or take it from a computer on the same network. The gateway "
                            "also does this by itself for 10 minutes each time it gets power."));
    world.gateway(Near)->clearWrites();
    ASSERT_TRUE(ui.tap("Firmware update over WiFi"));
    // Read without advancing the clock: the write is recorded as soon as the row is tapped, while
    // the WiFi comes on only later.
    EXPECT_EQ(commands(Near), (std::vector<std::string>{"ota_on"}));
    ui.advance(1);
    EXPECT_TRUE(world.gateway(Near)->firmware().wifi());
    const Texts after = texts();
    EXPECT_EQ(std::count(after.begin(), after.end(), "WiFi on: OTA update ready"), 2)
        << "the status line in the first footer and the firmware footer";
    // The row stays usable while the WiFi is on, and a second tap sends the command again.
    ASSERT_TRUE(ui.tap("Firmware update over WiFi"));
    EXPECT_EQ(commands(Near), (std::vector<std::string>{"ota_on", "ota_on"}));
}

TEST_F(GatewayScreenTest, RenamingAndTheVehicleItIsBuiltInto) {
    open("Gateway 1");
    ASSERT_TRUE(ui.tap("Name"));
    EXPECT_EQ(ui.alertTexts()[0], "Name");
    // A name of nothing but spaces counts as empty, and the old name is kept without an alert.
    ASSERT_TRUE(ui.type("   "));
    ASSERT_TRUE(ui.answer("Save"));
    EXPECT_EQ(Fleet::name(Fleet::gateway(Near)), "Gateway 1");
    ASSERT_TRUE(ui.tap("Name"));
    // Spaces around the name are cut off before it is stored, and the bar's title follows the new
    // name.
    ASSERT_TRUE(ui.type("  Garage "));
    ASSERT_TRUE(ui.answer("Save"));
    ui.settle();
    EXPECT_EQ(Fleet::name(Fleet::gateway(Near)), "Garage");
    EXPECT_EQ(UiHarness::barTitle(navigation), "Garage");

    // No vehicle registered yet: the user is told how.
    ASSERT_TRUE(ui.tap("Built into"));
    EXPECT_EQ(ui.alertTexts()[0], "No vehicle is registered yet");
    ASSERT_TRUE(ui.answer("OK"));

    connect(); // the registered list arrives
    // Gives the registered list time to arrive; the choices below are made from it, in the
    // gateway's order.
    ui.advance(2);
    ASSERT_TRUE(ui.tap("Built into"));
    EXPECT_EQ(ui.alertTexts(),
              (Texts{"Built into", "Cargo 7", "m0robot S1 4471", "Not said", "Cancel"}));
    ASSERT_TRUE(ui.answer("m0robot S1 4471"));
    ui.settle();
    EXPECT_EQ(After(texts(), "Built into"), "m0robot S1 4471");
    EXPECT_EQ(Fleet::host(Fleet::gateway(Near)), "m0robot S1 4471");
    ASSERT_TRUE(ui.tap("Built into"));
    ASSERT_TRUE(ui.answer("Not said"));
    ui.settle();
    EXPECT_EQ(After(texts(), "Built into"), "Not said");
    // "Not said" is only the text of the row. What is stored is an empty host, so code that asks
    // for one has to test for that.
    EXPECT_EQ(Fleet::host(Fleet::gateway(Near)), "");
}

TEST_F(GatewayScreenTest, WithoutVehiclesTheAlertAsksToConnectOnlyWhenNotConnected) {
    open("Gateway 2");
    ASSERT_TRUE(ui.tap("Built into"));
    ASSERT_GE(ui.alertTexts().size(), 2u);
    EXPECT_EQ(ui.alertTexts()[1],
              "Connect to the gateway and register the e-bike or e-scooter it is built into, under "
              "Vehicles. Then choose it here.");
    ASSERT_TRUE(ui.answer("OK"));
    // This gateway has no registered vehicles, so connecting changes only the advice: the step
    // "Connect to the gateway" is dropped and the rest stays.
    connect();
    ui.advance(2); // the gateway says it has nothing registered
    ASSERT_TRUE(ui.tap("Built into"));
    ASSERT_GE(ui.alertTexts().size(), 2u);
    EXPECT_EQ(ui.alertTexts()[1], "Register the e-bike or e-scooter it is built into, under "
                                  "Vehicles. Then choose it here.");
}

TEST_F(GatewayScreenTest, ForgettingTheConnectedGatewayOrAnother) {
    struct Case {
        const char* name;
        const char* address;
        bool stillConnected;
    };
    // The order matters. The gateway that is not connected goes first, to show that the link to
    // the other one survives; forgetting the connected one then ends that link.
    const Case cases[] = {{"Gateway 2", Far, true}, {"Gateway 1", Near, false}};
    Gateway::switchTo(Near);
    ui.advance(4);
    ASSERT_TRUE(Gateway::connected());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.name);
        // Commands waiting in the queue must not reach a forgotten gateway.
        Gateway::queue("relay_status");
        Gateway::queue("list_registered");
        Gateway::queue("list_schedules");
        // The row is in the page's last part, so it is scrolled into view before it is tapped.
        page()->table()->scrollToRow(5, 0);
        ui.settle();
        ASSERT_TRUE(ui.tap("Forget this gateway"));
        EXPECT_EQ(ui.alertTexts(), (Texts{std::string("Forget ") + c.name + "?",
                                          "Its name, its key and its vehicles are removed from "
                                          "this phone.",
                                          "Cancel", "Forget"}));
        ASSERT_TRUE(ui.answer("Forget"));
        // Counted after the answer, so anything sent up to that moment is allowed. For the gateway
        // that was connected, the count must then stand still for three seconds although three
        // commands were queued.
        const std::size_t written = world.gateway(c.address)->writes().size();
        ui.advance(3);
        EXPECT_EQ(Fleet::gateway(c.address), nullptr);
        EXPECT_EQ(Gateway::connected(), c.stillConnected);
        // Forgetting closes the page. The next case needs this too, since open() taps a row of
        // this screen.
        EXPECT_EQ(navigation->topScreen(), gateways);
        if (!c.stillConnected) {
            EXPECT_EQ(world.gateway(c.address)->writes().size(), written);
        }
    }
}

TEST_F(GatewayScreenTest, RowsThatOpenThePagesOfTheVehicle) {
    struct Case {
        const char* row;
        std::function<bool(UiScreen*)> opened;
    };
    // The first two functions return a pointer that becomes a bool, so they only check the kind of
    // screen. The other two also check that the screen was opened for this gateway.
    const Case cases[] = {
        {"Photos and details", [](UiScreen* s) { return qobject_cast<HostScreen*>(s); }},
        {"Charging schedule", [](UiScreen* s) { return qobject_cast<ScheduleScreen*>(s); }},
        {"Share with a QR code",
         [](UiScreen* s) {
             auto* share = qobject_cast<ShareScreen*>(s);
             return share && share->address() == Near;
         }},
        {"Traffic",
         [](UiScreen* s) {
             auto* log = qobject_cast<TrafficLogScreen*>(s);
             return log && log->address() == Near;
         }},
    };
    GatewayScreen* page = open("Gateway 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(ui.tap(c.row));
        ui.advance(1);
        EXPECT_TRUE(c.opened(navigation->topScreen()));
        navigation->pop(false);
        ui.advance(1);
        // The very same page must be on top again, not a new one for the same gateway; the next
        // row is tapped on it.
        ASSERT_EQ(navigation->topScreen(), page);
    }
}

TEST_F(GatewayScreenTest, AForgottenGatewaysPageShowsNothing) {
    GatewayScreen* screen = open("Gateway 1");
    Fleet::remove(std::string(Near));
    // Removing the record alone does not go through the page, so a change is announced as in the
    // running app. The page is still on the stack and must cope with an address that has no
    // record.
    Gateway::changed();
    EXPECT_EQ(screen->sections(), 0);
}

namespace {

TEST_F(GatewayScreenTest, TheKeyFootnoteNamesTheFactoryKeyTheAppWasBuiltWith) {
    open("Gateway 1");
    const Texts shown = texts();
    // The footnote is found by words that do not contain the key, so that a wrong key fails with
    // the whole text shown and not as a missing footnote.
    const auto footnote = std::find_if(shown.begin(), shown.end(), [](const std::string& text) {
        return text.find("loses power") != std::string::npos;
    });
    ASSERT_NE(footnote, shown.end());
    EXPECT_NE(footnote->find(std::string("its key is then ") + ProtocolDefaultKey + " again."),
              std::string::npos)
        << *footnote;
}

} // namespace

TEST_F(GatewayScreenTest, KeyFieldsTakeDigitsOnlyUpToTen) {
    open("Gateway 1");
    ASSERT_TRUE(ui.tap("Change on this phone only"));
    // The field starts with the current key. Left there, its six digits would use up part of the
    // ten that fit.
    ASSERT_TRUE(ui.type(""));
    ui.alert()->textFields().front()->setFocus();
    // Single key presses go through the field's filter. The letter, the space and the dash are
    // dropped, and of the 14 digits left only the first ten stay: 1234567890.
    UiHarness::typeKeys("12a3 4-5678901234");
    EXPECT_EQ(ui.alert()->textFields().front()->text().toStdString(), "1234567890");
    ASSERT_TRUE(ui.answer("Save"));
    EXPECT_EQ(Fleet::key(Fleet::gateway(Near)), "1234567890");
}

TEST_F(GatewayScreenTest, ARefusedKeyIsSaidOnThePageWithEnterTheKey) {
    // A key of valid form that is not the gateway's, so the refusal comes from the gateway and not
    // from the check of the digits.
    Fleet::setKey(Near, std::string("111111"));
    open("Gateway 1");
    ASSERT_TRUE(ui.tap("Connect"));
    ui.advance(4);
    ASSERT_FALSE(Gateway::connected());
    Texts shown = texts();
    EXPECT_TRUE(Has(shown, "The gateway refused the key."));
    EXPECT_TRUE(Has(shown, "Enter the key"));
    // "Enter the key" takes the place of "Connect": trying again with the same key would only be
    // refused again.
    EXPECT_FALSE(Has(shown, "Connect"));

    // A short key comes back as typed; the right one connects.
    ASSERT_TRUE(ui.tap("Enter the key"));
    EXPECT_EQ(ui.alertTexts(),
              (Texts{"Enter the key",
                     "Gateway 1 refused the key this phone has for it. Enter that gateway's key.",
                     "Enter Key", "Cancel", "Connect"}));
    // Five digits, one short of the least. This prompt checks the form of the key as the others
    // do, before any new attempt is made.
    ASSERT_TRUE(ui.type("90738"));
    ASSERT_TRUE(ui.answer("Connect"));
    EXPECT_EQ(ui.alertTexts(),
              (Texts{"Enter the key", "Key must be 6-10 digits", "90738", "Cancel", "Connect"}));
    ASSERT_TRUE(ui.type("907381"));
    ASSERT_TRUE(ui.answer("Connect"));
    ui.advance(4);
    EXPECT_TRUE(Gateway::connected());
    shown = texts();
    EXPECT_FALSE(Has(shown, "The gateway refused the key."));
    EXPECT_FALSE(Has(shown, "Enter the key"));

    // A key typed on this phone since is not the one refused: Connect again.
    Gateway::disconnect();
    ui.advance(3);
    // A second wrong key brings the refusal back, this time so that the record can be changed
    // without using the prompt.
    Fleet::setKey(Near, std::string("222222"));
    ASSERT_TRUE(ui.tap("Connect"));
    ui.advance(4);
    ASSERT_TRUE(Has(texts(), "Enter the key"));
    // Changed in the record directly, so the page is reloaded by hand. The refusal belongs to the
    // key that was tried, and with another key stored the row offers "Connect" again.
    Fleet::setKey(Near, std::string("907381"));
    page()->reload();
    EXPECT_TRUE(Has(texts(), "Connect"));
    EXPECT_FALSE(Has(texts(), "Enter the key"));
}

TEST_F(GatewayScreenTest, ALostLinkIsShownOnThePageUntilTheLookingGivesUp) {
    open("Gateway 1");
    connect();
    // The gateway vanishes without the user having disconnected, so the phone goes on looking for
    // it and the page must say so.
    world.setOutOfRange(*world.gateway(Near), true);
    ui.advance(0.5);
    Texts shown = texts();
    EXPECT_TRUE(Has(shown, "Connection lost — looking again"));
    EXPECT_TRUE(Has(shown, "Cancel connecting"));
    EXPECT_FALSE(page()->canTap(0, 0)) << "the row about the lost link";
    // Forty virtual minutes, enough for the search to give up by itself.
    ui.advance(40 * 60);
    shown = texts();
    EXPECT_FALSE(Has(shown, "Connection lost — looking again"));
    EXPECT_TRUE(Has(shown, "Connect"));
    // Only the beginning is compared, since the time after it depends on the clock; rfind with
    // position 0 matches at the start of the text alone. The line must appear exactly once.
    EXPECT_EQ(std::count_if(
                  shown.begin(), shown.end(),
                  [](const std::string& text) { return text.rfind("Not found since ", 0) == 0; }),
              1);
}
