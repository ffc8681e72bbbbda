/*
 * Sends notices over D-Bus without waiting and sorts out the answers when they arrive. post()
 * stamps the notice with a running count and sends it; the answer's handler compares that stamp
 * with the notice's latest one to decide whether to keep the service's number or close it.
 * withdraw() closes a notice whose number is known and leaves one still unanswered to that
 * handler.
 */
#include "adapters/qt/QtDesktopNotices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

namespace {

const char* const Service = "org.freedesktop.Notifications";
const char* const Path = "/org/freedesktop/Notifications";
const char* const Interface = "org.freedesktop.Notifications";
const char* const Entry = "org.kerbsentinel.Kerbsentinel";

QDBusConnection Bus(const QString& address) {
    // Named by the address: a name already in use would hand back that connection, to any bus.
    return address.isEmpty() ? QDBusConnection::sessionBus()
                             : QDBusConnection::connectToBus(address, "ks-notices " + address);
}

void CloseNotice(const QString& address, quint32 number) {
    const QDBusConnection bus = Bus(address);
    if (!bus.isConnected()) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Interface, "CloseNotification");
    call << number;
    bus.call(call, QDBus::NoBlock);
}

} // namespace

QtDesktopNotices::QtDesktopNotices(QString busAddress) : _busAddress(std::move(busAddress)) {
    DesktopNotices::Install(this);
}

QtDesktopNotices::~QtDesktopNotices() {
    // Another adapter may have been installed since; that one is left in place.
    if (&DesktopNotices::Main() == this) DesktopNotices::Install(nullptr);
}

void QtDesktopNotices::post(const std::string& id, const std::string& text) {
    const QDBusConnection bus = Bus(_busAddress);
    // Leaves the state untouched, so a post without a bus does not count as shown or pending.
    if (!bus.isConnected()) return;
    const QString key = QString::fromStdString(id);
    // A new id starts with number 0, which asks the service for a new notice; any other number
    // replaces that notice.
    Notice& notice = _state->notices[key];
    notice.latest = ++_state->posts;
    notice.shown = true;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, "Notify");
    // Urgency 1 is normal; the entry gives the notice the app's icon and name.
    const QVariantMap hints{{"urgency", QVariant::fromValue(uchar(1))},
                            {"desktop-entry", QString::fromLatin1(Entry)}};
    call << QStringLiteral("Kerbsentinel") << notice.number << QString::fromLatin1(Entry)
         << QString::fromStdString(text) << QString() << QStringList() << hints << qint32(-1);
    ++_state->pending;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The handler holds the state weakly and never touches the adapter, which may be gone by then.
    // The watcher is released first, whatever the answer.
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [address = _busAddress, state = std::weak_ptr(_state), key, post = notice.latest, watcher] {
            watcher->deleteLater();
            const auto live = state.lock();
            if (!live) return;
            --live->pending;
            const QDBusPendingReply<quint32> reply = *watcher;
            if (reply.isError()) return; // no service: nothing shown
            const quint32 number = reply.value();
            Notice& answered = live->notices[key];
            // Two quick posts of a new id both go out with number 0. If they are answered 7 and 8,
            // 7 is closed as outdated and 8 is kept. If both replaced notice 5, both answers are 5
            // and the first must not close it.
            if (answered.shown && answered.latest == post) {
                answered.number = number;
            } else if (number != answered.number) {
                // Withdrawn, or posted again, before the service answered: only the latest stays.
                CloseNotice(address, number);
            }
        });
}

void QtDesktopNotices::withdraw(const std::string& id) {
    const auto found = _state->notices.find(QString::fromStdString(id));
    if (found == _state->notices.end() || !found->shown) return;
    found->shown = false;
    found->latest = ++_state->posts;
    // Number 0 means no answer yet, so there is nothing to close here. Resetting it makes the next
    // post of this id a new notice.
    if (found->number != 0) CloseNotice(_busAddress, std::exchange(found->number, 0));
}
