// The parts the app loads as Qt plugins, as it loads them: from the app's own folder beside the
// program, answering through the program's main queue and working in its background; without
// them, a plain reason and nothing.
#include "app/Plugins.h"

#include "fakes/ManualQueue.h"
#include "kit/CodeView.h"
#include "qr/Encoder.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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

TEST(Plugins, TheCamerasReaderReadsPictureFilesInTheProgramsBackground) {
    using Texts = std::vector<std::string>;
    ManualQueue queue;
    const AppCameraLoaded loaded = AppLoadCamera(Folder);
    ASSERT_NE(loaded.camera, nullptr) << loaded.problem;

    QTemporaryDir folder;
    const std::string code = R"(KS1:{"a":"AA:BB:CC:DD:EE:FF","n":"Garage","k":"4711000"})";
    std::vector<std::uint8_t> dark(QrMaxSide * QrMaxSide);
    const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(code.data()),
                              static_cast<long>(code.size()), dark.data());
    dark.resize(static_cast<std::size_t>(side) * side);
    ASSERT_TRUE(QrRender(side, dark, QSizeF(240, 240), 1).save(folder.filePath("code.png")));
    QImage white(300, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(folder.filePath("white.png")));
    QFile notes(folder.filePath("notes.png"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();

    const struct {
        const char* file;
        std::optional<Texts> texts;
    } cases[] = {
        {"code.png", Texts{code}},
        {"white.png", Texts{}},
        {"notes.png", std::nullopt},
        {"missing.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::optional<std::optional<Texts>> read;
        loaded.camera->readPicture(folder.filePath(c.file).toStdString(),
                                   [&](std::optional<Texts> texts) { read = std::move(texts); });
        EXPECT_EQ(read, std::nullopt); // the answer comes on the main queue
        queue.drain();
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.texts);
    }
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
