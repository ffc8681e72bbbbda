#include "app/CameraPlugin.h"

#include "adapters/qt/QtCameraPlugin.h"
#include "adapters/qt/QtImages.h"
#include "adapters/zxing/Reader.h"
#include "platform/Queue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

// The plugin's camera once it is loaded; until then, and without it, a computer without one.
class LoadedCamera final : public Camera {
public:
    CameraAuthorization authorizationStatus() const override {
        // A desktop asks no permission for its cameras; without the plugin there is no camera to
        // ask for either, which opening it says.
        return real() ? real()->authorizationStatus() : CameraAuthorization::Authorized;
    }
    void requestAccess(std::function<void(bool granted)> answer) override {
        if (real()) return real()->requestAccess(std::move(answer));
        Queue::Main().async([answer = std::move(answer)] {
            if (answer) answer(true);
        });
    }
    CameraOpened open() override {
        return real() ? real()->open() : CameraOpened{nullptr, CameraFailure::NoDevice};
    }
    CameraOpened openStills() override {
        return real() ? real()->openStills() : CameraOpened{nullptr, CameraFailure::NoDevice};
    }

private:
    static Camera* real() {
        static Camera* const camera = [] {
            const AppCameraLoaded loaded =
                AppLoadCamera(AppCameraPluginFolder(QCoreApplication::applicationDirPath()));
            if (!loaded.camera)
                qWarning().noquote() << "kerbsentinel: the camera cannot be used:"
                                     << QString::fromStdString(loaded.problem);
            return loaded.camera;
        }();
        return camera;
    }
};

} // namespace

QString AppCameraPluginFolder(const QString& programFolder) {
    return QDir::cleanPath(programFolder + QStringLiteral("/" KS_PLUGIN_FOLDER));
}

AppCameraLoaded AppLoadCamera(const QString& folder) {
    const QString path = QDir::cleanPath(folder + QStringLiteral("/libks_camera.so"));
    // Said plainly: the loader would go on to try other names, and tell of the last
    if (!QFileInfo::exists(path))
        return {nullptr, (path + QStringLiteral(": no such file")).toStdString()};
    QPluginLoader loader(path);
    QObject* plugin = loader.instance();
    if (!plugin) return {nullptr, loader.errorString().toStdString()};
    auto* maker = qobject_cast<QtCameraMaker*>(plugin);
    if (!maker) return {nullptr, (path + QStringLiteral(" is not the app's camera")).toStdString()};
    QtCameraNeeds needs{[](std::function<void()> block) { Queue::Main().async(std::move(block)); },
                        QrRead,
                        [](const QImage& photo) { return std::make_shared<QtImage>(photo); }};
    return {&maker->camera(std::move(needs)), {}};
}

void AppInstallLoadedCamera() {
    static LoadedCamera camera;
    Camera::Install(&camera);
}
