// kerbsentinel-tour: the app as a user sees it, taking its tour by itself (Tour.h). The app's
// own start-up, delegate, main queue and timers run; the tour's taps and reads are the UI test
// harness's. Not shipped: a demo and the app's end-to-end test.
#include "app/AppDelegate.h"
#include "app/Start.h"
#include "app/Trial.h"
#include "platform/DesktopChooser.h"
#include "platform/DesktopNotices.h"
#include "tour/Tour.h"
#include "tour/TourClock.h"

#include <QDir>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Usage =
    R"(Usage: kerbsentinel-tour [--simulate=WORLD.json | --real-bluetooth] [--lang=LANGUAGE]
                         [--appearance=light|dark] [--profile=DIR] DIR

Walks through the whole app by itself, leaving a picture of every step and the status log in
DIR, and ends with 0 when every step did what it should: on the demo's simulated gateways, or
with --real-bluetooth on those of the BlueZ stand-in. The other options are the app's. Without
--profile it runs in a fresh trial profile that is removed when it ends.
)";

// Whether the argument is one of the app's options that the tour takes on.
bool ForTheApp(std::string_view argument) {
    for (const std::string_view option :
         {"--simulate", "--real-bluetooth", "--lang=", "--appearance=", "--profile="}) {
        if (argument.starts_with(option)) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> app{argv[0]};
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (ForTheApp(argument)) {
            app.push_back(argv[i]);
        } else if (folder.empty() && !argument.starts_with("-")) {
            folder = argument;
        } else {
            std::fprintf(stderr, "kerbsentinel-tour: unknown argument '%s'\n\n%s", argv[i], Usage);
            return 2;
        }
    }
    if (folder.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    AppOptions options;
    std::string out, err;
    const std::optional<int> done =
        AppReadArguments(static_cast<int>(app.size()), app.data(), options, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    if (done) return *done;
    // The demo's gateways, simulated unless the tour runs on the real Bluetooth code.
    if (!options.world && !options.realBluetooth) options.world = SimWorld::Demo();
    TourInstallClock();
    return UiApplicationMain(argc, argv, [&options, &folder] {
        // The tour's fleet never reaches the user's own settings, also on the real Bluetooth code.
        if (options.profile.empty())
            options.profile = AppMakeTrialProfile(QDir::tempPath()).toStdString();
        AppInstallPlatform(options);
        // The tour drives the app's own choosers and shows nothing outside its window.
        DesktopChooser::Install(nullptr);
        DesktopNotices::Install(nullptr);
        TourStart(QString::fromStdString(folder));
        return std::make_unique<AppDelegate>();
    });
}
