#include "platform/Camera.h"

#include "platform/Queue.h"

namespace {

// The camera of a process that installed none: a phone without one.
class AbsentCamera final : public Camera {
public:
    CameraAuthorization authorizationStatus() const override {
        return CameraAuthorization::Authorized;
    }
    void requestAccess(std::function<void(bool)> answer) override {
        Queue::Main().async([answer = std::move(answer)] {
            if (answer) answer(true);
        });
    }
    CameraOpened open() override { return {nullptr, CameraFailure::NoDevice}; }
    CameraOpened openStills() override { return {nullptr, CameraFailure::NoDevice}; }
};

Camera* InstalledCamera = nullptr;

} // namespace

// Each handler is copied before it runs, so that it may replace the handlers while it runs.

void CameraSession::deliverCodes(const std::vector<std::string>& texts) const {
    if (auto handler = _handlers.codes) handler(texts);
}

void CameraSession::deliverPreview(const std::shared_ptr<const CameraImage>& image) const {
    if (auto handler = _handlers.preview) handler(image);
}

void CameraSession::deliverFailure(CameraFailure failure) const {
    if (auto handler = _handlers.failed) handler(failure);
}

void CameraSession::deliverPhoto(const ImageRef& photo) const {
    if (auto handler = _handlers.photo) handler(photo);
}

Camera& Camera::Installed() {
    static AbsentCamera absent;
    return InstalledCamera ? *InstalledCamera : absent;
}

void Camera::Install(Camera* camera) {
    InstalledCamera = camera;
}
