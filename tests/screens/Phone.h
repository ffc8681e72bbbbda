#pragma once
// A phone with the app's three tabs in front of simulated gateways, on the virtual clock: the
// rig of the Home, Vehicles and Vehicle screen tests.

#include "Harness.h"
#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "screens/GatewaysScreen.h"
#include "screens/HomeScreen.h"
#include "screens/VehiclesScreen.h"
#include "sim/World.h"
#include "ui/ImageView.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace phone {

using Texts = std::vector<std::string>;

inline const char* const Garage = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
inline const char* const Courtyard = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";

inline bool Has(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Where the text first shows, or -1.
inline long At(const Texts& texts, const std::string& text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : found - texts.begin();
}

// True when every text shows, in this order.
inline bool InOrder(const Texts& texts, const Texts& wanted) {
    auto from = texts.begin();
    for (const std::string& text : wanted) {
        from = std::find(from, texts.end(), text);
        if (from == texts.end()) return false;
    }
    return true;
}

// Whether a visible widget of that class lies inside the view.
template <typename Widget>
bool Holds(QWidget* view) {
    const auto widgets = view->findChildren<Widget*>();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](Widget* widget) { return widget->isVisible(); });
}

// The system symbols drawn inside the view.
inline Texts Symbols(QWidget* view) {
    Texts names;
    for (const UiImageView* image : view->findChildren<UiImageView*>()) {
        if (image->isVisible() && !image->symbol().name.empty())
            names.push_back(image->symbol().name);
    }
    return names;
}

class Phone {
public:
    // The garage gateway: its host Trekking 28 (not registered yet), Cargo 7 registered, and a
    // scooter near it, then the extra vehicles; the courtyard gateway with one vehicle of its own.
    explicit Phone(const std::vector<SimVehicle>& extra = {}) {
        std::vector<SimVehicle> nearby{
            {"Cargo 7", "D1:01"}, {"Trekking 28", "D1:02"}, {"ninebot G30", "E4:01"}};
        nearby.insert(nearby.end(), extra.begin(), extra.end());
        world.addGateway(
            {.identifier = Garage, .rssi = -50, .nearby = nearby, .registered = {"Cargo 7"}});
        world.addGateway(
            {.identifier = Courtyard, .rssi = -70, .nearby = {{"City Step", "D1:03"}}});
        world.install();
        tabs = ui.showTabs({home, vehicles, new GatewaysScreen});
    }
    ~Phone() { BluetoothCentral::InstallMaker(nullptr); }

    // Adds the gateway to the fleet, with a host when one is given.
    void know(const char* address, const std::string& host = {}) {
        Fleet::add(std::string(address), std::nullopt);
        if (!host.empty()) Fleet::setHost(address, host);
        Gateway::changed();
        ui.settle();
    }
    // Connects to the gateway and lets the login, the lists and the clock go by.
    void connect(const char* address) {
        Gateway::switchTo(address);
        ui.advance(3);
    }
    void show(int tab) {
        tabs->setSelectedIndex(tab);
        ui.settle();
    }
    UiNavigation* stack(int tab) const {
        return qobject_cast<UiNavigation*>(tabs->screens()[static_cast<std::size_t>(tab)]);
    }
    // The commands the gateway took, from the mark on, once what is on its way has arrived.
    std::vector<std::string> commands(const char* address) {
        ui.advance(0.2);
        return world.gateway(address)->firmware().commands();
    }
    void mark(const char* address) { world.gateway(address)->firmware().clearCommands(); }
    // A picture of the window in the build's screenshots folder, to look at.
    void picture(const std::string& name) {
        QDir().mkpath(KS_SCREENSHOTS);
        EXPECT_TRUE(ui.window().grab().save(
            QStringLiteral(KS_SCREENSHOTS "/%1.png").arg(QString::fromStdString(name))));
    }

    UiHarness ui;
    SimWorld world;
    HomeScreen* home = new HomeScreen;
    VehiclesScreen* vehicles = new VehiclesScreen;
    UiTabs* tabs = nullptr;
};

} // namespace phone
