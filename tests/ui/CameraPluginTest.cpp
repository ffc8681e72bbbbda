// The real camera as the app loads it: a Qt plugin from the app's own folder, which answers
// through the program's main queue; without it, a plain reason and no camera.
#include "app/CameraPlugin.h"

#include "fakes/ManualQueue.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Where the program in the build tree looks for it, as the installed program does beside itself.
const QString Folder = AppCameraPluginFolder(QStringLiteral(KS_PROGRAM_FOLDER));

TEST(CameraPlugin, LoadsFromBesideTheProgramAndAnswersOnTheProgramsQueue) {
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

TEST(CameraPlugin, AMissingOrBrokenPluginGivesNoCameraAndSaysWhy) {
    const AppCameraLoaded missing = AppLoadCamera(QStringLiteral("/no/such/folder"));
    EXPECT_EQ(missing.camera, nullptr);
    EXPECT_EQ(missing.problem, "/no/such/folder/libks_camera.so: no such file");

    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("libks_camera.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    const AppCameraLoaded refused = AppLoadCamera(folder.path());
    EXPECT_EQ(refused.camera, nullptr);
    EXPECT_NE(refused.problem.find("libks_camera.so"), std::string::npos) << refused.problem;
}

} // namespace
