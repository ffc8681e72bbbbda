// The process entry: reads the command line, wires the platform and hands control to the
// application loop with AppDelegate as the application's delegate.
#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/KitSample.h"
#include "app/SingleInstance.h"
#include "app/Start.h"
#include "texts/Text.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    AppOptions options;
    std::string out, err;
    const std::optional<int> done = AppReadArguments(argc, argv, options, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    if (done) return *done;
    // Backing up and restoring from the command line: no window
    if (!options.backup.empty() || !options.restore.empty()) {
        QCoreApplication application(argc, argv);
        // Only one writer of the fleet at a time: the window app, or a restore
        if (!AppInstallForCommand(options)) {
            std::fprintf(stderr, "kerbsentinel: %s\n",
                         KitText("Kerbsentinel is running on this profile: quit it first, or "
                                 "restore from its Gateways tab.")
                             .c_str());
            return 1;
        }
        // Without the keyring the keys are not at hand, nor could restored ones be kept
        if (AppKeyringMissing()) {
            std::fprintf(stderr, "kerbsentinel: %s\n",
                         KitText("The system keyring cannot be reached.").c_str());
            return 1;
        }
        const int code = options.backup.empty()
                             ? AppRestoreFrom(options.restore, stdin, stdout, stderr)
                             : AppBackupTo(options.backup, options.replace, AppOwnFiles(), stdin,
                                           stdout, stderr);
        AppFlushKeyring();
        return code;
    }
    // One window app per profile: a second start brings the first one's window forward instead
    std::optional<int> handedOver;
    const int code = UiApplicationMain(
        argc, argv, [&options, &handedOver]() -> std::unique_ptr<UiApplicationDelegate> {
            if ((handedOver = AppTakeProfile(options))) return nullptr;
            AppInstallPlatform(options);
            return std::make_unique<AppDelegate>(options.kitSample ? KitSampleTabs : AppTabs);
        });
    return handedOver.value_or(code);
}
