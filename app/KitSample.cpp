/*
 * Builds three screens that show the kit's parts: a page of blocks and a list, both with fixed
 * sample texts, and a page driven by the real fleet and gateway state. The screens describe their
 * content through overrides such as fill, cell and tap, and the base classes call these when they
 * need it. The list leads on to further screens by pushing them on the navigation it sits in.
 * Almost every button on the first two screens does nothing or only shows a toast, but the list's
 * last dialog row can add a gateway to the fleet, and the controls page connects for real.
 */
#include "app/KitSample.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "kit/ListScreen.h"
#include "kit/PageScreen.h"
#include "kit/Parts.h"
#include "kit/Toast.h"
#include "link/Gateway.h"
#include "screens/Controls.h"
#include "screens/HostScreen.h"
#include "screens/StatusLine.h"
#include "ui/Application.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"
#include "ui/Segmented.h"
#include "ui/Switch.h"

#include <QPointer>

namespace {

class SamplePage final : public PageScreen {
    Q_OBJECT

public:
    SamplePage() { setTitle("City bike"); }

    // Sets the bar items anew on each refresh, before the base class does its own part.
    void refresh() override {
        UiBarItem power;
        power.symbol = "power";
        power.tint = UiSystemRed();
        power.accessibilityLabel = "Disconnect from the gateway";
        // Only the toast is shown; the gateway's link is not touched.
        power.action = [] { KitToast(UiAppWindow(), "Disconnected"); };
        UiBarItem choose;
        choose.symbol = PartsGateway;
        choose.accessibilityLabel = "Choose gateway";
        choose.menu = {{"City bike (Gateway 1)", true, nullptr}, {"Gateway 2", false, nullptr}};
        navigationItem().setRightItems({power, choose});
        PageScreen::refresh();
    }

    // The order of the calls is the order of the blocks in the column. The buttons and tiles are
    // given a null action, as they are here to be looked at.
    void fill(UiStack* column) override {
        // The summary card.
        column->addArrangedSubview(PartsPanel(
            {PartsHero("bicycle", PartsTint(), "City bike", "E-bike with Gateway 1 built in"),
             PartsStatusLine(), KitButton("Connect", std::nullopt, "filled", nullptr)},
            20, 16));

        // Tiles.
        column->addArrangedSubview(PartsHeading("Lock and light"));
        // Two pairs stacked make a grid of two by two. The lock pair passes true and the light
        // pair false, so both looks of a tile are on the page.
        auto* tiles = KitVStack({PartsPair(PartsTile("lock.fill", "Lock", true, nullptr),
                                           PartsTile("lock.open.fill", "Unlock", true, nullptr)),
                                 PartsPair(PartsTile("lightbulb.fill", "Light on", false, nullptr),
                                           PartsTile("moon.fill", "Light off", false, nullptr))},
                                8);
        column->addArrangedSubview(KitPanel(tiles, PartsCard, PartsCardPadding));
        column->addArrangedSubview(
            PartsNote("The gateway does not say when its link to the vehicle is up."));

        // Rows with every kind of trail.
        column->addArrangedSubview(PartsHeading("Charging port"));
        auto* relay = new UiSegmented({"Off", "On"});
        // Index 1 of Off and On is On, which agrees with the subtitle "On" of the row that holds
        // this control.
        relay->setSelectedIndex(1);
        // This switch ends up in the "Built into" row; the "Parking mode" row has a button as its
        // trail instead.
        auto* parking = new UiSwitch(true);
        // The rows differ in what they pass to view: null for three of them, a toast for
        // "Schedule", and for "Cargo 7" an empty function, which is a real action that does
        // nothing.
        column->addArrangedSubview(PartsRows({
            Row::row()
                .icon("bolt.fill", UiSystemGreen())
                .title("Charging")
                .subtitle("On")
                .trail(relay)
                .view(nullptr),
            Row::row()
                .icon("clock.fill", PartsTint())
                .title("Schedule")
                .value("On now")
                .arrow()
                .view([] { KitToast(UiAppWindow(), "Schedule"); }),
            Row::row()
                .icon("parkingsign", PartsTint())
                .title("Parking mode")
                .trail(KitButton("Switch", std::nullopt, "tinted", nullptr))
                .view(nullptr),
            Row::row().title("Built into").trail(parking).view(nullptr),
            Row::row()
                .icon("bicycle", UiSystemGray())
                .title("Cargo 7")
                .trail(PartsChip("This one", PartsTint()))
                .view([] {}),
        }));

        // Prompts.
        PartsGap(column, 16);
        // The two prompts show both forms: this one with a detail text, the next with nullopt in
        // its place.
        column->addArrangedSubview(PartsPrompt(
            "The gateway is not connected to it",
            "Lock, unlock and light go through the gateway's own Bluetooth link to the vehicle.",
            KitButton("Connect the gateway to it", "link", "filled", nullptr)));
        PartsGap(column, 16);
        column->addArrangedSubview(
            PartsPrompt("No vehicle is registered yet", std::nullopt,
                        KitButton("Go to Vehicles", std::nullopt, "tinted", nullptr)));

        // Buttons in their style words.
        column->addArrangedSubview(PartsHeading("Buttons"));
        column->addArrangedSubview(
            KitVStack({KitButton("Filled", "bolt.fill", "filled", nullptr),
                       KitButton("Tinted", std::nullopt, "tinted", nullptr),
                       KitButton("Let go of Cargo 7", "personalhotspot", "gray", nullptr),
                       KitButton("Let go of it", std::nullopt, "destructive", nullptr),
                       KitButton("Plain", std::nullopt, "plain", nullptr)},
                      8));

        // Badges and chips.
        column->addArrangedSubview(PartsHeading("Badges and chips"));
        // Each badge uses one colour twice, faint behind and full for the symbol. The plain
        // QWidget at the end fills a place in the row and draws nothing of its own.
        column->addArrangedSubview(KitHStack(
            {PartsBadge("cpu", UiWithAlpha(PartsTint(), 0.16), PartsTint(), 44),
             PartsBadge("camera.fill", UiWithAlpha(UiSystemOrange(), 0.16), UiSystemOrange(), 44),
             PartsBadge("bicycle", UiWithAlpha(PartsTint(), 0.15), PartsTint(), 72), new QWidget},
            10));
        PartsGap(column, 10);
        column->addArrangedSubview(KitHStack({PartsChip("Connected", UiSystemGreen()),
                                              PartsChip("Not found yet", UiSystemOrange()),
                                              PartsChip("Add", PartsTint()), new QWidget},
                                             8));
        column->addArrangedSubview(PartsNote("Photos are not shared, and neither is the charging "
                                             "schedule: the other phone gets that from the "
                                             "gateway."));
    }
};

// Its methods must agree on the same numbers: three sections, with 2, 7 and 2 rows. A new dialog
// needs a higher count in rows, a name in cell and a case in tap, all at the same position.
class SampleList final : public ListScreen {
    Q_OBJECT

public:
    SampleList() { setTitle("Gateways"); }

