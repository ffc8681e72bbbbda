// Desktop notices through a recording notification service on a private session bus (the test
// runs under dbus-run-session), so no real desktop shows anything.
#include "adapters/qt/QtDesktopNotices.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* const Service = "org.freedesktop.Notifications";
const char* const Path = "/org/freedesktop/Notifications";

// Answers Notify with a number of its own (the one replaced, when given) and takes
// CloseNotification, as a desktop's notification service does; keeps every call.
class Recorder final : public QDBusVirtualObject {
public:
    struct Notify {
        quint32 replaces;
        std::string summary;
        int urgency;
        std::string entry;
    };

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != Service) return false;
        const QList<QVariant> args = message.arguments();
        if (message.member() == "Notify" && args.size() == 8) {
            QVariantMap hints;
            args.value(6).value<QDBusArgument>() >> hints;
            const quint32 replaces = args.value(1).toUInt();
            notified.push_back({replaces, args.value(3).toString().toStdString(),
                                hints.value("urgency").toInt(),
                                hints.value("desktop-entry").toString().toStdString()});
            connection.send(message.createReply(replaces != 0 ? replaces : ++last));
            return true;
        }
        if (message.member() == "CloseNotification") {
            closed.push_back(args.value(0).toUInt());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<Notify> notified;
    std::vector<quint32> closed;
    quint32 last = 40;
};

QString Bus() {
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
}

// Lets the bus carry the calls and their answers until none is on the way, and a little more
// for the calls that want no answer.
void Deliver(const QtDesktopNotices& notices) {
    QElapsedTimer waited;
    waited.start();
    while ((notices.asking() || waited.elapsed() < 100) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(notices.asking());
}

class QtDesktopNoticesTest : public testing::Test {
protected:
    ~QtDesktopNoticesTest() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(Path);
        bus.unregisterService(Service);
    }

    void startService() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(bus.registerVirtualObject(Path, &service));
        ASSERT_TRUE(bus.registerService(Service));
    }

    Recorder service;
};

} // namespace

TEST_F(QtDesktopNoticesTest, ANoticeReplacesTheOneOfItsIdAndIsClosedWhenWithdrawn) {
    startService();
    QtDesktopNotices notices(Bus());
    EXPECT_EQ(&DesktopNotices::Main(), &notices);

    notices.post("A", "Gateway 1 is out of reach");
    Deliver(notices);
    notices.post("A", "Garage is out of reach");
    notices.post("B", "Gateway 2 is out of reach");
    Deliver(notices);
    ASSERT_EQ(service.notified.size(), 3u);
    EXPECT_EQ(service.notified[0].replaces, 0u);
    EXPECT_EQ(service.notified[0].summary, "Gateway 1 is out of reach");
    EXPECT_EQ(service.notified[1].replaces, 41u) << "a second notice beside the first";
    EXPECT_EQ(service.notified[2].replaces, 0u);
    for (const Recorder::Notify& notify : service.notified) {
        EXPECT_EQ(notify.urgency, 1) << "normal urgency";
        EXPECT_EQ(notify.entry, "org.kerbsentinel.Kerbsentinel");
    }

    notices.withdraw("A");
    notices.withdraw("A"); // already gone
    notices.withdraw("C"); // never shown
    Deliver(notices);
    EXPECT_EQ(service.closed, std::vector<quint32>{41});

    // Shown anew after its withdrawal: a notice of its own again.
    notices.post("A", "Gateway 1 is out of reach");
    Deliver(notices);
    EXPECT_EQ(service.notified.back().replaces, 0u);
}

TEST_F(QtDesktopNoticesTest, ANoticeWithdrawnBeforeTheServiceAnsweredIsClosedAllTheSame) {
    startService();
    QtDesktopNotices notices(Bus());
    notices.post("A", "Gateway 1 is out of reach");
    notices.withdraw("A");
    Deliver(notices);
    EXPECT_EQ(service.closed, std::vector<quint32>{41});
}

TEST_F(QtDesktopNoticesTest, WithoutAServiceNothingIsShownAndNothingWaits) {
    QtDesktopNotices notices(Bus());
    notices.post("A", "Gateway 1 is out of reach");
    notices.withdraw("A");
    Deliver(notices);
    // And with no bus at all.
    QtDesktopNotices nowhere(QStringLiteral("unix:path=/nonexistent/bus"));
    nowhere.post("A", "Gateway 1 is out of reach");
    nowhere.withdraw("A");
    EXPECT_FALSE(nowhere.asking());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
