// The story's first chapters, at the garage gateway: from the welcome to its vehicles, their
// controls on Home and the gateway going out of range and back.
#include "fleet/Fleet.h"
#include "kit/Dialogs.h"
#include "link/Gateway.h"
#include "screens/GatewaysScreen.h"
#include "screens/VehicleScreen.h"
#include "texts/Text.h"
#include "tour/TourSteps.h"
#include "ui/Tabs.h"

#include <algorithm>

namespace tour {

// A new user: the welcome, the search, the nearest gateway added, and Home connecting.
void WelcomeSteps(Steps& list) {
    list.push_back({"welcome", [] {}, [] { return Showing("Add your gateway"); }, 2});
    list.push_back({"vehicles-no-gateway-yet", [] { ShowTab(VehiclesTab); },
                    [] { return Showing("No gateway yet"); }, 2});
    list.push_back({"finding",
                    [] {
                        ShowTab(HomeTab);
                        Tap("Find gateways nearby");
                    },
                    [] {
                        return Tabs()->selectedIndex() == GatewaysTab && Gateway::finding() &&
                               !Gateway::found().empty();
                    },
                    3});
    list.push_back({"found", [] {}, [] { return !Gateway::finding(); }, 8});
    list.push_back({"home-connecting",
                    [] {
                        TapFound("garage");
                        ShowTab(HomeTab);
                    },
                    [] { return Gateway::connecting() && Showing("Cancel"); }, 3});
    list.push_back(
        {"home-connected-which-one-carries-it", [] {},
         [] { return ConnectedTo(Garage()) && Showing("Which one carries this gateway?"); }, 20});
}

// The host is not registered yet: scan near the gateway from the Vehicles tab, register it,
// see the list follow by itself, and say on Home that it carries the gateway.
void VehicleSteps(Steps& list) {
    list.push_back({"vehicles", [] { ShowTab(VehiclesTab); },
                    [] { return Showing("Scan for vehicles near the gateway"); }, 2});
    list.push_back({"scanned-near-the-gateway", [] { Tap("Scan for vehicles near the gateway"); },
                    [] { return !Gateway::scooters().empty() && Showing(Host); }, 10});
    list.push_back({"registering-the-host", [] { Tap(Host); },
                    [] { return Showing(KitFormat(KitText("Registering %@…"), {Host})); }, 2});
    list.push_back(
        {"registered-list-follows-by-itself", [] {}, [] { return Registered(Host); }, 15});
    list.push_back({"home-which-one-carries-it", [] { ShowTab(HomeTab); },
                    [] { return Showing("This one") && Showing(Host); }, 2});
    list.push_back({"home-host-chosen", [] { Tap(Host); },
                    [] {
                        return Fleet::host(Fleet::current()) == Host &&
                               Showing("Connect the gateway to it");
                    },
                    2});
}

// The host's controls on Home: link, unlock, lock, light, another vehicle held and let go,
// parking and the charging port.
void ControlSteps(Steps& list) {
    list.push_back({"home-host-linked", [] { Tap("Connect the gateway to it"); },
                    [] { return Linked(Host) && Showing("Lock and light"); }, 5});
    list.push_back({"unlocked", [] { Tap("Unlock"); },
                    [] { return GarageHolds([](const auto& f) { return !f.locked; }); }, 3});
    list.push_back({"locked", [] { Tap("Lock"); },
                    [] { return GarageHolds([](const auto& f) { return f.locked; }); }, 3});
    list.push_back({"light-on", [] { Tap("Light on"); },
                    [] { return GarageHolds([](const auto& f) { return f.light; }); }, 3});
    list.push_back({"light-off", [] { Tap("Light off"); },
                    [] { return GarageHolds([](const auto& f) { return !f.light; }); }, 3});
    // The gateway links to the cargo bike from the bike's own page, and Home says so.
    list.push_back({"vehicles-host-first", [] { ShowTab(VehiclesTab); },
                    [] { return Showing("Carries the gateway") && Showing(Cargo); }, 2});
    list.push_back({"cargo-page-the-gateway-holds-the-host", [] { Tap(Cargo); },
                    [] {
                        return qobject_cast<VehicleScreen*>(Top()) &&
                               Showing(KitFormat(KitText("Let go of %@"), {Host}));
                    },
                    3});
    list.push_back({"host-let-go", [] { Tap(KitFormat(KitText("Let go of %@"), {Host})); },
                    [] { return Linked(std::nullopt) && Showing("Connect the gateway to it"); },
                    3});
    list.push_back({"cargo-linked", [] { Tap("Connect the gateway to it"); },
                    [] { return Linked(Cargo) && Showing("Lock and light"); }, 5});
    list.push_back({"home-the-gateway-holds-another", [] { ShowTab(HomeTab); },
                    [] { return Showing(KitFormat(KitText("The gateway holds %@"), {Cargo})); },
                    2});
    list.push_back({"cargo-let-go", [] { Tap(KitFormat(KitText("Let go of %@"), {Cargo})); },
                    [] { return Linked(std::nullopt) && Showing("Connect the gateway to it"); },
                    3});
    list.push_back({"parking", [] { Tap("Switch"); },
                    [] {
                        return GarageHolds(
                            [](const auto& f) { return std::ranges::count(f.parking, Host) > 0; });
                    },
                    3});
    list.push_back({"charging-port-off", [] { Tap("Off"); },
                    [] {
                        return GarageHolds([](const auto& f) { return !f.relay; }) &&
                               Gateway::relay() == false;
                    },
                    3});
    list.push_back({"charging-port-on", [] { Tap("On"); },
                    [] {
                        return GarageHolds([](const auto& f) { return f.relay; }) &&
                               Gateway::relay() == true;
                    },
                    3});
}

// The phone goes out of the gateway's range and back: the link drops, Home says so, and the
// app is connected again to the gateway as it was.
void OutOfRangeSteps(Steps& list) {
    // The link drops as the gateway goes away; the app keeps looking for it by itself.
    list.push_back({"gateway-out-of-range", [] { Around->setOutOfRange(Garage(), true); },
                    [] { return !Gateway::connected() && Gateway::reconnecting(); }, 10});
    // Back in range, it is found by the next search window and connected without a tap.
    list.push_back({"back-in-range-connected-again", [] { Around->setOutOfRange(Garage(), false); },
                    [] {
                        return ConnectedTo(Garage()) && Gateway::clockSet() &&
                               Linked(std::nullopt) && Showing("Connect the gateway to it");
                    },
                    40});
}

} // namespace tour
