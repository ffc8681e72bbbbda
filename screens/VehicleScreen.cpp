#include "screens/VehicleScreen.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "kit/Views.h"
#include "link/Gateway.h"
#include "protocol/Protocol.h"
#include "screens/Controls.h"
#include "screens/StatusLine.h"
#include "texts/Text.h"
#include "texts/Visible.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"
#include "ui/Segmented.h"
#include "ui/Switch.h"

#include <QPointer>

namespace {

// The record of the gateway the connection is at, else the current one.
const nlohmann::json* Record() {
    // With no address, or one that has no stored record, the lookup gives null and the current
    // gateway is used.
    const auto& address = Gateway::address();
    if (const nlohmann::json* record = address ? Fleet::gateway(*address) : nullptr) return record;
    return Fleet::current();
}

} // namespace

VehicleScreen::VehicleScreen(std::string name) : _name(std::move(name)) {
    setTitle(KitVisible(_name));
}

// ---- Names that cannot go back to the gateway ----

bool VehicleScreen::sendable(const std::string& name) {
    // The one test for whether a name may go into a command; the page, the switch and unregister()
    // all ask it.
    return ProtocolSafeCommand(name);
}

std::string VehicleScreen::cannotSendTitle() {
    return KitText("The app cannot send this name");
}

std::string VehicleScreen::cannotSendText(const std::string& name) {
    return KitFormat(
        KitText("The gateway reported this vehicle as \"%@\". The marked characters are control "
                "characters, which could end a command early, so the app sends no command with "
                "this name. A gateway that answers in an older character set turns marks such as "
                "’ or ™ into such characters."),
        {KitVisible(name)});
}

void VehicleScreen::cannotSend(const std::string& name) {
    KitAlert(KitTop(), cannotSendTitle(), cannotSendText(name));
}

// ---- The page ----

void VehicleScreen::fill(UiStack* column) {
    // Read now: records are only valid until the store changes.
    const nlohmann::json* record = Record();
    // Copied into strings here, because the handlers below run later, when the record pointer may
    // no longer hold.
    const std::string address = Str(record, "address");
    const std::string gatewayName = Fleet::name(record);
    const bool host = Fleet::isHost(record, _name);
    const std::string kind = Fleet::kind(record, _name);
    const bool connected = Gateway::connected();
    const bool sendable = VehicleScreen::sendable(_name);

    // 1. The summary card.
    std::vector<QWidget*> summary{
        PartsHero(
            PartsIcon(kind), host ? PartsTint() : UiSystemGray(), KitVisible(_name),
            KitFormat(host ? KitText("Carries %@") : KitText("Reached through %@"), {gatewayName})),
        PartsStatusLine()};
    // While a connection is being made the button is left out, and the status line alone shows the
    // progress.
    if (!connected && !Gateway::connecting()) {
        summary.push_back(KitButton(KitText("Connect to the gateway"), std::nullopt, "filled",
                                    [] { Gateway::connect(); }));
    }
    column->addArrangedSubview(PartsPanel(summary, 20, 16));

    // 2. Its controls while connected; a name that cannot be sent gets the reason instead.
    if (connected) {
        if (sendable) {
            PartsVehicleControls(column, _name);
        } else {
            PartsGap(column, 16);
            column->addArrangedSubview(
                PartsPrompt(cannotSendTitle(), cannotSendText(_name), nullptr));
        }
    }

    // 3-4. What it is.
    column->addArrangedSubview(PartsHeading(KitText("About it")));
    auto* kinds = new UiSegmented({KitText("e-bike"), KitText("e-scooter")});
    // Index 0 is the e-bike and 1 the e-scooter; a kind other than FleetScooter selects the
    // e-bike. The handler below maps the index back the same way.
    kinds->setSelectedIndex(kind == FleetScooter ? 1 : 0);
    kinds->setValueChanged([address, name = _name](int index) {
        Fleet::setKind(address, name, index == 1 ? FleetScooter : FleetBike);
        Gateway::changed();
    });
    auto* builtIn = new UiSwitch(host);
    builtIn->setAccessibleName(QString::fromStdString(KitText("The gateway is built into it")));
    builtIn->setValueChanged([address, name = _name, self = QPointer(this)](bool on) {
        // The store keeps no host it could not name in a command: the page shows it off again.
        if (on && !VehicleScreen::sendable(name)) {
            // The switch has already moved to on by itself, so the page is refreshed from the
            // stored state before the alert explains why. Switching off skips this check, as no
            // name is stored then.
            if (self) self->refresh();
            VehicleScreen::cannotSend(name);
            return;
        }
        // Off hands over an empty name in place of this vehicle's. The store is written before
        // changed() is called, so whoever reads it in response finds the new host.
        Fleet::setHost(address, on ? name : std::string());
        Gateway::changed();
    });
    column->addArrangedSubview(
        PartsRows({Row::row()
                       .icon(PartsIcon(kind), UiSystemGray())
                       .title(KitText("Kind"))
                       .trail(kinds)
                       .view(nullptr),
                   Row::row()
                       .icon(PartsGateway, host ? PartsTint() : UiSystemGray())
                       .title(KitText("The gateway is built into it"))
                       .trail(builtIn)
                       .view(nullptr)}));

    // 5. Why it matters.
    column->addArrangedSubview(
        PartsNote(KitText("The vehicle a gateway is built into is the one whose charging port it "
                          "switches, and the one the first screen is about.")));

    // 6. Unregistering, while connected.
    if (connected) {
        PartsGap(column, 12);
        column->addArrangedSubview(
            KitButton(KitText("Unregister"), std::nullopt, "destructive", [self = QPointer(this)] {
                if (self) self->unregister();
            }));
    }
}

void VehicleScreen::unregister() {
    if (!sendable(_name)) {
        cannotSend(_name);
        return;
    }
    KitConfirm(KitTop(), KitFormat(KitText("Unregister %@?"), {KitVisible(_name)}),
               KitText("The gateway forgets this vehicle. It can be registered again from a scan."),
               KitText("Unregister"), true, [self = QPointer(this), name = _name] {
                   // The link may have dropped while the question was open: nothing is sent
                   // then, and the page has already turned into its not-connected form.
                   if (!Gateway::connected()) {
                       KitAlert(KitTop(), KitText("Not connected"),
                                KitText("The link to the gateway dropped, so the vehicle was not "
                                        "unregistered. Connect again and unregister it then."));
                       return;
                   }
                   Gateway::unregister(name);
                   Gateway::listRegistered();
                   if (self && self->navigationController()) self->navigationController()->pop();
               });
}
