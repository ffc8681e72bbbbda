#include "app/Start.h"

#ifdef KS_DESKTOP_BUS
#include "adapters/qt/QtDesktopNotices.h"
#include "adapters/qt/QtPortalChooser.h"
#endif
#include "adapters/qt/QtDevice.h"
#include "adapters/qt/QtImages.h"
#include "adapters/qt/QtJpegCheck.h"
#include "adapters/qt/QtKeyValueStore.h"
#include "adapters/qt/QtMainQueue.h"
#include "adapters/qt/QtPictures.h"
#include "adapters/qt/QtPrivateFiles.h"
#include "adapters/qt/QtSecureStore.h"
#include "adapters/sodium/SodiumCrypto.h"
#include "app/Plugins.h"
#include "app/SingleInstance.h"
#include "app/Trial.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fleet/Reads.h"
#include "schedule/Clock.h"
#include "texts/Text.h"
#include "ui/Colours.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTranslator>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

bool KeyringMissing = false;
std::vector<AppNote> Notes;
QtSecureStore* Keyring = nullptr;
// The app's own settings file, data folder and profile, as the stores were installed.
std::vector<std::string> OwnFiles;
// The simulated gateways, for the life of the process.
std::unique_ptr<SimWorld> World;

// A settings file that could not be read whole, or whose fleet could not be read: the app starts
// without what it could not read, and says so with where a copy of the file as it was is kept.
void AppTellDamage(QtKeyValueStore& store) {
    if (!store.damaged() && !Fleet::keptUnreadable()) return;
    const std::optional<QString> copy = store.keepCopy();
    Notes.push_back({KitText("Some saved settings could not be read"),
                     KitFormat(KitText("The settings file was damaged, so some of your gateways "
                                       "may be missing. A copy of the file as it was is kept at "
                                       "%@."),
                               {(copy ? *copy : store.file()).toStdString()})});
}

// The user's stores: the fleet in the platform's settings and the keys in the system keyring,
// read into memory now, before any screen exists. A trial profile keeps its fleet in its folder
// and its keys in memory, so that it never touches the user's keyring.
void AppInstallStores(const std::string& profile, bool simulated) {
    if (simulated && profile.empty()) return; // no folder for a trial: everything in memory
    if (!profile.empty()) {
        static QtKeyValueStore trial(QString::fromStdString(profile) +
                                     QStringLiteral("/settings.kerbsentinel"));
        KeyValueStore::Install(&trial);
        OwnFiles.push_back(profile);
        OwnFiles.push_back(trial.file().toStdString());
        AppTellDamage(trial);
        return;
    }
    static QtKeyValueStore settings;
    OwnFiles.push_back(settings.file().toStdString());
    static QtSecureStore keyring;
    KeyValueStore::Install(&settings);
    SecureStore::Install(&keyring);
    Keyring = &keyring;
    if (keyring.open()) {
        std::vector<std::string> addresses;
        for (const nlohmann::json* record : Fleet::gateways())
            addresses.push_back(Str(record, "address"));
        keyring.load(addresses);
    } else {
        KeyringMissing = true; // keys live in memory for this run only
    }
    AppTellDamage(settings);
}

// Photos live in the data folder, a trial profile's when there is one; pictures are chosen from
// the user's pictures folder, which is only read. `tidy`: this process holds the profile, and
// tidies its photos.
void AppInstallPhotos(const std::string& profile, bool tidy) {
    static QtImages images(QtImages::DataFolder(QString::fromStdString(profile)));
    static QtPictures pictures;
    QtImages::SetJpegCheck(QtJpegCovered);
    Images::Install(&images);
    Pictures::Install(&pictures);
    OwnFiles.push_back(images.dataFolder());
    if (!tidy) return;
    // Photos are the user's alone, also those an earlier version stored; a photo a quit or a kill
    // left listed without its file goes from the list
    QtMakePrivateTree(QString::fromStdString(images.dataFolder()));
    if (const std::size_t dropped = PhotosTidyFleet()) {
        Notes.push_back({KitText("Some photos were not stored"),
                         KitFormat(KitText("%ld photos were not stored whole when the app last "
                                           "ended, and were taken off their gateways' pages.",
                                           dropped),
                                   {dropped})});
    }
}

void AppInstallCrypto() {
    static SodiumCrypto crypto;
    Crypto::Install(&crypto);
}

// The app's translation, and the texts looked up that it lacks.
QTranslator Translator;
std::set<std::string> Untranslated;

} // namespace

