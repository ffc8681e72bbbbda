#include "app/Plugins.h"

#include "adapters/bluetooth/QtCentralPlugin.h"
#include "adapters/qt/QtCameraPlugin.h"
#include "adapters/qt/QtImages.h"
#include "platform/Bluetooth.h"
#include "platform/Queue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

// The plugin's interface, loading it from the folder; or none, and why not in `problem`.
template <typename Interface>
Interface* Loaded(const QString& folder, const char* file, std::string& problem) {
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(file));
    // Said plainly: the loader would go on to try other names, and tell of the last
    if (!QFileInfo::exists(path)) {
        problem = (path + QStringLiteral(": no such file")).toStdString();
        return nullptr;
    }
    QPluginLoader loader(path);
    QObject* plugin = loader.instance();
    if (!plugin) {
        problem = loader.errorString().toStdString();
        return nullptr;
    }
    auto* loaded = qobject_cast<Interface*>(plugin);
    if (!loaded) problem = (path + QStringLiteral(" is not the plugin asked for")).toStdString();
    return loaded;
}

// The app's own plugin folder, beside the running program.
QString Folder() {
    return AppPluginFolder(QCoreApplication::applicationDirPath());
}

void SayMissing(const char* part, const std::string& problem) {
    qWarning().noquote() << "kerbsentinel: the" << part
                         << "cannot be used:" << QString::fromStdString(problem);
}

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
    // The codes are read by the plugin; without it, no picture can be read.
    void readPicture(const std::string& path, PictureRead done) override {
        if (real()) return real()->readPicture(path, std::move(done));
        Queue::Main().async([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
    }

private:
    static Camera* real() {
        static Camera* const camera = [] {
            const AppCameraLoaded loaded = AppLoadCamera(Folder());
            if (!loaded.camera) SayMissing("camera", loaded.problem);
            return loaded.camera;
        }();
        return camera;
    }
};

} // namespace

QString AppPluginFolder(const QString& programFolder) {
    return QDir::cleanPath(programFolder + QStringLiteral("/" KS_PLUGIN_FOLDER));
}

AppCameraLoaded AppLoadCamera(const QString& folder) {
    AppCameraLoaded loaded;
    auto* maker = Loaded<QtCameraMaker>(folder, "libks_camera.so", loaded.problem);
    if (!maker) return loaded;
    QtCameraNeeds needs{[](std::function<void()> block) { Queue::Main().async(std::move(block)); },
                        [](std::function<void()> work, std::function<void()> then) {
                            Queue::Main().background(std::move(work), std::move(then));
                        },
                        [](const QImage& photo) { return std::make_shared<QtImage>(photo); }};
    loaded.camera = &maker->camera(std::move(needs));
    return loaded;
}

AppCentralLoaded AppLoadCentral(const QString& folder) {
    AppCentralLoaded loaded;
    loaded.maker = Loaded<QtCentralMaker>(folder, "libks_bluetooth.so", loaded.problem);
    return loaded;
}

void AppInstallLoadedCamera() {
    static LoadedCamera camera;
    Camera::Install(&camera);
}

void AppInstallLoadedBluetooth() {
    BluetoothCentral::InstallMaker([](CentralDelegate& delegate) {
        static QtCentralMaker* const maker = [] {
            const AppCentralLoaded loaded = AppLoadCentral(Folder());
            if (!loaded.maker) SayMissing("Bluetooth adapter", loaded.problem);
            return loaded.maker;
        }();
        return maker ? maker->central(delegate) : BluetoothCentral::MakeAbsent(delegate);
    });
}