    void appear() override { show(); }
    void changed() override { show(); }

    // Makes a new status line and holder each time, then reloads the rows, so that both follow the
    // present state.
    void show() {
        auto* holder = new QWidget;
        // A new QWidget has no layout, so this must come before the margins are set on the layout
        // below.
        KitFill(PartsStatusLine(), holder, 0);
        holder->layout()->setContentsMargins(PartsMargin + 16, 8, PartsMargin + 16, 0);
        setTopView(holder);
        reload();
    }

    int sections() override { return 3; }
    int rows(int section) override { return section == 0 ? 2 : section == 1 ? 7 : 2; }

    // The section is used as an index without a check, so it must be 0 to 2, as sections promises.
    std::optional<std::string> header(int section) override {
        return std::vector<std::string>{"Your gateways", "Dialogs",
                                        "Near the phone"}[static_cast<std::size_t>(section)];
    }

    std::optional<std::string> footer(int section) override {
        if (section == 0)
            return "The app has a link to one gateway at a time. Each is remembered with its own "
                   "name, its own key and the vehicle it is built into.";
        if (section == 2) return "A gateway must have power to be found.";
        return std::nullopt;
    }

    // The tests run from the narrowest case down, each returning, so the last return is left with
    // section 2, row 1.
    Row cell(int section, int row) override {
        if (section == 0 && row == 0)
            return Row::row()
                .icon("cpu", UiSystemGreen())
                .title("Gateway 1")
                .bold()
                .subtitle("In City bike")
                .trail(PartsChip("Connected", UiSystemGreen()))
                .arrow();
        if (section == 0)
            return Row::row()
                .icon("cpu", UiSystemGray())
                .title("Garage")
                .bold()
                .subtitle("Vehicle not said")
                .trail(PartsChip("Not found yet", UiSystemOrange()))
                .arrow();
        if (section == 1) {
            // The position in this array is the row number that tap switches on: "Toast" is at 4
            // and is case 4 there.
            static const char* const names[] = {
                "Alert", "Confirm", "Ask", "Choose", "Toast", "Push a page", "Photos and details"};
            // Rows 5 and 6 push a screen and get the chevron; rows 0 to 4 open something over this
            // one and get the key.
            return Row::row()
                .icon(row >= 5 ? "chevron.right" : "key.fill", PartsTint())
                .title(names[row])
                .titleColour(PartsTint());
        }
        if (row == 0)
            return Row::row()
                .icon("magnifyingglass", PartsTint())
                .title("Find gateways nearby")
                .titleColour(PartsTint());
        return Row::row()
            .icon("cpu", UiSystemGray())
            .title("Kerbsentinel …4F:2A")
            .subtitle("Very near")
            .trail(PartsChip("Add", PartsTint()));
    }

    // Sections 1 and 2 accept a tap, but tap acts on section 1 only, so the rows of section 2
    // respond without doing anything.
    bool canTap(int section, int) override { return section != 0; }

