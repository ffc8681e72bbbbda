#include "app/SingleInstance.h"

#include "adapters/qt/QtImages.h"
#include "adapters/qt/QtPrivateFiles.h"
#include "app/Start.h"
#include "texts/Text.h"
#include "ui/Application.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#ifdef KS_SESSION_BUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace {

constexpr const char* Interface = "org.kerbsentinel.Kerbsentinel.Profile";

// The profile's mark in its bus name and object path: the same for every spelling of the folder.
QString Mark(const QString& folder) {
    const QByteArray path = QFileInfo(folder).canonicalFilePath().toUtf8();
    return QStringLiteral("p") +
           QString::fromLatin1(
               QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

int Milliseconds(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

} // namespace

AppSingleInstance::AppSingleInstance(const QString& folder)
    : _lock((QtMakePrivateFolder(folder), folder + QStringLiteral("/kerbsentinel.lock"))),
      _name(QStringLiteral("org.kerbsentinel.Kerbsentinel.") + Mark(folder)),
      _path(QStringLiteral("/") + Mark(folder)) {
    // Held for as long as the app runs, however long: only a holder that has ended is stale
    _lock.setStaleLockTime(0);
}

AppSingleInstance::Claim AppSingleInstance::claimWindow(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    for (;;) {
        if (_lock.tryLock(0)) {
            listen();
            return Claim::Ours;
        }
        if (askToRaise(std::chrono::milliseconds(deadline.remainingTime())))
            return Claim::HandedOver;
        // Nobody answered: the holder is starting, or is a command; try the lock a while
        if (_lock.tryLock(std::min(100, Milliseconds(deadline)))) {
            listen();
            return Claim::Ours;
        }
        // Without a session bus no answer can come
        if (deadline.hasExpired() || !canAsk()) return Claim::Busy;
    }
}

bool AppSingleInstance::claimCommand() {
    return _lock.tryLock(0);
}

void AppSingleInstance::Raise() {
    emit raiseAsked();
}

void AppSingleInstance::listen() {
#ifdef KS_SESSION_BUS
    // The name is the profile's while this process owns it: the bus lets go of it when the
    // process ends, however it ends
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.registerObject(_path, this, QDBusConnection::ExportScriptableSlots);
    bus.registerService(_name);
#endif
}

bool AppSingleInstance::canAsk() {
#ifdef KS_SESSION_BUS
    return QDBusConnection::sessionBus().isConnected();
#else
    return false;
#endif
}

bool AppSingleInstance::askToRaise(std::chrono::milliseconds wait) {
#ifdef KS_SESSION_BUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(_name, _path, QLatin1String(Interface),
                                                             QStringLiteral("Raise"));
    const QDBusMessage reply =
        bus.call(call, QDBus::Block, static_cast<int>(std::max<long long>(1, wait.count())));
    return reply.type() == QDBusMessage::ReplyMessage;
#else
    (void)wait;
    return false;
#endif
}

std::optional<int> AppTakeProfile(const AppOptions& options) {
    if (options.world && options.profile.empty()) return std::nullopt; // a trial's own profile
    AppSetNames();
    static AppSingleInstance profile(QtImages::DataFolder(QString::fromStdString(options.profile)));
    switch (profile.claimWindow()) {
    case AppSingleInstance::Claim::Ours:
        QObject::connect(&profile, &AppSingleInstance::raiseAsked, [] {
            if (UiWindow* window = UiAppWindow()) window->bringToFront();
        });
        return std::nullopt;
    case AppSingleInstance::Claim::HandedOver:
        return 0;
    case AppSingleInstance::Claim::Busy:
        break;
    }
    AppInstallTexts(options.language);
    std::fprintf(stderr, "kerbsentinel: %s\n",
                 KitText("Kerbsentinel is busy on this profile and does not answer: try again "
                         "once it is done.")
                     .c_str());
    return 1;
}

bool AppTakeProfileForCommand(const AppOptions& options) {
    AppSetNames();
    static AppSingleInstance profile(QtImages::DataFolder(QString::fromStdString(options.profile)));
    return profile.claimCommand();
}
