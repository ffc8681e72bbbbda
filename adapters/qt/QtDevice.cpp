/*
 * Picks the backlight once, at construction, then reads its level from sysfs and sends changes
 * over D-Bus. setBrightness() records the wanted level before anything can fail, and brightness()
 * falls back on it while an answer is pending or sysfs cannot be read. The pending count and the
 * refusal are shared with the answer handlers, so those can outlive the device.
 */
#include "adapters/qt/QtDevice.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#ifdef KS_BACKLIGHT_LOGIND
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#endif

namespace {

constexpr const char* SystemBacklights = "/sys/class/backlight";

// The first backlight device in name order, or the empty text.
QString FirstBacklight(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString device = folder + '/' + name;
        // Both files are needed, since a raw level means nothing without its maximum.
        if (QFile::exists(device + "/brightness") && QFile::exists(device + "/max_brightness"))
            return device;
    }
    return {};
}

bool ReadNumber(const QString& path, long& value) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    // The file's text ends in a newline, hence the trimming. Text that is not a number gives false
    // and leaves 0 in value.
    value = file.readAll().trimmed().toLong(&ok);
    return ok;
}

} // namespace

QtDevice::QtDevice() : QtDevice(SystemBacklights, QString()) {}

QtDevice::QtDevice(const QString& backlights, const QString& busAddress)
    : _backlight(FirstBacklight(backlights)), _busAddress(busAddress) {
    long level = 0;
    long maximum = 0;
    // Raw levels become a fraction: 300 of 1200 is 0.25. Without a readable backlight the level
    // stays at its initial 1.
    if (read(level, maximum)) _level = double(level) / double(maximum);
    Device::Install(this);
}

QtDevice::~QtDevice() {
    if (&Device::Main() == this) Device::Install(nullptr);
}

bool QtDevice::read(long& level, long& maximum) const {
    if (_backlight.isEmpty()) return false;
    // A maximum above zero is what lets the callers divide by it.
    return ReadNumber(_backlight + "/brightness", level) &&
           ReadNumber(_backlight + "/max_brightness", maximum) && maximum > 0 && level >= 0;
}

double QtDevice::brightness() const {
    long level = 0;
    long maximum = 0;
    // sysfs follows a change only once the login manager has made it.
    if (_calls->pending > 0 || !read(level, maximum)) return _level;
    return std::clamp(double(level) / double(maximum), 0.0, 1.0);
}

void QtDevice::setBrightness(double level) {
    _level = std::clamp(level, 0.0, 1.0);
    long now = 0;
    long maximum = 0;
    // The maximum is read again for each change, to scale the level below; the current raw level
    // is not used.
    if (_calls->refused || !read(now, maximum)) return;
#ifdef KS_BACKLIGHT_LOGIND
    const QDBusConnection bus = _busAddress.isEmpty()
                                    ? QDBusConnection::systemBus()
                                    : QDBusConnection::connectToBus(_busAddress, "ks-backlight");
    if (!bus.isConnected()) {
        // Nothing sets this back, so one failure ends the requests for the lifetime of this
        // device.
        _calls->refused = true;
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
        "org.freedesktop.login1.Session", "SetBrightness");
    // Rounded to the nearest raw step: 0.5 of 255 is 127.5 and is sent as 128.
    const auto raw = static_cast<quint32>(std::lround(_level * double(maximum)));
    call << QStringLiteral("backlight") << QDir(_backlight).dirName() << raw;
    // A count, not a flag: when several changes overlap, brightness() keeps giving the last level
    // asked for until all of them are answered.
    ++_calls->pending;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [calls = _calls, watcher] {
                         --calls->pending;
                         // No login manager, no session, or no right to the backlight.
                         if (watcher->isError()) calls->refused = true;
                         watcher->deleteLater();
                     });
#else
    _calls->refused = true;
#endif
}
