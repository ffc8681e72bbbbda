#include "app/Tour.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Tabs.h"
#include "qr/CameraScreen.h"
#include "qr/CodeView.h"
#include "qr/Encoder.h"
#include "qr/Picture.h"
#include "qr/ShareScreen.h"
#include "schedule/ScheduleScreen.h"
#include "screens/GatewayScreen.h"
#include "screens/GatewaysScreen.h"
#include "screens/HostScreen.h"
#include "sim/World.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

namespace {

// The gateway another phone shares in the tour: the demo's courtyard gateway, with the key its
// owner gave it, as that phone knew it (under an address of its own).
constexpr const char* SharedCode =
    R"(KS1:{"a":"3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11","n":"Courtyard","k":"246810",)"
    R"("h":"m0robot X2 0932","t":"scooter","d":[["Colour","Anthracite"],["Frame","X2-0932-55"]]})";
constexpr const char* CourtyardIdentifier = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";

struct Step {
    QString name;               // the picture's name
    std::function<void()> act;  // what the user does
    std::function<bool()> done; // when the step has shown what it should (checked often)
    double seconds;             // how long it may take
};

class Tour {
public:
    explicit Tour(const QString& folder) : _folder(folder) {
        QDir().mkpath(folder);
        _log.setFileName(folder + QStringLiteral("/status.log"));
        _log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        Notifications::observe(GatewayChanged, [this] { logStatus(); });
        _steps = steps();
    }

    void start() {
        QTimer::singleShot(500, [this] { next(); });
    }

private:
    static UiNavigation* Stack() {
        auto* tabs = dynamic_cast<UiTabs*>(UiAppWindow()->rootScreen());
        return tabs ? dynamic_cast<UiNavigation*>(tabs->selectedScreen()) : nullptr;
    }

    static GatewaysScreen* Screen() {
        UiNavigation* stack = Stack();
        return stack ? dynamic_cast<GatewaysScreen*>(stack->screens().front()) : nullptr;
    }

    // Taps the button of the top alert or action sheet that has the title.
    static bool Answer(const std::string& title) {
        auto* alert = dynamic_cast<UiAlertScreen*>(KitTop());
        if (!alert) return false;
        for (std::size_t i = 0; i < alert->actions().size(); ++i) {
            if (alert->actions()[i].title == title) {
                alert->tapAction(static_cast<int>(i));
                return true;
            }
        }
        return false;
    }

    static bool ShowsAlert(const std::string& title) {
        auto* alert = dynamic_cast<UiAlertScreen*>(KitTop());
        return alert && alert->alertTitle() == title;
    }

    // The row of the found gateway with the identifier, among the nearby rows.
    static int FoundRow(const std::string& identifier) {
        const auto fresh = Screen()->fresh();
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            if (fresh[i].first == identifier) return static_cast<int>(i) + 1;
        }
        return -1;
    }

    // The demo's courtyard gateway as this phone sees it. On the real Bluetooth code (the BlueZ
    // stand-in serving the demo) it has a device address instead; it is then the first gateway
    // found that the phone does not keep yet, as it is the nearer of the two left.
    static std::string Courtyard() {
        if (dynamic_cast<SimCentral*>(Gateway::central())) return CourtyardIdentifier;
        const auto fresh = Screen()->fresh();
        return fresh.empty() ? std::string() : fresh.front().first;
    }

