#include "adapters/qt/QtCamera.h"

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

QtCamera::QtCamera(QtCameraNeeds needs) : _needs(std::move(needs)) {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

CameraAuthorization QtCamera::authorizationStatus() const {
    return CameraAuthorization::Authorized;
}

void QtCamera::requestAccess(std::function<void(bool granted)> answer) {
    _needs.async([answer = std::move(answer)] {
        if (answer) answer(true);
    });
}

CameraOpened QtCamera::open() {
    return open(QtCameraSession::Purpose::Codes);
}

CameraOpened QtCamera::openStills() {
    return open(QtCameraSession::Purpose::Stills);
}

CameraOpened QtCamera::open(QtCameraSession::Purpose purpose) {
    // Asked on the main thread, so that QtMultimedia's device list lives there
    const QCameraDevice device = BackCamera();
    if (device.isNull()) return {nullptr, CameraFailure::NoDevice};
    auto session = std::make_shared<QtCameraSession>(device, purpose, _needs);
    if (!session->ready()) return {nullptr, CameraFailure::Busy};
    return {session, CameraFailure::None};
}
