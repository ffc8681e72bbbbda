// The desktop's file chooser through a recording desktop portal on a private session bus (the
// test runs under dbus-run-session): what the portal is asked, and what its answers hand on.
#include "adapters/qt/QtPortalChooser.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const Service = "org.freedesktop.portal.Desktop";
const char* const Path = "/org/freedesktop/portal/desktop";

// Answers OpenFile and SaveFile as a portal does: the request's path at once, then the user's
// answer as that request's Response signal. Keeps what it was asked.
class Portal final : public QDBusVirtualObject {
public:
    struct Asked {
        std::string method;
        std::string title;
        std::string name;            // current_name
        std::string filterSignature; // of the filters option
        bool tokenGiven = false;
    };

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != "org.freedesktop.portal.FileChooser") return false;
        const QList<QVariant> args = message.arguments();
        QVariantMap options;
        args.value(2).value<QDBusArgument>() >> options;
        const QString token = options.value("handle_token").toString();
        const QVariant filters = options.value("filters");
        asked.push_back({message.member().toStdString(), args.value(1).toString().toStdString(),
                         options.value("current_name").toString().toStdString(),
                         filters.value<QDBusArgument>().currentSignature().toStdString(),
                         !token.isEmpty()});
        QString sender = message.service().mid(1);
        sender.replace('.', '_');
        const QString request = QStringLiteral("%1/request/%2/%3").arg(Path, sender, token);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response =
            QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
        response << code << QVariantMap{{"uris", uris}};
        connection.send(response);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<Asked> asked;
    uint code = 0;
    QStringList uris;
};

// Answered, with no file.
using Answer = std::optional<std::optional<std::string>>;
const Answer Nothing{std::in_place, std::nullopt};

QString Bus() {
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
}

class QtPortalChooserTest : public testing::Test {
protected:
    ~QtPortalChooserTest() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(Path);
        bus.unregisterService(Service);
    }

    void startPortal() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.isConnected()) << "run under dbus-run-session";
        ASSERT_TRUE(bus.registerVirtualObject(Path, &portal));
        ASSERT_TRUE(bus.registerService(Service));
    }

    // Asks and lets the bus carry everything until the answer has come.
    Answer ask(QtPortalChooser& chooser, const DesktopChoice& choice) {
        Answer answer;
        chooser.choose(choice,
                       [&answer](const std::optional<std::string>& path) { answer = path; });
        QElapsedTimer waited;
        waited.start();
        while (!answer && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(chooser.waiting(), 0);
        return answer;
    }

    Portal portal;
};

DesktopChoice Backups(DesktopChoice::Form form) {
    DesktopChoice choice;
    choice.form = form;
    choice.title = "Choose a backup";
    choice.kind = "Kerbsentinel backups";
    choice.patterns = {"*.kbackup"};
    choice.name = "Kerbsentinel backup.kbackup";
    return choice;
}

} // namespace

TEST_F(QtPortalChooserTest, OfferedOnlyWhileAPortalRuns) {
    QtPortalChooser chooser(Bus());
    EXPECT_EQ(&DesktopChooser::Main(), &chooser);
    EXPECT_FALSE(chooser.offered());
    // Asked all the same: answered with nothing.
    EXPECT_EQ(ask(chooser, Backups(DesktopChoice::Form::Open)), Nothing);
    startPortal();
    EXPECT_TRUE(chooser.offered());
}

TEST_F(QtPortalChooserTest, TheFileChosenInThePortalIsHandedOnAsALocalPath) {
    startPortal();
    QtPortalChooser chooser(Bus());
    portal.uris = {"file:///home/ana/Backups/old%20phone.kbackup"};
    EXPECT_EQ(ask(chooser, Backups(DesktopChoice::Form::Open)),
              Answer("/home/ana/Backups/old phone.kbackup"));
    ASSERT_EQ(portal.asked.size(), 1u);
    EXPECT_EQ(portal.asked[0].method, "OpenFile");
    EXPECT_EQ(portal.asked[0].title, "Choose a backup");
    EXPECT_EQ(portal.asked[0].filterSignature, "a(sa(us))");
    EXPECT_TRUE(portal.asked[0].tokenGiven);

    EXPECT_EQ(ask(chooser, Backups(DesktopChoice::Form::Save)),
              Answer("/home/ana/Backups/old phone.kbackup"));
    EXPECT_EQ(portal.asked.back().method, "SaveFile");
    EXPECT_EQ(portal.asked.back().name, "Kerbsentinel backup.kbackup");
}

TEST_F(QtPortalChooserTest, ACancelOrAFileElsewhereHandsOnNothing) {
    startPortal();
    QtPortalChooser chooser(Bus());
    struct Case {
        uint code;
        QStringList uris;
    } const cases[] = {
        {1, {}},                                  // cancelled
        {2, {}},                                  // ended otherwise
        {0, {"sftp://server/backups/a.kbackup"}}, // not a local file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        portal.code = c.code;
        portal.uris = c.uris;
        EXPECT_EQ(ask(chooser, Backups(DesktopChoice::Form::Open)), Nothing);
    }
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
