#include "adapters/qt/QtCamera.h"

#include "platform/Queue.h"
#include "adapters/qt/QtCameraSession.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace {

QCameraDevice BackCamera() {
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice& device : devices)
        if (device.position() == QCameraDevice::BackFace) return device;
    return QMediaDevices::defaultVideoInput();
}

} // namespace

CameraAuthorization QtCamera::authorizationStatus() const {
    return CameraAuthorization::Authorized;
}

void QtCamera::requestAccess(std::function<void(bool granted)> answer) {
    Queue::Main().async([answer = std::move(answer)] {
        if (answer) answer(true);
    });
}

CameraOpened QtCamera::open() {
    return Open(QtCameraSession::Purpose::Codes);
}

CameraOpened QtCamera::openStills() {
    return Open(QtCameraSession::Purpose::Stills);
}

CameraOpened QtCamera::Open(QtCameraSession::Purpose purpose) {
    // Asked on the main thread, so that QtMultimedia's device list lives there
    const QCameraDevice device = BackCamera();
    if (device.isNull()) return {nullptr, CameraFailure::NoDevice};
    auto session = std::make_shared<QtCameraSession>(device, purpose);
    if (!session->ready()) return {nullptr, CameraFailure::Busy};
    return {session, CameraFailure::None};
}

Camera& QtCameraInstance() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    static QtCamera camera;
    return camera;
}

void QtCameraInstall() {
    Camera::Install(&QtCameraInstance());
}
