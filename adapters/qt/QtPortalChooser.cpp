/*
 * Asks the desktop portal for a file over D-Bus without blocking. choose() stores the callback
 * under the request's object path, subscribes to that path and only then sends the call. The
 * answer arrives in response(), while a refused call or subscription ends in fail(). Both take the
 * callback out of the map before running it, so each question is answered at most once.
 */
#include "adapters/qt/QtPortalChooser.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>

namespace {

const char* const Portal = "org.freedesktop.portal.Desktop";
const char* const PortalPath = "/org/freedesktop/portal/desktop";
const char* const Request = "org.freedesktop.portal.Request";

// A file filter as the portal takes it, a(sa(us)): a name and its patterns, each a glob (0) or a
// media type (1).
struct PortalPattern {
    uint kind = 0;
    QString text;
};
struct PortalFilter {
    QString name;
    QList<PortalPattern> patterns;
};

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(PortalPattern)
Q_DECLARE_METATYPE(PortalFilter)

namespace {

// QtDBus derives the type's signature from what this operator streams, so field order and types
// are the wire format; the reading operator must mirror them.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalPattern& pattern) {
    argument.beginStructure();
    argument << pattern.kind << pattern.text;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalPattern& pattern) {
    argument.beginStructure();
    argument >> pattern.kind >> pattern.text;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter) {
    argument.beginStructure();
    argument << filter.name << filter.patterns;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter) {
    argument.beginStructure();
    argument >> filter.name >> filter.patterns;
    argument.endStructure();
    return argument;
}

// Later calls with the same address get the same connection back, so listen() and forget() act on
// one set of subscriptions.
QDBusConnection PortalBus(const QString& address) {
    // Named by the address: a name already in use would hand back that connection, to any bus.
    return address.isEmpty() ? QDBusConnection::sessionBus()
                             : QDBusConnection::connectToBus(address, "ks-portal " + address);
}

// Kind "Pictures" with pattern "*.png" and type "image/png" becomes ("Pictures", [(0, "*.png"),
// (1, "image/png")]).
PortalFilter FilterOf(const DesktopChoice& choice) {
    PortalFilter filter{QString::fromStdString(choice.kind), {}};
    for (const std::string& pattern : choice.patterns)
        filter.patterns.push_back({0, QString::fromStdString(pattern)});
    for (const std::string& type : choice.types)
        filter.patterns.push_back({1, QString::fromStdString(type)});
    return filter;
}

} // namespace

QtPortalChooser::QtPortalChooser(QString busAddress) : _busAddress(std::move(busAddress)) {
    // QtDBus can marshal the filters in choose()'s options only once these types are registered.
    qDBusRegisterMetaType<PortalPattern>();
    qDBusRegisterMetaType<QList<PortalPattern>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
    DesktopChooser::Install(this);
}

QtPortalChooser::~QtPortalChooser() {
    // A chooser installed since then stays in place.
    if (&DesktopChooser::Main() == this) DesktopChooser::Install(nullptr);
}

bool QtPortalChooser::offered() const {
    const QDBusConnection bus = PortalBus(_busAddress);
    // Asked of the bus on each call, so a portal that starts or stops later is noticed; an error
    // reply counts as false.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QString::fromLatin1(Portal)).value();
}

void QtPortalChooser::choose(const DesktopChoice& choice, Chosen chosen) {
    const QDBusConnection bus = PortalBus(_busAddress);
    // The request's path is known before the call, so its answer cannot come before we listen.
    const QString token = QStringLiteral("ks%1").arg(++_asks);
    // A connection named ":1.42" gives "1_42", so its first request is
    // "/org/freedesktop/portal/desktop/request/1_42/ks1".
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    const QString request =
        QStringLiteral("%1/request/%2/%3").arg(QLatin1String(PortalPath), sender, token);
    // Stored before the first way to fail, since fail() ignores a request that is not in the map.
    _waiting.insert(request, std::move(chosen));
    if (!bus.isConnected() || !listen(request)) {
        // Still answered later, as the portal would.
        QMetaObject::invokeMethod(
            this, [this, request] { fail(request); }, Qt::QueuedConnection);
        return;
    }
    const PortalFilter filter = FilterOf(choice);
    QVariantMap options{{"handle_token", token},
                        {"modal", true},
                        {"filters", QVariant::fromValue(QList<PortalFilter>{filter})},
                        {"current_filter", QVariant::fromValue(filter)}};
    const bool save = choice.form == DesktopChoice::Form::Save;
    if (save) options.insert("current_name", QString::fromStdString(choice.name));
    QDBusMessage call = QDBusMessage::createMethodCall(
        Portal, PortalPath, "org.freedesktop.portal.FileChooser", save ? "SaveFile" : "OpenFile");
    call << QString() << QString::fromStdString(choice.title) << options;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            fail(request);
            return;
        }
        // An older portal makes a path of its own: its answer comes there.
        const QString path = reply.value().path();
        // Nothing moves when the path is the expected one, or when the question has already ended
        // and its callback is gone.
        if (path == request || !_waiting.contains(request)) return;
        Chosen moved = _waiting.take(request);
        forget(request);
        _waiting.insert(path, std::move(moved));
        if (!listen(path)) fail(path);
    });
}

void QtPortalChooser::response(uint code, const QVariantMap& results) {
    // One slot serves all requests; the signal's object path tells which question it answers.
    const QString request = message().path();
    if (!_waiting.contains(request)) return;
    // Taken out before it runs, so the callback may ask a new question and a repeated signal finds
    // nothing.
    Chosen chosen = _waiting.take(request);
    forget(request);
    // 0: chosen; 1: cancelled; 2: ended otherwise.
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    const QUrl url = uris.isEmpty() ? QUrl() : QUrl(uris.front());
    if (code == 0 && url.isLocalFile()) {
        chosen(url.toLocalFile().toStdString());
    } else {
        chosen(std::nullopt);
    }
}

void QtPortalChooser::fail(const QString& request) {
    if (!_waiting.contains(request)) return;
    Chosen chosen = _waiting.take(request);
    forget(request);
    chosen(std::nullopt);
}

bool QtPortalChooser::listen(const QString& request) {
    return PortalBus(_busAddress)
        .connect(Portal, request, Request, "Response", this, SLOT(response(uint, QVariantMap)));
}

// The arguments must equal those in listen(), or the subscription would not be found and would
// stay.
void QtPortalChooser::forget(const QString& request) {
    PortalBus(_busAddress)
        .disconnect(Portal, request, Request, "Response", this, SLOT(response(uint, QVariantMap)));
}