    std::deque<Step> steps() {
        std::deque<Step> list;
        list.push_back({"01-gateways", [] {}, [] { return true; }, 0});
        list.push_back({"02-finding", [] { Screen()->tap(1, 0); },
                        [] { return Gateway::finding() && !Gateway::found().empty(); }, 3});
        list.push_back({"03-found", [] {}, [] { return !Gateway::finding(); }, 8});
        list.push_back({"04-connected-to-the-nearest", [] { Screen()->tap(1, 1); },
                        [] { return Gateway::connected() && Gateway::listed(); }, 20});
        list.push_back(
            {"05-share-code-of-another-phone", [this] { showCode(); }, [] { return true; }, 0});
        list.push_back({"06-scanner", [] { Screen()->tap(2, 0); },
                        [] { return dynamic_cast<CameraScreen*>(Stack()->topScreen()) != nullptr; },
                        3});
        list.push_back({"07-add-the-shared-gateway",
                        [this] {
                            auto* camera = dynamic_cast<CameraScreen*>(Stack()->topScreen());
                            camera->openPicture(_folder + "/05-share-code-of-another-phone.png");
                        },
                        [] { return ShowsAlert("Add Courtyard?"); }, 10});
        list.push_back({"08-added-not-found-yet", [] { Answer("Add"); },
                        [] { return !Fleet::unplacedGateways().empty(); }, 3});
        list.push_back({"09-finding-again", [] { Screen()->tap(1, 0); },
                        [] { return FoundRow(Courtyard()) > 0; }, 8});
        list.push_back({"10-which-gateway-is-this",
                        [this] {
                            _courtyard = Courtyard();
                            Screen()->tap(1, FoundRow(_courtyard));
                        },
                        [] { return ShowsAlert("Which gateway is this?"); }, 3});
        list.push_back({"11-placed-and-connected", [] { Answer("Courtyard (m0robot X2 0932)"); },
                        [this] {
                            const auto& address = Gateway::address();
                            return Gateway::connected() && address && *address == _courtyard &&
                                   Fleet::unplacedGateways().empty();
                        },
                        20});
        gatewayPageSteps(list);
        return list;
    }

    static GatewayScreen* Page() { return dynamic_cast<GatewayScreen*>(Stack()->topScreen()); }

    // Types into the top alert's first field.
    static void Type(const std::string& text) {
        auto* alert = dynamic_cast<UiAlertScreen*>(KitTop());
        if (alert && !alert->textFields().empty())
            alert->textFields().front()->setText(QString::fromStdString(text));
    }

    // Back to the gateway's page, then the next tap once it shows.
    static void Back(std::function<void()> then) {
        Stack()->pop(false);
        QTimer::singleShot(300, std::move(then));
    }

