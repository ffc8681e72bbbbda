// The Gateways tab as a user meets it, on simulated gateways and the virtual clock.
#include "screens/GatewaysScreen.h"

#include "Harness.h"
#include "fakes/FakeCamera.h"
#include "fakes/FakePictures.h"
#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "screens/CameraScreen.h"
#include "screens/PictureChooser.h"
#include "sim/World.h"
#include "texts/Visible.h"

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// The screen labels a gateway it does not know yet with the last five characters of its
// identifier, so this one is tapped as "…F5A01" and the other as "…B9C02".
const char* const Near = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const char* const Far = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";

// Compares whole strings: "Far" is not found inside a longer text, and "Connecting" does not count
// as "Connected".
bool Has(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class GatewaysScreenTest : public testing::Test {
protected:
    // Both gateways are in the world before the screen is shown. At -50 the first reads "Very
    // near"; at -85 the second reads "Far", and it is given the key "246810" that the placing test
    // relies on.
    GatewaysScreenTest() {
        world.addGateway({.identifier = Near, .rssi = -50, .nearby = {{"Cargo 7", "D1:01"}}});
        world.addGateway({.identifier = Far, .rssi = -85, .key = "246810"});
        world.install();
        ui.show(screen);
        ui.settle();
    }
    // The destructor body runs before the members are destroyed, so the global maker is cleared
    // while the world still exists.
    ~GatewaysScreenTest() override { BluetoothCentral::InstallMaker(nullptr); }

    Texts texts() { return UiHarness::texts(screen); }
    // Runs a search to its end.
    void findAll() {
        // A failed ASSERT leaves just this helper, not the test that called it. The seven virtual
        // seconds that follow are what the first fixture test needs (2 + 5) to see the button back
        // at its idle label.
        ASSERT_TRUE(ui.tap("Find gateways nearby"));
        ui.advance(7);
    }
    // Hands the screen a share code as the scanner does: parsed by the fleet.
    void scan(const std::string& code) {
        // A code that cannot be parsed gives no payload, so the assertion has to come before the
        // dereference below.
        const std::optional<nlohmann::json> payload = Fleet::shared(code);
        ASSERT_TRUE(payload) << code;
        screen->scanned(*payload);
    }

    // Members are built in declaration order, so the harness and the world exist before the screen
    // is made, and all three are ready when the constructor body starts.
    UiHarness ui;
    SimWorld world;
    GatewaysScreen* screen = new GatewaysScreen;
};

} // namespace

