#include "screens/HomeScreen.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "kit/Views.h"
#include "link/Gateway.h"
#include "screens/Controls.h"
#include "screens/LostLink.h"
#include "screens/StatusLine.h"
#include "texts/Text.h"
#include "ui/Bundle.h"
#include "ui/Colours.h"
#include "ui/ImageView.h"
#include "ui/Tabs.h"

#include <QPointer>

namespace {

// Positions in the tab bar as showTab() passes them on, so they must follow the order in which the
// tabs are set up.
enum Tab { VehiclesTab = 1, GatewaysTab = 2 };

// Raises a first letter from a to z by the ASCII distance of 32: "e-bike" starts with 101, becomes
// 69 and reads "E-bike". Empty text, capitals, digits and the lead byte of a UTF-8 letter pass
// through unchanged.
std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 32);
    return text;
}

} // namespace

HomeScreen::HomeScreen() {
    setTitle(KitText("Kerbsentinel"));
}

void HomeScreen::refresh() {
    bar();
    PageScreen::refresh();
}

void HomeScreen::off() {
    Gateway::disconnect();
}

void HomeScreen::showTab(int index) {
    // Without a tab bar around the screen the request is dropped.
    if (UiTabs* tabs = tabBarController()) tabs->setSelectedIndex(index);
}

// ---- The bar ----

void HomeScreen::bar() {
    const nlohmann::json* current = Fleet::current();
    if (current) {
        const std::string host = Fleet::host(current);
        setTitle(host.empty() ? Fleet::name(current) : host);
    } else {
        setTitle(KitText("Kerbsentinel"));
    }

    std::vector<UiBarItem> items;
    // Looking counts as well as connecting, so the user can also stop a search that has no link
    // yet.
    if (Gateway::connected() || Gateway::connecting() || Gateway::looking()) {
        UiBarItem power;
        power.symbol = "power";
        power.tint = UiSystemRed();
        power.accessibilityLabel = KitText("Disconnect from the gateway");
        // The action may be called after the screen is destroyed; the QPointer is null by then and
        // the tap does nothing.
        power.action = [self = QPointer(this)] {
            if (self) self->off();
        };
        items.push_back(std::move(power));
    }
    if (const auto records = Fleet::gateways(); records.size() >= 2) {
        UiBarItem choose;
        choose.symbol = PartsGateway;
        choose.accessibilityLabel = KitText("Choose gateway");
        // The current entry is recognised by comparing pointers, which works because both come
        // from the store with no change in between. The menu action copies the address instead of
        // the pointer, as a record may no longer be valid when the user picks it.
        for (const nlohmann::json* record : records) {
            const std::string host = Fleet::host(record);
            const std::string name = Fleet::name(record);
            // Shortened in the host's name first: the gateway's own name tells them apart.
            choose.menu.push_back(
                {host.empty() ? name : KitFormat(KitText("%@ (%@)"), {host, name}),
                 record == current,
                 [address = Str(record, "address")] { Gateway::switchTo(address); }, host});
        }
        items.push_back(std::move(choose));
    }
    navigationItem().setRightItems(std::move(items));
}

// ---- The page ----