    // The row of the remembered gateway with the address, under "Your gateways".
    static int RememberedRow(const std::string& address) {
        const auto records = Fleet::gateways();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (Str(records[i], "address") == address) return static_cast<int>(i);
        }
        return -1;
    }

    // The window shows the gateway's share code, and it reads back exactly.
    static bool ShowsShareCode(const std::string& address) {
        if (!dynamic_cast<ShareScreen*>(Stack()->topScreen())) return false;
        const auto code = Fleet::share(Fleet::gateway(address));
        const auto read = QrReadPicture(UiAppWindow()->grab().toImage());
        return code && read == std::vector<std::string>{*code};
    }

    // The connected gateway's page: its name, its vehicle, the pages of its photos and details,
    // schedule and share code, a new key on the gateway, its firmware update; then another
    // gateway is forgotten.
    void gatewayPageSteps(std::deque<Step>& list) {
        const std::string courtyard = CourtyardIdentifier;
        const std::string newKey = "1357924680";
        list.push_back({"12-gateway-page",
                        [courtyard] { Screen()->tap(0, RememberedRow(courtyard)); },
                        [] { return Page() && Page()->connected(); }, 3});
        list.push_back(
            {"13-rename", [] { Page()->tap(1, 0); }, [] { return ShowsAlert("Name"); }, 3});
        list.push_back({"14-renamed",
                        [] {
                            Type("Courtyard scooter");
                            Answer("Save");
                        },
                        [] { return Page() && Page()->title() == "Courtyard scooter"; }, 3});
        list.push_back({"15-built-into", [] { Page()->tap(1, 1); },
                        [] { return ShowsAlert("Built into"); }, 3});
        list.push_back({"16-built-into-said", [] { Answer("m0robot X2 0932"); },
                        [courtyard] {
                            return Page() &&
                                   Fleet::host(Fleet::gateway(courtyard)) == "m0robot X2 0932";
                        },
                        3});
        list.push_back({"17-photos-and-details", [] { Page()->tap(2, 0); },
                        [] { return dynamic_cast<HostScreen*>(Stack()->topScreen()) != nullptr; },
                        3});
        list.push_back(
            {"18-charging-schedule", [] { Back([] { Page()->tap(2, 1); }); },
             [] { return dynamic_cast<ScheduleScreen*>(Stack()->topScreen()) != nullptr; }, 3});
        list.push_back({"19-share-page", [] { Back([] { Page()->tap(2, 2); }); },
                        [courtyard] { return ShowsShareCode(courtyard); }, 5});
        list.push_back({"20-change-the-key-on-the-gateway", [] { Back([] { Page()->tap(3, 2); }); },
                        [] { return ShowsAlert("Change on the gateway"); }, 3});
        list.push_back({"21-key-changed-on-the-gateway",
                        [newKey] {
                            Type(newKey);
                            Answer("Save");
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
        list.push_back({"22-disconnected", [] { Page()->tap(0, 0); },
                        [] { return !Gateway::connected() && !Gateway::connecting(); }, 5});
        // Once the first reads are through, so that the update's answer stays on the status line.
        list.push_back(
            {"23-connected-with-the-new-key", [] { Page()->tap(0, 0); },
             [] { return Gateway::connected() && Gateway::listed() && Gateway::schedules(); }, 20});
        list.push_back({"24-firmware-update-over-wifi", [] { Page()->tap(4, 0); },
                        [] {
                            const bool ready = Gateway::status().find("OTA") != std::string::npos;
                            if (ready && Page()) Page()->table()->scrollToRow(5, 0);
                            return ready;
                        },
                        5});
        list.push_back({"25-forget-another-gateway",
                        [courtyard] {
                            Stack()->popToRoot(false);
                            QTimer::singleShot(300, [courtyard] {
                                const auto records = Fleet::gateways();
                                for (std::size_t i = 0; i < records.size(); ++i) {
                                    if (Str(records[i], "address") == courtyard) continue;
                                    Screen()->tap(0, static_cast<int>(i));
                                    break;
                                }
                                QTimer::singleShot(300, [] {
                                    Page()->table()->scrollToRow(5, 0);
                                    Page()->tap(5, 0);
                                });
                            });
                        },
                        [] { return ShowsAlert("Forget Gateway 1?"); }, 3});
        list.push_back({"26-forgotten", [] { Answer("Forget"); },
                        [] {
                            return Fleet::gateways().size() == 1 &&
                                   dynamic_cast<GatewaysScreen*>(Stack()->topScreen());
                        },
                        3});
    }

    // The other phone's screen: its share code, drawn as the share page draws it.
    void showCode() {
        std::vector<std::uint8_t> matrix(177 * 177);
        const std::string code = SharedCode;
        const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(code.data()),
                                  static_cast<long>(code.size()), matrix.data());
        matrix.resize(static_cast<std::size_t>(side) * side);
        CodeView view(side, matrix);
        view.resize(390, 390);
        view.grab().save(_folder + "/05-share-code-of-another-phone.png");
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
        if (step.done()) {
            // Let the screen settle (a toast, a rebuilt list) before the picture.
            QTimer::singleShot(700, [this, name = step.name] {
                picture(name);
                next();
            });
            return;
        }
        if (_clock.elapsed() > step.seconds * 1000) {
            picture(step.name + "-failed");
            _failed = step.name;
            return finish(false);
        }
        QTimer::singleShot(100,
                           [this, step = std::move(step)]() mutable { wait(std::move(step)); });
    }

    void picture(const QString& name) {
        if (std::exchange(_skipPicture, false)) return;
        UiAppWindow()->grab().save(_folder + "/" + name + ".png");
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
        if (ok) {
            out << "The tour went through every step. Pictures and the status log: " << _folder
                << "\n";
        } else {
            out << "The tour stopped at step " << _failed
                << ". Pictures and the status log: " << _folder << "\n";
        }
        out.flush();
        QCoreApplication::exit(ok ? 0 : 1);
    }

    QString _folder;
    std::string _courtyard; // the identifier the courtyard gateway was found under
    QFile _log;
    std::deque<Step> _steps;
    QElapsedTimer _clock;
    QString _current;
    QString _lastStatus;
    QString _failed;
    bool _skipPicture = false;
};

} // namespace

void AppStartTour(const QString& folder) {
    static std::unique_ptr<Tour> tour;
    tour = std::make_unique<Tour>(folder);
    tour->start();
}
