#include "screens/Controls.h"

#include "fleet/Fleet.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "kit/Toast.h"
#include "link/Gateway.h"
#include "schedule/Clock.h"
#include "schedule/WindowTexts.h"
#include "screens/ScheduleScreen.h"
#include "texts/After.h"
#include "texts/Text.h"
#include "texts/Visible.h"
#include "ui/Application.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"
#include "ui/Segmented.h"

#include <QPointer>

namespace {

// Asks the gateway to register the vehicle; the registered list follows by itself 7 s later.
void RegisterAgain(const std::string& name) {
    Gateway::registerVehicle(name);
    Toast(KitFormat(KitText("Registering %@…"), {KitVisible(name)}));
    KitAfter(
        [] {
            if (Gateway::connected()) Gateway::listRegistered();
        },
        7);
}

// What the app last sent, on the tile that sent it: the gateway reports neither state.
std::vector<std::string> SentNotes(const std::optional<GatewaySent>& sent, const char* command,
                                   const char* said) {
    if (!sent || sent->command != command) return {};
    return {KitFormat(KitText(said), {ScheduleClockText(sent->at)}), KitText("sent")};
}

QWidget* LockAndLight() {
    const auto& lock = Gateway::sentLock();
    const auto& light = Gateway::sentLight();
    QWidget* tiles = KitVStack(
        {PartsPair(PartsTile(
                       "lock.fill", KitText("Lock"), true, [] { Gateway::lock(true); },
                       SentNotes(lock, "lock", KitNoop("Locked %@"))),
                   PartsTile(
                       "lock.open.fill", KitText("Unlock"), true, [] { Gateway::lock(false); },
                       SentNotes(lock, "unlock", KitNoop("Unlocked %@")))),
         PartsPair(PartsTile(
                       "lightbulb.fill", KitText("Light on"), false, [] { Gateway::light(true); },
                       SentNotes(light, "light_on", KitNoop("Light on %@"))),
                   PartsTile(
                       "moon.fill", KitText("Light off"), false, [] { Gateway::light(false); },
                       SentNotes(light, "light_off", KitNoop("Light off %@"))))},
        8);
    return KitPanel(tiles, PartsCard, PartsCardPadding);
}

// The prompt of a vehicle the gateway has no link to: let go of the one it holds, or link to it.
QWidget* LinkPrompt(const std::string& name) {
    const std::optional<std::string>& held = Gateway::vehicle();
    if (held && !held->empty()) {
        return PartsPrompt(
            KitFormat(KitText("The gateway holds %@"), {KitVisible(*held)}),
            KitText("It has a link to one vehicle at a time. Letting go of that one unlocks it "
                    "and blinks its light."),
            KitButton(KitFormat(KitText("Let go of %@"), {KitVisible(*held)}), "personalhotspot",
                      "gray", [] { Gateway::releaseScooter(); }));
    }
    return PartsPrompt(
        KitText("The gateway is not connected to it"),
        KitText("Lock, unlock and light go through the gateway's own Bluetooth link to the "
                "vehicle."),
        KitButton(KitText("Connect the gateway to it"), "link", "filled", [name] {
            Gateway::connectScooter(name);
            Toast(KitFormat(KitText("Connecting the gateway to %@"), {KitVisible(name)}));
        }));
}

QWidget* Parking(const std::string& name) {
    QWidget* toggle = KitButton(KitText("Switch"), std::nullopt, "tinted", [name] {
        Gateway::toggleParking(name);
        Toast(KitFormat(KitText("Parking mode switched for %@"), {KitVisible(name)}));
    });
    return PartsRows({Row::row()
                          .icon("parkingsign", PartsTint())
                          .title(KitText("Parking mode"))
                          .trail(toggle)
                          .view(nullptr)});
}

} // namespace

void Toast(const std::string& text) {
    if (UiWindow* window = UiAppWindow()) KitToast(window, text);
}

