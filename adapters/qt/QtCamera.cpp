/*
 * Opens camera sessions for reading codes or taking stills, and reads picture files for codes in
 * the background. Both ways of opening share one path, which picks a device, builds a session and
 * hands it out only when it is ready.
 */
#include "adapters/qt/QtCamera.h"

#include "adapters/zxing/Picture.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QString>

namespace {

QCameraDevice BackCamera() {
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice& device : devices)
        if (device.position() == QCameraDevice::BackFace) return device;
    // Reached when no camera says it faces back. The default may itself be a null device, which
    // open turns into NoDevice.
    return QMediaDevices::defaultVideoInput();
}

} // namespace

QtCamera::QtCamera(QtCameraNeeds needs) : _needs(std::move(needs)) {
    // A variable that is set but empty counts as unset.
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

void QtCamera::readPicture(const std::string& path, PictureRead done) {
    // Both functions share this slot: the background one fills it, and the other moves the result
    // to the caller.
    auto texts = std::make_shared<std::optional<std::vector<std::string>>>();
    _needs.background(
        [texts, path = QString::fromStdString(path)] { *texts = QrReadPictureFile(path); },
        [texts, done = std::move(done)] {
            if (done) done(std::move(*texts));
        });
}

CameraOpened QtCamera::open(QtCameraSession::Purpose purpose) {
    // Asked on the main thread, so that QtMultimedia's device list lives there
    const QCameraDevice device = BackCamera();
    if (device.isNull()) return {nullptr, CameraFailure::NoDevice};
    auto session = std::make_shared<QtCameraSession>(device, purpose, _needs);
    if (!session->ready()) return {nullptr, CameraFailure::Busy};
    return {session, CameraFailure::None};
}