    void tap(int section, int row) override {
        if (section != 1) return;
        switch (row) {
        case 0:
            KitAlert(KitTop(), "Key must be 6-10 digits", std::nullopt);
            break;
        case 1:
            // The confirming function is empty: nothing is forgotten.
            KitConfirm(KitTop(), "Forget Gateway 1?", "Its key and vehicle details go too.",
                       "Forget", true, [] {});
            break;
        case 2:
            // The text entered is handed to an empty function and dropped.
            KitAsk(nullptr, "Authentication Required",
                   "Gateway 1 refused the key this phone has for it. Enter that gateway's key.",
                   "Enter Key", "", "Connect", true, [](const std::string&) {});
            break;
        case 3:
            KitChoose(nullptr, "Which gateway is this?",
                      "A gateway you got by a QR code has not been found near this phone yet.",
                      {"Garage (Cargo 7)", "A new gateway"}, nullptr);
            break;
        case 4:
            KitToast(UiAppWindow(), "Added as Gateway 3");
            break;
        case 5:
            // The page is made only when there is a navigation to push it on, so none is left
            // without an owner.
            if (UiNavigation* navigation = navigationController()) navigation->push(new SamplePage);
            break;
        case 6:
            pushHost();
            break;
        }
    }

    // The Host screen of the current gateway, or of a sample gateway when the phone has none.
    void pushHost() {
        UiNavigation* navigation = navigationController();
        const nlohmann::json* record = Fleet::current();
        // This writes to the fleet, so the sample gateway is there afterwards for other screens
        // too. The result is tested again below before it is used.
        if (!record) record = Fleet::add("3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E42", std::nullopt);
        if (navigation && record) navigation->push(new HostScreen(Str(record, "address")));
    }
};

// The two blocks the Home and Vehicle pages share, on a real connection.
class ControlsPage final : public PageScreen {
    Q_OBJECT

public:
    ControlsPage() { setTitle("Controls"); }

    void fill(UiStack* column) override {
        column->addArrangedSubview(PartsPanel({PartsStatusLine()}, 16, 0));
        const nlohmann::json* record = Fleet::gateway(Gateway::address());
        // Both are needed: a live connection, and a record in the fleet for the connected address.
        // Otherwise the page offers ways to connect and stops there.
        if (!Gateway::connected() || !record) {
            connectButtons(column);
            return;
        }
        const Fleet::Pairs vehicles = Fleet::vehicles(record);
        const std::string host = Fleet::host(record);
        // The host vehicle comes first, then the first registered one, then an empty string. With
        // no host and "Cargo 7" registered, the controls are for "Cargo 7", while the charging
        // port is still given the empty host. With neither, the port is drawn and the controls are
        // left out.
        const std::string vehicle = !host.empty()       ? host
                                    : !vehicles.empty() ? vehicles.front().first
                                                        : std::string();
        PartsChargingPort(column, host, this);
        if (!vehicle.empty()) {
            column->addArrangedSubview(PartsHeading(vehicle));
            PartsVehicleControls(column, vehicle);
        }
    }

private:
    // Connect to a known gateway, or find one and add it.
    static void connectButtons(UiStack* column) {
        PartsGap(column, 16);
        std::vector<QWidget*> buttons;
        for (const nlohmann::json* known : Fleet::gateways()) {
            // The action runs long after this loop, so it keeps its own copy of the address rather
            // than the pointer into the fleet.
            const std::string address = Str(known, "address");
            buttons.push_back(KitButton("Connect to " + Fleet::name(known), "link", "filled",
                                        [address] { Gateway::switchTo(address); }));
        }
        for (const GatewayFound& found : Gateway::found()) {
            // A gateway already in the fleet has its connect button from the loop above.
            if (Fleet::gateway(found.first)) continue;
            const std::string address = found.first;
            // Shows the last five characters: "AA:BB:CC:DD:4F:2A" has 17, so the text starts at 12
            // and reads "4F:2A". The length test matters because the subtraction is unsigned and
            // would wrap round for a shorter address.
            buttons.push_back(KitButton(
                "Add …" + (address.size() > 5 ? address.substr(address.size() - 5) : address),
                "plus", "tinted", [address] {
                    // The gateway is added before the switch, since fill shows the controls only
                    // for a connected address that has a record.
                    Fleet::add(address, std::nullopt);
                    Gateway::stopFind();
                    Gateway::switchTo(address);
                }));
        }
        // Added whatever the loops found, so the stack has at least this button on an empty fleet.
        buttons.push_back(
            KitButton("Find gateways", "magnifyingglass", "gray", [] { Gateway::find(); }));
        column->addArrangedSubview(KitVStack(buttons, 8));
    }
};

} // namespace

// Each call makes three new screens and keeps no pointer to them; they are the caller's to place.
std::vector<AppTab> KitSampleTabs() {
    return {{new SamplePage, "Blocks", "house.fill"},
            {new SampleList, "Rows", PartsGateway},
            {new ControlsPage, "Controls", "bolt.fill"}};
}

// A new page on each call, separate from the one in the third tab.
UiScreen* KitSampleControls() {
    return new ControlsPage;
}

#include "KitSample.moc"
