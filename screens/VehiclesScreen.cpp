#include "screens/VehiclesScreen.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Parts.h"
#include "kit/Toast.h"
#include "kit/Views.h"
#include "screens/StatusLine.h"
#include "screens/VehicleScreen.h"
#include "texts/After.h"
#include "texts/Text.h"
#include "texts/Visible.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"
#include "ui/Spinner.h"
#include "ui/Tabs.h"

#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The values are the section indices themselves, so they must stay 0 and 1 to match the count of
// two in sections(). Being unscoped, they compare directly with the plain int section.
enum VehiclesSection { Registered = 0, Near = 1 };

// Seconds after a register command when the gateway is asked for its list again.
constexpr double RegisteredAfterSeconds = 7;

} // namespace

VehiclesScreen::VehiclesScreen() {
    setTitle(KitText("Vehicles"));
}

// ---- What it shows ----

nlohmann::json* VehiclesScreen::gateway() {
    // The address is looked up on each call, so the record follows the connection when it moves to
    // another gateway.
    const auto& address = Gateway::address();
    return address ? Fleet::gateway(*address) : nullptr;
}

std::vector<GatewayDevice> VehiclesScreen::registered() {
    const nlohmann::json* record = gateway();
    // Works on a copy, so the reordering leaves Gateway's own list as reported. rows() can
    // therefore count that list directly: the partition moves entries but adds and drops none.
    std::vector<GatewayDevice> devices = Gateway::registered();
    // A stable partition keeps both groups in reported order: with B as the host, A, B, C becomes
    // B, A, C.
    std::stable_partition(devices.begin(), devices.end(), [record](const GatewayDevice& device) {
        return Fleet::isHost(record, device.first);
    });
    return devices;
}

std::vector<std::string> VehiclesScreen::near() {
    const nlohmann::json* record = gateway();
    const auto& reported = Gateway::registered();
    std::vector<std::string> names;
    // A scanned name is left out when either source knows it as registered. If the scan found A, B
    // and C, the record holds A and the gateway's report holds B, only C remains to be offered.
    for (const std::string& name : Gateway::scooters()) {
        if (Fleet::registered(record, name)) continue;
        // The store never keeps a name it could not send back; the gateway's own list still
        // says such a vehicle is registered.
        if (std::any_of(reported.begin(), reported.end(),
                        [&name](const GatewayDevice& device) { return device.first == name; }))
            continue;
        names.push_back(name);
    }
    return names;
}

// ---- Building ----

void VehiclesScreen::show() {
    // Read once so that the top view and the background agree: either the status line and no
    // message, or the message and no status line.
    const bool connected = Gateway::connected();
    if (connected) {
        auto* top = new QWidget;
        auto* layout = new QVBoxLayout(top);
        layout->setContentsMargins(PartsMargin + 16, 8, PartsMargin + 16, 0);
        layout->addWidget(PartsStatusLine());
        setTopView(top);
    } else {
        setTopView(nullptr);
    }
    // The message is built anew at each rebuild without a connection, so its words follow a change
    // from connecting to not connected. Without a table there is nothing to hold it, and it is not
    // built.
    if (table()) table()->setBackgroundView(connected ? nullptr : notConnected());
    reload();
}

QWidget* VehiclesScreen::notConnected() {
    QWidget* first = nullptr;
    std::string title;
    std::string text;
    // Stays null while connecting, and no button is added then. Otherwise a current gateway brings
    // the offer to connect, and none brings the offer to search.
    UiButton* button = nullptr;
    if (Gateway::connecting()) {
        first = new UiSpinner;
        title = KitText("Connecting to the gateway");
        text = Gateway::status();
    } else {
        first = PartsBadge(
            "bicycle",
            [] {
                // The alpha is set on a local copy, so the full tint passed as the next argument
                // is not faded with it.
                QColor faint = PartsTint();
                faint.setAlphaF(0.15);
                return faint;
            }(),
            PartsTint(), 72);
        if (const nlohmann::json* current = Fleet::current()) {
            title = KitText("Not connected");
            text = KitFormat(KitText("%@ finds the e-bikes and e-scooters near it and remembers "
                                     "the ones you register. Connect to it first."),
                             {Fleet::name(current)});
            button =
                KitButton(KitText("Connect"), std::nullopt, "filled", [] { Gateway::connect(); });
        } else {
            title = KitText("No gateway yet");
            text = KitText("Vehicles are reached through a gateway. Add one first.");
            button = KitButton(KitText("Find gateways nearby"), std::nullopt, "filled",
                               [self = QPointer(this)] {
                                   // The block holds the screen weakly: a press after the screen
                                   // is gone skips the tab change, but the search starts either
                                   // way.
                                   if (self && self->tabBarController())
                                       self->tabBarController()->setSelectedIndex(2);
                                   Gateway::find();
                               });
        }
    }

    UiLabel* heading = KitBoldLabel(title, UiTextStyle::Title2);
    heading->setAlignment(Qt::AlignHCenter);
    UiLabel* words = KitLabel(text, UiTextStyle::Callout, UiSecondaryLabel());
    words->setAlignment(Qt::AlignHCenter);
    UiStack* stack = KitVStack({first, heading, words}, 6);
    stack->setAlignment(UiStack::Alignment::Centre);
    stack->setCustomSpacing(18, first);
    if (button) {
        stack->setCustomSpacing(22, words);
        stack->addArrangedSubview(button);
    }

    auto* message = new QWidget;
    message->setObjectName("notConnected");
    auto* layout = new QVBoxLayout(message);
    layout->setContentsMargins(32, 0, 32, 0);
    // Equal stretches above and below keep the stack centred vertically at any height.
    layout->addStretch(1);
    layout->addWidget(stack);
    layout->addStretch(1);
    return message;
}

