#pragma once
// A camera for tests: installs itself for its lifetime, answers the permission question as told,
// opens or fails as told, its pipelines report the texts and pictures a test feeds them, and it
// reads in picture files the codes a test puts there.

#include "platform/Camera.h"

#include <map>
#include <string>
#include <vector>

class FakeCameraSession final : public CameraSession {
public:
    void startRunning() override;
    void stopRunning() override;
    // Counts the call; the test hands the photo over with feedPhoto().
    void capture() override { ++captures; }

    bool running() const { return _running; }
    bool stills = false; // made by openStills()
    int captures = 0;    // times a still photo was asked for
    // "start" and "stop", one per call, in order.
    const std::vector<std::string>& calls() const { return _calls; }

    // Reports the texts of one picture on the main queue, as a running camera does; nothing
    // while stopped or for no texts.
    void feed(std::vector<std::string> texts);
    // Reports a preview picture on the main queue; nothing while stopped.
    void feedPreview(CameraImage image);
    // Reports a still photo on the main queue.
    void feedPhoto(ImageRef photo);
    // Reports that the pipeline stopped working, on the main queue.
    void fail(CameraFailure failure);

private:
    bool _running = false;
    std::vector<std::string> _calls;
};

class FakeCamera final : public Camera {
public:
    FakeCamera();
    ~FakeCamera() override;
    FakeCamera(const FakeCamera&) = delete;
    FakeCamera& operator=(const FakeCamera&) = delete;

    CameraAuthorization authorizationStatus() const override { return authorization; }
    // Asking turns NotDetermined into the user's answer (`grants`).
    void requestAccess(std::function<void(bool granted)> answer) override;
    CameraOpened open() override;
    CameraOpened openStills() override;
    // The codes of `pictures` at that path, on the main queue; none for a path not there.
    void readPicture(const std::string& path, PictureRead done) override;

    CameraAuthorization authorization = CameraAuthorization::Authorized;
    bool grants = true;                          // what the user answers when asked
    CameraFailure failure = CameraFailure::None; // what opening gives
    int requests = 0;                            // times the user was asked
    std::shared_ptr<FakeCameraSession> session;  // the pipeline opened last
    // The texts of the codes in each picture file there is; other paths are no pictures.
    std::map<std::string, std::vector<std::string>> pictures;
};
