/*
 * Hands out the process's one camera, falling back to one that grants access but opens nothing, so
 * callers need no null check.
 */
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
        // Queued, so the answer never runs inside this call; while no queue is installed, it is
        // dropped.
        Queue::Main().async([answer = std::move(answer)] {
            if (answer) answer(true);
        });
    }
    CameraOpened open() override { return {nullptr, CameraFailure::NoDevice}; }
    CameraOpened openStills() override { return {nullptr, CameraFailure::NoDevice}; }
    // Nothing to read pictures with either.
    void readPicture(const std::string&, PictureRead done) override {
        // nullopt means the picture could not be read; an empty list would mean one without codes.
        Queue::Main().async([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
    }
};

Camera* InstalledCamera = nullptr;

} // namespace

Camera& Camera::Installed() {
    static AbsentCamera absent;
    return InstalledCamera ? *InstalledCamera : absent;
}

void Camera::Install(Camera* camera) {
    InstalledCamera = camera;
}
