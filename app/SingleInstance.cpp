#include "app/SingleInstance.h"

#include "adapters/qt/QtImages.h"
#include "app/Start.h"
#include "texts/Text.h"
#include "ui/Application.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <cstdio>

namespace {

constexpr const char* RaiseAsk = "raise\n";
constexpr const char* RaiseDone = "raised\n";

// The socket's name: the same for every spelling of the folder, short enough for any path.
QString SocketName(const QString& folder) {
    const QByteArray path = QFileInfo(folder).canonicalFilePath().toUtf8();
    return QStringLiteral("kerbsentinel-") +
           QString::fromLatin1(
               QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

int Milliseconds(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

} // namespace

AppSingleInstance::AppSingleInstance(const QString& folder)
    : _lock((QDir().mkpath(folder), folder + QStringLiteral("/kerbsentinel.lock"))),
      _name(SocketName(folder)) {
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
        if (deadline.hasExpired()) return Claim::Busy;
    }
}

bool AppSingleInstance::claimCommand() {
    return _lock.tryLock(0);
}

void AppSingleInstance::listen() {
    // For this user alone. Made aside and moved into place, it replaces a socket that a holder
    // left behind when it ended.
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = _server.nextPendingConnection())
            answer(socket);
    });
    _server.listen(_name);
}

void AppSingleInstance::answer(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto read = [this, socket] {
        if (!socket->canReadLine()) return;
        if (socket->readLine() == RaiseAsk) {
            emit raiseAsked();
            socket->write(RaiseDone);
        }
        socket->disconnectFromServer();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    read(); // what came with the connection
}

bool AppSingleInstance::askToRaise(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    QLocalSocket socket;
    socket.connectToServer(_name);
    if (!socket.waitForConnected(Milliseconds(deadline))) return false;
    socket.write(RaiseAsk);
    if (!socket.waitForBytesWritten(Milliseconds(deadline))) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(Milliseconds(deadline))) return false;
    return socket.readLine() == RaiseDone;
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
