// The desktop's backlight through a stand-in login manager on a private session bus (the test
// runs under dbus-run-session) and a backlight folder of its own, so no real screen is touched.
#include "adapters/qt/QtDevice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

const char* const Path = "/org/freedesktop/login1/session/auto";

// Answers Session.SetBrightness as the login manager does: it writes the level to sysfs. Or it
// refuses, as for a user without the right.
class Logind final : public QDBusVirtualObject {
public:
    explicit Logind(QString backlights) : _backlights(std::move(backlights)) {}

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != "org.freedesktop.login1.Session" ||
            message.member() != "SetBrightness")
            return false;
        const QList<QVariant> args = message.arguments();
        calls.emplace_back(args.value(0).toString().toStdString(),
                           args.value(1).toString().toStdString(), args.value(2).toUInt());
        if (refuse) {
            connection.send(message.createErrorReply("org.freedesktop.DBus.Error.AccessDenied",
                                                     "Permission denied"));
            return true;
        }
        QFile file(_backlights + '/' + args.value(1).toString() + "/brightness");
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::number(args.value(2).toUInt()) + '\n');
        connection.send(message.createReply());
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<std::tuple<std::string, std::string, unsigned>> calls;
    bool refuse = false;

private:
    QString _backlights;
};

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class QtDeviceTest : public testing::Test {
protected:
    QtDeviceTest() : logind(folder.path()) {
        // Two backlights: the first by name is the one driven.
        for (const char* name : {"acpi_video0", "intel_backlight"}) {
            QDir(folder.path()).mkdir(name);
            WriteFile(folder.path() + '/' + name + "/max_brightness", "120\n");
            WriteFile(folder.path() + '/' + name + "/brightness", "30\n");
        }
    }
    ~QtDeviceTest() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(Path);
        bus.unregisterService("org.freedesktop.login1");
    }

    void startLogind() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(bus.registerVirtualObject(Path, &logind));
        ASSERT_TRUE(bus.registerService("org.freedesktop.login1"));
    }

    // Lets the bus carry the calls and their answers until the device has none on the way.
    static void Deliver(const QtDevice& device) {
        QElapsedTimer waited;
        waited.start();
        while (device.asking() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(device.asking());
    }

    static QString Bus() { return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); }

    QTemporaryDir folder;
    Logind logind;
};

} // namespace

TEST_F(QtDeviceTest, ReadsAndSetsTheFirstBacklightThroughTheLoginManager) {
    startLogind();
    QtDevice device(folder.path(), Bus());
    EXPECT_EQ(&Device::Main(), &device);
    EXPECT_EQ(QDir(device.backlight()).dirName(), "acpi_video0");
    EXPECT_DOUBLE_EQ(device.brightness(), 0.25);

    device.setBrightness(1.0);
    // Asked for, not yet made: the level asked for, never the stale one.
    EXPECT_DOUBLE_EQ(device.brightness(), 1.0);
    Deliver(device);
    device.setBrightness(0.3);
    Deliver(device);
    device.setBrightness(7); // clamped
    Deliver(device);
    using Call = std::tuple<std::string, std::string, unsigned>;
    EXPECT_EQ(logind.calls, (std::vector<Call>{{"backlight", "acpi_video0", 120},
                                               {"backlight", "acpi_video0", 36},
                                               {"backlight", "acpi_video0", 120}}));
    EXPECT_FALSE(device.refused());

    // The user changed it on the desktop meanwhile: read afresh.
    WriteFile(device.backlight() + "/brightness", "60\n");
    EXPECT_DOUBLE_EQ(device.brightness(), 0.5);
}

TEST_F(QtDeviceTest, ARefusalOrNoLoginManagerMeansNothingMoreIsAsked) {
    struct Case {
        const char* what;
        bool running;
    };
    for (const Case c : {Case{"refused", true}, Case{"no login manager", false}}) {
        SCOPED_TRACE(c.what);
        logind.calls.clear();
        logind.refuse = true;
        if (c.running) startLogind();
        QtDevice device(folder.path(), Bus());
        device.setBrightness(1.0);
        Deliver(device);
        EXPECT_TRUE(device.refused());
        EXPECT_DOUBLE_EQ(device.brightness(), 0.25); // the backlight as it is
        device.setBrightness(0.8);
        QCoreApplication::processEvents();
        EXPECT_EQ(logind.calls.size(), c.running ? 1u : 0u);
        QDBusConnection::sessionBus().unregisterObject(Path);
        QDBusConnection::sessionBus().unregisterService("org.freedesktop.login1");
    }
}

TEST_F(QtDeviceTest, WithoutABacklightTheLevelIsOnlyRemembered) {
    startLogind();
    QTemporaryDir empty;
    QtDevice device(empty.path(), Bus());
    EXPECT_TRUE(device.backlight().isEmpty());
    device.setBrightness(0.4);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(device.brightness(), 0.4);
    EXPECT_TRUE(logind.calls.empty());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