// ---- Sections ----

int VehiclesScreen::sections() {
    // No sections without a connection leaves the table empty, so that the background message
    // stands alone.
    return Gateway::connected() ? 2 : 0;
}

int VehiclesScreen::rows(int section) {
    // One more than the vehicles: here the extra row comes last and refreshes the list, in the
    // other section it comes first and starts the scan. Three registered vehicles make four rows,
    // 0 to 2 for the vehicles and 3 for the refresh.
    if (section == Registered) return static_cast<int>(Gateway::registered().size()) + 1;
    return static_cast<int>(near().size()) + 1;
}

std::optional<std::string> VehiclesScreen::header(int section) {
    if (section == Registered)
        return KitFormat(KitText("Registered with %@"), {Fleet::name(gateway())});
    return KitText("Near the gateway");
}

std::optional<std::string> VehiclesScreen::footer(int section) {
    if (section == Registered) {
        return KitText("The gateway keeps a Bluetooth link to one of these at a time. It forgets "
                       "them when it loses power; the app then offers to register them again.");
    }
    return KitText("The scan takes about five seconds. Registering takes about five more, and "
                   "the gateway does not say when it is done: refresh the list to see it. A "
                   "vehicle needs no gateway of its own to be registered here.");
}

Row VehiclesScreen::cell(int section, int row) {
    const nlohmann::json* record = gateway();
    if (section == Registered) {
        const auto devices = registered();
        if (row >= static_cast<int>(devices.size())) {
            return Row::row()
                .icon("arrow.clockwise", PartsTint())
                .title(KitText("Refresh List"))
                .titleColour(PartsTint());
        }
        const auto& [name, address] = devices[row];
        // Being the host decides first: it brings the tint and its own subtitle even if an address
        // was reported. Another vehicle shows its address, or Nearby when that is empty.
        const bool host = Fleet::isHost(record, name);
        Row cell =
            Row::row()
                .icon(PartsIcon(Fleet::kind(record, name)), host ? PartsTint() : UiSystemGray())
                .title(KitVisible(name))
                .bold()
                .subtitle(host              ? KitText("Carries the gateway")
                          : address.empty() ? KitText("Nearby")
                                            : address)
                .arrow();
        // The raw name is compared, not the KitVisible text shown as the title.
        if (Gateway::vehicle() == name) cell.trail(PartsChip(KitText("Linked"), UiSystemGreen()));
        return cell;
    }
    if (row == 0) {
        return Row::row()
            .icon("magnifyingglass", PartsTint())
            .title(KitText("Scan for vehicles near the gateway"))
            .titleColour(PartsTint());
    }
    const auto names = near();
    // rows() and cell() derive the list separately, so a row past the end gives an empty Row
    // instead of an index out of range.
    if (row - 1 >= static_cast<int>(names.size())) return Row::row();
    const std::string& name = names[row - 1];
    return Row::row()
        .icon(PartsIcon(Fleet::kind(record, name)), UiSystemGray())
        .title(KitVisible(name))
        .trail(PartsChip(KitText("Register"), PartsTint()));
}

void VehiclesScreen::tap(int section, int row) {
    if (section == Registered) {
        // The same order as in cell(), host first. Indexing Gateway's own list here would open the
        // wrong page whenever the host was not reported first.
        const auto devices = registered();
        if (row < static_cast<int>(devices.size())) {
            if (UiNavigation* navigation = navigationController())
                navigation->push(new VehicleScreen(devices[row].first));
        } else {
            Gateway::listRegistered();
        }
        return;
    }
    if (row == 0) {
        // Shown at the next rebuild, which the scan's answer brings.
        Gateway::setStatus(KitText("The gateway is looking for vehicles near it…"));
        Gateway::scanScooters();
        return;
    }
    // Row 0 is the scan, so row 1 is names[0]. The bound is tested again because the list may have
    // shrunk since the row was drawn.
    const auto names = near();
    if (row - 1 < static_cast<int>(names.size())) registerNear(names[row - 1]);
}

void VehiclesScreen::registerNear(const std::string& name) {
    if (!VehicleScreen::sendable(name)) {
        VehicleScreen::cannotSend(name);
        return;
    }
    Gateway::registerVehicle(name);
    if (UiNavigation* navigation = navigationController())
        KitToast(navigation->view(), KitFormat(KitText("Registering %@…"), {KitVisible(name)}));
    // The gateway does not say when it is done: ask for its list once it should be, on the same
    // connection only.
    KitAfter(
        [attempt = Gateway::attempt()] {
            if (Gateway::connected() && Gateway::attempt() == attempt) Gateway::listRegistered();
        },
        RegisteredAfterSeconds);
}