void AppInstallTexts(const std::string& language) {
    const QLocale locale =
        language.empty() ? QLocale::system() : QLocale(QString::fromStdString(language));
    // A language the app does not carry is shown in English, with English plurals.
    if (Translator.load(locale, QStringLiteral("kerbsentinel"), QStringLiteral("_"),
                        QStringLiteral(":/translations")) ||
        Translator.load(QStringLiteral(":/translations/kerbsentinel_en.qm"))) {
        QCoreApplication::removeTranslator(&Translator);
        QCoreApplication::installTranslator(&Translator);
    }
    // The English source text is the translation's id: no context, the same everywhere. In
    // another language, a text the translation lacks is noted.
    Untranslated.clear();
    const bool english =
        Translator.language().isEmpty() || Translator.language().startsWith(QLatin1String("en"));
    auto note = [english](const std::string& source) {
        if (!english && !source.empty() && Translator.translate(nullptr, source.c_str()).isEmpty())
            Untranslated.insert(source);
    };
    KitSetTextLookup([note](const std::string& source) {
        note(source);
        return qtTrId(source.c_str()).toStdString();
    });
    KitSetCountLookup([note](const std::string& source, long long count) {
        note(source);
        const int n = count > INT_MAX ? INT_MAX : static_cast<int>(count);
        return qtTrId(source.c_str(), n).toStdString();
    });
}

std::vector<std::string> AppUntranslatedTexts() {
    return {Untranslated.begin(), Untranslated.end()};
}

namespace {

QtMessageHandler Before = nullptr;

void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug lines only: a warning from the same plugin still tells the user something.
    if (type == QtDebugMsg && message.startsWith(QLatin1String(">>>> listing codecs"))) return;
    if (Before) Before(type, context, message);
}

} // namespace

void AppQuietPluginChatter() {
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    if (previous != Quiet) Before = previous;
}

void AppSetNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kerbsentinel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kerbsentinel"));
}

void AppInstallPlatform(AppOptions& options) {
    AppQuietPluginChatter();
    AppSetNames();
    static QtMainQueue queue;
    if (options.localTime) ScheduleStartClockAt(*options.localTime);
    // Background jobs end before the application does; its thread pool goes with it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                     [] { QThreadPool::globalInstance()->waitForDone(); });
    static QtDevice device;
#ifdef KS_DESKTOP_BUS
    // The desktop's notices, and its own file chooser where a portal runs.
    static QtDesktopNotices notices;
    static QtPortalChooser chooser;
#endif
    AppInstallLoadedCamera();
    // Light or dark: as asked, else as the desktop is, and then as it becomes; text as large as
    // the desktop's font asks.
    UiSetAppearance(options.appearance == "dark"    ? UiAppearance::Dark
                    : options.appearance == "light" ? UiAppearance::Light
                                                    : UiSystemAppearance());
    UiSetTextScale(UiDesktopTextScale());
    UiFollowDesktop(options.appearance.empty());

    AppInstallTexts(options.language);
    // The demo's gateways and keys never reach the user's own settings and keyring; trial
    // profiles of runs that were killed go.
    AppRemoveStaleTrials(QDir::tempPath(), QDateTime::currentDateTimeUtc());
    const bool trial = options.world != nullptr;
    if (trial && options.profile.empty())
        options.profile = AppMakeTrialProfile(QDir::tempPath()).toStdString();
    AppInstallStores(options.profile, trial);
    AppInstallPhotos(options.profile, true);
    AppInstallCrypto();

    if (options.world && !options.realBluetooth) {
        World = std::move(options.world);
        World->install();
    } else {
        AppInstallLoadedBluetooth();
    }
}

bool AppInstallForCommand(const AppOptions& options) {
    AppSetNames();
    AppInstallTexts(options.language);
    const bool restoring = !options.restore.empty();
    if (restoring && !AppTakeProfileForCommand(options)) return false;
    AppInstallStores(options.profile, false);
    AppInstallPhotos(options.profile, restoring);
    AppInstallCrypto();
    return true;
}

void AppFlushKeyring() {
    while (Keyring && Keyring->pending() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

SimWorld* AppSimWorld() {
    return World.get();
}

bool AppKeyringMissing() {
    return KeyringMissing;
}

const std::vector<std::string>& AppOwnFiles() {
    return OwnFiles;
}

const std::vector<AppNote>& AppStartNotes() {
    return Notes;
}
