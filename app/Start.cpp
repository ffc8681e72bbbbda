#include "app/Start.h"

#include "fleet/Fleet.h"
#include "kit/Text.h"
#include "link/qt/QtCentral.h"
#include "platform/qt/QtCamera.h"
#include "platform/qt/QtDevice.h"
#include "platform/qt/QtKeyValueStore.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtSecureStore.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Usage = R"(Usage: kerbsentinel [--simulate[=WORLD.json]]

Looks after the Bluetooth gateways built into e-bikes and e-scooters.

  --simulate             talk to the built-in simulated gateways instead of real ones
  --simulate=WORLD.json  talk to the simulated gateways that the file describes
  --help                 show this help and quit
  --version              show the version and quit
)";

// The user's stores: the fleet in the platform's settings and the keys in the system keyring.
// The keyring is asked once, before any screen exists, and the keys of the known gateways are
// read into memory; without a keyring, keys are kept for this run only.
void AppInstallStores() {
    static QtKeyValueStore defaults;
    KeyValueStore::Install(&defaults);
    static QtSecureStore keys;
    keys.open();
    SecureStore::Install(&keys);
    // Loading the fleet moves any key an older document held into the keyring first.
    std::vector<std::string> addresses;
    for (const nlohmann::json* record : Fleet::gateways())
        addresses.push_back(Str(record, "address"));
    keys.load(addresses);
}

} // namespace

void AppInstallTexts() {
    static QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("kerbsentinel"), QStringLiteral("_"),
                        QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(&translator);
    KitSetTextLookup([](const std::string& source) {
        return QCoreApplication::translate("Kerbsentinel", source.c_str()).toStdString();
    });
}

std::optional<int> AppReadArguments(int argc, char** argv, AppOptions& options, std::ostream& out,
                                    std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << Usage;
            return 0;
        }
        if (argument == "--version") {
            out << "kerbsentinel " << KS_VERSION << "\n";
            return 0;
        }
        if (argument == "--kit-sample") {
            options.kitSample = true;
            continue;
        }
        if (argument == "--simulate") {
            options.world = SimWorld::Demo();
            continue;
        }
        if (argument.starts_with("--simulate=")) {
            const std::string path(argument.substr(std::string_view("--simulate=").size()));
            std::ifstream file(path, std::ios::binary);
            if (!file) {
                err << "kerbsentinel: cannot open the world file " << path << "\n";
                return 1;
            }
            std::ostringstream text;
            text << file.rdbuf();
            std::string error;
            options.world = SimWorld::FromJson(text.str(), error);
            if (!options.world) {
                err << "kerbsentinel: the world file " << path << " cannot be used: " << error
                    << "\n";
                return 1;
            }
            continue;
        }
        err << "kerbsentinel: unknown argument '" << argument << "'\n\n" << Usage;
        return 2;
    }
    return std::nullopt;
}

void AppInstallPlatform(AppOptions& options) {
    QCoreApplication::setOrganizationName(QStringLiteral("Kerbsentinel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kerbsentinel"));
    static QtMainQueue queue;
    static QtDevice device;
    QtCameraInstall();

    AppInstallTexts();
    AppInstallStores();

    static std::unique_ptr<SimWorld> world;
    if (options.world) {
        world = std::move(options.world);
        world->install();
    } else {
        QtCentralInstall();
    }
}
