#include "tour/Tour.h"

#include "Harness.h"
#include "adapters/qt/QtPrivateFiles.h"
#include "adapters/zxing/Picture.h"
#include "app/Start.h"
#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/CodeView.h"
#include "kit/Dialogs.h"
#include "kit/TapControl.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "protocol/Protocol.h"
#include "qr/Encoder.h"
#include "schedule/WindowTexts.h"
#include "screens/BackupScreen.h"
#include "screens/CameraScreen.h"
#include "screens/FileChooser.h"
#include "screens/GatewayScreen.h"
#include "screens/GatewaysScreen.h"
#include "screens/HostScreen.h"
#include "screens/PhotoScreen.h"
#include "screens/PictureChooser.h"
#include "screens/ScheduleScreen.h"
#include "screens/ShareScreen.h"
#include "screens/TimeSheet.h"
#include "screens/VehicleScreen.h"
#include "screens/VehiclesScreen.h"
#include "texts/Text.h"
#include "tour/TourWorld.h"
#include "ui/Alert.h"
#include "ui/Animate.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"
#include "ui/ZoomView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace {

// The gateway another phone shares in the tour: the demo's courtyard gateway, with the key its
// owner gave it, as that phone knew it (under an address of its own).
constexpr const char* SharedCode =
    R"(KS1:{"a":"3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11","n":"Courtyard","k":"246810",)"
    R"("h":"m0robot X2 0932","t":"scooter","d":[["Colour","Anthracite"],["Frame","X2-0932-55"]]})";
// A gateway shared under the address this phone sees too (as a phone that names gateways by
// their device address shares them): the demo's street gateway, seen by the first search.
constexpr const char* StreetName = "street";

// Texts the users of the tour's world gave in their own words and that are shown as given:
// a detail label the other phone's owner typed.
const std::set<std::string> OwnTexts = {"Frame"};

struct Step {
    QString name;               // the picture's name
    std::function<void()> act;  // what the user does
    std::function<bool()> done; // when the step has shown what it should (checked often)
    double seconds;             // how long it may take
};

// The gateways around the phone, asked what they did: the simulated ones or the stand-in's.
std::unique_ptr<TourWorld> Around;

// The addresses the phone knows the demo's gateways by: in the garage next to the phone, and in
// the courtyard (a device address on the real Bluetooth code, an identifier on the simulated).
std::string Garage() {
    return Around->address("garage");
}
std::string Courtyard() {
    return Around->address("courtyard");
}
// A code sharing the street gateway under the address this phone sees too, as a phone that
// names gateways by their device address shares it; the gateway has kept its factory key.
std::string StreetCode() {
    return R"(KS1:{"a":")" + Around->address(StreetName) + R"(","n":"Street","k":")" +
           ProtocolDefaultKey + R"("})";
}
// The vehicles around the garage gateway: its host, and one already registered with it.
const std::string Host = "Trekking 28";
const std::string Cargo = "Cargo 7 blue";

enum TabIndex { HomeTab = 0, VehiclesTab = 1, GatewaysTab = 2 };

// How often a step looks whether it is done, and how often a settling screen is looked at again
// (a frame), in milliseconds.
constexpr int Look = 20;
constexpr int Frame = 16;

// ---- The user's eyes and hands ----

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
template <typename Holds>
bool GarageHolds(Holds holds) {
    const std::optional<TourFirmware> firmware = Around->firmware(Garage());
    return firmware && holds(*firmware);
}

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

class Tour {
public:
    explicit Tour(const QString& folder) : _folder(folder) {
        // The pictures show the user's screens: theirs alone, like the app's own files
        QtMakePrivateFolder(folder);
        _log.setFileName(folder + QStringLiteral("/status.log"));
        _log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        QtMakePrivate(_log.fileName());
        Notifications::observe(GatewayChanged, [this] { logStatus(); });
        welcome(_steps);
        vehicles(_steps);
        controls(_steps);
        outOfRange(_steps);
        schedule(_steps);
        vehiclePages(_steps);
        sharing(_steps);
        gatewayPage(_steps);
        photos(_steps);
        gatewayKey(_steps);
        menu(_steps);
        forget(_steps);
        moving(_steps);
        // Pictures sort in the order of the story.
        int number = 0;
        for (Step& step : _steps)
            step.name =
                QStringLiteral("%1-%2").arg(++number, 2, 10, QLatin1Char('0')).arg(step.name);
    }

