#pragma once
// The tour's eyes and hands on the running app's window (the UI test harness's, so that every
// check reads what a user would see), what a step of the story is, and its chapters. Main thread
// only.

#include "tour/TourWorld.h"

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class GatewaysScreen;
class UiNavigation;
class UiScreen;
class UiTabs;

namespace tour {

struct Step {
    QString name;               // the picture's name
    std::function<void()> act;  // what the user does
    std::function<bool()> done; // when the step has shown what it should (checked often)
    double seconds;             // how long it may take
};
using Steps = std::deque<Step>;

// The gateways around the phone, asked what they did: the simulated ones or the stand-in's.
inline std::unique_ptr<TourWorld> Around;
// Why the story cannot go on, when a step found the world unlike the demo's.
inline QString Problem;

// The vehicles around the garage gateway: its host, and one already registered with it.
inline const std::string Host = "Trekking 28";
inline const std::string Cargo = "Cargo 7 blue";

enum TabIndex { HomeTab = 0, VehiclesTab = 1, GatewaysTab = 2 };

// The addresses the phone knows the demo's gateways by: in the garage next to the phone, and in
// the courtyard (a device address on the real Bluetooth code, an identifier on the simulated).
std::string Garage();
std::string Courtyard();

// ---- Eyes ----
UiTabs* Tabs();
UiNavigation* Stack(); // the selected tab's
UiScreen* Top();       // the selected tab's shown screen
GatewaysScreen* Gateways();
// True when a visible widget of the top-most screen shows the text. A source text (a literal)
// is looked up first, so that every check holds in every language.
bool Showing(const std::string& text);
bool Showing(const char* source);
// True when the top alert or action sheet has the title.
bool ShowsAlert(const std::string& title);
bool Registered(const std::string& name);
// True when the gateway holds a link to that vehicle (none: to no vehicle), as the phone and the
// gateway both see it.
bool Linked(const std::optional<std::string>& vehicle);
bool ConnectedTo(const std::string& identifier);
// The row of the found gateway with the identifier, among the nearby rows; -1 for none.
int FoundRow(const std::string& identifier);

// True when the garage gateway answers and holds what `holds` asks: a tap reached the vehicle.
template <typename Holds>
bool GarageHolds(Holds holds) {
    const std::optional<TourFirmware> firmware = Around->firmware(Garage());
    return firmware && holds(*firmware);
}

// ---- Hands ----
void ShowTab(int index);
// Taps what shows the text, or is labelled with it, in the top-most layer of the window that
// has it, as a finger would. False when nothing shows it.
bool Tap(const std::string& text);
bool Tap(const char* source);
// Scrolls the shown screen of the selected tab back to its top.
void ScrollToTop();
// Taps the button of the top alert or action sheet that has the title, as shown (through
// KitText): the checks hold in every language.
bool Answer(const std::string& title);
// Types into the top alert's first field.
void Type(const std::string& text);
// Taps the demo's gateway of that name ("garage", "courtyard") among those found. A world
// without it cannot show the rest of the story: the tour stops and says why.
void TapFound(const std::string& name);

// ---- Chapters ----
// A new user: the welcome, the search, the nearest gateway added, and Home connecting.
void WelcomeSteps(Steps& list);
// The host is not registered yet: scan near the gateway from the Vehicles tab, register it,
// see the list follow by itself, and say on Home that it carries the gateway.
void VehicleSteps(Steps& list);
// The host's controls on Home: link, unlock, lock, light, another vehicle held and let go,
// parking and the charging port.
void ControlSteps(Steps& list);
// The phone goes out of the gateway's range and back: the link drops, Home says so, and the
// app is connected again to the gateway as it was.
void OutOfRangeSteps(Steps& list);
// The schedule, from the charging port on Home: "Monday to Friday" from 22:00 to 06:00 added
// through the dialogue, one window removed, and the gateway switching its port by the
// windows on its own clock at its next minute.
void ScheduleSteps(Steps& list);
// A vehicle's page: whether the gateway is built into it, its kind, and unregistering it.
void VehiclePageSteps(Steps& list);

} // namespace tour