void HomeScreen::fill(UiStack* column) {
    const nlohmann::json* record = Fleet::current();
    if (!record) {
        welcome(column);
        return;
    }
    // Read now: records are only valid until the store changes.
    const std::string address = Str(record, "address");
    const std::string name = Fleet::name(record);
    const std::string host = Fleet::host(record);
    const bool own = Gateway::at(address);
    const bool connectedHere = own && Gateway::connected();
    const bool connectingHere = own && Gateway::connecting() && !connectedHere;
    // Looked for near the phone: after a lost link, or a shared gateway not seen yet.
    const bool lookingHere = !own && Gateway::lookingFor(address);

    // 1. The summary card.
    std::vector<QWidget*> summary;
    if (!host.empty()) {
        const std::string kind = Fleet::kind(record, host);
        summary.push_back(PartsHero(PartsIcon(kind), PartsTint(), host,
                                    KitFormat(KitText("%1$@ with %2$@ built in"),
                                              {Capitalised(PartsKindName(kind)), name})));
    } else {
        summary.push_back(PartsHero(PartsGateway, PartsTint(), name,
                                    KitText("Not yet said which vehicle it is built into")));
    }
    summary.push_back(PartsStatusLine());
    // A lost link is not the user's own disconnect: say so, and when the app looks again.
    if (const auto lost = PartsLostLinkTitle(address))
        summary.push_back(KitBoldLabel(*lost, UiTextStyle::Subheadline));
    if (const auto next = PartsNextSearch(address))
        summary.push_back(KitLabel(*next, UiTextStyle::Footnote, UiSecondaryLabel()));
    if (connectingHere) {
        summary.push_back(
            KitButton(KitText("Cancel"), std::nullopt, "gray", [] { Gateway::disconnect(); }));
    } else if (lookingHere) {
        summary.push_back(
            KitButton(KitText("Cancel"), std::nullopt, "gray", [] { Gateway::cancelLooking(); }));
    } else if (!connectedHere) {
        summary.push_back(KitButton(KitText("Connect"), std::nullopt, "filled",
                                    [address] { Gateway::switchTo(address); }));
    }
    column->addArrangedSubview(PartsPanel(summary, 20, 16));
    if (!connectedHere) return;

    // 2. The host's controls, or the question which vehicle is the host.
    if (!host.empty()) {
        PartsVehicleControls(column, host);
    } else {
        hostChoice(column, address);
    }

    // 3. The charging port, last.
    PartsChargingPort(column, host, this);
}

void HomeScreen::welcome(UiStack* column) {
    auto* logo = new UiImageView(UiBundleDrawing("logo"));
    logo->setCornerRadius(18);
    KitSize(logo, 72, 72);
    UiStack* stack = KitVStack(
        {logo, KitBoldLabel(KitText("Add your gateway"), UiTextStyle::Title1),
         KitLabel(KitText("A Kerbsentinel gateway is built into an e-bike or e-scooter. From "
                          "there it locks and lights that vehicle, and others near it, and "
                          "switches its charging port. The app remembers each gateway with its "
                          "own key."),
                  UiTextStyle::Callout, UiSecondaryLabel())},
        6);
    stack->setCustomSpacing(18, logo);
    PartsGap(stack, 22);
    stack->addArrangedSubview(
        KitButton(KitText("Find gateways nearby"), std::nullopt, "filled", [self = QPointer(this)] {
            if (self) self->showTab(GatewaysTab);
            Gateway::find();
        }));
    column->addArrangedSubview(KitPanel(stack, PartsCard, 20));
}

// Reached from fill() only while the connected gateway has no host. Storing a choice here makes
// the next fill() show that vehicle's controls in place of the question.
void HomeScreen::hostChoice(UiStack* column, const std::string& address) {
    column->addArrangedSubview(PartsHeading(KitText("Which one carries this gateway?")));
    const Fleet::Pairs vehicles = Fleet::vehicles(Fleet::gateway(address));
    if (vehicles.empty()) {
        column->addArrangedSubview(PartsPrompt(
            KitText("No vehicle is registered yet"),
            KitText("Let the gateway look for the e-bikes and e-scooters near it, and register "
                    "the one it is built into."),
            KitButton(KitText("Go to Vehicles"), std::nullopt, "tinted", [self = QPointer(this)] {
                if (self) self->showTab(VehiclesTab);
            })));
        return;
    }
    const nlohmann::json* record = Fleet::gateway(address);
    std::vector<QWidget*> rows;
    for (const auto& [vehicle, unused] : vehicles) {
        rows.push_back(Row::row()
                           .icon(PartsIcon(Fleet::kind(record, vehicle)), UiSystemGray())
                           .title(vehicle)
                           .trail(PartsChip(KitText("This one"), PartsTint()))
                           .view([address, name = vehicle] {
                               // The host is stored before the change is announced, so whatever
                               // reads the record in response finds the new choice. Address and
                               // name are copies, independent of the record the row was built
                               // from.
                               Fleet::setHost(address, name);
                               Gateway::changed();
                           }));
    }
    column->addArrangedSubview(PartsRows(rows));
    column->addArrangedSubview(
        PartsNote(KitText("Its charging port is the one this gateway switches. The choice is kept "
                          "on this phone and can be changed under Gateways.")));
}
