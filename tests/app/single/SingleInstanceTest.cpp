// One app per profile: a second start on a profile brings the running app's window forward and
// ends, a lock left by a killed app is taken over, and a restore refuses while the app runs.
// The built program is the second process; this one plays the running app where it must see the
// request to come forward.
#include "app/SingleInstance.h"

#include "app/Start.h"
#include "ui/Application.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

const QString Program = QStringLiteral(KS_PROGRAM_FOLDER "/kerbsentinel");

// The window app's arguments on the profile, at a fixed moment.
QStringList WindowApp(const QTemporaryDir& profile) {
    return {QStringLiteral("--simulate"), QStringLiteral("--lang=en"),
            QStringLiteral("--local-time=20800"), QStringLiteral("--profile=") + profile.path()};
}

// Runs `loop` until `quit` is emitted or a generous minute has gone.
void Await(QEventLoop& loop) {
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);
    loop.exec();
}

void Prepare(QProcess& program, const QStringList& arguments) {
    program.setProgram(Program);
    program.setArguments(arguments);
    program.setStandardInputFile(QProcess::nullDevice());
}

struct Ended {
    int code = -1; // -1: it did not end
    std::string errors;
};

// Runs the program to its end with this process's event loop running, so that the app played
// here answers it.
Ended RunToEnd(const QStringList& arguments) {
    QProcess program;
    Prepare(program, arguments);
    QEventLoop loop;
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&program, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    program.start();
    Await(loop);
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            program.readAllStandardError().toStdString()};
}

// Counts the requests to come forward an instance hears.
struct Raises {
    explicit Raises(AppSingleInstance& instance) {
        QObject::connect(&instance, &AppSingleInstance::raiseAsked, [this] { ++count; });
    }
    int count = 0;
};

// A delegate with a window, for the running app played here.
class WindowOnly final : public UiApplicationDelegate {
public:
    WindowOnly() {
        setWindow(std::make_unique<UiWindow>());
        UiSetAppDelegate(this);
    }
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
};

} // namespace

TEST(OneAppPerProfile, ASecondStartOnTheProfileAsksTheFirstForwardAndEndsOthersRun) {
    QTemporaryDir profile, other;
    AppSingleInstance running(profile.path());
    ASSERT_EQ(running.claimWindow(), AppSingleInstance::Claim::Ours);
    Raises raised(running);

    const Ended second = RunToEnd(WindowApp(profile));
    EXPECT_EQ(second.code, 0) << second.errors;
    EXPECT_EQ(raised.count, 1);

    // Another profile is another app's; it hears only the starts on its own profile
    AppSingleInstance elsewhere(other.path());
    ASSERT_EQ(elsewhere.claimWindow(), AppSingleInstance::Claim::Ours);
    Raises raisedElsewhere(elsewhere);
    EXPECT_EQ(RunToEnd(WindowApp(profile)).code, 0);
    EXPECT_EQ(raised.count, 2);
    EXPECT_EQ(raisedElsewhere.count, 0);
}

TEST(OneAppPerProfile, TheRunningAppsWindowComesForwardRestored) {
    QTemporaryDir profile;
    WindowOnly app;
    app.window()->showMinimized();
    AppOptions options;
    options.profile = profile.path().toStdString();
    ASSERT_EQ(AppTakeProfile(options), std::nullopt);

    EXPECT_EQ(RunToEnd(WindowApp(profile)).code, 0);
    EXPECT_FALSE(app.window()->isMinimized());
    EXPECT_TRUE(app.window()->isVisible());
}

TEST(OneAppPerProfile, ALockLeftByAKilledAppIsTakenOver) {
    QTemporaryDir profile;
    const QString lock = profile.path() + QStringLiteral("/kerbsentinel.lock");
    QProcess first;
    Prepare(first, WindowApp(profile));
    // Up once it holds the profile: a later start then waits for it to answer
    QFileSystemWatcher watcher({profile.path()});
    QEventLoop locked;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &locked, [&] {
        if (QFile::exists(lock)) locked.quit();
    });
    QObject::connect(&first, &QProcess::finished, &locked, &QEventLoop::quit);
    first.start();
    Await(locked);
    ASSERT_EQ(first.state(), QProcess::Running);
    ASSERT_EQ(RunToEnd(WindowApp(profile)).code, 0);

    // Killed, it leaves its lock and its socket behind
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    ASSERT_TRUE(QFile::exists(lock));
    AppSingleInstance taker(profile.path());
    ASSERT_EQ(taker.claimWindow(), AppSingleInstance::Claim::Ours);
    Raises raised(taker);
    EXPECT_EQ(RunToEnd(WindowApp(profile)).code, 0);
    EXPECT_EQ(raised.count, 1);
}

TEST(OneAppPerProfile, ARestoreRefusesWhileTheAppRunsABackupReadsBeside) {
    QTemporaryDir profile, files;
    const QString profileArgument = QStringLiteral("--profile=") + profile.path();
    const QString missing = files.path() + QStringLiteral("/missing.kbackup");
    const QStringList restore{QStringLiteral("--lang=en"), profileArgument,
                              QStringLiteral("--restore=") + missing};
    auto running = std::make_unique<AppSingleInstance>(profile.path());
    ASSERT_EQ(running->claimWindow(), AppSingleInstance::Claim::Ours);

    const Ended refused = RunToEnd(restore);
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.errors, "kerbsentinel: Kerbsentinel is running on this profile: quit it "
                              "first, or restore from its Gateways tab.\n");
    const Ended backup =
        RunToEnd({QStringLiteral("--lang=en"), profileArgument,
                  QStringLiteral("--backup=") + files.path() + QStringLiteral("/new.kbackup")});
    EXPECT_EQ(backup.code, 1);
    EXPECT_EQ(backup.errors, "kerbsentinel: There are no gateways to back up.\n");

    // Once the app has quit, the restore goes on to read its file
    running.reset();
    const Ended restored = RunToEnd(restore);
    EXPECT_EQ(restored.code, 1);
    EXPECT_EQ(restored.errors, "kerbsentinel: " + missing.toStdString() + " cannot be read.\n");
}

TEST(OneAppPerProfile, AProfileACommandHoldsIsBusyForTheAppAndRefusedToAnotherCommand) {
    QTemporaryDir profile;
    auto restoring = std::make_unique<AppSingleInstance>(profile.path());
    ASSERT_TRUE(restoring->claimCommand());
    AppSingleInstance another(profile.path());
    EXPECT_FALSE(another.claimCommand());
    AppSingleInstance window(profile.path());
    EXPECT_EQ(window.claimWindow(300ms), AppSingleInstance::Claim::Busy);

    restoring.reset();
    EXPECT_EQ(window.claimWindow(300ms), AppSingleInstance::Claim::Ours);
    EXPECT_FALSE(another.claimCommand());
}
