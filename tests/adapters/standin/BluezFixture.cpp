#include "BluezFixture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <sys/prctl.h>

namespace {

std::unique_ptr<QProcess> Bus;

// A helper process dies with the test, however the test ends.
void DieWithParent(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

bool BluezOnBus() {
    return QDBusConnection::systemBus().interface()->isServiceRegistered("org.bluez");
}

} // namespace

bool BluezStartBus() {
    Bus = std::make_unique<QProcess>();
    DieWithParent(*Bus);
    Bus->setProcessChannelMode(QProcess::SeparateChannels);
    Bus->setReadChannel(QProcess::StandardOutput);
    Bus->start("dbus-daemon",
               {"--config-file=" KS_BLUEZ_BUS_CONFIG, "--nofork", "--print-address=1"});
    QElapsedTimer clock;
    clock.start();
    while (!Bus->canReadLine() && clock.elapsed() < 30000) {
        if (!Bus->waitForReadyRead(1000) && Bus->state() == QProcess::NotRunning) return false;
    }
    const QByteArray address = Bus->readLine().trimmed();
    if (address.isEmpty()) return false;
    // Before anything in this process reaches for the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    return QDBusConnection::systemBus().isConnected();
}

void BluezStopBus() {
    if (!Bus) return;
    Bus->terminate();
    Bus->waitForFinished(10000);
    Bus.reset();
}

BluezFixture::BluezFixture() {
    Fleet::reset();
    QtCentralInstall();
    // Tuesday 08:00 on the phone, whatever the real time.
    ScheduleSetClock([] { return ScheduleLocalTime{3, 8, 0}; });
}

BluezFixture::~BluezFixture() {
    Gateway::reset();
    // A controller the adapter let go of with deleteLater outside an event loop waits for this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Notifications::reset();
    Fleet::reset();
    BluetoothCentral::InstallMaker(nullptr);
    ScheduleSetClock(nullptr);
    stop();
}

void BluezFixture::stop() {
    if (!standIn) return;
    controls.reset();
    standIn->terminate();
    standIn->waitForFinished(10000);
    standIn.reset();
    // The next stand-in must not meet this one's name on the bus.
    waitFor([] { return !BluezOnBus(); });
}

bool BluezFixture::serve(const std::string& world) {
    const QString path = folder.filePath("world.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(world.data(), qint64(world.size())) < 0)
        return false;
    file.close();
    standIn = std::make_unique<QProcess>();
    DieWithParent(*standIn);
    standIn->setProcessChannelMode(QProcess::ForwardedChannels);
    standIn->start(KS_BLUEZ_STANDIN, {"--world=" + path});
    if (!waitFor([this] { return BluezOnBus() || standIn->state() == QProcess::NotRunning; }) ||
        !BluezOnBus())
        return false;
    controls =
        std::make_unique<QDBusInterface>("org.bluez", "/org/kerbsentinel/standin",
                                         "org.kerbsentinel.StandIn1", QDBusConnection::systemBus());
    return controls->isValid();
}

std::string BluezFixture::ThreeGateways() {
    return R"({"latency": 0.05, "gateways": [
        {"identifier": "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01", "name": "garage", "rssi": -70,
         "vehicles": [{"name": "Cargo 7", "address": "D1:00:00:00:00:01"}],
         "registered": ["Cargo 7"], "windows": ["12200-20600", "30800-31600"], "clock": "20800"},
        {"identifier": "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02", "name": "courtyard", "rssi": -50,
         "key": "246810"},
        {"identifier": "A2D4F6B8-1E3C-4A5B-9D7F-8C6E4A2B0D03", "name": "street", "rssi": -83}
    ]})";
}

std::string BluezFixture::address(const std::string& name) {
    const QDBusMessage reply = controls->call("Gateways");
    const QStringList addresses = reply.arguments().value(0).toStringList();
    const QStringList names = reply.arguments().value(1).toStringList();
    const qsizetype index = names.indexOf(QString::fromStdString(name));
    return index < 0 ? std::string() : addresses[index].toStdString();
}

void BluezFixture::setFault(const std::string& name, const std::string& fault, bool on) {
    const QDBusMessage reply = controls->call("SetFault", QString::fromStdString(address(name)),
                                              QString::fromStdString(fault), on);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

void BluezFixture::control(const char* method, const QVariant& argument) {
    const QDBusMessage reply = controls->call(method, argument);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

std::vector<BluezWrite> BluezFixture::writes(const std::string& name) {
    const QDBusMessage reply = controls->call("Writes", QString::fromStdString(address(name)));
    const auto times = qdbus_cast<QList<double>>(reply.arguments().value(0));
    const QStringList payloads = reply.arguments().value(1).toStringList();
    const QStringList types = reply.arguments().value(2).toStringList();
    std::vector<BluezWrite> list;
    for (qsizetype i = 0; i < times.size() && i < payloads.size() && i < types.size(); ++i) {
        const std::string payload = payloads[i].toStdString();
        list.push_back(
            {times[i], payload, payload.substr(payload.find(':') + 1), types[i].toStdString()});
    }
    return list;
}

double BluezFixture::writtenAt(const std::vector<BluezWrite>& writes, const std::string& command) {
    for (const BluezWrite& write : writes) {
        if (write.command == command) return write.at;
    }
    return -1;
}

bool BluezFixture::findAll() {
    Gateway::find();
    const bool found = waitFor([] { return Gateway::found().size() == 3; });
    Gateway::stopFind();
    return found;
}

void BluezFixture::remember(const std::string& name) {
    const std::string gateway = address(name);
    Fleet::add(gateway, std::nullopt);
    Fleet::setCurrent(gateway);
}

bool BluezFixture::waitUntil(const std::function<bool()>& condition, double seconds) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake; // the loop sleeps until an event, and wakes at least this often to look again
    wake.start(50);
    while (!condition() && clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}