    void start() {
        QTimer::singleShot(0, [this] { next(); });
    }

private:
    // Taps the button of the top alert or action sheet that has the title, as shown (through
    // KitText): the checks hold in every language.
    static bool Answer(const std::string& title) { return UiHarness::answer(title); }

    static bool ShowsAlert(const std::string& title) {
        UiAlertScreen* alert = UiHarness::alert();
        return alert && alert->alertTitle() == title;
    }

    // The row of the found gateway with the identifier, among the nearby rows.
    static int FoundRow(const std::string& identifier) {
        const auto fresh = Gateways()->fresh();
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            if (fresh[i].first == identifier) return static_cast<int>(i) + 1;
        }
        return -1;
    }

    // Taps the demo's gateway of that name ("garage", "courtyard") among those found. A world
    // without it cannot show the rest of the story: the tour stops and says why.
    static void TapFound(const std::string& name) {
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

    // A new user: the welcome, the search, the nearest gateway added, and Home connecting.
    static void welcome(std::deque<Step>& list) {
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
             [] { return ConnectedTo(Garage()) && Showing("Which one carries this gateway?"); },
             20});
    }

    // The host is not registered yet: scan near the gateway from the Vehicles tab, register it,
    // see the list follow by itself, and say on Home that it carries the gateway.
    static void vehicles(std::deque<Step>& list) {
        list.push_back({"vehicles", [] { ShowTab(VehiclesTab); },
                        [] { return Showing("Scan for vehicles near the gateway"); }, 2});
        list.push_back({"scanned-near-the-gateway",
                        [] { Tap("Scan for vehicles near the gateway"); },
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
    static void controls(std::deque<Step>& list) {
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
                            return GarageHolds([](const auto& f) {
                                return std::ranges::count(f.parking, Host) > 0;
                            });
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
    static void outOfRange(std::deque<Step>& list) {
        // The link drops as the gateway goes away; the app keeps looking for it by itself.
        list.push_back({"gateway-out-of-range", [] { Around->setOutOfRange(Garage(), true); },
                        [] { return !Gateway::connected() && Gateway::reconnecting(); }, 10});
        // Back in range, it is found by the next search window and connected without a tap.
        list.push_back({"back-in-range-connected-again",
                        [] { Around->setOutOfRange(Garage(), false); },
                        [] {
                            return ConnectedTo(Garage()) && Gateway::clockSet() &&
                                   Linked(std::nullopt) && Showing("Connect the gateway to it");
                        },
                        40});
    }

    // ---- The charging schedule ----

    static ScheduleScreen* Schedule() { return qobject_cast<ScheduleScreen*>(Top()); }

    // The time sheet on top with the heading, or none.
    static TimeSheet* Sheet(const std::string& heading) {
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        auto* sheet = stack ? qobject_cast<TimeSheet*>(stack->topScreen()) : nullptr;
        return sheet && sheet->title() == heading ? sheet : nullptr;
    }

    // Seconds of the gateways' firmware minute while the tour waits for it, and as it really is.
    static constexpr double ShortMinute = 2;
    static constexpr double RealMinute = 60;
    // The garage gateway's minute when the tour began to wait for its next, and whether the
    // schedule has been sent again since that minute passed.
    struct GatewayMinute {
        std::optional<int> from;
        bool resent = false;
    };
    static std::optional<int> GarageClock() {
        const std::optional<TourFirmware> firmware = Around->firmware(Garage());
        return firmware ? firmware->clock : std::nullopt;
    }

    // How many of the nights from Monday to Friday, 22:00 to 06:00, the schedule holds.
    static int WeekdayNights() {
        const std::vector<std::string> windows = Schedule()->windows();
        int nights = 0;
        for (int day = 1; day <= 5; ++day) {
            const std::string night =
                std::to_string(day) + "2200-" + std::to_string(day + 1) + "0600";
            nights += static_cast<int>(std::count(windows.begin(), windows.end(), night));
        }
        return nights;
    }

    // The schedule, from the charging port on Home: "Monday to Friday" from 22:00 to 06:00 added
    // through the dialogue, one window removed, and the gateway switching its port by the
    // windows on its own clock at its next minute.
    static void schedule(std::deque<Step>& list) {
        list.push_back(
            {"schedule", [] { Tap("Schedule"); }, [] { return Schedule() != nullptr; }, 3});
        list.push_back({"which-days", [] { Schedule()->tap(1, Schedule()->rows(1) - 1); },
                        [] { return ShowsAlert(KitText("Which days?")); }, 3});
        list.push_back({"charging-begins", [] { Answer(KitText("Monday to Friday")); },
                        [] { return Sheet(KitText("Charging begins")) != nullptr; }, 3});
        list.push_back({"charging-ends", [] { Sheet(KitText("Charging begins"))->done(); },
                        [] { return Sheet(KitText("Charging ends")) != nullptr; }, 3});
        list.push_back(
            {"weekday-nights-and-the-clock-set", [] { Sheet(KitText("Charging ends"))->done(); },
             [] {
                 return WeekdayNights() == 5 && Gateway::clockSet() && Gateway::waiting().empty();
             },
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
    static void vehiclePages(std::deque<Step>& list) {
        list.push_back({"vehicles-again",
                        [] {
                            ShowTab(VehiclesTab);
                            Stack()->popToRoot(false);
                        },
                        [] { return qobject_cast<VehiclesScreen*>(Top()) && Showing(Host); }, 2});
        list.push_back({"host-page", [] { Tap(Host); },
                        [] { return Showing(KitFormat(KitText("Carries %@"), {"Gateway 1"})); },
                        2});
        list.push_back({"host-page-not-built-into-it", [] { Tap("The gateway is built into it"); },
                        [] {
                            return Fleet::host(Fleet::current()).empty() &&
                                   Showing(KitFormat(KitText("Reached through %@"), {"Gateway 1"}));
                        },
                        2});
        list.push_back({"host-page-built-into-it-again",
                        [] { Tap("The gateway is built into it"); },
                        [] {
                            return Fleet::host(Fleet::current()) == Host &&
                                   Showing(KitFormat(KitText("Carries %@"), {"Gateway 1"}));
                        },
                        2});
        list.push_back({"vehicles-back", [] { Stack()->pop(); },
                        [] { return qobject_cast<VehiclesScreen*>(Top()) && Showing(Cargo); }, 2});
        list.push_back({"cargo-page", [] { Tap(Cargo); },
                        [] { return qobject_cast<VehicleScreen*>(Top()) && Showing("e-scooter"); },
                        2});
        list.push_back({"cargo-is-an-e-scooter", [] { Tap("e-scooter"); },
                        [] { return Fleet::kind(Fleet::current(), Cargo) == FleetScooter; }, 2});
        list.push_back({"unregister-cargo", [] { Tap("Unregister"); },
                        [] { return ShowsAlert(KitFormat(KitText("Unregister %@?"), {Cargo})); },
                        2});
        list.push_back({"cargo-unregistered", [] { Answer(KitText("Unregister")); },
                        [] { return qobject_cast<VehiclesScreen*>(Top()) && !Registered(Cargo); },
                        5});
    }

    // Another phone shares its gateway by a code: scanned, added, found nearby and placed.
    void sharing(std::deque<Step>& list) {
        list.push_back({"share-code-of-another-phone",
                        [this] {
                            ShowTab(GatewaysTab);
                            showCode(SharedCode);
                        },
                        [] { return true; }, 0});
        list.push_back({"scanner", [] { Gateways()->tap(2, 0); },
                        [] { return qobject_cast<CameraScreen*>(Top()) != nullptr; }, 3});
        list.push_back({"add-the-shared-gateway",
                        [this] { qobject_cast<CameraScreen*>(Top())->openPicture(_code); },
                        [] { return ShowsAlert(KitFormat(KitText("Add %@?"), {"Courtyard"})); },
                        10});
        list.push_back({"added-not-found-yet", [] { Answer(KitText("Add")); },
                        [] { return !Fleet::unplacedGateways().empty(); }, 3});
        list.push_back({"finding-again", [] { Gateways()->tap(1, 0); },
                        [] { return FoundRow(Courtyard()) > 0; }, 8});
        list.push_back({"which-gateway-is-this", [] { TapFound("courtyard"); },
                        [] { return ShowsAlert(KitText("Which gateway is this?")); }, 3});
        list.push_back(
            {"placed-and-connected",
             [] {
                 Answer(KitFormat(KitText("%@ (%@)"), {"Courtyard", "m0robot X2 0932"}));
             },
             [] { return ConnectedTo(Courtyard()) && Fleet::unplacedGateways().empty(); }, 20});
        // A code whose address this phone has seen nearby: found at once, nothing to place.
        list.push_back({"share-code-of-a-gateway-seen-nearby", [this] { showCode(StreetCode()); },
                        [] { return true; }, 0});
        list.push_back({"scanner-again", [] { Gateways()->tap(2, 0); },
                        [] { return qobject_cast<CameraScreen*>(Top()) != nullptr; }, 3});
        list.push_back({"add-a-gateway-seen-nearby",
                        [this] { qobject_cast<CameraScreen*>(Top())->openPicture(_code); },
                        [] { return ShowsAlert(KitFormat(KitText("Add %@?"), {"Street"})); }, 10});
        list.push_back({"found-at-once", [] { Answer(KitText("Add")); },
                        [] {
                            const nlohmann::json* street =
                                Fleet::gateway(Around->address(StreetName));
                            return street && !Fleet::unplaced(street) &&
                                   qobject_cast<GatewaysScreen*>(Top()) &&
                                   !Showing("Not found yet");
                        },
                        3});
    }

    // Two gateways: Home's menu chooses between them.
    static void menu(std::deque<Step>& list) {
        list.push_back(
            {"home-of-the-courtyard",
             [] {
                 ShowTab(HomeTab);
                 ScrollToTop();
             },
             [] { return Showing(std::string("m0robot X2 0932")) && Showing("Choose gateway"); },
             2});
        list.push_back({"gateway-menu", [] { Tap("Choose gateway"); },
                        [] { return UiAppWindow()->menu() != nullptr; }, 2});
        list.push_back({"home-back-in-the-garage",
                        [] {
                            Tap(KitFormat(KitText("%@ (%@)"), {Host, "Gateway 1"}));
                        },
                        [] { return ConnectedTo(Garage()) && Showing(Host); }, 20});
    }

    // ---- A gateway's own page ----

    static GatewayScreen* Page() { return qobject_cast<GatewayScreen*>(Top()); }

    // Types into the top alert's first field.
    static void Type(const std::string& text) { UiHarness::type(text); }

    // Back to the gateway's page, then the next tap once it is laid out.
    static void Back(const std::function<void()>& then) {
        Stack()->pop(false);
        UiHarness::settle();
        then();
    }

    // The row of the remembered gateway with the address, under "Your gateways".
    static int RememberedRow(const std::string& address) {
        const auto records = Fleet::gateways();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (Str(records[i], "address") == address) return static_cast<int>(i);
        }
        return -1;
    }

    // The window's size before a step made it a landscape phone's.
    static inline QSize Before;

    // The window shows the gateway's share code, and it reads back exactly.
    static bool ShowsShareCode(const std::string& address) {
        if (!qobject_cast<ShareScreen*>(Top())) return false;
        const auto code = Fleet::share(Fleet::gateway(address));
        const auto read = QrReadPicture(UiAppWindow()->grab().toImage());
        return code && read == std::vector<std::string>{*code};
    }

    // The courtyard gateway's page, reached from the Gateways tab: its name, its vehicle, its
    // schedule and share code, and the page of its photos and details.
    static void gatewayPage(std::deque<Step>& list) {
        const std::string courtyard = Courtyard();
        list.push_back({"gateway-page",
                        [courtyard] { Gateways()->tap(0, RememberedRow(courtyard)); },
                        [] { return Page() && Page()->connected(); }, 3});
        list.push_back(
            {"rename", [] { Page()->tap(1, 0); }, [] { return ShowsAlert(KitText("Name")); }, 3});
        list.push_back({"renamed",
                        [] {
                            Type("Courtyard scooter");
                            Answer(KitText("Save"));
                        },
                        [] { return Page() && Page()->title() == "Courtyard scooter"; }, 3});
        list.push_back({"built-into", [] { Page()->tap(1, 1); },
                        [] { return ShowsAlert(KitText("Built into")); }, 3});
        list.push_back({"built-into-said", [] { Answer("m0robot X2 0932"); },
                        [courtyard] {
                            return Page() &&
                                   Fleet::host(Fleet::gateway(courtyard)) == "m0robot X2 0932";
                        },
                        3});
        list.push_back({"charging-schedule-of-the-gateway", [] { Page()->tap(2, 1); },
                        [] { return qobject_cast<ScheduleScreen*>(Top()) != nullptr; }, 3});
        list.push_back({"share-page", [] { Back([] { Page()->tap(2, 2); }); },
                        [courtyard] { return ShowsShareCode(courtyard); }, 5});
        // A landscape phone with its keyboard up leaves the page 294 points: scrolled to the
        // code, the other phone's camera still reads it.
        list.push_back({"share-page-short",
                        [] {
                            Before = UiAppWindow()->size();
                            UiAppWindow()->resize(360, 294);
                            UiHarness::settle(); // laid out at the new size
                            auto* area = Top() ? Top()->view()->findChild<QScrollArea*>() : nullptr;
                            auto* code = area ? area->findChild<QWidget*>("shareCode") : nullptr;
                            if (code) area->ensureWidgetVisible(code, 0, 0);
                        },
                        [courtyard] { return ShowsShareCode(courtyard); }, 5});
        list.push_back({"photos-and-details",
                        [] {
                            UiAppWindow()->resize(Before);
                            Back([] { Page()->tap(2, 0); });
                        },
                        [] { return HostPage() != nullptr; }, 3});
    }

    // ---- Photos of the host vehicle ----

    static HostScreen* HostPage() { return qobject_cast<HostScreen*>(Top()); }
    static PhotoScreen* Photo() { return qobject_cast<PhotoScreen*>(Top()); }
    static std::size_t Photos() { return Fleet::photos(Fleet::current()).size(); }
    static PictureChooser* Chooser() {
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        return stack ? qobject_cast<PictureChooser*>(stack->topScreen()) : nullptr;
    }

    // The photo the tour takes of the host's type plate, in a pictures folder of its own.
    QString typePlate() {
        const QString folder = _folder + QStringLiteral("/pictures");
        QtMakePrivateFolder(folder);
        QImage plate(1600, 1200, QImage::Format_RGB32);
        plate.fill(QColor(58, 64, 72));
        QPainter painter(&plate);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(196, 202, 208));
        painter.setPen(QPen(QColor(40, 44, 50), 6));
        painter.drawRoundedRect(QRect(200, 250, 1200, 700), 40, 40);
        painter.setPen(QColor(30, 32, 36));
        QFont font(QStringLiteral("Inter"));
        font.setPixelSize(64);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(260, 300, 1080, 100), Qt::AlignLeft, QStringLiteral("m0robot X2"));
        font.setBold(false);
        font.setPixelSize(52);
        painter.setFont(font);
        const char* lines[] = {"SN 4821-KS-0932", "Motor 350 W  36 V", "Battery 10.4 Ah",
                               "Made 2024-03"};
        for (int i = 0; i < 4; ++i)
            painter.drawText(QRect(260, 440 + i * 110, 1080, 90), Qt::AlignLeft,
                             QString::fromLatin1(lines[i]));
        painter.end();
        plate.save(folder + QStringLiteral("/type-plate.jpg"), "jpeg", 92);
        QtMakePrivate(folder + QStringLiteral("/type-plate.jpg"));
        return folder;
    }

    // A photo of the type plate from the phone's pictures, opened large, zoomed, its serial
    // number written down, then deleted.
    void photos(std::deque<Step>& list) {
        list.push_back({"add-a-photo", [] { HostPage()->addPhoto(); },
                        [] { return ShowsAlert(KitText("Add a photo")); }, 3});
        list.push_back({"pictures",
                        [this] {
                            Answer(KitText("Choose from the phone's photos"));
                            _pictures = typePlate();
                        },
                        [this] {
                            if (!Chooser()) return false;
                            if (Chooser()->folder() != _pictures.toStdString())
                                Chooser()->open(_pictures.toStdString());
                            // Its small picture drawn, not an empty square
                            return Chooser()->paths().size() == 1 &&
                                   Chooser()->thumbnailsShown() == 1;
                        },
                        5});
        list.push_back({"photo-in-the-strip",
                        [this] {
                            _photos = Photos();
                            Chooser()->choose(0);
                        },
                        [this] { return Photos() == _photos + 1 && HostPage() && PhotoDrawn(); },
                        10});
        list.push_back(
            {"photo-large", [] { TapPhoto(); }, [] { return Photo() && Photo()->zoomView(); }, 3});
        list.push_back({"zoomed",
                        [] {
                            UiZoomView* zoom = Photo()->zoomView();
                            if (zoom)
                                zoom->setZoom(2.5,
                                              QPointF(zoom->width() * 0.4, zoom->height() * 0.45));
                        },
                        [] { return Photo()->zoomView() && Photo()->zoomView()->zoom() > 2; }, 3});
        list.push_back(
            {"serial-number-written-down",
             [] {
                 // Typed on the keyboard, which the label's field writes in capitals.
                 QInputMethodEvent typed;
                 typed.setCommitString(QStringLiteral("sn 4821-ks-0932"));
                 QCoreApplication::sendEvent(Photo()->field(), &typed);
                 Photo()->save();
             },
             [] { return Fleet::detail(Fleet::current(), "Serial number") == "SN 4821-KS-0932"; },
             3});
        list.push_back({"details-of-the-host", [] { Stack()->pop(true); },
                        [] { return HostPage() != nullptr; }, 3});
        list.push_back({"delete-the-photo",
                        [] {
                            TapPhoto();
                            if (Photo()) Photo()->remove();
                        },
                        [] { return ShowsAlert(KitText("Delete this photo?")); }, 3});
        list.push_back({"photo-deleted", [] { Answer(KitText("Delete")); },
                        [this] { return Photos() == _photos && HostPage(); }, 3});
    }

    // The first photo of the strip on the Host screen, or none.
    static KitTapControl* StripPhoto() {
        for (KitTapControl* control : UiHarness::all<KitTapControl>(Top()->view())) {
            if (control->accessibleName().toStdString() == KitText("Photo") && control->isVisible())
                return control;
        }
        return nullptr;
    }

    static void TapPhoto() {
        if (KitTapControl* photo = StripPhoto()) photo->tapped();
    }

    // True when the strip's first photo is drawn: it has been stored, so it also opens large.
    static bool PhotoDrawn() {
        KitTapControl* photo = StripPhoto();
        auto* picture = photo ? photo->findChild<UiImageView*>() : nullptr;
        return picture && !picture->image().isNull();
    }

    // A new key on the gateway, and a connection with it; then its firmware update.
    static void gatewayKey(std::deque<Step>& list) {
        const std::string courtyard = Courtyard();
        const std::string newKey = "1357924680";
        list.push_back({"change-the-key-on-the-gateway", [] { Back([] { Page()->tap(3, 2); }); },
                        [] { return ShowsAlert(KitText("Change on the gateway")); }, 3});
        list.push_back({"key-changed-on-the-gateway",
                        [newKey] {
                            Type(newKey);
                            Answer(KitText("Save"));
                        },
                        [courtyard, newKey] {
                            const bool confirmed = Gateway::connected() && !Gateway::keyChange() &&
                                                   Fleet::key(Fleet::gateway(courtyard)) == newKey;
                            if (confirmed && Page()) { // the key, shown for the picture
                                Page()->tap(3, 0);
                                Page()->table()->scrollToRow(3, 2);
                            }
                            return confirmed;
                        },
                        5});
        list.push_back({"disconnected", [] { Page()->tap(0, 0); },
                        [] { return !Gateway::connected() && !Gateway::connecting(); }, 5});
        // Once the first reads are through, so that the update's answer stays on the status line.
        list.push_back(
            {"connected-with-the-new-key", [] { Page()->tap(0, 0); },
             [] { return Gateway::connected() && Gateway::listed() && Gateway::schedules(); }, 20});
        list.push_back({"firmware-update-over-wifi", [] { Page()->tap(4, 0); },
                        [] {
                            const bool ready = Gateway::status().find("OTA") != std::string::npos;
                            if (ready && Page()) Page()->table()->scrollToRow(5, 0);
                            return ready;
                        },
                        5});
    }

    // Back in the garage: the courtyard gateway is forgotten from its page.
    static void forget(std::deque<Step>& list) {
        const std::string courtyard = Courtyard();
        list.push_back(
            {"forget-the-courtyard-gateway",
             [courtyard] {
                 ShowTab(GatewaysTab);
                 Stack()->popToRoot(false);
                 UiHarness::settle();
                 Gateways()->tap(0, RememberedRow(courtyard));
                 UiHarness::settle();
                 Page()->table()->scrollToRow(5, 0);
                 Page()->tap(5, 0);
             },
             [] { return ShowsAlert(KitFormat(KitText("Forget %@?"), {"Courtyard scooter"})); },
             3});
        list.push_back(
            {"forgotten", [] { Answer(KitText("Forget")); },
             [] { return Fleet::gateways().size() == 2 && qobject_cast<GatewaysScreen*>(Top()); },
             3});
    }

    // ---- Moving to a new phone ----

    static FileChooser* Files() {
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        return stack ? qobject_cast<FileChooser*>(stack->topScreen()) : nullptr;
    }
    static RestoreScreen* Restoring() {
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        return stack ? qobject_cast<RestoreScreen*>(stack->topScreen()) : nullptr;
    }
    // The chooser shows the tour's own folder of backups, never the user's documents.
    bool InBackups() {
        if (!Files()) return false;
        if (Files()->folder() != _backups.toStdString()) Files()->open(_backups.toStdString());
        return true;
    }

    // The whole fleet backed up to one sealed file, everything forgotten as on a new phone, the
    // file restored, and the garage gateway connected with its restored key.
    void moving(std::deque<Step>& list) {
        static const std::string passphrase = "garage and courtyard";
        list.push_back({"back-up-all-gateways",
                        [this] {
                            _backups = _folder + QStringLiteral("/backups");
                            QDir().mkpath(_backups);
                            _key = Fleet::key(Fleet::gateway(Garage()));
                            _host = Fleet::host(Fleet::gateway(Garage()));
                            _backedUp = static_cast<long>(Fleet::gateways().size());
                            Gateways()->table()->scrollToRow(3, 1);
                            Gateways()->tap(3, 0);
                        },
                        [] { return ShowsAlert(KitText("Choose a passphrase")); }, 3});
        list.push_back({"passphrase-twice",
                        [] {
                            UiAlertScreen* alert = UiHarness::alert();
                            for (QLineEdit* field : alert->textFields())
                                field->setText(QString::fromStdString(passphrase));
                            Answer(KitText("Next"));
                        },
                        [this] { return InBackups(); }, 3});
        list.push_back(
            {"backup-saved", [] { Files()->save(); },
             [this] {
                 return !QDir(_backups).entryList({QStringLiteral("*.kbackup")}).isEmpty() &&
                        !Files() &&
                        Showing(
                            KitFormat(KitText("%ld gateways backed up", _backedUp), {_backedUp}));
             },
             20});
        list.push_back({"forgotten-as-on-a-new-phone",
                        [] {
                            Gateway::disconnect();
                            // Addresses first: a record is gone once its gateway is removed
                            std::vector<std::string> addresses;
                            for (const nlohmann::json* record : Fleet::gateways())
                                addresses.push_back(Str(record, "address"));
                            for (const std::string& address : addresses)
                                Fleet::remove(address);
                            Gateway::changed();
                        },
                        [] {
                            return Fleet::gateways().empty() && !Gateway::connected() &&
                                   Showing("None yet. Find the ones near the phone below.");
                        },
                        5});
        list.push_back({"restore-from-a-backup",
                        [] {
                            Gateways()->table()->scrollToRow(3, 1);
                            Gateways()->tap(3, 1);
                        },
                        [this] { return InBackups() && Files()->paths().size() == 1; }, 3});
        list.push_back({"passphrase-of-the-backup", [] { Files()->choose(0); },
                        [] { return ShowsAlert(KitText("Passphrase of the backup")); }, 5});
        list.push_back(
            {"what-the-backup-holds",
             [] {
                 Type(passphrase);
                 Answer(KitText("Next"));
             },
             [this] {
                 return Restoring() &&
                        Showing(
                            KitFormat(KitText("%ld gateways: %ld new, %ld already here", _backedUp),
                                      {_backedUp, _backedUp, 0L}));
             },
             20});
        list.push_back({"restored", [] { Restoring()->restore(); },
                        [this] {
                            const nlohmann::json* garage = Fleet::gateway(Garage());
                            return garage && Fleet::key(garage) == _key && !Restoring() &&
                                   Fleet::host(garage) == _host;
                        },
                        3});
        list.push_back({"connected-with-the-restored-key",
                        [] {
                            ShowTab(HomeTab);
                            Gateway::switchTo(Garage());
                        },
                        [] { return ConnectedTo(Garage()); }, 20});
    }

    // The other phone's screen: its share code, drawn as the share page draws it.
    void showCode(const std::string& code) {
        std::vector<std::uint8_t> matrix(177 * 177);
        const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(code.data()),
                                  static_cast<long>(code.size()), matrix.data());
        matrix.resize(static_cast<std::size_t>(side) * side);
        CodeView view(side, matrix);
        view.resize(390, 390);
        _code = _folder + "/" + _current + ".png";
        view.grab().save(_code);
        QtMakePrivate(_code);
        _skipPicture = true;
    }

    void next() {
        if (_steps.empty()) return finish(true);
        Step step = std::move(_steps.front());
        _steps.pop_front();
        _current = step.name;
        step.act();
        _clock.start();
        wait(std::move(step));
    }

    void wait(Step step) {
        if (step.done()) return settled(step.name);
        if (!Problem.isEmpty() || _clock.elapsed() > step.seconds * 1000) {
            picture(step.name + "-failed");
            _failed = step.name;
            return finish(false);
        }
        QTimer::singleShot(Look,
                           [this, step = std::move(step)]() mutable { wait(std::move(step)); });
    }

    // The picture once the screen has settled: what the step started has run its course on the
    // event loop (rebuilt lists, layouts) and nothing moves any more (a toast fading in).
    void settled(const QString& name) {
        UiHarness::settle();
        if (Moving()) {
            QTimer::singleShot(Frame, [this, name] { settled(name); });
            return;
        }
        picture(name);
        next();
    }

    static bool Moving() {
        const auto animations = UiAppWindow()->findChildren<QVariantAnimation*>();
        return std::ranges::any_of(animations, [](const QVariantAnimation* animation) {
            return animation->state() == QAbstractAnimation::Running;
        });
    }

    void picture(const QString& name) {
        if (std::exchange(_skipPicture, false)) return;
        UiAppWindow()->grab().save(_folder + "/" + name + ".png");
        QtMakePrivate(_folder + "/" + name + ".png");
    }

    void logStatus() {
        const QString status = QString::fromStdString(Gateway::status());
        if (status == _lastStatus) return;
        _lastStatus = status;
        QTextStream(&_log) << QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"))
                           << "  [" << _current << "]  " << status << "\n";
        _log.flush();
    }

    void finish(bool ok) {
        QTextStream out(stdout);
        // In another language than English, every text the screens showed has its translation.
        std::vector<std::string> untranslated = AppUntranslatedTexts();
        std::erase_if(untranslated,
                      [](const std::string& text) { return OwnTexts.contains(text); });
        if (ok && !untranslated.empty()) {
            out << "The tour showed texts that have no translation:\n";
            for (const std::string& text : untranslated)
                out << "  " << QString::fromStdString(text) << "\n";
            _failed = QStringLiteral("untranslated-texts");
            ok = false;
        }
        if (ok) {
            out << "The tour went through every step. Pictures and the status log: " << _folder
                << "\n";
        } else {
            out << "The tour stopped at step " << _failed;
            if (!Problem.isEmpty()) out << ": " << Problem;
            out << ". Pictures and the status log: " << _folder << "\n";
        }
        out.flush();
        QCoreApplication::exit(ok ? 0 : 1);
    }

    QString _folder;
    QString _pictures;       // the tour's own pictures folder
    QString _backups;        // the tour's own folder of backups
    std::string _key;        // the garage gateway's key before everything was forgotten
    std::string _host;       // and its host
    long _backedUp = 0;      // how many gateways the backup holds
    std::size_t _photos = 0; // the host's photos before one was added
    QFile _log;
    std::deque<Step> _steps;
    QElapsedTimer _clock;
    QString _current;
    QString _lastStatus;
    QString _failed;
    bool _skipPicture = false;
    QString _code; // the picture of the other phone's share code
    // Why the story cannot go on, when a step found the world unlike the demo's.
    static inline QString Problem;
};

} // namespace

void TourStart(const QString& folder) {
    // Every picture shows a finished step, never one half slid in.
    UiSetTransitionsEnabled(false);
    std::string error;
    if (SimWorld* world = AppSimWorld()) {
        Around = TourWorld::Simulated(*world);
    } else {
        Around = TourWorld::StandIn(error);
    }
    if (!Around) {
        QTextStream(stderr) << "The tour on the real Bluetooth code needs the BlueZ stand-in on "
                               "the system bus (./ks run --bluez starts one): "
                            << QString::fromStdString(error) << "\n";
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
        return;
    }
    static std::unique_ptr<Tour> tour;
    tour = std::make_unique<Tour>(folder);
    tour->start();
}
