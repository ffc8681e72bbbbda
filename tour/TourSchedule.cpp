// The chapters of the charging schedule and of a vehicle's page.
#include "Harness.h"
#include "fleet/Fleet.h"
#include "kit/Dialogs.h"
#include "link/Gateway.h"
#include "schedule/WindowTexts.h"
#include "screens/ScheduleScreen.h"
#include "screens/TimeSheet.h"
#include "screens/VehicleScreen.h"
#include "screens/VehiclesScreen.h"
#include "texts/Text.h"
#include "tour/TourSteps.h"
#include "ui/Navigation.h"

#include <algorithm>

namespace tour {

namespace {

ScheduleScreen* Schedule() {
    return qobject_cast<ScheduleScreen*>(Top());
}

// The time sheet on top with the heading, or none.
TimeSheet* Sheet(const std::string& heading) {
    auto* stack = qobject_cast<UiNavigation*>(KitTop());
    auto* sheet = stack ? qobject_cast<TimeSheet*>(stack->topScreen()) : nullptr;
    return sheet && sheet->title() == heading ? sheet : nullptr;
}

// Seconds of the gateways' firmware minute while the tour waits for it, and as it really is.
constexpr double ShortMinute = 2;
constexpr double RealMinute = 60;
// The garage gateway's minute when the tour began to wait for its next, and whether the
// schedule has been sent again since that minute passed.
struct GatewayMinute {
    std::optional<int> from;
    bool resent = false;
};
std::optional<int> GarageClock() {
    const std::optional<TourFirmware> firmware = Around->firmware(Garage());
    return firmware ? firmware->clock : std::nullopt;
}

// How many of the nights from Monday to Friday, 22:00 to 06:00, the schedule holds.
int WeekdayNights() {
    const std::vector<std::string> windows = Schedule()->windows();
    int nights = 0;
    for (int day = 1; day <= 5; ++day) {
        const std::string night = std::to_string(day) + "2200-" + std::to_string(day + 1) + "0600";
        nights += static_cast<int>(std::count(windows.begin(), windows.end(), night));
    }
    return nights;
}

} // namespace

// The schedule, from the charging port on Home: "Monday to Friday" from 22:00 to 06:00 added
// through the dialogue, one window removed, and the gateway switching its port by the
// windows on its own clock at its next minute.
void ScheduleSteps(Steps& list) {
    list.push_back({"schedule", [] { Tap("Schedule"); }, [] { return Schedule() != nullptr; }, 3});
    list.push_back({"which-days", [] { Schedule()->tap(1, Schedule()->rows(1) - 1); },
                    [] { return ShowsAlert(KitText("Which days?")); }, 3});
    list.push_back({"charging-begins", [] { Answer(KitText("Monday to Friday")); },
                    [] { return Sheet(KitText("Charging begins")) != nullptr; }, 3});
    list.push_back({"charging-ends", [] { Sheet(KitText("Charging begins"))->done(); },
                    [] { return Sheet(KitText("Charging ends")) != nullptr; }, 3});
    list.push_back(
        {"weekday-nights-and-the-clock-set", [] { Sheet(KitText("Charging ends"))->done(); },
         [] { return WeekdayNights() == 5 && Gateway::clockSet() && Gateway::waiting().empty(); },
         10});
    list.push_back({"remove-one", [] { Schedule()->tap(1, 0); },
                    [] {
                        UiAlertScreen* alert = UiHarness::alert();
                        return alert && alert->alertTitle() &&
                               KitFormatMatches(KitText("Remove %@?"), *alert->alertTitle());
                    },
                    3});
    list.push_back({"monday-night-removed", [] { Answer(KitText("Remove")); },
                    [] { return WeekdayNights() == 4 && Gateway::waiting().empty(); }, 5});
    // The gateway follows its windows once a minute by itself; the phone sees it when it next
    // asks for the port's state, here by sending the schedule again after that minute. The
    // gateway's minute is a short one meanwhile, so the tour does not wait a real one.
    auto minute = std::make_shared<GatewayMinute>();
    list.push_back({"the-gateway-follows-its-windows",
                    [minute] {
                        minute->from = GarageClock();
                        Around->setMinuteSeconds(ShortMinute);
                    },
                    [minute] {
                        if (!minute->resent) {
                            if (GarageClock() == minute->from) return false;
                            minute->resent = true;
                            if (ScheduleScreen* schedule = Schedule()) schedule->tap(2, 1);
                            return false;
                        }
                        const bool inside =
                            ScheduleAnyContains(Schedule()->windows(), ScheduleNowMinutes());
                        if (!Gateway::waiting().empty() || Gateway::relay() != inside ||
                            !GarageHolds([inside](const auto& f) { return f.relay == inside; }))
                            return false;
                        Around->setMinuteSeconds(RealMinute);
                        return true;
                    },
                    10});
    list.push_back({"home-after-the-schedule", [] { Stack()->popToRoot(false); },
                    [] { return Showing("Charging port") && Showing(Host); }, 2});
}

// A vehicle's page: whether the gateway is built into it, its kind, and unregistering it.
void VehiclePageSteps(Steps& list) {
    list.push_back({"vehicles-again",
                    [] {
                        ShowTab(VehiclesTab);
                        Stack()->popToRoot(false);
                    },
                    [] { return qobject_cast<VehiclesScreen*>(Top()) && Showing(Host); }, 2});
    list.push_back({"host-page", [] { Tap(Host); },
                    [] { return Showing(KitFormat(KitText("Carries %@"), {"Gateway 1"})); }, 2});
    list.push_back({"host-page-not-built-into-it", [] { Tap("The gateway is built into it"); },
                    [] {
                        return Fleet::host(Fleet::current()).empty() &&
                               Showing(KitFormat(KitText("Reached through %@"), {"Gateway 1"}));
                    },
                    2});
    list.push_back({"host-page-built-into-it-again", [] { Tap("The gateway is built into it"); },
                    [] {
                        return Fleet::host(Fleet::current()) == Host &&
                               Showing(KitFormat(KitText("Carries %@"), {"Gateway 1"}));
                    },
                    2});
    list.push_back({"vehicles-back", [] { Stack()->pop(); },
                    [] { return qobject_cast<VehiclesScreen*>(Top()) && Showing(Cargo); }, 2});
    list.push_back({"cargo-page", [] { Tap(Cargo); },
                    [] { return qobject_cast<VehicleScreen*>(Top()) && Showing("e-scooter"); }, 2});
    list.push_back({"cargo-is-an-e-scooter", [] { Tap("e-scooter"); },
                    [] { return Fleet::kind(Fleet::current(), Cargo) == FleetScooter; }, 2});
    list.push_back({"unregister-cargo", [] { Tap("Unregister"); },
                    [] { return ShowsAlert(KitFormat(KitText("Unregister %@?"), {Cargo})); }, 2});
    list.push_back({"cargo-unregistered", [] { Answer(KitText("Unregister")); },
                    [] { return qobject_cast<VehiclesScreen*>(Top()) && !Registered(Cargo); }, 5});
}

} // namespace tour