void PartsVehicleControls(UiStack* column, const std::string& name) {
    if (!column) return;
    const nlohmann::json* record = Fleet::gateway(Gateway::address());

    // A gateway that has told its list and does not list the vehicle forgot it.
    if (Gateway::listed() && !Fleet::registered(record, name)) {
        // Reached only once the gateway has told its list; until then a vehicle that may be
        // missing gets the ordinary controls.
        PartsGap(column, 16);
        column->addArrangedSubview(PartsPrompt(
            KitText("Not registered with the gateway"),
            KitText("A gateway forgets its vehicles when it loses power. It can look for this one "
                    "and remember it again; that takes about five seconds, and it must be "
                    "switched on and near."),
            KitButton(KitText("Register again"), std::nullopt, "filled",
                      [name] { RegisterAgain(name); })));
        // The prompt stands alone: link, lock and parking are left out until the vehicle is
        // registered again.
        return;
    }

    // An unset optional equals no string, so a gateway without a vehicle counts as not linked.
    const bool linked = Gateway::vehicle() == name;
    if (linked) {
        column->addArrangedSubview(PartsHeading(KitText("Lock and light")));
        column->addArrangedSubview(LockAndLight());
        column->addArrangedSubview(
            PartsNote(KitText("The gateway does not say when its link to the vehicle is up. If "
                              "nothing happens, give it a few seconds and tap again.")));
    } else {
        PartsGap(column, 16);
        column->addArrangedSubview(LinkPrompt(name));
    }

    column->addArrangedSubview(PartsHeading(KitText("Parking")));
    column->addArrangedSubview(Parking(name));
    column->addArrangedSubview(
        PartsNote(KitText("Parking keeps the vehicle locked and makes the gateway find it again if "
                          "the link is lost. The gateway does not say whether it is on: switch "
                          "again to end it.")));

    // Letting go takes no name and acts on the vehicle the gateway holds, so it is added here only
    // when that is this one. For another vehicle, LinkPrompt offers it under that vehicle's name.
    if (linked) {
        PartsGap(column, 28);
        column->addArrangedSubview(KitButton(KitText("Let go of it"), std::nullopt, "destructive",
                                             [] { Gateway::releaseScooter(); }));
        column->addArrangedSubview(
            PartsNote(KitText("The gateway unlocks it, blinks its light and ends its link to it. "
                              "The phone stays connected to the gateway.")));
    }
}

void PartsChargingPort(UiStack* column, const std::string& host, UiScreen* screen) {
    if (!column) return;
    column->addArrangedSubview(PartsHeading(KitText("Charging port")));

    // The switch shows the reported state; a choice shows at once and the gateway's answer
    // rebuilds it with the state it reports.
    const std::optional<bool> relay = Gateway::relay();
    auto* port = new UiSegmented({KitText("Off"), KitText("On")});
    // On selects 1, Off selects 0, and an unknown state selects -1, which is neither segment, so
    // the control does not claim a state nobody reported.
    port->setSelectedIndex(relay ? (*relay ? 1 : 0) : -1);
    // Attached after the index is set, so that showing the present state cannot send a command.
    // Index 1 is On, in the order of the titles above.
    port->setValueChanged([](int index) { Gateway::setRelay(index == 1); });
    std::vector<QWidget*> rows;
    rows.push_back(
        Row::row()
            .icon("bolt.fill", relay == true ? UiSystemGreen() : UiSystemGray())
            .title(KitText("Charging"))
            .subtitle(relay ? KitText(*relay ? "On" : "Off") : KitText("State not known"))
            .trail(port)
            .view(nullptr));

    // The schedule is read from the store's record, so a gateway without one gets no schedule row.
    if (const nlohmann::json* record = Fleet::gateway(Gateway::address())) {
        const std::vector<std::string> windows = Fleet::schedule(record);
        // Tells whether the present minute falls in one of the windows. It does not look at the
        // relay, so "On now" can stand below a switch that shows Off.
        const bool on = ScheduleAnyContains(windows, ScheduleNowMinutes());
        const std::string value =
            windows.empty() ? KitText("None") : (on ? KitText("On now") : KitText("Off now"));
        rows.push_back(
            Row::row()
                .icon("clock.fill", windows.empty() ? UiSystemGray() : PartsTint())
                .title(KitText("Schedule"))
                .value(value)
                .arrow()
                .view([screen = QPointer<UiScreen>(screen), address = Str(record, "address")] {
                    // The screen is held weakly and may have gone before the tap. The address was
                    // copied out of the record when the row was built, so the tap does not go back
                    // to the record.
                    if (!screen) return;
                    if (UiNavigation* navigation = screen->navigationController())
                        navigation->push(new ScheduleScreen(address));
                }));
    }
    column->addArrangedSubview(PartsRows(rows));

    column->addArrangedSubview(PartsNote(
        host.empty()
            ? KitText("The gateway switches the charging port of the e-bike or e-scooter it is "
                      "built into.")
            : KitFormat(KitText("The gateway switches the charging port of %@, which it is built "
                                "into."),
                        {host})));
}