TEST(GatewaysScreenWords, NearnessAndShortAddresses) {
    struct Case {
        GatewayFound entry;
        const char* word;
    };
    // The cases sit on both sides of the limits: -59 against -60, and -79 against -80. An empty
    // reading counts as "Far". So does "0", which as a plain number would beat -59 and come out as
    // the nearest of all.
    const Case cases[] = {
        {{"A", "-59"}, "Very near"}, {{"A", "-60"}, "Near"}, {{"A", "-79"}, "Near"},
        {{"A", "-80"}, "Far"},       {{"A", ""}, "Far"},     {{"A", "0"}, "Far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.second);
        EXPECT_EQ(GatewaysScreen::nearness(GatewaysScreen::signal(c.entry)), c.word);
    }
    // No address gives an empty text, exactly five characters come back whole, and anything longer
    // is cut to its last five.
    EXPECT_EQ(KitShortAddress(std::nullopt), "");
    EXPECT_EQ(KitShortAddress("ABCDE"), "ABCDE");
    EXPECT_EQ(KitShortAddress("0F3A2C11-77B4-4C05-9E2D-5B1C0D9E42AF"), "E42AF");
}

TEST_F(GatewaysScreenTest, AnEmptyFleetThenASearchThenAddingTheNearest) {
    Texts shown = texts();
    EXPECT_TRUE(Has(shown, "None yet. Find the ones near the phone below."));
    EXPECT_TRUE(Has(shown, "Find gateways nearby"));

    ASSERT_TRUE(ui.tap("Find gateways nearby"));
    ui.advance(2);
    shown = texts();
    EXPECT_TRUE(Has(shown, "Looking for gateways…"));
    // The round number is noted before the tap on the busy button. If that tap started another
    // search the number would differ, which the label alone would not show.
    const std::int64_t round = Gateway::findRound();
    ui.tap("Looking for gateways…"); // cannot be tapped while searching: nothing happens
    EXPECT_EQ(Gateway::findRound(), round);
    // This still looks at the texts taken two seconds in, before the ignored tap, so a found
    // gateway has to be listed while the search is running.
    EXPECT_TRUE(Has(shown, "Kerbsentinel …F5A01"));
    EXPECT_TRUE(Has(shown, "Very near"));
    ui.advance(5);
    shown = texts();
    EXPECT_TRUE(Has(shown, "Find gateways nearby"));
    EXPECT_TRUE(Has(shown, "Far"));

    // Without unplaced gateways a tap adds at once, stops the search and connects.
    ASSERT_TRUE(ui.tap("Kerbsentinel …F5A01"));
    // The toast is looked for in the root screen's view, not in the screen's own texts, and before
    // the clock moves on after the tap.
    EXPECT_TRUE(Has(UiHarness::texts(ui.window().rootScreen()->view()), "Added as Gateway 1"));
    EXPECT_FALSE(Gateway::finding());
    ui.advance(0.2);
    EXPECT_TRUE(Has(texts(), "Connecting"));
    ui.advance(3);
    shown = texts();
    EXPECT_TRUE(Has(shown, "Connected"));
    EXPECT_TRUE(Has(shown, "Gateway 1"));
    // Known now: listed under "Your gateways" only.
    EXPECT_FALSE(Has(shown, "Kerbsentinel …F5A01"));
    // The gateway that was not added stays in the found list, although the search was stopped
    // early by the tap.
    EXPECT_TRUE(Has(shown, "Kerbsentinel …B9C02"));
}

TEST_F(GatewaysScreenTest, PlacingAGatewayThatCameByACode) {
    // The two raw strings join into one code. Its address belongs to no simulated gateway, so the
    // record cannot be matched by address and waits to be placed; its key is the one the far
    // gateway was given.
    Fleet::take(*Fleet::shared(R"(KS1:{"a":"3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11","n":"Spare",)"
                               R"("k":"246810","h":"Cargo"})"));
    // This second record was not taken from a code. It must not appear among the choices below,
    // which offer just "Spare (Cargo)" as a gateway to place.
    Fleet::add(std::string("11111111-2222-4333-8444-555555555555"), std::nullopt);
    Fleet::rename("11111111-2222-4333-8444-555555555555", "Gateway 1");
    ui.settle();
    // The fleet was changed directly and not through the screen, so the rows are reloaded by hand
    // before they are read.
    screen->reload();
    EXPECT_TRUE(Has(texts(), "Not found yet"));
    findAll();

    ASSERT_TRUE(ui.tap("Kerbsentinel …B9C02"));
    // The whole alert is compared, so the order counts too: title, message, the waiting gateway
    // with its vehicle in brackets, then the two fixed answers.
    EXPECT_EQ(ui.alertTexts(),
              (Texts{"Which gateway is this?",
                     "A gateway you got by a QR code has not been found near this phone yet. If "
                     "this is it, choose it: it keeps its key and its vehicle.",
                     "Spare (Cargo)", "A new gateway", "Cancel"}));
    ASSERT_TRUE(ui.answer("Spare (Cargo)"));
    EXPECT_TRUE(Has(UiHarness::texts(ui.window().rootScreen()->view()), "Found Spare"));
    ui.advance(4);
    EXPECT_TRUE(Gateway::connected()); // with the key the code carried
    // Placing moves the record onto the address that was really seen. The 3C5A… address from the
    // code is no longer the one in use, and nothing is left waiting.
    EXPECT_EQ(*Gateway::address(), Far);
    EXPECT_TRUE(Fleet::unplacedGateways().empty());
    EXPECT_FALSE(Has(texts(), "Not found yet"));
}

TEST_F(GatewaysScreenTest, ANewGatewayWhileAnotherWaitsToBePlaced) {
    Fleet::take(*Fleet::shared(R"(KS1:{"a":"3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11","n":"Spare",)"
                               R"("k":"246810","h":"Cargo"})"));
    // The waiting record takes the name "Gateway 1", so the new gateway has to skip it and become
    // "Gateway 2".
    Fleet::rename("3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11", "Gateway 1");
    findAll();
    ASSERT_TRUE(ui.tap("Kerbsentinel …F5A01"));
    ASSERT_TRUE(ui.answer("A new gateway"));
    EXPECT_TRUE(Has(UiHarness::texts(ui.window().rootScreen()->view()), "Added as Gateway 2"));
    ui.advance(4);
    EXPECT_TRUE(Gateway::connected());
    // Answering "A new gateway" leaves the shared record as it was, still waiting for its own
    // gateway.
    EXPECT_EQ(Fleet::unplacedGateways().size(), 1u);
}

TEST_F(GatewaysScreenTest, ScanningAddsOrUpdates) {
    struct Case {
        const char* code;
        const char* title;
        const char* button;
        const char* toast;
    };
    // The cases share one fleet and depend on their order. The first code has no name, so the
    // gateway is numbered; the third repeats the address of the second in lower case and must
    // update that record instead of adding another.
    const Case cases[] = {
        {R"(KS1:{"a":"AA:BB:CC:DD:EE:01","k":"123456"})", "Add Gateway?", "Add",
         "Added as Gateway 1"},
        {R"(KS1:{"a":"AA:BB:CC:DD:EE:02","k":"123456","n":"Garage","h":"City bike",)"
         R"("d":[["a","1"],["b","2"],["c","3"]]})",
         "Add Garage?", "Add", "Added as Garage"},
        // Known by its "mac": the stored name is kept.
        {R"(KS1:{"a":"aa:bb:cc:dd:ee:02","k":"654321","n":"Other"})", "Update Garage?", "Update",
         "Garage updated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        scan(c.code);
        const Texts alert = ui.alertTexts();
        ASSERT_FALSE(alert.empty());
        EXPECT_EQ(alert[0], c.title);
        ASSERT_TRUE(ui.answer(c.button));
        EXPECT_TRUE(Has(UiHarness::texts(ui.window().rootScreen()->view()), c.toast));
        ui.advance(3);
    }
    // The third code replaced the key 123456 with 654321, while its name "Other" was dropped in
    // favour of the stored "Garage".
    EXPECT_EQ(Fleet::key(Fleet::gateway(std::string("AA:BB:CC:DD:EE:02"))), "654321");
}

TEST_F(GatewaysScreenTest, TheMessageOfAScannedCode) {
    scan(R"(KS1:{"a":"AA:BB:CC:DD:EE:02","k":"123456","n":"Garage","h":"City bike",)"
         R"("d":[["a","1"],["b","2"],["c","3"]]})");
    // The size is checked before the message is read at index 1. The three pairs under "d" become
    // "3 details", and "h" supplies the vehicle's name.
    const Texts alert = ui.alertTexts();
    ASSERT_GE(alert.size(), 2u);
    EXPECT_EQ(alert[1], "A gateway with its key, built into City bike. 3 details of the vehicle "
                        "come along. To use it, find it near the phone afterwards and say that "
                        "it is this one.");
    ASSERT_TRUE(ui.answer("Cancel"));
    // Scanning alone stores nothing; the record is made when the user confirms, so after "Cancel"
    // the fleet is still empty.
    EXPECT_TRUE(Fleet::gateways().empty());
}

TEST_F(GatewaysScreenTest, LeavingTheScreenStopsTheSearch) {
    FakeCamera camera;
    ASSERT_TRUE(ui.tap("Find gateways nearby"));
    ui.advance(1);
    // Without this check the last expectation could pass because no search had begun. Two seconds
    // pass in all, well short of the seven a full search is given, so the search has not simply
    // run out.
    ASSERT_TRUE(Gateway::finding());
    ASSERT_TRUE(ui.tap("Scan a shared gateway"));
    ui.advance(1);
    EXPECT_FALSE(Gateway::finding());
}

TEST_F(GatewaysScreenTest, APictureOfACodeIsChosenInsideTheWindowFromTheUsersPictures) {
    FakeCamera camera;
    FakePictures pictures;
    pictures.folders["/pictures"] = {"/pictures/code.png"};
    ASSERT_TRUE(ui.tap("Scan a shared gateway"));
    auto* open =
        qobject_cast<QPushButton*>(UiHarness::find(KitTop()->view(), "Open a picture of a code…"));
    ASSERT_NE(open, nullptr);
    // The top-level windows are counted before the click. A chooser opened as a separate window
    // would raise the count, while one drawn inside the app's window leaves it unchanged.
    const auto windows = QApplication::topLevelWidgets().size();
    open->click();
    ui.advance(0.1);
    auto* stack = qobject_cast<UiNavigation*>(KitTop());
    // A failed cast on either line ends at the assertion below with a null pointer instead of a
    // crash.
    auto* chooser = stack ? qobject_cast<PictureChooser*>(stack->topScreen()) : nullptr;
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(chooser->folder(), "/pictures");
    EXPECT_EQ(chooser->paths(), std::vector<std::string>{"/pictures/code.png"});
    EXPECT_EQ(UiHarness::barTitle(stack), "Open a picture of a code");
    // Each picture is named by its file for assistive technology.
    EXPECT_NE(UiHarness::find(chooser->view(), "code.png"), nullptr);
    // The escape key closes it with nothing chosen.
    ui.key(Qt::Key_Escape);
    EXPECT_EQ(KitTop(), ui.window().rootScreen());
    EXPECT_EQ(ui.window().inputLayer(), nullptr);
}

TEST_F(GatewaysScreenTest, AChosenPictureIsReadByTheCameraAndItsCodeTakenByTheScanner) {
    FakeCamera camera;
    FakePictures pictures;
    pictures.folders["/pictures"] = {"/pictures/notes.png", "/pictures/code.png"};
    // Just code.png is given contents here. The other file in the folder has none, which makes it
    // the picture that cannot be read.
    camera.pictures["/pictures/code.png"] = {
        R"(KS1:{"a":"AA:BB:CC:DD:EE:FF","n":"Garage","k":"4711000","h":"City bike","t":"bike"})"};
    ASSERT_TRUE(ui.tap("Scan a shared gateway"));
    ui.advance(1);
    UiNavigation* stack = screen->navigationController();
    ASSERT_NE(stack, nullptr);
    auto* scanner = qobject_cast<CameraScreen*>(stack->topScreen());
    ASSERT_NE(scanner, nullptr);
    // Opens the chooser from the scanner and picks one file. An assertion that fails in here
    // leaves the lambda and not the test, so the checks after each call still run.
    const auto choose = [&](const std::string& file) {
        auto* open = qobject_cast<QPushButton*>(
            UiHarness::find(scanner->view(), "Open a picture of a code…"));
        ASSERT_NE(open, nullptr);
        open->click();
        ui.advance(0.1);
        ASSERT_TRUE(ui.tap(file));
        ui.advance(1);
    };
    // A file the camera cannot read as a picture: said on the camera screen, which stays
    choose("notes.png");
    ASSERT_EQ(stack->topScreen(), scanner);
    EXPECT_TRUE(Has(UiHarness::texts(scanner), "That file is not a picture that can be read"));
    // The code in another is a gateway's: the camera screen goes and the gateway is offered
    choose("code.png");
    EXPECT_TRUE(Has(ui.alertTexts(), "Add Garage?"));
}

TEST_F(GatewaysScreenTest, ARowOutsideTheFoundListLooksAgainAndAddsNothing) {
    findAll();
    // With two gateways found, rows 1 and 2 are left out and the rows around them are tried, a
    // negative one included.
    for (const int row : {-1, 0, 3, 4}) {
        SCOPED_TRACE(row);
        // The search is stopped first, so that a running search afterwards can only come from the
        // tap.
        Gateway::stopFind();
        screen->tap(1, row);
        EXPECT_TRUE(Gateway::finding());
        EXPECT_TRUE(Fleet::gateways().empty());
        ui.advance(7);
    }
}

TEST_F(GatewaysScreenTest, TheConfirmationOfACodeShowsWhatWillBeStored) {
    struct Case {
        const char* fields; // after the address and key
        const char* title;
        const char* message;
        const char* name; // the stored name
    };
    // In the first case all seven entries under "d" are malformed or blank, so no details are
    // mentioned. In the second a name of one control character counts as none, a vehicle name with
    // a line break is dropped, and "a" and "A" count as one label. In the third the invisible
    // characters go and the printable rest stays, so "[2J" remains in the name.
    const Case cases[] = {
        {R"("n":"Garage","d":[1,[2,"x"],["a"],["b",""],["c",null],[" ","y"],["d",[1]]])",
         "Add Garage?",
         "A gateway with its key. To use it, find it near the phone afterwards and say that it "
         "is this one.",
         "Garage"},
        {R"("n":"\u0000","h":"X\nset_key 111111","t":"bike","d":[["a","1"],["A","2"]])",
         "Add Gateway?",
         "A gateway with its key. 1 details of the vehicle come along. To use it, find it near "
         "the phone afterwards and say that it is this one.",
         "Gateway 1"},
        {R"("n":"Gar\u202eage\u001b[2J","h":"City\u2067 bike")", "Add Garage[2J?",
         "A gateway with its key, built into City bike. To use it, find it near the phone "
         "afterwards and say that it is this one.",
         "Garage[2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The cases reuse one address. Without emptying the fleet and the stored values, the
        // second would be offered as an update and would not get the name "Gateway 1".
        Fleet::reset();
        ui.defaults.values.clear();
        scan(std::string(R"(KS1:{"a":"AA:BB:CC:DD:EE:02","k":"123456",)") + c.fields + "}");
        const Texts alert = ui.alertTexts();
        ASSERT_GE(alert.size(), 2u);
        EXPECT_EQ(alert[0], c.title);
        EXPECT_EQ(alert[1], c.message);
        ASSERT_TRUE(ui.answer("Add"));
        const nlohmann::json* record = Fleet::gateway(std::string("AA:BB:CC:DD:EE:02"));
        EXPECT_EQ(Fleet::name(record), c.name);
        // The expected number is read off the message: one detail where it mentions "details",
        // none where it does not.
        EXPECT_EQ(Fleet::details(record).size(),
                  std::string(c.message).find("details") == std::string::npos ? 0u : 1u);
        ui.advance(3);
    }
}

TEST_F(GatewaysScreenTest, ADeviceAddressNamesOneGatewayForEveryPhone) {
    // Where the platform names gateways by their device address, a code carries the address
    // this phone sees too.
    world.addGateway({.identifier = "C4:DE:E2:00:00:01", .rssi = -55});
    // This one is in range but in no code. It differs from the shared "Away" address in the last
    // digit only, which makes it the tempting wrong match.
    world.addGateway({.identifier = "C4:DE:E2:00:00:02", .rssi = -60});
    for (const char* code : {R"(KS1:{"a":"C4:DE:E2:00:00:01","n":"Shared","k":"907381"})",
                             R"(KS1:{"a":"C4:DE:E2:00:00:09","n":"Away","k":"907381"})"})
        Fleet::take(*Fleet::shared(code));
    findAll();
    // Seen: found at once, not offered as new, not waiting to be placed.
    EXPECT_FALSE(Fleet::unplaced(Fleet::gateway(std::string("C4:DE:E2:00:00:01"))));
    const Texts shown = texts();
    EXPECT_FALSE(Has(shown, "Kerbsentinel …00:01"));
    // Exactly one row waits: "Away", whose address ends in 09 and is not in the world. "Shared"
    // was seen by the search and has left that state.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Not found yet"), 1);

    // Another device address is another gateway: never offered to place the one not seen onto.
    ASSERT_TRUE(ui.tap("Kerbsentinel …00:02"));
    EXPECT_TRUE(ui.alertTexts().empty());
    // The two shared records have names of their own, so the number 1 is still free.
    EXPECT_TRUE(Has(UiHarness::texts(ui.window().rootScreen()->view()), "Added as Gateway 1"));
    // A gateway named by an identifier of this phone's own may still be the one not seen.
    ui.advance(4);
    findAll();
    ASSERT_TRUE(ui.tap("Kerbsentinel …F5A01"));
    EXPECT_TRUE(Has(ui.alertTexts(), "Away"));
}

TEST_F(GatewaysScreenTest, ACodeForTheConnectedGatewayWithAnotherKeyKeepsTheWorkingKey) {
    findAll();
    ASSERT_TRUE(ui.tap("Kerbsentinel …F5A01"));
    ui.advance(4);
    ASSERT_TRUE(Gateway::connected());
    // The address is the near gateway's in lower case, so it has to match the connected record
    // despite the different spelling.
    scan(R"(KS1:{"a":"6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a01","n":"Old","k":"111111",)"
         R"("h":"Cargo 7"})");
    const Texts alert = ui.alertTexts();
    ASSERT_GE(alert.size(), 2u);
    EXPECT_EQ(alert[1], "A gateway with its key, built into Cargo 7. This phone is connected to "
                        "the gateway with another key, and keeps that key; the vehicle's details "
                        "are replaced by these.");
    ASSERT_TRUE(ui.answer("Update"));
    // The long wait gives a dropped link or a fresh attempt with the scanned key time to show
    // before the checks.
    ui.advance(15);
    const nlohmann::json* record = Fleet::gateway(std::string(Near));
    // The record keeps the key that made the connection and not the code's 111111, while the
    // vehicle "Cargo 7" is taken over from the same code.
    EXPECT_EQ(Fleet::key(record), "907381");
    EXPECT_EQ(Fleet::host(record), "Cargo 7");
    EXPECT_TRUE(Gateway::connected());
}
