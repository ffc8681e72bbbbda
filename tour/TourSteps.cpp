#include "tour/TourSteps.h"

#include "Harness.h"
#include "kit/Dialogs.h"
#include "link/Gateway.h"
#include "screens/GatewaysScreen.h"
#include "texts/Text.h"
#include "ui/Alert.h"
#include "ui/Application.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace tour {

std::string Garage() {
    return Around->address("garage");
}
std::string Courtyard() {
    return Around->address("courtyard");
}

UiTabs* Tabs() {
    return qobject_cast<UiTabs*>(UiAppWindow()->rootScreen());
}

UiNavigation* Stack() {
    UiTabs* tabs = Tabs();
    return tabs ? qobject_cast<UiNavigation*>(tabs->selectedScreen()) : nullptr;
}

UiScreen* Top() {
    UiNavigation* stack = Stack();
    return stack ? stack->topScreen() : nullptr;
}

GatewaysScreen* Gateways() {
    UiTabs* tabs = Tabs();
    auto* stack = tabs ? qobject_cast<UiNavigation*>(tabs->screens()[GatewaysTab]) : nullptr;
    return stack ? qobject_cast<GatewaysScreen*>(stack->screens().front()) : nullptr;
}

void ShowTab(int index) {
    Tabs()->setSelectedIndex(index);
}

// Taps what shows the text, or is labelled with it, in the top-most layer of the window that
// has it, as a finger would. False when nothing shows it. A source text (a literal) is looked up
// first, so that every check holds in every language.
bool Tap(const std::string& text) {
    return UiHarness::tap(text);
}

bool Tap(const char* source) {
    return Tap(KitText(source));
}

// Scrolls the shown screen of the selected tab back to its top.
void ScrollToTop() {
    if (UiScreen* top = Top()) {
        for (auto* scroll : top->view()->findChildren<QScrollArea*>())
            scroll->verticalScrollBar()->setValue(0);
    }
}

// True when a visible widget of the top-most screen shows the text.
bool Showing(const std::string& text) {
    UiScreen* top = KitTop();
    QWidget* layer = top && top != UiAppWindow()->rootScreen() ? top->view() : UiAppWindow();
    return UiHarness::find(layer, text) != nullptr;
}

bool Showing(const char* source) {
    return Showing(KitText(source));
}

// True when the garage gateway answers and holds what `holds` asks: a tap reached the vehicle.

bool Registered(const std::string& name) {
    const auto& devices = Gateway::registered();
    return std::any_of(devices.begin(), devices.end(),
                       [&name](const GatewayDevice& device) { return device.first == name; });
}

// True when the gateway holds a link to that vehicle (none: to no vehicle), as the phone and the
// gateway both see it.
bool Linked(const std::optional<std::string>& vehicle) {
    return Gateway::vehicle() == vehicle &&
           GarageHolds([&vehicle](const auto& f) { return f.linked == vehicle; });
}

bool ConnectedTo(const std::string& identifier) {
    const auto& address = Gateway::address();
    return Gateway::connected() && Gateway::listed() && address && *address == identifier;
}

// Taps the button of the top alert or action sheet that has the title, as shown (through
// KitText): the checks hold in every language.
bool Answer(const std::string& title) {
    return UiHarness::answer(title);
}

bool ShowsAlert(const std::string& title) {
    UiAlertScreen* alert = UiHarness::alert();
    return alert && alert->alertTitle() == title;
}

// The row of the found gateway with the identifier, among the nearby rows.
int FoundRow(const std::string& identifier) {
    const auto fresh = Gateways()->fresh();
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (fresh[i].first == identifier) return static_cast<int>(i) + 1;
    }
    return -1;
}

// Taps the demo's gateway of that name ("garage", "courtyard") among those found. A world
// without it cannot show the rest of the story: the tour stops and says why.
void TapFound(const std::string& name) {
    const std::string address = Around->address(name);
    const int row = address.empty() ? -1 : FoundRow(address);
    if (row < 1) {
        Problem = QStringLiteral("the %1 gateway %2 was not found nearby; the tour needs the "
                                 "demo's gateways")
                      .arg(QString::fromStdString(name), QString::fromStdString(address))
                      .simplified();
        return;
    }
    Gateways()->tap(1, row);
}

void Type(const std::string& text) {
    UiHarness::type(text);
}

} // namespace tour
