// The parts the app loads as Qt plugins, as it loads them: from the app's own folder beside the
// program, answering through the program's main queue; without them, a plain reason and nothing.
#include "app/Plugins.h"

#include "fakes/ManualQueue.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Where the program in the build tree looks for them, as the installed program does beside itself.
const QString Folder = AppPluginFolder(QStringLiteral(KS_PROGRAM_FOLDER));

TEST(Plugins, TheCameraLoadsFromBesideTheProgramAndAnswersOnTheProgramsQueue) {
    ManualQueue queue;
    const AppCameraLoaded loaded = AppLoadCamera(Folder);
    ASSERT_NE(loaded.camera, nullptr) << loaded.problem;
    EXPECT_EQ(loaded.problem, "");
    EXPECT_EQ(loaded.camera->authorizationStatus(), CameraAuthorization::Authorized);
    std::optional<bool> granted;
    loaded.camera->requestAccess([&](bool answer) { granted = answer; });
    EXPECT_EQ(granted, std::nullopt);
    queue.drain();
    EXPECT_EQ(granted, true);
    // Loaded once: the same camera every time
    EXPECT_EQ(AppLoadCamera(Folder).camera, loaded.camera);
}

TEST(Plugins, TheBluetoothCentralLoadsFromBesideTheProgram) {
    const AppCentralLoaded loaded = AppLoadCentral(Folder);
    EXPECT_NE(loaded.maker, nullptr) << loaded.problem;
    EXPECT_EQ(loaded.problem, "");
}

TEST(Plugins, AMissingOrBrokenPluginGivesNothingAndSaysWhy) {
    const AppCameraLoaded missing = AppLoadCamera(QStringLiteral("/no/such/folder"));
    EXPECT_EQ(missing.camera, nullptr);
    EXPECT_EQ(missing.problem, "/no/such/folder/libks_camera.so: no such file");
    const AppCentralLoaded none = AppLoadCentral(QStringLiteral("/no/such/folder"));
    EXPECT_EQ(none.maker, nullptr);
    EXPECT_EQ(none.problem, "/no/such/folder/libks_bluetooth.so: no such file");

    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("libks_camera.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    const AppCameraLoaded refused = AppLoadCamera(folder.path());
    EXPECT_EQ(refused.camera, nullptr);
    EXPECT_NE(refused.problem.find("libks_camera.so"), std::string::npos) << refused.problem;

    // The other plugin in the camera's place is not taken for it
    ASSERT_TRUE(QFile::remove(broken.fileName()));
    ASSERT_TRUE(QFile::copy(Folder + QStringLiteral("/libks_bluetooth.so"), broken.fileName()));
    const AppCameraLoaded other = AppLoadCamera(folder.path());
    EXPECT_EQ(other.camera, nullptr);
    EXPECT_NE(other.problem.find("is not the plugin asked for"), std::string::npos)
        << other.problem;
}

} // namespace
