// The plugin that holds the real camera (QtCameraPlugin.h).

#include "adapters/qt/QtCameraPlugin.h"

#include "adapters/qt/QtCamera.h"

#include <QObject>
#include <memory>

// Makes the camera on the first call and returns that same object afterwards, ignoring the needs
// passed later. The plugin owns it, so the reference must not outlive the plugin.
class QtCameraPlugin final : public QObject, public QtCameraMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QtCameraMaker_iid)
    Q_INTERFACES(QtCameraMaker)

public:
    Camera& camera(QtCameraNeeds needs) override {
        if (!_camera) _camera = std::make_unique<QtCamera>(std::move(needs));
        return *_camera;
    }

private:
    std::unique_ptr<QtCamera> _camera;
};

#include "QtCameraPlugin.moc"
