// The process entry: reads the command line, wires the platform and hands control to the
// application loop with AppDelegate as the application's delegate.
#include "app/AppDelegate.h"
#include "app/KitSample.h"
#include "app/Start.h"
#include "app/Tour.h"

#include <iostream>

int main(int argc, char** argv) {
    AppOptions options;
    if (const std::optional<int> done = AppReadArguments(argc, argv, options, std::cout, std::cerr))
        return *done;
    return UiApplicationMain(argc, argv, [&options] {
        AppInstallPlatform(options);
        if (!options.tour.empty()) AppStartTour(QString::fromStdString(options.tour));
        return std::make_unique<AppDelegate>(options.kitSample ? KitSampleTabs : AppTabs);
    });
}
